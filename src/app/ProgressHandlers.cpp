// The main window's handlers of the learner's history: the recording switch, its deletion, the
// history and heat-map windows and the weak-keys drill.
#include "app/ExercisePresenter.h"
#include "app/MainWindow.h"
#include "classroom/ClassSync.h"
#include "course/CourseSession.h"
#include "exercise/ExerciseState.h"
#include "exercise/Notices.h"
#include "keyboard/LayoutFile.h"
#include "platform/Guard.h"
#include "platform/MessageBox.h"
#include "progress/ProgressFile.h"
#include "progress/ProgressStore.h"
#include "progress/ResultWriter.h"
#include "progress/ResultsReader.h"
#include "progress/WeakKeys.h"
#include "windows/HeatMapWindow.h"
#include "windows/HistoryWindow.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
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
        // Turned on again, recording saves every option.
        savedOptions_.clear();
        // A writer that has results keeps at them.
        return recording.problem;
    }
    if (!resultWriter_ || resultWriter_->store() != progressFile) {
        resultWriter_.reset();
        savedOptions_.clear();
        // Called on the writer's thread; shown on this one.
        resultWriter_ = std::make_unique<ResultWriter>(progressFile, [this](const WriterReport& r) {
            QMetaObject::invokeMethod(
                this, [this, r] { guard([this, &r] { showWriterReport(r); }); },
                Qt::QueuedConnection);
        });
    }
    // The finished exercise is handed over and the results box shows at once, whatever the file
    // is doing.
    // Each result is the learner's at the keyboard when recording was last followed.
    state.hooks.recordOutcome = [writer = resultWriter_.get(), learnerUid = recording.learnerUid,
                                 course = course_.get(),
                                 change = &courseChange_](const ExerciseOutcome& outcome) {
        const QDateTime now = QDateTime::currentDateTime();
        ResultRecord record = resultRecordOf(outcome, now);
        record.learnerUid = learnerUid;
        // A course lesson carries the course's new state, saved with it in one transaction.
        record.course = outcome.kind.course;
        if (!outcome.kind.course.isEmpty())
            if (std::optional<CourseLessonEnd> end = course->finishLesson(outcome, now)) {
                record.learnerSettings = std::move(end->settings);
                *change = std::move(end->change);
            }
        writer->add(std::move(record));
        return std::optional<QString>();
    };
    return std::nullopt;
}

void MainWindow::showWriterReport(const WriterReport& report) {
    presenter_->showStoreWait(waitingText(report));
    // New results in the store: the class server may have them now.
    if (report.stored && classSync_)
        classSync_->wake();
    if (report.message)
        showWhenNoBoxIsOpen(*report.message);
}

// A message that arrives while the results box is open follows it instead of covering it.
void MainWindow::showWhenNoBoxIsOpen(const QString& message) {
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(250, this,
                           [this, message] { guard([&] { showWhenNoBoxIsOpen(message); }); });
        return;
    }
    showException(message);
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
    // The results that wait go too; the writer must not write them into a new file, nor the
    // class server's sync read the file while it goes.
    state.hooks.recordOutcome = nullptr;
    classSync_.reset();
    resultWriter_.reset();
    presenter_->showStoreWait(std::nullopt);
    deleteProgress(progressFile);
    followProgressFile();
    course_->forget();
    startClassServer();
}

keyb MainWindow::keyboardForWindows() const {
    keyb keyboard;
    if (state.running.keyboard)
        keyboard = *state.running.keyboard;
    else
        reportLayoutLoad(loadKeyboardLayout(keyboard, state.files.keyboardPath));
    return keyboard;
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
    HeatMapWindow window(
        keyboardForWindows(),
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
