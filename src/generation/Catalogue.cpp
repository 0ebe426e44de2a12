/*
 * Holds the beginner and drill menus as one constant table and starts the exercise a row
 * describes. The dictionary field picks either the Polish dictionary or the one currently chosen.
 * The generation field picks how the exercise starts: standard rows go to startLetterExercise, the
 * asked row goes to startSelectedCharactersExercise with the learner's characters, and the
 * punctuation, capital and unchecked rows go to startVariant, which filters, alters and builds the
 * lines here. Every started exercise is named in the history after the row's caption and its
 * dictionary.
 */
#include "generation/Catalogue.h"

#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "generation/ExerciseKinds.h"
#include "generation/LessonVariants.h"
#include "generation/LetterExercise.h"
#include "generation/Preparation.h"
#include "generation/SelectedCharacters.h"
#include "generation/WordFilter.h"
#include "generation/WordLine.h"

namespace {
using enum CatalogueMenu;
using enum CatalogueDictionary;
using enum CatalogueGeneration;

// Lesson 9: the vowels, o, l, n, c, x, z, s and ś ą ę ć ź ż ń ó ł in Windows-1250.
constexpr const char* polishLetters = "aeiyouolncxzs\x9c\xb9\xea\xe6\x9f\xbf\xf1\xf3\xb3";

// Table order is the order catalogue() returns. Ids are distinct, so findCatalogueRow's first
// match is the only one. Only the asked row has a null allowed, and the switch in
// startCatalogueExercise never hands it to a filter.
constexpr CatalogueRow rows[] = {
    {"lesson1", Beginner, false, "Lekcja &1: dferjkui", "dferjkui", Current, Standard, 0},
    {"lesson2", Beginner, false, "Lekcja &2: cvmn", "euicvmn", Current, Standard, 0},
    {"lesson3", Beginner, false, "Lekcja &3: asl;", "euiasl;", Current, Punctuation, ';'},
    {"lesson4", Beginner, false, "Lekcja &4: tygh", "auietygh", Current, Standard, 0},
    {"lesson5", Beginner, false, "Lekcja &5: qwop", "auieyqwop", Current, Standard, 0},
    {"lesson6", Beginner, false, "Lekcja &6: b,.", "aeiyoub,.", Current, Punctuation, ','},
    {"lesson7", Beginner, false, "Lekcja &7: zx", "aeiyouzx", Current, Standard, 0},
    {"lesson8", Beginner, false, "Lekcja &8: klawisze SHIFT - duże litery",
     "dferjkuicvmnasl;tyghqwopb,.zxDFERJKUICVMNASL;TYGHQWOPB,.ZX", Current, Capitals, 0},
    {"lesson9", Beginner, false, "Lekcja &9: ąęśżźćńłó", polishLetters, Polish, Unchecked, 0},
    {"topRow", Drills, false, "&Górny rząd", "qwertyuiop", Current, Standard, 0},
    {"middleRow", Drills, false, "Śr&odkowy rząd", "asdfghjkl;", Current, Standard, 0},
    {"bottomRow", Drills, false, "&Dolny rząd", "zxcvbaeinm,.", Current, Standard, 0},
    {"allRows", Drills, false, "W&szystkie trzy rzędy", "qwertyuiopasdfghjkl;zxcvbnm,.", Current,
     Standard, 0},
    {"indexFingers", Drills, true, "Palce wskazujące - Litery: &rtfgvbnhjyum", "rtfgvbnhjyum",
     Current, Standard, 0},
    {"middleFingers", Drills, false, "Palce środkowe - Litery: &edcik,", "edcik,", Current,
     Standard, 0},
    {"ringFingers", Drills, false, "Palce serdeczne - Litery: ws&xol.", "wsxol.", Current, Standard,
     0},
    {"littleFingers", Drills, false, "Małe &palce - Litery: qazp;", "qazp;", Current, Standard, 0},
    {"selectedCharacters", Drills, true, "&Wybrane litery", nullptr, Current, Asked, 0},
};

const std::filesystem::path& dictionaryOf(const CatalogueRow& row) {
    return row.dictionary == Polish ? state.files.polDictPath : state.files.dictionaryPath;
}

// For example, the caption "Lekcja &1: dferjkui" with the current dictionary gives the command
// "Lekcja 1: dferjkui" and that dictionary's name.
ExerciseKind kindOf(const CatalogueRow& row) {
    return wordsKind(QString::fromUtf8(row.caption), dictionaryOf(row));
}

// The variants and lesson 9 discard the running exercise before they read: whatever goes wrong
// afterwards leaves no exercise.
void startVariant(const CatalogueRow& row) {
    prepareExercise();
    WordList candidates = filterWords(row.allowed, dictionaryOf(row));
    // The mark is added after filtering, so a punctuation lesson's candidates are never empty,
    // even when no dictionary word qualifies.
    if (row.generation == Punctuation)
        candidates = addPunctuationMark(std::move(candidates), row.mark);
    else if (row.generation == Capitals)
        capitaliseFirstLetters(candidates);
    startExercise(makeWordLines(candidates, state.options.exerciseLineCount), kindOf(row));
}
} // namespace

std::span<const CatalogueRow> catalogue() {
    return rows;
}

// A linear scan over the table; an unknown id gives null.
const CatalogueRow* findCatalogueRow(std::string_view id) {
    for (const CatalogueRow& row : rows)
        if (id == row.id)
            return &row;
    return nullptr;
}

// Standard rows check their words before discarding the running exercise, while the variant rows
// discard it first.
void startCatalogueExercise(const CatalogueRow& row, const QString& asked) {
    switch (row.generation) {
    case Standard:
        startLetterExercise(dictionaryOf(row), row.allowed, kindOf(row));
        break;
    case Asked:
        startSelectedCharactersExercise(asked, kindOf(row));
        break;
    case Punctuation:
    case Capitals:
    case Unchecked:
        startVariant(row);
        break;
    }
}
