// Every generation command as the menu runs it: what it hands to the exercise, its messages,
// and what it leaves of the running exercise.
#include "ExerciseFixture.h"
#include "ListEntries.h"
#include "TempFiles.h"

#include "generation/Catalogue.h"
#include "generation/DictionaryWords.h"
#include "generation/Tokens.h"
#include "platform/Cp1250.h"

#include <set>

namespace {
std::string cp1250(const char* utf8) {
    return toCp1250(QString::fromUtf8(utf8), '?');
}

const QString noTextForTheKeys =
    QStringLiteral("Nie można wygenerować żadnego textu dla tej kombinacji klawiszy!");

class GenerationCommands : public ExerciseFixture {
protected:
    void SetUp() override {
        ExerciseFixture::SetUp();
        state.polDictPath = testData("generation/polDict");
        state.angDictPath = testData("generation/angDict");
        state.dictionaryPath = state.polDictPath;
    }
    void TearDown() override {
        setInputAnswer({});
        ExerciseFixture::TearDown();
    }

    // The learner's answer to the next input box; nullptr cancels.
    void answer(const char* utf8) {
        setInputAnswer([this, utf8](const QString& caption, const QString& prompt, QString& value) {
            asked = caption + u'|' + prompt + u'|' + value;
            if (!utf8)
                return false;
            value = QString::fromUtf8(utf8);
            return true;
        });
    }

    // The lines handed to the exercise, as the restart command keeps them.
    static std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& line : *state.restartLines)
            out.emplace_back(line);
        return out;
    }

    // Every word of every line.
    static std::set<std::string> words() {
        std::set<std::string> all;
        for (const std::string& line : lines())
            for (const std::string& w : wordsOf(line))
                all.insert(w);
        return all;
    }

    // A running exercise with its first key typed: the statistics timer runs.
    void startRunning() {
        startExercise({"abc def"});
        type("a");
        ASSERT_TRUE(timer1.isActive());
        ASSERT_EQ(state.keyboard->litChar, "b");
    }
    void expectStillRunning(const textView* before) {
        EXPECT_EQ(state.currentView.get(), before);
        EXPECT_EQ(state.keyboard->litChar, "b");
        EXPECT_TRUE(state.keyboard->lit);
        EXPECT_EQ(keyLook("b"), KeyLook::Green);
        EXPECT_TRUE(timer1.isActive());
        EXPECT_EQ(lines(), std::vector<std::string>{"abc def"});
    }

    TempFiles files;
    QString asked;
};

// Each lesson and drill makes six lines of at most 60 characters of words made of its set (and
// its mark), starts paused and lights the first character.
TEST_F(GenerationCommands, EveryCatalogueItemStartsItsExercise) {
    for (const CatalogueRow& row : catalogue()) {
        SCOPED_TRACE(row.item);
        clearShownBoxes();
        std::string allowed = row.allowed ? row.allowed : "kiedy";
        if (!row.allowed)
            answer("kiedy");
        startCatalogueExercise(row.item);
        EXPECT_TRUE(shownBoxes().empty());
        if (row.generation == CatalogueGeneration::Punctuation)
            allowed += row.mark;
        ASSERT_TRUE(state.currentView);
        ASSERT_EQ(lines().size(), 6u);
        for (const std::string& line : lines()) {
            EXPECT_LE(line.size(), 60u);
            EXPECT_FALSE(line.empty());
            for (const std::string& w : wordsOf(line))
                EXPECT_EQ(w.find_first_not_of(allowed), std::string::npos) << w;
        }
        EXPECT_EQ(state.keyboard->litChar, std::string(1, lines()[0][0]));
        EXPECT_TRUE(state.paused);
        EXPECT_EQ(state.idleMs, 0);
    }
}

TEST_F(GenerationCommands, LessonsReadTheDictionaryChosenInTheOptions) {
    startCatalogueExercise("lesson11");
    EXPECT_TRUE(words() <= (std::set<std::string>{"rude", "duke", "dredki"}));
    useDictionary(state.angDictPath);
    startCatalogueExercise("lesson11");
    EXPECT_TRUE(words() <= (std::set<std::string>{"deed", "feud", "fried"}));
    EXPECT_GE(words().size(), 2u);
}

TEST_F(GenerationCommands, LessonNineReadsThePolishDictionaryWhateverIsChosen) {
    useDictionary(state.angDictPath); // whose "noon", "lion", "coins" lesson 9 would admit
    startCatalogueExercise("Lesson91");
    EXPECT_TRUE(words() <= (std::set<std::string>{cp1250("zęzy"), cp1250("nasączona"),
                                                  cp1250("oczy"), cp1250("źle")}));
    EXPECT_GE(words().size(), 3u);
}

