// The main window's handlers of the exercise flow: keys, the two timers, the status bar panel,
// the restart command and the text-file commands. Each hands over to its subsystem.
#include "app/ExercisePresenter.h"
#include "app/MainWindow.h"
#include "exercise/ExerciseState.h"
#include "exercise/Keystroke.h"
#include "exercise/Pause.h"
#include "exercise/Restart.h"
#include "exercise/Statistics.h"
#include "generation/TextFileExercise.h"
#include "platform/Guard.h"
#include "platform/KeyInput.h"
#include "platform/OpenDialog.h"
#include "platform/QtPath.h"
#include "platform/StatusBar.h"

#include <QAction>
#include <QKeyEvent>
#include <QTimer>

void MainWindow::connectExerciseHandlers() {
    connect(statisticsTimer, &QTimer::timeout, this,
            [this] { guard([this] { onStatisticsTimer(); }); });
    connect(blinkTimer, &QTimer::timeout, this, [this] { guard([this] { onBlinkTimer(); }); });
    exerciseStatusBar->OnDrawPanel = [this](Canvas& canvas, const TRect& rect) {
        onStatusPanelDraw(canvas, rect);
    };
    connectItem(sampleTextAction, &MainWindow::onSampleText);
    connectItem(anyFileAction, &MainWindow::onAnyFile);
    connectItem(restartAction, &MainWindow::onRestart);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    const std::string bytes = keyBytes(*event);
    if (bytes.empty()) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    event->accept();
    for (char byte : bytes)
        guard([this, byte] {
            char key = byte;
            onKeyPress(key);
        });
}

void MainWindow::onKeyPress(char& Key) {
    courseChange_.clear();
    if (std::optional<FinishedExercise> finished = keyPress(Key)) {
        // A course lesson says what it did for the key it drilled.
        if (!courseChange_.isEmpty())
            finished->resultsText += QStringLiteral("\n\n") + courseChange_;
        presenter_->showFinished(*finished);
        // The teacher sees the new stage, and the class's targets are fresh for the next lesson.
        if (!state.running.kind.course.isEmpty())
            refreshClassInfo();
    }
}

void MainWindow::onStatisticsTimer() {
    statisticsTick();
}

void MainWindow::onBlinkTimer() {
    presenter_->showBlink(blinkTick());
}

void MainWindow::onStatusPanelDraw(Canvas& canvas, const TRect& rect) {
    presenter_->drawStatusPanel(canvas, rect);
}

void MainWindow::onRestart() {
    repeatLesson();
}

void MainWindow::onSampleText() {
    OpenDialogOptions options;
    options.initialDir = toQtPath(state.files.startDir / "Files");
    options.filters = {QStringLiteral("txt(*.txt)")};
    options.defaultSuffix = QStringLiteral("txt");
    if (const auto file = openFileDialog(this, options))
        startTextFileExercise(*file);
}

// A typed name keeps the extension it was typed with, or none.
void MainWindow::onAnyFile() {
    OpenDialogOptions options;
    options.filters = {QStringLiteral("text (*.txt)"), QStringLiteral("(*.*)")};
    if (const auto file = openFileDialog(this, options))
        startTextFileExercise(*file);
}
