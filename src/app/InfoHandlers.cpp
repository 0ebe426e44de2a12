// The main window's handlers of the "Informacje" menu: instruction, keyboard map, about box.
#include "app/TForm1.h"
#include "windows/HelpBoxes.h"
#include "windows/TForm5.h"

void TForm1::connectInfoHandlers() {
    connectItem(Instrukcja1, &TForm1::Instrukcja1Click);
    connectItem(Mapaklawiszy1, &TForm1::Mapaklawiszy1Click);
    connectItem(About1, &TForm1::About1Click);
}

void TForm1::Instrukcja1Click() {
    showInstructions();
}

// The map's dialog and picture are made when the learner first asks for them, not at start-up;
// the dialog belongs to this window from then on.
void TForm1::Mapaklawiszy1Click() {
    if (!Form5)
        new TForm5(this);
    showKeyboardMap();
}

void TForm1::About1Click() {
    showAbout();
}
