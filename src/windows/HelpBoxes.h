// The help of the "Informacje" menu: the typing instruction and the about box.
#pragma once

#include <QString>

// Eleven lines joined by line feeds.
QString instructionText();
QString aboutText();

// Modal information boxes; a running exercise goes on behind them.
void showInstructions();
void showAbout();
