// The main window's handlers of the lessons, drills, token and random-word exercises and the
// dictionary switch. Each hands over to the generation layer.
#include "app/TForm1.h"
#include "exercise/ExerciseState.h"
#include "generation/Catalogue.h"
#include "generation/DictionaryWords.h"
#include "generation/Tokens.h"

#include <QAction>

void TForm1::connectGenerationHandlers() {
    connectExercise(lesson11, &TForm1::lesson11Click);
    connectExercise(Lesson21, &TForm1::Lesson21Click);
    connectExercise(lesson3asl1, &TForm1::lesson3asl1Click);
    connectExercise(Lesson4tygh1, &TForm1::Lesson4tygh1Click);
    connectExercise(Lesson5qwop1, &TForm1::Lesson5qwop1Click);
    connectExercise(Lesson6bn1, &TForm1::Lesson6bn1Click);
    connectExercise(Lesson7zx1, &TForm1::Lesson7zx1Click);
    connectExercise(Lesson8SHIFTKEYS1, &TForm1::Lesson8SHIFTKEYS1Click);
    connectExercise(Lesson91, &TForm1::Lesson91Click);
    connectExercise(Toprow1, &TForm1::Toprow1Click);
    connectExercise(Middlerow1, &TForm1::Middlerow1Click);
    connectExercise(Bottomrow1, &TForm1::Bottomrow1Click);
    connectExercise(Wszystkietrzyrzdy1, &TForm1::Wszystkietrzyrzdy1Click);
    connectExercise(rtfgvbnmhjyu1, &TForm1::rtfgvbnmhjyu1Click);
    connectExercise(Lettersedcikm1, &TForm1::Lettersedcikm1Click);
    connectExercise(Letterswsxol1, &TForm1::Letterswsxol1Click);
    connectExercise(Lettersqazp1, &TForm1::Lettersqazp1Click);
    connectExercise(Selectedcharacters1, &TForm1::Selectedcharacters1Click);
    connectExercise(Digits1, &TForm1::Digits1Click);
    connectExercise(SpecialCharacters1, &TForm1::SpecialCharacters1Click);
    connectExercise(Digitsandspecialcharacters1, &TForm1::Digitsandspecialcharacters1Click);
    connectExercise(Everything1, &TForm1::Everything1Click);
    connectExercise(Everytningenglish1, &TForm1::Everytningenglish1Click);
    connectItem(Useenglishdictionary1, &TForm1::Useenglishdictionary1Click);
    connectItem(Usepolishdictionary1, &TForm1::Usepolishdictionary1Click);
}

void TForm1::lesson11Click() {
    startCatalogueExercise("lesson11");
}
void TForm1::Lesson21Click() {
    startCatalogueExercise("Lesson21");
}
void TForm1::lesson3asl1Click() {
    startCatalogueExercise("lesson3asl1");
}
void TForm1::Lesson4tygh1Click() {
    startCatalogueExercise("Lesson4tygh1");
}
void TForm1::Lesson5qwop1Click() {
    startCatalogueExercise("Lesson5qwop1");
}
void TForm1::Lesson6bn1Click() {
    startCatalogueExercise("Lesson6bn1");
}
void TForm1::Lesson7zx1Click() {
    startCatalogueExercise("Lesson7zx1");
}
void TForm1::Lesson8SHIFTKEYS1Click() {
    startCatalogueExercise("Lesson8SHIFTKEYS1");
}
void TForm1::Lesson91Click() {
    startCatalogueExercise("Lesson91");
}
void TForm1::Toprow1Click() {
    startCatalogueExercise("Toprow1");
}
void TForm1::Middlerow1Click() {
    startCatalogueExercise("Middlerow1");
}
void TForm1::Bottomrow1Click() {
    startCatalogueExercise("Bottomrow1");
}
void TForm1::Wszystkietrzyrzdy1Click() {
    startCatalogueExercise("Wszystkietrzyrzdy1");
}
void TForm1::rtfgvbnmhjyu1Click() {
    startCatalogueExercise("rtfgvbnmhjyu1");
}
void TForm1::Lettersedcikm1Click() {
    startCatalogueExercise("Lettersedcikm1");
}
void TForm1::Letterswsxol1Click() {
    startCatalogueExercise("Letterswsxol1");
}
void TForm1::Lettersqazp1Click() {
    startCatalogueExercise("Lettersqazp1");
}
void TForm1::Selectedcharacters1Click() {
    startCatalogueExercise("Selectedcharacters1");
}

void TForm1::Digits1Click() {
    startDigitsExercise();
}
void TForm1::SpecialCharacters1Click() {
    startSpecialCharactersExercise();
}
void TForm1::Digitsandspecialcharacters1Click() {
    startDigitsAndSpecialCharactersExercise();
}
void TForm1::Everything1Click() {
    startRandomWordExercise(state.polDictPath);
}
void TForm1::Everytningenglish1Click() {
    startRandomWordExercise(state.angDictPath);
}

void TForm1::Useenglishdictionary1Click() {
    useDictionary(state.angDictPath);
    Useenglishdictionary1->setChecked(true);
}
void TForm1::Usepolishdictionary1Click() {
    useDictionary(state.polDictPath);
    Usepolishdictionary1->setChecked(true);
}
