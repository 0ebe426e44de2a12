// Which dictionary entries a set of allowed characters admits.
#include "ListEntries.h"
#include "TempFiles.h"

#include "generation/WordFilter.h"
#include "platform/Cp1250.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {
// Same UTF-8 to CP1250 conversion as elsewhere, so the Polish cases are single-byte strings.
std::string inCp1250(const char* utf8) {
    return toCp1250(QString::fromUtf8(utf8), '?');
}

// One case: the allowed characters, the dictionary file's contents, and the entries expected back
// in file order.
struct FilterCase {
    const char* name;
    std::string allowed;
    std::string dictionary;
    std::vector<std::string> kept;
};
// Printing only the name keeps gtest's failure output readable.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

// The cases show that a line break is removed but a trailing space or tab stays part of the entry
// and must itself be allowed; capitals and spaces count as characters like any other.
const FilterCase filterCases[] = {
    {"OtherLetterOrCapitalRejected", "dferjkui", "ruda\nRude\nrude\n", {"rude"}},
    {"TrailingSpaceOrTabRejected", "dferjkui", "rude \r\nrude\t\r\nrude", {"rude"}},
    {"TrailingSpaceAllowedBySpace", "dferjkui ", "rude \nrude", {"rude ", "rude"}},
    {"DuplicatesKept", "dferjkui", "duke\nrude\nduke\n", {"duke", "rude", "duke"}},
    {"OrderAndRepetitionOfTheSetDoNotMatter", "kkuuddee", "duke\nfire", {"duke"}},
    {"EmptySetKeepsNothing", "", "duke\n", {}},
    {"NoEntriesKeepNothing", "dferjkui", "\r\n \r\n", {}},
    {"PolishLettersAreSingleBytes",
     inCp1250("aeiyouolncxzsśąęćźżńół"),
     inCp1250("oczy\nźle\nżaba\nrzeka\nZażółć\n"),
     {inCp1250("oczy"), inCp1250("źle")}},
    {"CapitalsOnlyWhenAllowed", "dferjkuiDFERJKUI", "Duke\nDUKE\nDuka\n", {"Duke", "DUKE"}},
    {"InnerSpaceOnlyWhenAllowed", "nap ewo", "na pewno\nnapewno\n", {"na pewno", "napewno"}},
};

class FilterWords : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterWords, KeepsEntriesMadeOfAllowedCharacters) {
    TempFiles files;
    const FilterCase& c = GetParam();
    // The dictionary goes into a temporary file whose path is handed to filterWords.
    EXPECT_EQ(entries(filterWords(c.allowed, files.write("dict", c.dictionary))), c.kept);
}

// Each case's name becomes its test name suffix.
INSTANTIATE_TEST_SUITE_P(Cases, FilterWords, ::testing::ValuesIn(filterCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
