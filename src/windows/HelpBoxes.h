// The help of the "Informacje" menu: the typing instruction and the about box.
#pragma once

#include <QString>

// Eleven lines joined by line feeds.
QString instructionText();

// Where the about box sends the learner: the packager's web site and contact address, or else
// the README installed with the program and its manual page, which every user has.
struct AboutLinks {
    QString site;
    QString contact;
};
AboutLinks aboutLinks();
QString aboutText(const AboutLinks& links = aboutLinks());

// Modal information boxes; a running exercise goes on behind them.
void showInstructions();
void showAbout();
