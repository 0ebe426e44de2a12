// The lessons and drills of the beginner and drill menus: one row of data per menu item.
#pragma once

#include <QString>
#include <span>
#include <string_view>

enum class CatalogueMenu { Beginner, Drills };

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
    const char* id; // the menu item is named id + "Action"
    CatalogueMenu menu;
    bool separatorBefore;
    const char* caption; // UTF-8, with its accelerator mark
    const char* allowed; // Windows-1250; none when asked
    CatalogueDictionary dictionary;
    CatalogueGeneration generation;
    char mark; // of the punctuation lessons
};

std::span<const CatalogueRow> catalogue();
// The row of that id, or null.
const CatalogueRow* findCatalogueRow(std::string_view id);

// The exercise of the row; an asked row takes the characters the learner typed.
void startCatalogueExercise(const CatalogueRow& row, const QString& asked = {});
