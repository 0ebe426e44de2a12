// The main window's handlers of the learner's history: the recording switch, its deletion, the
// history and heat-map windows and the weak-keys drill.
#include "app/ExercisePresenter.h"
#include "app/MainWindow.h"
#include "exercise/ExerciseState.h"
#include "exercise/Notices.h"
#include "keyboard/LayoutFile.h"
#include "platform/MessageBox.h"
#include "progress/ProgressFile.h"
#include "progress/ProgressStore.h"
#include "progress/ResultsReader.h"
#include "progress/WeakKeys.h"
#include "windows/HeatMapWindow.h"
#include "windows/HistoryWindow.h"

#include <QAction>
#include <system_error>

namespace {
// The windows need a history to show; without one the learner is told how to start one.
bool historyToShow(const std::filesystem::path& file, const QString& caption) {
    if (hasHistory(file))
        return true;
    messageBox(noHistoryMessage(), caption, MB_ICONINFORMATION);
    return false;
}
} // namespace

void MainWindow::connectProgressHandlers() {
    connectItem(recordProgressAction, &MainWindow::onRecordProgress);
    connectItem(deleteProgressAction, &MainWindow::onDeleteProgress);
    connectItem(historyAction, &MainWindow::onHistory);
    connectItem(heatMapAction, &MainWindow::onHeatMap);
    connectItem(weakKeysAction, &MainWindow::onWeakKeys);
}

std::optional<QString> MainWindow::followProgressFile() {
    const RecordingSwitch recording = readRecordingSwitch(progressFile);
    recordProgressAction->setChecked(recording.on);
    if (!recording.on) {
        state.hooks.recordOutcome = nullptr;
        return recording.problem;
    }
    state.hooks.recordOutcome = [file = progressFile](const ExerciseOutcome& outcome) {
        return recordOutcome(file, outcome, QDateTime::currentDateTime());
    };
    return std::nullopt;
}

void MainWindow::onRecordProgress() {
    const std::optional<QString> turned = recordProgressAction->isChecked()
                                              ? turnRecordingOff(progressFile)
                                              : turnRecordingOn(progressFile);
    // The mark follows the file first; the file's own complaint would only repeat the turn's.
    const std::optional<QString> followed = followProgressFile();
    if (const std::optional<QString> problem = turned ? turned : followed)
        showException(*problem);
}

void MainWindow::onDeleteProgress() {
    const QString caption = QStringLiteral("Usuń zapisane postępy");
    std::error_code ec;
    if (!std::filesystem::exists(progressFile, ec)) {
        messageBox(QStringLiteral("Nie ma zapisanych postępów."), caption, MB_ICONINFORMATION);
        return;
    }
    if (!confirmBox(QStringLiteral("Usunąć całą zapisaną historię wyników? Tego nie można "
                                   "cofnąć."),
                    caption))
        return;
    deleteProgress(progressFile);
    followProgressFile();
}

void MainWindow::onHistory() {
    if (!historyToShow(progressFile, QStringLiteral("Historia wyników")))
        return;
    // The store brings an older file up to date; the window only reads it, a page at a time.
    { ProgressStore store(progressFile); }
    HistoryWindow window(std::make_unique<ResultsReader>(progressFile), this);
    window.exec();
}

void MainWindow::onHeatMap() {
    if (!historyToShow(progressFile, QStringLiteral("Mapa błędów")))
        return;
    keyb keyboard;
    if (state.running.keyboard)
        keyboard = *state.running.keyboard;
    else
        reportLayoutLoad(loadKeyboardLayout(keyboard, state.files.keyboardPath));
    HeatMapWindow window(
        std::move(keyboard),
        [file = progressFile](int lastExercises) {
            return ProgressStore(file).keySummaries(lastExercises);
        },
        this);
    window.exec();
}

void MainWindow::onWeakKeys() {
    presenter_->showExerciseNote(
        startWeakKeysExercise(progressFile, state.files.dictionaryPath, weakKeysAction->text()));
}
