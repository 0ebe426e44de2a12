/*
 * Writes each ResultRecord as one line of 16 hex checksum characters, a space, compact JSON and a
 * newline, and parses such lines back. A line with a wrong checksum, invalid JSON or a field of
 * the wrong kind is rejected. LockedJournal opens the file and holds an exclusive flock from
 * construction until destruction. read returns every valid line, append adds lines and flushes
 * them to disk, and remove unlinks the name while the lock is still held, so the other calls
 * belong between construction and destruction.
 */
#include "progress/ResultJournal.h"

#include "platform/AppError.h"
#include "platform/QtPath.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Counts hex characters: half as many bytes of the SHA-256, so 8 bytes give 16 characters.
constexpr std::size_t checksumLength = 16;

QByteArray checksumOf(const QByteArray& json) {
    return QCryptographicHash::hash(json, QCryptographicHash::Sha256)
        .left(checksumLength / 2)
        .toHex();
}

QJsonObject toJson(const ResultRecord& r) {
    QJsonArray keys;
    for (const KeyRecord& k : r.keys) {
        QJsonArray wrong;
        for (const auto& [typed, count] : k.wrong)
            wrong.append(QJsonArray{int(typed), qint64(count)});
        keys.append(QJsonArray{int(k.byte), qint64(k.hits), qint64(k.misses), qint64(k.timed),
                               qint64(k.timeMs), wrong});
    }
    QJsonObject settings;
    for (const auto& [name, value] : r.learnerSettings)
        settings.insert(name, value);
    return {{"learner", r.learnerUid},
            {"course", r.course},
            {"learnerSettings", settings},
            {"uid", r.uid},
            {"finished", r.finishedAt.toUTC().toString(Qt::ISODateWithMs)},
            {"kind", r.kind},
            {"dictionary", r.dictionary},
            {"typed", r.typed},
            {"errors", r.errors},
            {"elapsed", r.elapsedMs},
            {"speed", r.speed},
            {"wpm", r.wpm},
            {"effective", r.effective},
            {"grade", r.grade},
            {"keys", keys}};
}

// Reading stops at the first value of the wrong kind: such a line was not written by us.
class JsonReader {
public:
    // Once false, ok stays false. Later reads still return values, but fromJson discards the whole
    // record at the end.
    bool ok = true;

    QString text(const QJsonValue& v) {
        ok = ok && v.isString();
        return v.toString();
    }
    qint64 number(const QJsonValue& v, qint64 low, qint64 high) {
        // The default is one below the range. A value that is not an integer, such as 2.5, a
        // string or a missing field, therefore fails the range test.
        const qint64 n = v.toInteger(low - 1);
        ok = ok && v.isDouble() && n >= low && n <= high;
        return n;
    }
    std::int32_t int32(const QJsonValue& v) {
        return std::int32_t(number(v, INT32_MIN, INT32_MAX));
    }
    std::uint32_t uint32(const QJsonValue& v) { return std::uint32_t(number(v, 0, UINT32_MAX)); }
    std::uint8_t byte(const QJsonValue& v) { return std::uint8_t(number(v, 0, 255)); }
    // Lines of the versions before learners have none of these.
    QString optionalText(const QJsonValue& v) { return v.isUndefined() ? QString() : text(v); }
    std::map<QString, QString> optionalTexts(const QJsonValue& v) {
        std::map<QString, QString> texts;
        if (v.isUndefined())
            return texts;
        ok = ok && v.isObject();
        const QJsonObject o = v.toObject();
        for (auto i = o.begin(); i != o.end(); ++i)
            texts[i.key()] = text(i.value());
        return texts;
    }
    QJsonArray array(const QJsonValue& v, qsizetype size = -1) {
        // With a size, the array must have exactly that many elements; for example, a key must
        // have 6.
        ok = ok && v.isArray() && (size < 0 || v.toArray().size() == size);
        return v.toArray();
    }
};

std::optional<ResultRecord> fromJson(const QJsonObject& o) {
    JsonReader in;
    ResultRecord r;
    r.uid = in.text(o["uid"]);
    r.finishedAt = QDateTime::fromString(in.text(o["finished"]), Qt::ISODateWithMs);
    r.kind = in.text(o["kind"]);
    r.dictionary = in.text(o["dictionary"]);
    r.typed = in.int32(o["typed"]);
    r.errors = in.int32(o["errors"]);
    r.elapsedMs = in.int32(o["elapsed"]);
    r.speed = in.int32(o["speed"]);
    r.wpm = in.int32(o["wpm"]);
    r.effective = in.int32(o["effective"]);
    r.grade = in.text(o["grade"]);
    r.learnerUid = in.optionalText(o["learner"]);
    r.course = in.optionalText(o["course"]);
    r.learnerSettings = in.optionalTexts(o["learnerSettings"]);
    // A missing or non-array "keys" clears ok and iterates an empty array, so the record is
    // rejected at the end.
    for (const QJsonValue& key : in.array(o["keys"])) {
        const QJsonArray k = in.array(key, 6);
        // Stops before k is indexed when it was not a 6-element array.
        if (!in.ok)
            break;
        KeyRecord record{in.byte(k[0]),
                         in.uint32(k[1]),
                         in.uint32(k[2]),
                         in.uint32(k[3]),
                         std::uint64_t(in.number(k[4], 0, INT64_MAX)),
                         {}};
        for (const QJsonValue& w : in.array(k[5])) {
            const QJsonArray pair = in.array(w, 2);
            if (!in.ok)
                break;
            record.wrong.emplace_back(in.byte(pair[0]), in.uint32(pair[1]));
        }
        r.keys.push_back(std::move(record));
    }
    // Only the uid and the time are required to be meaningful; the learner and course may be
    // empty.
    if (!in.ok || r.uid.isEmpty() || !r.finishedAt.isValid())
        return std::nullopt;
    return r;
}

