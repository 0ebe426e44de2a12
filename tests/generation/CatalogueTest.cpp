// The catalogue's sets keep the relations the menu captions promise.
#include "generation/Catalogue.h"

#include <gtest/gtest.h>
#include <string>

namespace {
std::string allowedOf(const char* item) {
    return catalogueRow(item).allowed;
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

TEST(Catalogue, LessonEightIsTheKeysOfLessonsOneToSevenInBothCases) {
    const std::string keys = "dferjkui"
                             "cvmn"
                             "asl;"
                             "tygh"
                             "qwop"
                             "b,."
                             "zx";
    EXPECT_EQ(allowedOf("lesson8Action"), keys + upper(keys));
    EXPECT_EQ(allowedOf("lesson8Action").size(), 58u);
}

TEST(Catalogue, AllRowsIsTheThreeRowsTogether) {
    EXPECT_EQ(allowedOf("allRowsAction"),
              allowedOf("topRowAction") + allowedOf("middleRowAction") + "zxcvbnm,.");
}

TEST(Catalogue, LessonsTwoToSevenAddVowelsToTheKeysOfTheirCaption) {
    const struct {
        const char* item;
        const char* keys;
    } lessons[] = {{"lesson2Action", "cvmn"}, {"lesson3Action", "asl;"}, {"lesson4Action", "tygh"},
                   {"lesson5Action", "qwop"}, {"lesson6Action", "b,."},  {"lesson7Action", "zx"}};
    for (const auto& l : lessons) {
        const std::string set = allowedOf(l.item);
        EXPECT_NE(set.find(l.keys), std::string::npos) << l.item;
        std::string rest = set;
        rest.erase(rest.find(l.keys), std::string(l.keys).size());
        EXPECT_EQ(rest.find_first_not_of("aeiouy"), std::string::npos) << l.item;
    }
}

TEST(Catalogue, LessonNineIsThePolishLettersAlwaysFromThePolishDictionary) {
    const CatalogueRow& row = catalogueRow("lesson9Action");
    EXPECT_EQ(std::string(row.allowed),
              "aeiyouolncxzs\x9c\xb9\xea\xe6\x9f\xbf\xf1\xf3\xb3"); // ś ą ę ć ź ż ń ó ł
    EXPECT_EQ(row.dictionary, CatalogueDictionary::Polish);
    for (const CatalogueRow& other : catalogue())
        if (std::string(other.item) != "lesson9Action") {
            EXPECT_EQ(other.dictionary, CatalogueDictionary::Current) << other.item;
        }
}

TEST(Catalogue, UnknownItemIsAnError) {
    EXPECT_THROW(catalogueRow("Lesson10"), std::out_of_range);
}
} // namespace
