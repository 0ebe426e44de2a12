/*
 * Finds where the history file lives and runs the recording switch, the recording of a finished
 * exercise, stored options and deletion on top of ProgressStore. The functions that read or write
 * open a short-lived ProgressStore on the path. They use EmptyFile::Refuse where an empty file
 * must keep no schema, and EmptyFile::MakeStore where a write may create one. A CorruptProgress
 * met on the way is handled by moveAside and one more attempt on a new file, so the damaged
 * history stays beside it instead of being overwritten. A second failure is reported, not retried.
 * readRecordingSwitch, turnRecordingOn, turnRecordingOff and recordOutcome catch std::exception
 * and return its text through messageOf.
 */
#include "progress/ProgressFile.h"

#include "platform/QtPath.h"
#include "progress/ProgressStore.h"
#include "progress/ResultJournal.h"

#include <QStandardPaths>
#include <system_error>

namespace fs = std::filesystem;

fs::path defaultProgressFile() {
    return fromQtPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)) /
           "progress.sqlite";
}

QString noHistoryMessage() {
    return QStringLiteral("Nie ma jeszcze zapisanej historii wyników. Włącz „Zapisuj postępy” "
                          "w menu Opcje i napisz kilka ćwiczeń.");
}

bool hasHistory(const fs::path& file) {
    std::error_code ec;
    // An error from exists counts as no file.
    if (!fs::exists(file, ec))
        return false;
    try {
        // Refuse leaves an empty file without a schema. A non-empty older file is still migrated
        // by opening it. Failures other than EmptyProgress leave this function as exceptions.
        return ProgressStore(file, EmptyFile::Refuse).exerciseCount() > 0;
    } catch (const EmptyProgress&) {
        return false;
    }
}

namespace {
QString movedAsideMessage(const fs::path& aside) {
    return QStringLiteral("Plik postępów był uszkodzony: przeniesiono go do %1")
        .arg(toQtPath(aside));
}

QString messageOf(const std::exception& e) {
    // An AppError carries its own message; any other exception's what() is read as UTF-8.
    if (const auto* app = dynamic_cast<const AppError*>(&e))
        return app->message();
    return QString::fromUtf8(e.what());
}

// A file that this call creates and cannot fill (the disk is full) holds nothing: it is
// removed again, since left behind it would read as an empty history at every start.
void switchOn(const fs::path& file) {
    std::error_code ec;
    // This is read before the store opens, because opening may create the file.
    const bool existed = fs::exists(file, ec);
    try {
        ProgressStore(file).setRecordingWanted(true);
    } catch (const AppError&) {
        // A file that existed before is never removed here, even when empty. file_size reports an
        // error rather than 0 for a file that is gone.
        if (!existed && fs::file_size(file, ec) == 0 && !ec)
            fs::remove(file, ec);
        // The exception is rethrown so that turnRecordingOn can tell a damaged file from other
        // failures.
        throw;
    }
}
} // namespace

RecordingSwitch readRecordingSwitch(const fs::path& file) {
    std::error_code ec;
    // With no file, the default switch is off, with no problem and no uid, and no file is created.
    if (!fs::exists(file, ec))
        return {};
    try {
        ProgressStore store(file, EmptyFile::Refuse);
        // A missing "recording" setting reads as wanted; see recordingWanted.
        if (!store.recordingWanted())
            return {};
        try {
            // checkWritable never commits its test row, so the file is left unchanged.
            store.checkWritable();
        } catch (const BusyProgress&) {
            // A lock held for a while is no reason to stop recording.
        }
        const std::optional<Learner> learner = store.currentLearner();
        return {true, std::nullopt, learner ? learner->uid : QString()};
    } catch (const std::exception& e) {
        // Any failure in opening, migrating or the write test lands here, including those from
        // currentLearner.
        return {false,
                QStringLiteral("%1. Zapisywanie postępów jest wyłączone, a plik pozostaje "
                               "bez zmian")
                    .arg(messageOf(e)),
                {}};
    }
}

std::optional<QString> turnRecordingOn(const fs::path& file) {
    try {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (ec)
            throw AppError(
                QStringLiteral("Nie można utworzyć folderu %1: %2")
                    .arg(toQtPath(file.parent_path()), QString::fromStdString(ec.message())));
        try {
            // The folder exists by now; a second switchOn after moveAside works on a new file, and
            // if it fails too, the outer catch reports it.
            switchOn(file);
            return std::nullopt;
        } catch (const CorruptProgress&) {
            const fs::path aside = moveAside(file, QDateTime::currentDateTime());
            switchOn(file);
            return movedAsideMessage(aside) + QStringLiteral(", a postępy będą zapisywane w "
                                                             "nowym pliku");
        }
    } catch (const std::exception& e) {
        return messageOf(e);
    }
}

