// The main window's handlers of the lessons, drills, token and random-word exercises and the
// dictionary switch. Each hands over to the generation layer.
#include "app/MainWindow.h"
#include "exercise/ExerciseState.h"
#include "generation/Catalogue.h"
#include "generation/DictionaryWords.h"
#include "generation/SelectedCharacters.h"
#include "generation/Tokens.h"
#include "platform/Guard.h"
#include "platform/MessageBox.h"

#include <QAction>

// Index i of catalogueActions is the action createMenu made for catalogue()[i], because both walk
// the catalogue in the same order. The lambda keeps a reference to the row, so the catalogue's
// rows must outlive the window's connections. These actions are never made checkable, so they are
// wired straight through guard, not through connectItem.
void MainWindow::connectGenerationHandlers() {
    for (std::size_t i = 0; i < catalogueActions.size(); ++i) {
        const CatalogueRow& row = catalogue()[i];
        connect(catalogueActions[i], &QAction::triggered, this,
                [this, &row] { guard([this, &row] { onCatalogueItem(row); }); });
    }
    connectItem(digitsAction, &MainWindow::onDigits);
    connectItem(specialCharactersAction, &MainWindow::onSpecialCharacters);
    connectItem(digitsAndSpecialAction, &MainWindow::onDigitsAndSpecial);
    connectItem(polishWordsAction, &MainWindow::onPolishWords);
    connectItem(englishWordsAction, &MainWindow::onEnglishWords);
    connectItem(englishDictionaryAction, &MainWindow::onEnglishDictionary);
    connectItem(polishDictionaryAction, &MainWindow::onPolishDictionary);
}

// Only rows whose generation is Asked open the prompt. A cancelled prompt starts nothing, and
// every other row starts with an empty asked string.
void MainWindow::onCatalogueItem(const CatalogueRow& row) {
    QString asked;
    if (row.generation == CatalogueGeneration::Asked &&
        !inputQuery(QString::fromUtf8(selectedCharactersCaption),
                    QString::fromUtf8(selectedCharactersPrompt), asked))
        return;
    startCatalogueExercise(row, asked);
}

void MainWindow::onDigits() {
    startDigitsExercise(digitsAction->text());
}
void MainWindow::onSpecialCharacters() {
    startSpecialCharactersExercise(specialCharactersAction->text());
}
void MainWindow::onDigitsAndSpecial() {
    startDigitsAndSpecialCharactersExercise(digitsAndSpecialAction->text());
}
void MainWindow::onPolishWords() {
    startRandomWordExercise(state.files.polDictPath, polishWordsAction->text());
}
void MainWindow::onEnglishWords() {
    startRandomWordExercise(state.files.angDictPath, englishWordsAction->text());
}

// The item sits in dictionaryGroup, so connectItem leaves Qt's check in place, and the exclusive
// group takes the mark off the Polish item.
void MainWindow::onEnglishDictionary() {
    useDictionary(state.files.angDictPath);
    englishDictionaryAction->setChecked(true);
}
void MainWindow::onPolishDictionary() {
    useDictionary(state.files.polDictPath);
    polishDictionaryAction->setChecked(true);
}
