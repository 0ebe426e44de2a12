// Every generation command as the menu runs it: what it hands to the exercise, its messages,
// and what it leaves of the running exercise.
#include "ExerciseFixture.h"
#include "ListEntries.h"
#include "NoticePrint.h"
#include "TempFiles.h"

#include "generation/Catalogue.h"
#include "generation/DictionaryWords.h"
#include "generation/Tokens.h"
#include "platform/Cp1250.h"

#include <optional>
#include <set>
#include <stdexcept>

namespace {
// Gives the Windows-1250 bytes the exercise lines hold, so expected Polish words compare byte for
// byte with generated ones.
std::string cp1250(const char* utf8) {
    return toCp1250(QString::fromUtf8(utf8), '?');
}

// The notice a command ends with when no dictionary word fits the set; Notice compares text,
// caption and icon together.
const Notice noWordsNotice{
    QStringLiteral("Nie można wygenerować żadnego textu dla tej kombinacji klawiszy!"),
    QStringLiteral("Error"), NoticeIcon::Stop};

const CatalogueRow& catalogueRowOf(const char* id) {
    const CatalogueRow* found = findCatalogueRow(id);
    if (!found)
        throw std::invalid_argument(std::string("no catalogue row ") + id);
    return *found;
}

// The notice the command ended with, if it ended with one.
template <class Command>
std::optional<Notice> noticeOf(Command command) {
    // Only NoticeError is caught; any other exception escapes and fails the test, and a command
    // that returns normally gives nullopt.
    try {
        command();
    } catch (const NoticeError& e) {
        return e.notice();
    }
    return std::nullopt;
}

class GenerationCommands : public ExerciseFixture {
protected:
    void SetUp() override {
        ExerciseFixture::SetUp();
        // Both program dictionaries point at test data and the Polish one is chosen, so a test
        // starts with Polish unless it calls useDictionary or rewrites dictionaryPath.
        state.files.polDictPath = testData("generation/polDict");
        state.files.angDictPath = testData("generation/angDict");
        state.files.dictionaryPath = state.files.polDictPath;
    }

    // The lines handed to the exercise, as the restart command keeps them.
    static std::vector<std::string> lines() {
        std::vector<std::string> out;
        // restartLines is dereferenced without a check, so this is called only after a command has
        // started an exercise.
        for (const auto& line : *state.running.restartLines)
            out.emplace_back(line);
        return out;
    }

    // Every word of every line.
    static std::set<std::string> words() {
        // A set collapses repeats; tests compare it with <= as a subset, so a candidate that was
        // never drawn does not fail them.
        std::set<std::string> all;
        for (const std::string& line : lines())
            for (const std::string& w : wordsOf(line))
                all.insert(w);
        return all;
    }

    // A running exercise with its first key typed: the statistics timer runs.
    const ExerciseKind runningKind{QStringLiteral("running.txt"), {}};
    // Typing "a" of "abc def" starts the statistics timer and moves the lit key to "b"; the
    // asserts stop the test if the fixture did not reach that state.
    void startRunning() {
        startExercise({"abc def"}, runningKind);
        type("a");
        ASSERT_TRUE(timer1.isActive());
        ASSERT_EQ(state.running.keyboard->litChar, "b");
    }
    // Checks that the exercise from startRunning is untouched: the same view object, "b" still lit
    // and green, the timer running, the same lines and the same kind.
    void expectStillRunning(const textView* before) {
        EXPECT_EQ(state.running.currentView.get(), before);
        EXPECT_EQ(state.running.keyboard->litChar, "b");
        EXPECT_TRUE(state.running.keyboard->lit);
        EXPECT_EQ(keyLook("b"), KeyLook::Green);
        EXPECT_TRUE(timer1.isActive());
        EXPECT_EQ(lines(), std::vector<std::string>{"abc def"});
        EXPECT_EQ(state.running.kind, runningKind);
    }