TEST_F(GenerationCommands, LessonThreeWithoutMatchingWordsIsLinesOfSemicolons) {
    state.dictionaryPath = files.write("dict", "xyz\nqqq\n");
    startCatalogueExercise("lesson3asl1");
    std::string thirty = ";";
    for (int i = 1; i < 30; ++i)
        thirty += " ;";
    EXPECT_EQ(lines(), std::vector<std::string>(6, thirty));
    EXPECT_EQ(state.keyboard->litChar, ";");
}

TEST_F(GenerationCommands, LessonSixWithTwoMatchingWordsMarksExactlyOne) {
    state.dictionaryPath = files.write("dict", "babia\nrzeka\nboa\n");
    startCatalogueExercise("Lesson6bn1");
    const std::set<std::string> used = words();
    // Three candidates ("babia", "boa", ",") and one draw: one of them ends in one more ",".
    const std::set<std::string> plain{"babia", "boa", ","};
    int marked = 0;
    for (const std::string& w : used)
        if (!plain.count(w)) {
            ASSERT_TRUE(w == "babia," || w == "boa," || w == ",,") << w;
            EXPECT_FALSE(used.count(w.substr(0, w.size() - 1)));
            ++marked;
        }
    EXPECT_EQ(marked, 1);
}

TEST_F(GenerationCommands, LessonEightCapitalisesFirstLettersAndKeepsKiedy) {
    state.dictionaryPath = files.write("dict", "Kiedy\nrude\nduke\nruda\n");
    bool capital = false;
    for (int run = 0; run < 5 && !capital; ++run) {
        startCatalogueExercise("Lesson8SHIFTKEYS1");
        for (const std::string& w : words()) {
            EXPECT_TRUE(w == "Kiedy" || w == "rude" || w == "Rude" || w == "duke" || w == "Duke" ||
                        w == "ruda" || w == "Ruda")
                << w;
            capital = capital || w == "Rude" || w == "Duke" || w == "Ruda";
        }
        EXPECT_TRUE(words().count("Kiedy"));
    }
    EXPECT_TRUE(capital);
}

// A dictionary with no entries at all: the punctuation lesson types its mark, the other two
// end in the message of an exercise without text; nothing crashes and no exercise is left.
TEST_F(GenerationCommands, AnEmptyDictionaryGivesMarksOrNoExercise) {
    const auto empty = files.write("empty", "\r\n\r\n");
    state.dictionaryPath = state.polDictPath = empty;
    startCatalogueExercise("Lesson6bn1");
    EXPECT_EQ(lines().front(), lines().back());
    EXPECT_EQ(wordsOf(lines().front()), std::vector<std::string>(30, ","));
    for (const char* item : {"Lesson8SHIFTKEYS1", "Lesson91"}) {
        clearShownBoxes();
        guard([item] { startCatalogueExercise(item); });
        ASSERT_EQ(shownBoxes().size(), 1u) << item;
        EXPECT_EQ(shownBoxes()[0].text, QStringLiteral("Ćwiczenie nie zawiera tekstu."));
        EXPECT_FALSE(state.currentView) << item;
    }
}

TEST_F(GenerationCommands, NoMatchingWordLeavesTheRunningExerciseAlone) {
    startRunning();
    const textView* before = state.currentView.get();
    state.idleMs = 1200;
    state.dictionaryPath = files.write("dict", "xyz\n");
    startCatalogueExercise("Toprow1");
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].text, noTextForTheKeys);
    EXPECT_EQ(shownBoxes()[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(shownBoxes()[0].flags, 16);
    expectStillRunning(before);
    EXPECT_EQ(state.idleMs, 1200);
}

TEST_F(GenerationCommands, SelectedCapitalsABGiveTheNoTextMessage) {
    startRunning();
    const textView* before = state.currentView.get();
    answer("AB");
    startCatalogueExercise("Selectedcharacters1");
    EXPECT_EQ(asked, QStringLiteral("Selected letters|Wprowadź znaki:|"));
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].text, noTextForTheKeys);
    expectStillRunning(before);
}

