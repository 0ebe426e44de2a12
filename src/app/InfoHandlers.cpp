// The main window's handlers of the "Informacje" menu: instruction, keyboard map, about box.
#include "app/MainWindow.h"
#include "windows/HelpBoxes.h"
#include "windows/KeyboardMapDialog.h"

void MainWindow::connectInfoHandlers() {
    connectItem(instructionsAction, &MainWindow::onInstructions);
    connectItem(keyboardMapAction, &MainWindow::onKeyboardMap);
    connectItem(aboutAction, &MainWindow::onAbout);
}

void MainWindow::onInstructions() {
    showInstructions();
}

// The map's dialog and picture are made when the learner first asks for them, not at start-up;
// the dialog belongs to this window from then on.
void MainWindow::onKeyboardMap() {
    if (!keyboardMapDialog)
        new KeyboardMapDialog(this);
    showKeyboardMap();
}

void MainWindow::onAbout() {
    showAbout();
}