    TempFiles files;
};

// Each lesson and drill makes six lines of at most 60 characters of words made of its set (and
// its mark), starts paused and lights the first character. The asked row takes what the learner
// typed.
TEST_F(GenerationCommands, EveryCatalogueItemStartsItsExercise) {
    for (const CatalogueRow& row : catalogue()) {
        SCOPED_TRACE(row.id);
        clearShownBoxes();
        // The row without a set takes "kiedy" as the learner's input, and the same string is the
        // allowed set for the checks.
        std::string allowed = row.allowed ? row.allowed : "kiedy";
        startCatalogueExercise(row, row.allowed ? QString() : QStringLiteral("kiedy"));
        EXPECT_TRUE(shownBoxes().empty());
        // Punctuation rows may append their mark to words, so the mark joins the allowed
        // characters.
        if (row.generation == CatalogueGeneration::Punctuation)
            allowed += row.mark;
        ASSERT_TRUE(state.running.currentView);
        ASSERT_EQ(lines().size(), 6u);
        for (const std::string& line : lines()) {
            EXPECT_LE(line.size(), 60u);
            EXPECT_FALSE(line.empty());
            for (const std::string& w : wordsOf(line))
                EXPECT_EQ(w.find_first_not_of(allowed), std::string::npos) << w;
        }
        // The lit key is the first character of the first line.
        EXPECT_EQ(state.running.keyboard->litChar, std::string(1, lines()[0][0]));
        EXPECT_TRUE(state.running.paused);
        EXPECT_EQ(state.running.idleMs, 0);
    }
}

// The history names a lesson after its caption, without the accelerator mark, and the
// dictionary it read: the program's two by their language, any other by its file name.
TEST_F(GenerationCommands, LessonsReadTheDictionaryChosenInTheOptions) {
    const QString lesson1 = QStringLiteral("Lekcja 1: dferjkui");
    startCatalogueExercise(catalogueRowOf("lesson1"));
    // With the Polish test dictionary lesson 1 may use only these words; the history names the
    // language "polski".
    EXPECT_TRUE(words() <= (std::set<std::string>{"rude", "duke", "dredki"}));
    EXPECT_EQ(state.running.kind, (ExerciseKind{lesson1, QStringLiteral("polski")}));
    useDictionary(state.files.angDictPath);
    startCatalogueExercise(catalogueRowOf("lesson1"));
    EXPECT_TRUE(words() <= (std::set<std::string>{"deed", "feud", "fried"}));
    // At least two distinct words show that the English file was really read, not merely allowed.
    EXPECT_GE(words().size(), 2u);
    EXPECT_EQ(state.running.kind, (ExerciseKind{lesson1, QStringLiteral("angielski")}));
    // A dictionary of the user's own is named by its file name, and its single entry "duke" fits
    // "dferjkui", so it is every word.
    useDictionary(files.write("moje.dic", "duke\n"));
    startCatalogueExercise(catalogueRowOf("lesson1"));
    EXPECT_EQ(words(), std::set<std::string>{"duke"});
    EXPECT_EQ(state.running.kind, (ExerciseKind{lesson1, QStringLiteral("moje.dic")}));
}

TEST_F(GenerationCommands, LessonNineReadsThePolishDictionaryWhateverIsChosen) {
    useDictionary(state.files.angDictPath); // whose "noon", "lion", "coins" lesson 9 would admit
    startCatalogueExercise(catalogueRowOf("lesson9"));
    EXPECT_TRUE(words() <= (std::set<std::string>{cp1250("zęzy"), cp1250("nasączona"),
                                                  cp1250("oczy"), cp1250("źle")}));
    // At least three of the four fitting words must appear.
    EXPECT_GE(words().size(), 3u);
    EXPECT_EQ(state.running.kind,
              (ExerciseKind{QStringLiteral("Lekcja 9: ąęśżźćńłó"), QStringLiteral("polski")}));
}

TEST_F(GenerationCommands, LessonThreeWithoutMatchingWordsIsLinesOfSemicolons) {
    // Neither "xyz" nor "qqq" fits lesson 3, so the mark is the only candidate.
    state.files.dictionaryPath = files.write("dict", "xyz\nqqq\n");
    startCatalogueExercise(catalogueRowOf("lesson3"));
    std::string thirty = ";";
    for (int i = 1; i < 30; ++i)
        thirty += " ;";
    // Thirty semicolons and 29 spaces make 59 characters, within the 60 limit, and all six lines
    // are alike.
    EXPECT_EQ(lines(), std::vector<std::string>(6, thirty));
    EXPECT_EQ(state.running.keyboard->litChar, ";");
}

TEST_F(GenerationCommands, LessonSixWithTwoMatchingWordsMarksExactlyOne) {
    // "rzeka" has letters outside lesson 6, so only "babia" and "boa" join the mark.
    state.files.dictionaryPath = files.write("dict", "babia\nrzeka\nboa\n");
    startCatalogueExercise(catalogueRowOf("lesson6"));
    const std::set<std::string> used = words();
    // Three candidates ("babia", "boa", ",") and one draw: one of them ends in one more ",".
    const std::set<std::string> plain{"babia", "boa", ","};
    int marked = 0;
    for (const std::string& w : used)
        if (!plain.count(w)) {
            ASSERT_TRUE(w == "babia," || w == "boa," || w == ",,") << w;
            // A marked word replaces its plain form: the unmarked base must not also appear.
            EXPECT_FALSE(used.count(w.substr(0, w.size() - 1)));
            ++marked;
        }
    EXPECT_EQ(marked, 1);
}

TEST_F(GenerationCommands, LessonEightCapitalisesFirstLettersAndKeepsKiedy) {
    // Capitalising is random, so up to five runs are tried, stopping after the first that shows a
    // raised word; "Kiedy", already capital, must appear in each run.
    state.files.dictionaryPath = files.write("dict", "Kiedy\nrude\nduke\nruda\n");
    bool capital = false;
    for (int run = 0; run < 5 && !capital; ++run) {
        startCatalogueExercise(catalogueRowOf("lesson8"));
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
    // Both the chosen and the Polish dictionary point at a file of blank lines, so lesson 9 finds
    // no entries either.
    state.files.dictionaryPath = state.files.polDictPath = empty;
    startCatalogueExercise(catalogueRowOf("lesson6"));
    EXPECT_EQ(lines().front(), lines().back());
    // With no words lesson 6 fills each line with thirty commas, first line equal to last.
    EXPECT_EQ(wordsOf(lines().front()), std::vector<std::string>(30, ","));
    for (const char* id : {"lesson8", "lesson9"}) {
        SCOPED_TRACE(id);
        clearShownBoxes();
        // guard runs the command, and the error that escapes is expected to appear as one box
        // marked as an exception.
        guard([id] { startCatalogueExercise(catalogueRowOf(id)); });
        ASSERT_EQ(shownBoxes().size(), 1u);
        EXPECT_EQ(shownBoxes()[0].text, QStringLiteral("Ćwiczenie nie zawiera tekstu."));
        EXPECT_TRUE(shownBoxes()[0].exception);
        EXPECT_FALSE(state.running.currentView);
    }
}

TEST_F(GenerationCommands, NoMatchingWordLeavesTheRunningExerciseAlone) {
    startRunning();
    const textView* before = state.running.currentView.get();
    // A nonzero idle time proves the failed command does not reset it.
    state.running.idleMs = 1200;
    state.files.dictionaryPath = files.write("dict", "xyz\n");
    // "xyz" fits no top-row set, so the command ends with the no-words notice and shows no box.
    EXPECT_EQ(noticeOf([] { startCatalogueExercise(catalogueRowOf("topRow")); }), noWordsNotice);
    EXPECT_TRUE(shownBoxes().empty());
    expectStillRunning(before);
    EXPECT_EQ(state.running.idleMs, 1200);
}

TEST_F(GenerationCommands, SelectedCapitalsABGiveTheNoTextMessage) {
    startRunning();
    const textView* before = state.running.currentView.get();
    // The test dictionary yields no word made only of "A" and "B", so typed capitals alone end
    // like a set with no match.
    EXPECT_EQ(noticeOf([] {
                  startCatalogueExercise(catalogueRowOf("selectedCharacters"),
                                         QStringLiteral("AB"));
              }),
              noWordsNotice);
    EXPECT_TRUE(shownBoxes().empty());
    expectStillRunning(before);
}

TEST_F(GenerationCommands, SelectedCharactersEmptyStartNothing) {
    startRunning();
    const textView* before = state.running.currentView.get();
    const Notice noCharacters{QStringLiteral("Nie wprowadzono żadnych znaków"),
                              QStringLiteral("Error"), NoticeIcon::Stop};
    // Nothing typed, or only characters Windows-1250 cannot hold.
    for (const char* typed : {"", "中文"}) {
        SCOPED_TRACE(typed);
        // An empty input gives the no-characters notice rather than the no-words one, and the
        // running exercise is kept.
        EXPECT_EQ(noticeOf([typed] {
                      startCatalogueExercise(catalogueRowOf("selectedCharacters"),
                                             QString::fromUtf8(typed));
                  }),
                  noCharacters);
        EXPECT_TRUE(shownBoxes().empty());
        expectStillRunning(before);
    }
}

// Typed exactly: Polish letters become their Windows-1250 bytes, a space is a character like
// any other, and characters Windows-1250 cannot hold are dropped.
TEST_F(GenerationCommands, SelectedCharactersAreTakenAsTyped) {
    // The space is an allowed character, so the entry "na pewno" fits, while the last character is
    // dropped from the set.
    startCatalogueExercise(catalogueRowOf("selectedCharacters"), QStringLiteral("nap ewo中"));
    for (const std::string& line : lines())
        EXPECT_EQ(line.find_first_not_of("nap ewo"), std::string::npos) << line;
    EXPECT_NE(lines()[0].find("na pewno"), std::string::npos);
    EXPECT_EQ(state.running.kind,
              (ExerciseKind{QStringLiteral("Wybrane litery"), QStringLiteral("polski")}));
    // "zęyźle" allows z, ę, y, ź, l and e, so of the Polish test words exactly "zęzy" and "źle"
    // fit.
    startCatalogueExercise(catalogueRowOf("selectedCharacters"), QStringLiteral("zęyźle"));
    EXPECT_EQ(words(), (std::set<std::string>{cp1250("zęzy"), cp1250("źle")}));
}

TEST_F(GenerationCommands, AMissingDictionaryIsReportedWhenALessonStarts) {
    startRunning();
    const textView* before = state.running.currentView.get();
    const auto missing = files.path("missing");
    useDictionary(missing); // reads nothing yet
    EXPECT_TRUE(shownBoxes().empty());
    expectStillRunning(before);
    // The base lesson reports the missing file in one box and leaves the running exercise.
    guard([] { startCatalogueExercise(catalogueRowOf("lesson1")); });
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].text, QStringLiteral("Nie można otworzyć pliku: ") +
                                        QString::fromStdString(missing.native()) + u'.');
    expectStillRunning(before);
    // The variants have let the running exercise go before they read.
    guard([] { startCatalogueExercise(catalogueRowOf("lesson3")); });
    EXPECT_FALSE(state.running.currentView);
    // After the variant's failure no exercise runs and no key stays lit.
    EXPECT_FALSE(state.running.keyboard->lit);
}

