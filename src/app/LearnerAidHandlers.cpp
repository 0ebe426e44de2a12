// The main window's handlers of the learner aids in the options menu: each sets its option and
// redraws the pane it changes.
#include "app/MainWindow.h"
#include "exercise/ExerciseState.h"

#include <QAction>

void MainWindow::connectLearnerAidHandlers() {
    connectItem(errorStopsCursorAction, &MainWindow::onErrorStopsCursor);
    connectItem(distinctErrorsAction, &MainWindow::onDistinctErrors);
    connectItem(fingersOnKeyboardAction, &MainWindow::onFingersOnKeyboard);
}

// The cursor waiting in red after a wrong key goes back to black when the aid goes off.
void MainWindow::onErrorStopsCursor() {
    const bool on = !errorStopsCursorAction->isChecked();
    errorStopsCursorAction->setChecked(on);
    state.options.errorStopsCursor = on;
    paintTextBox();
}

void MainWindow::onDistinctErrors() {
    const bool on = !distinctErrorsAction->isChecked();
    distinctErrorsAction->setChecked(on);
    state.options.distinctErrors = on;
    paintTextBox();
}

void MainWindow::onFingersOnKeyboard() {
    const bool on = !fingersOnKeyboardAction->isChecked();
    fingersOnKeyboardAction->setChecked(on);
    state.options.fingersOnKeyboard = on;
    paintKeyboardBox();
}
