// A keystroke while the class server's sync works in the background: with no server, with the
// server up and results streaming to it, with the server down (connection refused) and with a
// server that takes the connection and never answers. The keystroke should cost the same in all
// four. The server up needs a server: run it under scripts/with-postgres.sh (bench/report.sh
// does); without one that condition is left out.
#include "TypingRig.h"
#include "classroom/ClassSchema.h"
#include "classroom/ClassStore.h"
#include "classroom/ClassSync.h"
#include "platform/Guard.h"
#include "platform/StatusBar.h"

#include <QSqlQuery>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
enum class Server { None, Up, Down, Silent };

// A 127.0.0.1 port of our own. Plain sockets rather than Qt's: Qt's would take the connections
// on the window's thread, inside the very event loop runs being timed.
class LocalPort {
public:
    LocalPort() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no local port");
        port_ = ntohs(address.sin_port);
    }
    ~LocalPort() { ::close(fd_); }
    LocalPort(const LocalPort&) = delete;
    LocalPort& operator=(const LocalPort&) = delete;

    int fd() const { return fd_; }
    QString port() const { return QString::number(port_); }

private:
    int fd_;
    int port_ = 0;
};

// Bound but not listening: the kernel refuses each connection at once, and no other program can
// start listening there while we hold the port.
class RefusingPort {
public:
    QString port() const { return port_.port(); }

private:
    LocalPort port_;
};