// A dictionary without a size (a device) gives the reader's notice at once; what follows is as
// for a dictionary without entries.
TEST_F(GenerationCommands, ADictionaryWithoutSizeGivesTheReadersNoticeFirst) {
    // Compares one box with unreadableFile()'s notice field by field; flags carry the icon as an
    // int, and the box must not be an exception.
    const auto expectReadError = [](const ShownBox& box) {
        const Notice n = unreadableFile();
        EXPECT_EQ(box.text, n.text);
        EXPECT_EQ(box.caption, n.caption);
        EXPECT_EQ(box.flags, static_cast<int>(n.icon));
        EXPECT_FALSE(box.exception);
    };
    startRunning();
    const textView* before = state.running.currentView.get();
    // The lesson first shows the reader's box, then ends with the no-words notice and keeps the
    // running exercise.
    useDictionary("/dev/zero");
    EXPECT_EQ(noticeOf([] { startCatalogueExercise(catalogueRowOf("lesson1")); }), noWordsNotice);
    ASSERT_EQ(shownBoxes().size(), 1u);
    expectReadError(shownBoxes()[0]);
    expectStillRunning(before);

    clearShownBoxes();
    // Random words show the reader's box, then the no-text box as an exception, and no exercise is
    // left.
    guard([] { startRandomWordExercise("/dev/zero", QStringLiteral("&Losowe")); });
    ASSERT_EQ(shownBoxes().size(), 2u);
    expectReadError(shownBoxes()[0]);
    EXPECT_EQ(shownBoxes()[1].text, QStringLiteral("Ćwiczenie nie zawiera tekstu."));
    EXPECT_TRUE(shownBoxes()[1].exception);
    EXPECT_FALSE(state.running.currentView);
}

