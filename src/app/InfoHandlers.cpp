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

void TForm1::Mapaklawiszy1Click() {
    showKeyboardMap();
}

void TForm1::About1Click() {
    showAbout();
}
