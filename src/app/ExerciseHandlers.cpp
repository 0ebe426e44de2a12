// The main window's handlers of the exercise flow: keys, the two timers, the status bar panel,
// the restart command and the text-file commands. Each hands over to its subsystem.
#include "app/ExerciseKinds.h"
#include "app/TForm1.h"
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

void TForm1::connectExerciseHandlers() {
    connect(Timer1, &QTimer::timeout, this, [this] { guard([this] { Timer1Timer(); }); });
    connect(Timer2, &QTimer::timeout, this, [this] { guard([this] { Timer2Timer(); }); });
    StatusBar1->OnDrawPanel = [this](Canvas& canvas, const TRect& rect) {
        StatusBar1DrawPanel(canvas, rect);
    };
    connectItem(TextFromfile1, &TForm1::TextFromfile1Click);
    connectItem(AnyFile1, &TForm1::Your1Click);
    connectItem(Restart1, &TForm1::Repeatlesson1Click);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    const std::string bytes = keyBytes(*event);
    if (bytes.empty()) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    event->accept();
    for (char byte : bytes)
        guard([this, byte] {
            char key = byte;
            FormKeyPress(key);
        });
}

void TForm1::FormKeyPress(char& Key) {
    keyPress(Key);
}

void TForm1::Timer1Timer() {
    timer1Tick();
}

void TForm1::Timer2Timer() {
    timer2Tick();
}

void TForm1::StatusBar1DrawPanel(Canvas& canvas, const TRect& rect) {
    drawStatusPanel(canvas, rect);
}

void TForm1::Repeatlesson1Click() {
    repeatLesson();
}

void TForm1::TextFromfile1Click() {
    OpenDialogOptions options;
    options.initialDir = toQtPath(state.startDir / "Files");
    options.filters = {QStringLiteral("txt(*.txt)")};
    options.defaultSuffix = QStringLiteral("txt");
    if (const auto file = openFileDialog(this, options)) {
        startTextFileExercise(*file);
        state.kind = textFileKind(*file);
    }
}

// A typed name keeps the extension it was typed with, or none.
void TForm1::Your1Click() {
    OpenDialogOptions options;
    options.filters = {QStringLiteral("text (*.txt)"), QStringLiteral("(*.*)")};
    if (const auto file = openFileDialog(this, options)) {
        startTextFileExercise(*file);
        state.kind = textFileKind(*file);
    }
}
