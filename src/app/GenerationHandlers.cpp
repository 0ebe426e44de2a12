// The main window's handlers of the lessons, drills, token and random-word exercises and the
// dictionary switch. Each hands over to the generation layer.
#include "app/TForm1.h"
#include "exercise/ExerciseState.h"
#include "generation/Catalogue.h"
#include "generation/DictionaryWords.h"
#include "generation/Tokens.h"

#include <QAction>

void TForm1::connectGenerationHandlers() {
    connectItem(lesson11, &TForm1::lesson11Click);
    connectItem(Lesson21, &TForm1::Lesson21Click);
    connectItem(lesson3asl1, &TForm1::lesson3asl1Click);
    connectItem(Lesson4tygh1, &TForm1::Lesson4tygh1Click);
    connectItem(Lesson5qwop1, &TForm1::Lesson5qwop1Click);
    connectItem(Lesson6bn1, &TForm1::Lesson6bn1Click);
    connectItem(Lesson7zx1, &TForm1::Lesson7zx1Click);
    connectItem(Lesson8SHIFTKEYS1, &TForm1::Lesson8SHIFTKEYS1Click);
    connectItem(Lesson91, &TForm1::Lesson91Click);
    connectItem(Toprow1, &TForm1::Toprow1Click);
    connectItem(Middlerow1, &TForm1::Middlerow1Click);
    connectItem(Bottomrow1, &TForm1::Bottomrow1Click);
    connectItem(Wszystkietrzyrzdy1, &TForm1::Wszystkietrzyrzdy1Click);
    connectItem(rtfgvbnmhjyu1, &TForm1::rtfgvbnmhjyu1Click);
    connectItem(Lettersedcikm1, &TForm1::Lettersedcikm1Click);
    connectItem(Letterswsxol1, &TForm1::Letterswsxol1Click);
    connectItem(Lettersqazp1, &TForm1::Lettersqazp1Click);
    connectItem(Selectedcharacters1, &TForm1::Selectedcharacters1Click);
    connectItem(Digits1, &TForm1::Digits1Click);
    connectItem(SpecialCharacters1, &TForm1::SpecialCharacters1Click);
    connectItem(Digitsandspecialcharacters1, &TForm1::Digitsandspecialcharacters1Click);
    connectItem(Everything1, &TForm1::Everything1Click);
    connectItem(Everytningenglish1, &TForm1::Everytningenglish1Click);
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