[[noreturn]] void failOn(const char* what, const fs::path& file) {
    // errno is saved first, because building the message could change it.
    const int error = errno;
    throw AppError(QStringLiteral("Nie można %1 pliku %2: %3")
                       .arg(QString::fromUtf8(what), toQtPath(file),
                            QString::fromLocal8Bit(std::strerror(error))));
}

void writeAll(int fd, const std::string& bytes, const fs::path& file) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A write interrupted by a signal is retried. A write that returns 0 is treated as a
        // failure, so the loop cannot spin without progress.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            failOn("zapisać", file);
        done += std::size_t(n);
    }
}

// A new name in the folder lasts through a power cut only once the folder is on the disk too.
void syncFolder(const fs::path& file) {
    // A bare file name has an empty parent, which means the current folder. A folder that cannot
    // be opened is skipped.
    const int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}
} // namespace

std::string journalLine(const ResultRecord& record) {
    const QByteArray json = QJsonDocument(toJson(record)).toJson(QJsonDocument::Compact);
    // For example, a JSON text J gives the line "<16 hex of SHA-256(J)> J\n".
    return (checksumOf(json) + ' ' + json + '\n').toStdString();
}

std::optional<ResultRecord> journalRecord(std::string_view line) {
    // A line must be longer than 17 characters, so the JSON part is not empty. The line arrives
    // without its newline.
    if (line.size() <= checksumLength + 1 || line[checksumLength] != ' ')
        return std::nullopt;
    const QByteArray json(line.data() + checksumLength + 1,
                          qsizetype(line.size() - checksumLength - 1));
    if (checksumOf(json) != QByteArray(line.data(), checksumLength))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    return fromJson(document.object());
}

LockedJournal::LockedJournal(const fs::path& file, Open open) : file_(file) {
    // O_APPEND sends every write to the end, whatever another process has appended. The 0600 mode
    // applies only when the file is created.
    const int flags = O_RDWR | O_APPEND | O_CLOEXEC | (open == Open::Create ? O_CREAT : 0);
    for (;;) {
        fd_ = ::open(file_.c_str(), flags, 0600);
        if (fd_ < 0) {
            // With Existing and no file, the object is left with fd_ at -1. read then returns
            // nothing, and append raises.
            if (open == Open::Existing && errno == ENOENT)
                return;
            failOn("otworzyć", file_);
        }
        // Blocks until every other holder releases its lock. A signal only restarts the wait.
        while (::flock(fd_, LOCK_EX) != 0)
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
                failOn("zablokować", file_);
            }
        // Another copy may have removed the file while this one waited for the lock.
        struct stat held {};
        struct stat named {};
        // The open descriptor and the path must name the same inode. If the file was removed or
        // replaced while this copy waited, it closes the old descriptor and opens again.
        if (::fstat(fd_, &held) == 0 && ::stat(file_.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            return;
        ::close(fd_);
        fd_ = -1;
    }
}

LockedJournal::~LockedJournal() {
    if (fd_ >= 0)
        ::close(fd_); // and with it the lock
}

std::vector<ResultRecord> LockedJournal::read() const {
    std::vector<ResultRecord> records;
    if (fd_ < 0)
        return records;
    std::string bytes;
    char buffer[65536];
    // pread reads from offset 0 without moving the file position, so O_APPEND writes are not
    // affected.
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd_, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failOn("odczytać", file_);
        if (n == 0)
            break;
        bytes.append(buffer, std::size_t(n));
        at += n;
    }
    std::string_view rest = bytes;
    while (!rest.empty()) {
        // A last line without a newline ends at the buffer's end, since npos is clamped to the
        // size.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        if (std::optional<ResultRecord> r = journalRecord(rest.substr(0, end)))
            records.push_back(std::move(*r));
        // Drops the line and its newline. Clamping keeps the last line, which has no newline, from
        // going past the end.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return records;
}

void LockedJournal::append(const std::vector<ResultRecord>& records) {
    if (fd_ < 0)
        throw AppError(QStringLiteral("Brak pliku %1").arg(toQtPath(file_)));
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        failOn("odczytać", file_);
    std::string bytes;
    // A torn last line keeps a line of its own, and the new records stay whole.
    char last = '\n';
    // Reads the last byte to see whether the file ends mid-line.
    if (st.st_size > 0 && ::pread(fd_, &last, 1, st.st_size - 1) != 1)
        failOn("odczytać", file_);
    if (last != '\n')
        bytes += '\n';
    for (const ResultRecord& r : records)
        bytes += journalLine(r);
    writeAll(fd_, bytes, file_);
    if (::fdatasync(fd_) != 0)
        failOn("zapisać", file_);
    // Only an empty file can have just been created, so only then is the folder flushed too.
    if (st.st_size == 0)
        syncFolder(file_);
}

void LockedJournal::remove() {
    // A name already gone counts as removed. Another copy waiting for the lock will notice the
    // unlinked inode and open the file anew.
    if (fd_ >= 0 && ::unlink(file_.c_str()) != 0 && errno != ENOENT)
        failOn("usunąć", file_);
}