// Takes every connection and never sends a byte, so that libpq waits for the start-up answer
// until its connect timeout. Closing the connections at the end ends the attempt under way at
// once, so that stopping the sync does not wait out the timeout.
class SilentServer {
public:
    SilentServer() {
        if (::listen(port_.fd(), SOMAXCONN) != 0)
            throw std::runtime_error("cannot listen");
        thread_ = std::thread([this] { run(); });
    }
    ~SilentServer() {
        stopping_ = true;
        thread_.join();
        for (int fd : held_)
            ::close(fd);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    QString port() const { return port_.port(); }
    int taken() const { return taken_; }

private:
    void run() {
        while (!stopping_) {
            pollfd p{port_.fd(), POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const int fd = ::accept4(port_.fd(), nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                held_.push_back(fd);
                ++taken_;
            }
        }
    }

    LocalPort port_;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> taken_ = 0;
    std::vector<int> held_; // the thread's own until it ends
    std::thread thread_;
};

QString benchDatabase() {
    return QStringLiteral("kalvo_sync_bench_%1").arg(QCoreApplication::applicationPid());
}

// The server's side made once per run: a database of its own and a learner's login.
struct ServerClass {
    ClassSettings settings;

    ServerClass() {
        {
            ClassStore server{ClassSettings{}};
            QSqlQuery(server.database()).exec(QStringLiteral("CREATE DATABASE ") + benchDatabase());
        }
        ClassSettings admin;
        admin.database = benchDatabase();
        ClassStore store(admin);
        setUpClassSchema(store.database());
        settings.database = admin.database;
        settings.user = QStringLiteral("learner_%1").arg(QCoreApplication::applicationPid());
        settings.className = QStringLiteral("4b");
        createClassLoginRole(store.database(), settings.user, ClassRole::Learner);
    }
};

const ClassSettings& serverClass() {
    static ServerClass c;
    return c.settings;
}

// A lesson's result as the program records one: 32 keys, a few of them missed.
ClassResult freshResult(long n) {
    ResultRecord r;
    r.uid = QStringLiteral("sync-bench-%1-%2").arg(QCoreApplication::applicationPid()).arg(n);
    r.finishedAt = QDateTime::currentDateTime();
    r.kind = QStringLiteral("Lekcja 9: ąęśżźćńłó");
    r.dictionary = QStringLiteral("polski");
    r.typed = 360;
    r.errors = 5 + int(n % 11);
    r.elapsedMs = 90000;
    r.speed = 240;
    r.wpm = 48;
    r.effective = r.speed - r.errors;
    r.grade = QStringLiteral("dobry");
    for (std::size_t i = 0; i < 32; ++i) {
        const std::uint32_t misses = (i + std::size_t(n)) % 7 == 0 ? 2 : 0;
        KeyRecord k{std::uint8_t(0x80 + i * 3), 10, misses, 10, 2000 + i * 10, {}};
        if (misses)
            k.wrong.emplace_back(std::uint8_t('x'), misses);
        r.keys.push_back(std::move(k));
    }
    return {std::move(r), QStringLiteral("learner-1"), QStringLiteral("Uczeń"), QString()};
}

// A local store that never runs dry: each fetch hands out a full batch of new results, so the
// sync goes on sending batch after batch, and after a failed attempt always has more to try.
class EndlessOutbox {
public:
    SyncSource source() {
        return {[this](std::size_t limit) {
                    std::vector<ClassResult> batch;
                    for (std::size_t i = 0; i < limit; ++i)
                        batch.push_back(freshResult(next_++));
                    return batch;
                },
                [this](const std::vector<QString>& uids) { sent_ += long(uids.size()); },
                [this] {
                    // Asked once at the end of every attempt.
                    ++attempts_;
                    return std::size_t(1);
                }};
    }
    long sent() const { return sent_; }
    long attempts() const { return attempts_; }

private:
    long next_ = 0; // the sync's thread's own
    std::atomic<long> sent_ = 0;
    std::atomic<long> attempts_ = 0;
};

// Where the time went while the keys were typed, to tell a keystroke slowed by the background's
// load from one held up by it: the window's thread ready but waiting for a processor, the times
// it blocked, and the processor time of the other threads, the sync's among them.
class TypingWatch {
public:
    TypingWatch() : start_(now()) {}
    void count(benchmark::State& st) const {
        const Sample end = now();
        const double keys = double(st.iterations());
        const double seconds = std::chrono::duration<double>(end.at - start_.at).count();
        st.counters["ready_wait_us_per_key"] = (end.readyWaitUs - start_.readyWaitUs) / keys;
        st.counters["blocked_per_key"] = (end.blocked - start_.blocked) / keys;
        st.counters["background_cpu_ms_per_s"] =
            ((end.processMs - start_.processMs) - (end.windowMs - start_.windowMs)) / seconds;
    }

private:
    struct Sample {
        std::chrono::steady_clock::time_point at;
        double processMs;
        double windowMs;
        double readyWaitUs;
        double blocked; // voluntary switches: waits for a lock, a reply, a sleep
    };
    static double cpuMs(const rusage& u) {
        return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
               double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    }
    static Sample now() {
        rusage process{};
        rusage window{};
        ::getrusage(RUSAGE_SELF, &process);
        ::getrusage(RUSAGE_THREAD, &window);
        // "run time, time ready on a run queue, time slices", in ns.
        std::ifstream schedstat("/proc/thread-self/schedstat");
        double runNs = 0;
        double readyNs = 0;
        schedstat >> runNs >> readyNs;
        return {std::chrono::steady_clock::now(), cpuMs(process), cpuMs(window), readyNs / 1e3,
                double(window.ru_nvcsw)};
    }

    Sample start_;
};

// Waits, untimed, until the sync is seen at work.
bool waitFor(const std::function<bool()>& busy) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!busy()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void keystrokeWithClassSync(benchmark::State& st, Server server) {
    TypingRig rig;
    if (server == Server::None) {
        const TypingWatch watch;
        typeKeys(st, sixLines());
        watch.count(st);
        return;
    }
    ClassSettings settings;
    EndlessOutbox outbox;
    std::mutex toldMutex;
    QString told; // the last report, for the message should the sync never get to work
    // Before the servers: they go first, so that the attempt under way ends at once.
    std::optional<ClassSync> sync;
    std::optional<RefusingPort> refusing;
    std::optional<SilentServer> silent;
    switch (server) {
    case Server::Up:
        try {
            settings = serverClass();
        } catch (const AppError& e) {
            st.SkipWithError(("cannot set up the server: " + e.message()).toStdString().c_str());
            return;
        }
        break;
    case Server::Down:
        settings.className = QStringLiteral("4b");
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = refusing.emplace().port();
        break;
    case Server::Silent:
        settings.className = QStringLiteral("4b");
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = silent.emplace().port();
        break;
    case Server::None:
        break;
    }
    // One result a transaction, as a finished exercise goes; retries far more often than the
    // program's, so that the few seconds measured see many attempts.
    SyncTiming timing;
    timing.batchSize = 1;
    timing.firstRetryMs = 20;
    timing.longestRetryMs = 200;
    MainWindow* window = rig.form.get();
    // Reported as the main window reports it: on the status bar, through the window's thread.
    sync.emplace(
        settings, outbox.source(),
        [window, &toldMutex, &told](const SyncReport& report) {
            const QString text = syncStatusText(report);
            {
                std::lock_guard lock(toldMutex);
                told = text + QStringLiteral(": ") + report.message.value_or(QString());
            }
            QMetaObject::invokeMethod(
                window,
                [window, text] { guard([&] { window->exerciseStatusBar->setNote(text); }); },
                Qt::QueuedConnection);
        },
        timing);
    const bool busy = waitFor([&] {
        switch (server) {
        case Server::Up:
            return outbox.sent() > 0;
        case Server::Down:
            return outbox.attempts() > 0;
        case Server::Silent:
            return silent->taken() > 0;
        case Server::None:
            break;
        }
        return true;
    });
    if (!busy) {
        std::lock_guard lock(toldMutex);
        st.SkipWithError(("the sync never got to work; " + told).toStdString().c_str());
        return;
    }
    const long sentBefore = outbox.sent();
    const long attemptsBefore = outbox.attempts();
    const auto t0 = std::chrono::steady_clock::now();
    const TypingWatch watch;
    // A finished exercise wakes the sync, as a stored result does in the program.
    typeKeys(st, sixLines(), [&sync] { sync->wake(); });
    watch.count(st);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const long sent = outbox.sent() - sentBefore;
    const long attempts = outbox.attempts() - attemptsBefore;
    st.counters["sent_per_s"] = double(sent) / seconds;
    st.counters["failed_attempts"] = double(attempts);
    if (server == Server::Up && sent == 0)
        st.SkipWithError("the sync sent nothing while the keys were typed");
    if (server == Server::Down && attempts == 0)
        st.SkipWithError("the sync did not try while the keys were typed");
    if (server == Server::Silent) {
        st.counters["connections_held"] = double(silent->taken());
        if (outbox.sent() > 0)
            st.SkipWithError("the silent server was taken for a real one");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Repetitions in random order, so that a change in the machine's load falls on every
    // condition alike; the spread of the repetitions is the noise the conditions are compared
    // against.
    const std::pair<const char*, Server> conditions[] = {{"no_server", Server::None},
                                                         {"server_up", Server::Up},
                                                         {"server_down", Server::Down},
                                                         {"server_silent", Server::Silent}};
    for (const auto& [name, server] : conditions) {
        if (server == Server::Up && qEnvironmentVariableIsEmpty("PGHOST")) {
            std::fprintf(stderr, "%s left out: no server (run under scripts/with-postgres.sh)\n",
                         name);
            continue;
        }
        benchmark::RegisterBenchmark(
            (std::string("BM_KeystrokeClassSync/") + name).c_str(),
            [server](benchmark::State& st) { keystrokeWithClassSync(st, server); })
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(5000)
            ->Repetitions(10)
            ->ReportAggregatesOnly(true);
    }
    // Interleaved unless the command line says otherwise: a later flag wins.
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