TEST_F(GenerationCommands, RandomWordsAreTwelveLinesOfWholeEntries) {
    startRandomWordExercise(state.files.polDictPath, QStringLiteral("&Losowe słowa - j.polski"));
    ASSERT_EQ(lines().size(), 12u);
    bool innerSpace = false;
    for (const std::string& line : lines()) {
        EXPECT_LE(line.size(), 60u);
        EXPECT_FALSE(line.empty());
        // Records whether the entry holding a space survived whole in some line.
        innerSpace = innerSpace || line.find("na pewno") != std::string::npos;
    }
    // Capitals, Polish letters and an entry with a space come unfiltered; the 70 x's never.
    const std::set<std::string> all = words();
    // Entries come unfiltered, so a capitalised word may appear; the 70-character entry is longer
    // than a line and never does.
    EXPECT_TRUE(all.count("Rude") || all.count("Kiedy"));
    EXPECT_FALSE(all.count(std::string(70, 'x')));
    // "na" may appear as a word only when "na pewno" sits whole in a line, so it comes from the
    // entry with a space.
    EXPECT_TRUE(innerSpace || all.count("na") == 0);
    EXPECT_EQ(state.running.kind,
              (ExerciseKind{QStringLiteral("Losowe słowa - j.polski"), QStringLiteral("polski")}));
    // The accelerator mark sits inside the caption and is dropped from the history name, which
    // gives the language "angielski".
    startRandomWordExercise(state.files.angDictPath, QStringLiteral("L&osowe słowa - j.angielski"));
    EXPECT_TRUE(words() <= (std::set<std::string>{"deed", "feud", "fried", "noon", "lion", "coins",
                                                  "Hello", "don't"}));
    EXPECT_EQ(state.running.kind, (ExerciseKind{QStringLiteral("Losowe słowa - j.angielski"),
                                                QStringLiteral("angielski")}));
}

