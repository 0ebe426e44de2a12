#include "generation/Catalogue.h"

#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "generation/LessonVariants.h"
#include "generation/LetterExercise.h"
#include "generation/Preparation.h"
#include "generation/SelectedCharacters.h"
#include "generation/WordFilter.h"
#include "generation/WordLine.h"

#include <iterator>
#include <stdexcept>
#include <string>

namespace {
using enum CatalogueDictionary;
using enum CatalogueGeneration;

// Lesson 9: the vowels, o, l, n, c, x, z, s and ś ą ę ć ź ż ń ó ł in Windows-1250.
constexpr const char* polishLetters = "aeiyouolncxzs\x9c\xb9\xea\xe6\x9f\xbf\xf1\xf3\xb3";

constexpr CatalogueRow rows[] = {
    {"lesson11", "dferjkui", Current, Standard, 0},
    {"Lesson21", "euicvmn", Current, Standard, 0},
    {"lesson3asl1", "euiasl;", Current, Punctuation, ';'},
    {"Lesson4tygh1", "auietygh", Current, Standard, 0},
    {"Lesson5qwop1", "auieyqwop", Current, Standard, 0},
    {"Lesson6bn1", "aeiyoub,.", Current, Punctuation, ','},
    {"Lesson7zx1", "aeiyouzx", Current, Standard, 0},
    {"Lesson8SHIFTKEYS1", "dferjkuicvmnasl;tyghqwopb,.zxDFERJKUICVMNASL;TYGHQWOPB,.ZX", Current,
     Capitals, 0},
    {"Lesson91", polishLetters, Polish, Unchecked, 0},
    {"Toprow1", "qwertyuiop", Current, Standard, 0},
    {"Middlerow1", "asdfghjkl;", Current, Standard, 0},
    {"Bottomrow1", "zxcvbaeinm,.", Current, Standard, 0},
    {"Wszystkietrzyrzdy1", "qwertyuiopasdfghjkl;zxcvbnm,.", Current, Standard, 0},
    {"rtfgvbnmhjyu1", "rtfgvbnhjyum", Current, Standard, 0},
    {"Lettersedcikm1", "edcik,", Current, Standard, 0},
    {"Letterswsxol1", "wsxol.", Current, Standard, 0},
    {"Lettersqazp1", "qazp;", Current, Standard, 0},
    {"Selectedcharacters1", nullptr, Current, Asked, 0},
};

const std::filesystem::path& dictionaryOf(const CatalogueRow& row) {
    return row.dictionary == Polish ? state.polDictPath : state.dictionaryPath;
}

// The variants and lesson 9 discard the running exercise before they read: whatever goes wrong
// afterwards leaves no exercise.
void startVariant(const CatalogueRow& row) {
    prepareExercise();
    WordList candidates = filterWords(row.allowed, dictionaryOf(row));
    if (row.generation == Punctuation)
        candidates = addPunctuationMark(std::move(candidates), row.mark);
    else if (row.generation == Capitals)
        capitaliseFirstLetters(candidates);
    startExercise(makeWordLines(candidates, state.exerciseLineCount));
}
} // namespace

std::span<const CatalogueRow> catalogue() {
    return rows;
}

const CatalogueRow& catalogueRow(std::string_view item) {
    for (const CatalogueRow& row : rows)
        if (item == row.item)
            return row;
    throw std::out_of_range("no catalogue row " + std::string(item));
}

void startCatalogueExercise(std::string_view item) {
    const CatalogueRow& row = catalogueRow(item);
    switch (row.generation) {
    case Standard:
        startLetterExercise(dictionaryOf(row), row.allowed);
        break;
    case Asked:
        startSelectedCharactersExercise();
        break;
    case Punctuation:
    case Capitals:
    case Unchecked:
        startVariant(row);
        break;
    }
}