std::optional<QString> turnRecordingOff(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec))
        return std::nullopt;
    try {
        try {
            // Refuse keeps an empty file free of a schema when the switch is only turned off.
            ProgressStore(file, EmptyFile::Refuse).setRecordingWanted(false);
        } catch (const EmptyProgress&) {
            // Nothing in it to keep, and an empty file already reads as off.
        } catch (const CorruptProgress&) {
            return movedAsideMessage(moveAside(file, QDateTime::currentDateTime()));
        }
        return std::nullopt;
    } catch (const std::exception& e) {
        return messageOf(e);
    }
}

void deleteProgress(const fs::path& file) {
    std::vector<fs::path> files;
    // The main file goes first, then SQLite's rollback journal, WAL and shared-memory files.
    // fs::remove with an error_code reports no error for an absent file. The first removal that
    // fails stops the rest.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        files.push_back(fs::path(file) += suffix);
    files.push_back(journalOf(file));
    for (const fs::path& p : files) {
        std::error_code ec;
        fs::remove(p, ec);
        if (ec)
            throw AppError(QStringLiteral("Nie można usunąć pliku %1: %2")
                               .arg(toQtPath(p), QString::fromStdString(ec.message())));
    }
}

fs::path moveAside(const fs::path& file, const QDateTime& now) {
    const std::string stamp =
        ".corrupt-" + now.toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
    fs::path aside = file;
    aside += stamp;
    std::error_code ec;
    // A file moved aside earlier in the same second keeps its place.
    for (int n = 2; fs::exists(aside, ec); ++n) {
        aside = file;
        aside += stamp + "-" + std::to_string(n);
    }
    fs::rename(file, aside, ec);
    if (ec)
        throw AppError(QStringLiteral("Nie można przenieść uszkodzonego pliku postępów %1: %2")
                           .arg(toQtPath(file), QString::fromStdString(ec.message())));
    return aside;
}

std::optional<QString> recordOutcome(const fs::path& file, const ExerciseOutcome& outcome,
                                     const QDateTime& now) {
    try {
        ResultRecord record = resultRecordOf(outcome, now);
        try {
            // This store only reads the learner. It is closed at the end of this statement, before
            // writeToStore opens its own. On CorruptProgress the uid stays as resultRecordOf set
            // it.
            if (const std::optional<Learner> learner = ProgressStore(file).currentLearner())
                record.learnerUid = learner->uid;
        } catch (const CorruptProgress&) {
            // A damaged file is moved aside below, and the new one has no learners.
        }
        // The store waits up to 5000 ms for another copy's lock. A BusyProgress after that is
        // caught below and becomes the learner's message.
        return writeToStore(file, {record}, {}, 5000, now);
    } catch (const std::exception& e) {
        return QStringLiteral("Nie zapisano wyniku w historii postępów. %1").arg(messageOf(e));
    }
}

std::optional<QString> writeToStore(const fs::path& file, const std::vector<ResultRecord>& records,
                                    const std::map<QString, QString>& options, int busyTimeoutMs,
                                    const QDateTime& now) {
    // The steps are kept in a lambda so that the same writes run again on the new file after
    // moveAside.
    const auto write = [&] {
        ProgressStore store(file, EmptyFile::MakeStore, busyTimeoutMs);
        // Records and options go through record and setOptions, which open a transaction each, so
        // records stay written even when the options fail.
        if (!records.empty())
            store.record(records);
        if (!options.empty())
            store.setOptions(options);
    };
    try {
        write();
        return std::nullopt;
    } catch (const CorruptProgress&) {
        const fs::path aside = moveAside(file, now);
        // A failure on the new file propagates to the caller.
        write();
        return movedAsideMessage(aside) +
               (records.empty() ? QStringLiteral(", a postępy będą zapisywane w nowym pliku")
                                : QStringLiteral(", a wynik zapisano w nowym pliku"));
    }
}

std::optional<std::map<QString, QString>> readStoredOptions(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec))
        return std::nullopt;
    try {
        // An empty, damaged or unreadable file gives nothing alike.
        return ProgressStore(file, EmptyFile::Refuse).options();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