TEST_F(GenerationCommands, RandomWordsFromAnEmptyDictionaryLeaveNoExercise) {
    startRunning();
    // An empty dictionary file gives one no-text box and no exercise.
    guard([this] { startRandomWordExercise(files.write("empty", ""), QStringLiteral("&Losowe")); });
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].text, QStringLiteral("Ćwiczenie nie zawiera tekstu."));
    EXPECT_FALSE(state.running.currentView);
}

TEST_F(GenerationCommands, TokenExercisesHoldOnlyTheirCharacters) {
    startDigitsExercise(QStringLiteral("&Cyfry"));
    ASSERT_EQ(lines().size(), 6u);
    for (const std::string& line : lines()) {
        // Digit lines hold only digits and single spaces, with words of one to five digits.
        EXPECT_EQ(line.find_first_not_of("0123456789 "), std::string::npos) << line;
        EXPECT_EQ(line.find("  "), std::string::npos) << line;
        for (const std::string& w : wordsOf(line))
            EXPECT_TRUE(w.size() >= 1 && w.size() <= 5) << w;
    }
    EXPECT_EQ(state.running.kind, (ExerciseKind{QStringLiteral("Cyfry"), {}}));
    startSpecialCharactersExercise(QStringLiteral("&Znaki specialne"));
    for (const std::string& line : lines())
        for (const std::string& w : wordsOf(line))
            EXPECT_TRUE(w.size() >= 2 && w.size() <= 9 &&
                        w.find_first_not_of(specialCharacters) == std::string::npos)
                << w;
    EXPECT_EQ(state.running.kind, (ExerciseKind{QStringLiteral("Znaki specialne"), {}}));
    startDigitsAndSpecialCharactersExercise(QStringLiteral("C&yfry i znaki speciajne"));
    ASSERT_EQ(lines().size(), 6u);
    for (const std::string& line : lines())
        EXPECT_EQ(line.find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                  std::string::npos);
    EXPECT_TRUE(state.running.currentView);
    EXPECT_EQ(state.running.kind, (ExerciseKind{QStringLiteral("Cyfry i znaki speciajne"), {}}));
}
} // namespace
