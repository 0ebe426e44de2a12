// The changes lessons 3, 6 and 8 make to their candidate words before the lines are built.
#pragma once

#include "datafiles/WordList.h"

// The mark becomes an entry of its own at the end; then a third of the entries (counted with
// it, rounded down) are drawn at random and get the mark appended, an entry drawn twice twice.
WordList addPunctuationMark(WordList candidates, char mark);

// As many draws as there are entries: each drawn entry's first letter a-z becomes upper case.
// Other characters, and the rest of the word, stay as they are.
void capitaliseFirstLetters(WordList& candidates);
