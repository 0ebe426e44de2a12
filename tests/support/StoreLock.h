// Another program holding the history file, as the sqlite3 tool does inside BEGIN EXCLUSIVE: a
// connection of its own on a thread of its own, which shuts out readers and writers alike until
// it is released. Until keepHolding(), it also lets go by itself after a time limit, as a program
// that finishes its work would, so that a caller that waits for the lock comes back, late.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

class StoreLock {
public:
    // kind: EXCLUSIVE shuts out readers too, IMMEDIATE only writers.
    explicit StoreLock(const std::filesystem::path& file,
                       std::chrono::milliseconds limit = std::chrono::seconds(3),
                       const char* kind = "EXCLUSIVE")
        : thread_([this, file, limit, kind] { hold(file, limit, kind); }) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return held_ || released_; });
    }
    ~StoreLock() { release(); }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Whether BEGIN EXCLUSIVE succeeded.
    bool held() const {
        std::lock_guard lock(mutex_);
        return held_;
    }
    // Whether it has let go, when asked or at the time limit.
    bool released() const {
        std::lock_guard lock(mutex_);
        return released_;
    }
    // No time limit any more: held until release().
    void keepHolding() {
        std::lock_guard lock(mutex_);
        limited_ = false;
    }
    // Returns once the lock is gone.
    void release() {
        {
            std::lock_guard lock(mutex_);
            releaseAsked_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

private:
    void hold(const std::filesystem::path& file, std::chrono::milliseconds limit,
              const char* kind) {
        static std::atomic<int> counter{0};
        const QString name = QStringLiteral("store-lock-%1").arg(counter++);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(QString::fromStdString(file.string()));
            const bool ok =
                db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN ") + QLatin1String(kind));
            const auto deadline = std::chrono::steady_clock::now() + limit;
            {
                std::unique_lock lock(mutex_);
                held_ = ok;
                changed_.notify_all();
                while (ok && !releaseAsked_)
                    if (limited_) {
                        if (changed_.wait_until(lock, deadline) == std::cv_status::timeout &&
                            limited_)
                            break;
                    } else {
                        changed_.wait(lock);
                    }
            }
            if (ok)
                QSqlQuery(db).exec(QStringLiteral("COMMIT"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool released_ = false;
    bool limited_ = true;
    bool releaseAsked_ = false;
    std::thread thread_;
};
