// The lessons and drills of the beginner and drill menus: one row of data per menu item.
#pragma once

#include <span>
#include <string_view>

enum class CatalogueDictionary {
    Current, // the one chosen in the options menu
    Polish,  // always the Polish one
};

enum class CatalogueGeneration {
    Standard,    // startLetterExercise: a message when no word qualifies
    Punctuation, // the mark added as a word and after a third of the words
    Capitals,    // first letters drawn to upper case
    Unchecked,   // the lines handed over whatever they hold
    Asked,       // the learner types the characters
};

struct CatalogueRow {
    const char* item;    // the menu item, named as in the main window
    const char* allowed; // Windows-1250; none when asked
    CatalogueDictionary dictionary;
    CatalogueGeneration generation;
    char mark; // of the punctuation lessons
};

std::span<const CatalogueRow> catalogue();
// Throws std::out_of_range for a name the catalogue does not hold.
const CatalogueRow& catalogueRow(std::string_view item);

// The exercise of the catalogue's row for the menu item.
void startCatalogueExercise(std::string_view item);
