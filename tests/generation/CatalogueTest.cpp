// The catalogue's sets keep the relations the menu captions promise.
#include "generation/Catalogue.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>

namespace {
// Looks a row up by id and throws invalid_argument when findCatalogueRow gives null, so a renamed
// or missing id fails the test with its name instead of a null dereference.
const CatalogueRow& rowOf(const char* id) {
    const CatalogueRow* row = findCatalogueRow(id);
    if (!row)
        throw std::invalid_argument(std::string("no catalogue row ") + id);
    return *row;
}

std::string allowedOf(const char* id) {
    return rowOf(id).allowed;
}

// Raises only ASCII a to z; every other byte, such as ';', ',' or '.', is kept, so upper(keys)
// repeats the punctuation unchanged.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

TEST(Catalogue, LessonEightIsTheKeysOfLessonsOneToSevenInBothCases) {
    // The seven groups hold 8 + 4 + 4 + 4 + 4 + 3 + 2 = 29 keys.
    const std::string keys = "dferjkui"
                             "cvmn"
                             "asl;"
                             "tygh"
                             "qwop"
                             "b,."
                             "zx";
    // The set is the 29 keys, then the same 29 with letters raised and punctuation kept, so 58
    // bytes in which ';', ',' and '.' each appear twice.
    EXPECT_EQ(allowedOf("lesson8"), keys + upper(keys));
    EXPECT_EQ(allowedOf("lesson8").size(), 58u);
}

// The keys a caption lists, without its accelerator mark, are the whole set.
TEST(Catalogue, LessonOneAndTheFingerDrillsAreTheKeysOfTheirCaption) {
    for (const char* id :
         {"lesson1", "indexFingers", "middleFingers", "ringFingers", "littleFingers"}) {
        std::string caption = rowOf(id).caption;
        // std::erase drops every '&', and the keys are what follows the first ": ", compared as a
        // whole string, order included.
        std::erase(caption, '&');
        EXPECT_EQ(caption.substr(caption.find(": ") + 2), allowedOf(id)) << id;
    }
}

TEST(Catalogue, AllRowsIsTheThreeRowsTogether) {
    // Compared as one string, so the order matters: top row, middle row, then the bottom row
    // spelled out here.
    EXPECT_EQ(allowedOf("allRows"), allowedOf("topRow") + allowedOf("middleRow") + "zxcvbnm,.");
}

TEST(Catalogue, LessonsTwoToSevenAddVowelsToTheKeysOfTheirCaption) {
    const struct {
        const char* id;
        const char* keys;
    } lessons[] = {{"lesson2", "cvmn"}, {"lesson3", "asl;"}, {"lesson4", "tygh"},
                   {"lesson5", "qwop"}, {"lesson6", "b,."},  {"lesson7", "zx"}};
    for (const auto& l : lessons) {
        SCOPED_TRACE(l.id);
        const std::string caption = rowOf(l.id).caption;
        EXPECT_EQ(caption.substr(caption.find(": ") + 2), l.keys);
        const std::string set = allowedOf(l.id);
        ASSERT_NE(set.find(l.keys), std::string::npos);
        std::string rest = set;
        // Removes the first occurrence of the caption's keys; what remains may hold only "aeiouy"
        // letters, and an empty remainder also passes because find_first_not_of then gives npos.
        rest.erase(rest.find(l.keys), std::string(l.keys).size());
        EXPECT_EQ(rest.find_first_not_of("aeiouy"), std::string::npos);
    }
}

TEST(Catalogue, LessonNineIsThePolishLettersAlwaysFromThePolishDictionary) {
    const CatalogueRow& row = rowOf("lesson9");
    EXPECT_EQ(std::string(row.allowed),
              "aeiyouolncxzs\x9c\xb9\xea\xe6\x9f\xbf\xf1\xf3\xb3"); // ś ą ę ć ź ż ń ó ł
    EXPECT_EQ(row.dictionary, CatalogueDictionary::Polish);
    // Every other row must use the current dictionary, so lesson9 is the only Polish one.
    for (const CatalogueRow& other : catalogue())
        if (std::string(other.id) != "lesson9") {
            EXPECT_EQ(other.dictionary, CatalogueDictionary::Current) << other.id;
        }
}

TEST(Catalogue, EveryRowIsFoundByItsIdAndNothingElse) {
    std::set<std::string> ids;
    for (const CatalogueRow& row : catalogue()) {
        // insert's second is false for an id already seen, so a duplicate is reported by name; the
        // lookup must give this very row's address, not an equal row.
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
        EXPECT_EQ(findCatalogueRow(row.id), &row) << row.id;
    }
    // Lookup is exact: the next number, an empty id, a change of case and a suffix all miss.
    for (const char* unknown : {"lesson10", "", "Lesson1", "lesson1Action"})
        EXPECT_EQ(findCatalogueRow(unknown), nullptr) << unknown;
}
} // namespace