TEST_F(GenerationCommands, SelectedCharactersCancelledOrEmptyStartNothing) {
    startRunning();
    const textView* before = state.currentView.get();
    answer(nullptr);
    startCatalogueExercise("Selectedcharacters1");
    EXPECT_TRUE(shownBoxes().empty());
    expectStillRunning(before);
    // Nothing typed, or only characters Windows-1250 cannot hold.
    for (const char* typed : {"", "中文"}) {
        clearShownBoxes();
        answer(typed);
        startCatalogueExercise("Selectedcharacters1");
        ASSERT_EQ(shownBoxes().size(), 1u) << typed;
        EXPECT_EQ(shownBoxes()[0].text, QStringLiteral("Nie wprowadzono żadnych znaków"));
        EXPECT_EQ(shownBoxes()[0].caption, QStringLiteral("Error"));
        EXPECT_EQ(shownBoxes()[0].flags, 16);
        expectStillRunning(before);
    }
}

// Typed exactly: Polish letters become their Windows-1250 bytes, a space is a character like
// any other, and characters Windows-1250 cannot hold are dropped.
TEST_F(GenerationCommands, SelectedCharactersAreTakenAsTyped) {
    answer("nap ewo中");
    startCatalogueExercise("Selectedcharacters1");
    for (const std::string& line : lines())
        EXPECT_EQ(line.find_first_not_of("nap ewo"), std::string::npos) << line;
    EXPECT_NE(lines()[0].find("na pewno"), std::string::npos);
    answer("zęyźle");
    startCatalogueExercise("Selectedcharacters1");
    EXPECT_EQ(words(), (std::set<std::string>{cp1250("zęzy"), cp1250("źle")}));
}

TEST_F(GenerationCommands, AMissingDictionaryIsReportedWhenALessonStarts) {
    startRunning();
    const textView* before = state.currentView.get();
    const auto missing = files.path("missing");
    useDictionary(missing); // reads nothing yet
    EXPECT_TRUE(shownBoxes().empty());
    expectStillRunning(before);
    guard([] { startCatalogueExercise("lesson11"); });
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].text, QStringLiteral("Nie można otworzyć pliku: ") +
                                        QString::fromStdString(missing.native()) + u'.');
    expectStillRunning(before);
    // The variants have let the running exercise go before they read.
    guard([] { startCatalogueExercise("lesson3asl1"); });
    EXPECT_FALSE(state.currentView);
    EXPECT_FALSE(state.keyboard->lit);
}

TEST_F(GenerationCommands, RandomWordsAreTwelveLinesOfWholeEntries) {
    startRandomWordExercise(state.polDictPath);
    ASSERT_EQ(lines().size(), 12u);
    bool innerSpace = false;
    for (const std::string& line : lines()) {
        EXPECT_LE(line.size(), 60u);
        EXPECT_FALSE(line.empty());
        innerSpace = innerSpace || line.find("na pewno") != std::string::npos;
    }
    // Capitals, Polish letters and an entry with a space come unfiltered; the 70 x's never.
    const std::set<std::string> all = words();
    EXPECT_TRUE(all.count("Rude") || all.count("Kiedy"));
    EXPECT_FALSE(all.count(std::string(70, 'x')));
    EXPECT_TRUE(innerSpace || all.count("na") == 0);
    startRandomWordExercise(state.angDictPath);
    EXPECT_TRUE(words() <= (std::set<std::string>{"deed", "feud", "fried", "noon", "lion", "coins",
                                                  "Hello", "don't"}));
}

TEST_F(GenerationCommands, RandomWordsFromAnEmptyDictionaryLeaveNoExercise) {
    startRunning();
    guard([this] { startRandomWordExercise(files.write("empty", "")); });
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].text, QStringLiteral("Ćwiczenie nie zawiera tekstu."));
    EXPECT_FALSE(state.currentView);
}

TEST_F(GenerationCommands, TokenExercisesHoldOnlyTheirCharacters) {
    startDigitsExercise();
    ASSERT_EQ(lines().size(), 6u);
    for (const std::string& line : lines()) {
        EXPECT_EQ(line.find_first_not_of("0123456789 "), std::string::npos) << line;
        EXPECT_EQ(line.find("  "), std::string::npos) << line;
        for (const std::string& w : wordsOf(line))
            EXPECT_TRUE(w.size() >= 1 && w.size() <= 5) << w;
    }
    startSpecialCharactersExercise();
    for (const std::string& line : lines())
        for (const std::string& w : wordsOf(line))
            EXPECT_TRUE(w.size() >= 2 && w.size() <= 9 &&
                        w.find_first_not_of(specialCharacters) == std::string::npos)
                << w;
    startDigitsAndSpecialCharactersExercise();
    ASSERT_EQ(lines().size(), 6u);
    for (const std::string& line : lines())
        EXPECT_EQ(line.find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                  std::string::npos);
    EXPECT_TRUE(state.currentView);
}
} // namespace
