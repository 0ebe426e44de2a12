#include "progress/ProgressFile.h"

#include "platform/QtPath.h"
#include "progress/ProgressStore.h"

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
    return fs::exists(file, ec) && ProgressStore(file).exerciseCount() > 0;
}

bool recordingIsOn(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec))
        return false;
    try {
        return ProgressStore(file).recordingWanted();
    } catch (const AppError&) {
        // Recording will say what is wrong with the file once there is a result to keep.
        return true;
    }
}

void turnRecordingOn(const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec)
        throw AppError(
            QStringLiteral("Nie można utworzyć folderu %1: %2")
                .arg(toQtPath(file.parent_path()), QString::fromStdString(ec.message())));
    try {
        ProgressStore(file).setRecordingWanted(true);
    } catch (const CorruptProgress&) {
        moveAside(file, QDateTime::currentDateTime());
        ProgressStore(file).setRecordingWanted(true);
    }
}

void turnRecordingOff(const fs::path& file) {
    try {
        ProgressStore(file).setRecordingWanted(false);
    } catch (const CorruptProgress&) {
        moveAside(file, QDateTime::currentDateTime());
    }
}

void deleteProgress(const fs::path& file) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        fs::path p = file;
        p += suffix;
        std::error_code ec;
        fs::remove(p, ec);
        if (ec)
            throw AppError(QStringLiteral("Nie można usunąć pliku %1: %2")
                               .arg(toQtPath(p), QString::fromStdString(ec.message())));
    }
}

fs::path moveAside(const fs::path& file, const QDateTime& now) {
    fs::path aside = file;
    aside += ".corrupt-" + now.toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec)
        throw AppError(QStringLiteral("Nie można przenieść uszkodzonego pliku postępów %1: %2")
                           .arg(toQtPath(file), QString::fromStdString(ec.message())));
    return aside;
}

std::optional<QString> recordOutcome(const fs::path& file, const ExerciseOutcome& outcome,
                                     const QDateTime& now) {
    try {
        try {
            ProgressStore(file).record(outcome, now);
            return std::nullopt;
        } catch (const CorruptProgress&) {
            const fs::path aside = moveAside(file, now);
            ProgressStore(file).record(outcome, now);
            return QStringLiteral("Plik postępów był uszkodzony: przeniesiono go do %1, a wynik "
                                  "zapisano w nowym pliku")
                .arg(toQtPath(aside));
        }
    } catch (const AppError& e) {
        return QStringLiteral("Nie zapisano wyniku w historii postępów. %1").arg(e.message());
    } catch (const std::exception& e) {
        return QStringLiteral("Nie zapisano wyniku w historii postępów. %1")
            .arg(QString::fromUtf8(e.what()));
    }
}
