// Each exercise item of the menus reaches its generation command.
#include "MainWindowFixture.h"

#include "exercise/TextView.h"
#include "generation/Catalogue.h"
#include "generation/Tokens.h"
#include "platform/OpenDialog.h"

#include <QAction>
#include <fstream>
#include <functional>
#include <set>

namespace {
// Copies the test dictionaries polDict and angDict into Files before each test.
class GenerationMenu : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        for (const char* name : {"polDict", "angDict"})
            std::filesystem::copy_file(testData(std::string("generation/") + name),
                                       root / "Files" / name);
    }
    void TearDown() override {
        // Clears the input hook that some tests install.
        setInputAnswer({});
        MainWindowFixture::TearDown();
    }

    // Finds the action by object name. On a missing action the ASSERT returns from choose only,
    // and the calling test goes on.
    void choose(const std::string& item) {
        QAction* action = form->findChild<QAction*>(QString::fromStdString(item));
        ASSERT_TRUE(action) << item;
        action->trigger();
    }

    // The running exercise's lines, or none before anything has started.
    static std::vector<std::string> lines() {
        std::vector<std::string> out;
        if (state.running.restartLines)
            for (const auto& line : *state.running.restartLines)
                out.emplace_back(line);
        return out;
    }
    // Splits at single spaces, so "ab cd" gives {"ab", "cd"}. Two spaces in a row add an empty
    // word, and each line's tail after its last space is the last word.
    static std::set<std::string> words() {
        std::set<std::string> all;
        for (const std::string& line : lines()) {
            std::size_t start = 0;
            for (std::size_t space; (space = line.find(' ', start)) != std::string::npos;
                 start = space + 1)
                all.insert(line.substr(start, space - start));
            all.insert(line.substr(start));
        }
        return all;
    }
    // True when every line uses only allowed characters and spaces; with no lines at all, it is
    // true.
    static bool onlyOf(const std::string& allowed) {
        for (const std::string& line : lines())
            if (line.find_first_not_of(allowed + ' ') != std::string::npos)
                return false;
        return true;
    }
};

TEST_F(GenerationMenu, EveryLessonAndDrillItemStartsItsCatalogueExercise) {
    shownForm();
    // Every prompt is answered with "kiedy", so rows that ask for characters work from those
    // letters.
    setInputAnswer([](const QString&, const QString&, QString& value) {
        value = QStringLiteral("kiedy");
        return true;
    });
    for (const CatalogueRow& row : catalogue()) {
        SCOPED_TRACE(row.id);
        // Clearing the lines first means a row that starts nothing cannot pass on the previous
        // row's lines.
        state.running.restartLines.reset();
        choose(std::string(row.id) + "Action");
        EXPECT_TRUE(shownBoxes().empty());
        ASSERT_TRUE(state.running.currentView);
        EXPECT_EQ(lines().size(), 6u);
        // Rows with no allowed set are limited to the typed "kiedy". Punctuation rows may also use
        // their mark.
        std::string allowed = row.allowed ? row.allowed : "kiedy";
        if (row.generation == CatalogueGeneration::Punctuation)
            allowed += row.mark;
        EXPECT_TRUE(onlyOf(allowed));
    }
}

TEST_F(GenerationMenu, TokenAndRandomWordItemsStartTheirExercises) {
    shownForm();
    const struct {
        const char* item;
        std::size_t lineCount;
        std::function<bool()> holds;
    } items[] = {
        {"digitsAction", 6, [] { return onlyOf("0123456789"); }},
        {"specialCharactersAction", 6, [] { return onlyOf(specialCharacters); }},
        {"digitsAndSpecialAction", 6,
         [] { return onlyOf(std::string(specialCharacters) + "0123456789"); }},
        {"polishWordsAction", 12, [] { return !words().count("deed") && !words().count("noon"); }},
        {"englishWordsAction", 12, [] { return !words().count("rude") && !words().count("Rude"); }},
    };
    for (const auto& i : items) {
        SCOPED_TRACE(i.item);
        state.running.restartLines.reset();
        choose(i.item);
        EXPECT_TRUE(shownBoxes().empty());
        ASSERT_TRUE(state.running.currentView);
        EXPECT_EQ(lines().size(), i.lineCount);
        EXPECT_TRUE(i.holds());
    }
}

// The switch changes the lessons' dictionary from their next start on and nothing else.
TEST_F(GenerationMenu, DictionaryItemsSwitchTheLessonsDictionary) {
    MainWindow& f = shownForm();
    choose("lesson1Action");
    // Kept so the test can show that switching the dictionary leaves the running exercise in
    // place.
    const textView* running = state.running.currentView.get();
    EXPECT_TRUE(words() <= (std::set<std::string>{"rude", "duke", "dredki"}));

    choose("englishDictionaryAction");
    EXPECT_EQ(state.files.dictionaryPath, state.files.angDictPath);
    EXPECT_TRUE(f.englishDictionaryAction->isChecked());
    EXPECT_FALSE(f.polishDictionaryAction->isChecked());
    EXPECT_EQ(state.running.currentView.get(), running);
    choose("lesson1Action");
    EXPECT_TRUE(words() <= (std::set<std::string>{"deed", "feud", "fried"}));

    choose("polishDictionaryAction");
    EXPECT_EQ(state.files.dictionaryPath, state.files.polDictPath);
    EXPECT_TRUE(f.polishDictionaryAction->isChecked());
    EXPECT_FALSE(f.englishDictionaryAction->isChecked());
    choose("polishDictionaryAction"); // already chosen: the same path again
    EXPECT_EQ(state.files.dictionaryPath, state.files.polDictPath);
    EXPECT_TRUE(f.polishDictionaryAction->isChecked());
    choose("lesson1Action");
    EXPECT_TRUE(words() <= (std::set<std::string>{"rude", "duke", "dredki"}));
    EXPECT_TRUE(shownBoxes().empty());
}
} // namespace

// What the history calls the exercise each item starts: its caption without the accelerator,
// and the dictionary the words came from. The English dictionary is chosen, so that a lesson
// that always reads the Polish one shows.
TEST_F(GenerationMenu, EveryExerciseItemNamesItsExerciseForTheHistory) {
    shownForm();
    setInputAnswer([](const QString&, const QString&, QString& value) {
        value = QStringLiteral("kiedy");
        return true;
    });
    // A word for every lesson and drill.
    std::ofstream(root / "Files" / "angDict", std::ios::trunc)
        << "fried\nvice\nsale\ntight\nquip\nbay\nox\ntype\nflash\ncabin\nthumb\ndeck\nslow\nzap\ndi"
           "ke\n";
    // A non-ASCII file name, expected back unchanged as the exercise's name.
    const std::filesystem::path text = root / "Files" / "zażółć.txt";
    std::ofstream(text) << "abc def";
    // Both file items get this path from the open dialog.
    setOpenDialogAnswer([&](const OpenDialogOptions&) { return text; });
    choose("englishDictionaryAction");
    // Lesson 9 and the Polish words are expected to name "polski" even though English is chosen;
    // digits, special characters and files name no dictionary.
    const struct {
        const char* item;
        const char* name;
        const char* dictionary;
    } cases[] = {
        {"lesson1Action", "Lekcja 1: dferjkui", "angielski"},
        {"lesson2Action", "Lekcja 2: cvmn", "angielski"},
        {"lesson3Action", "Lekcja 3: asl;", "angielski"},
        {"lesson4Action", "Lekcja 4: tygh", "angielski"},
        {"lesson5Action", "Lekcja 5: qwop", "angielski"},
        {"lesson6Action", "Lekcja 6: b,.", "angielski"},
        {"lesson7Action", "Lekcja 7: zx", "angielski"},
        {"lesson8Action", "Lekcja 8: klawisze SHIFT - duże litery", "angielski"},
        {"lesson9Action", "Lekcja 9: ąęśżźćńłó", "polski"},
        {"topRowAction", "Górny rząd", "angielski"},
        {"middleRowAction", "Środkowy rząd", "angielski"},
        {"bottomRowAction", "Dolny rząd", "angielski"},
        {"allRowsAction", "Wszystkie trzy rzędy", "angielski"},
        {"indexFingersAction", "Palce wskazujące - Litery: rtfgvbnhjyum", "angielski"},
        {"middleFingersAction", "Palce środkowe - Litery: edcik,", "angielski"},
        {"ringFingersAction", "Palce serdeczne - Litery: wsxol.", "angielski"},
        {"littleFingersAction", "Małe palce - Litery: qazp;", "angielski"},
        {"selectedCharactersAction", "Wybrane litery", "angielski"},
        {"digitsAction", "Cyfry", ""},
        {"specialCharactersAction", "Znaki specialne", ""},
        {"digitsAndSpecialAction", "Cyfry i znaki speciajne", ""},
        {"polishWordsAction", "Losowe słowa - j.polski", "polski"},
        {"englishWordsAction", "Losowe słowa - j.angielski", "angielski"},
        {"sampleTextAction", "zażółć.txt", ""},
        {"anyFileAction", "zażółć.txt", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Resetting the kind means each item has to set the name and dictionary itself.
        state.running.kind = {};
        choose(c.item);
        ASSERT_TRUE(state.running.currentView);
        EXPECT_EQ(state.running.kind.name, QString::fromUtf8(c.name));
        EXPECT_EQ(state.running.kind.dictionary, QString::fromUtf8(c.dictionary));
    }
    EXPECT_TRUE(shownBoxes().empty());
    // Removes the open-dialog hook.
    setOpenDialogAnswer({});
}

TEST_F(GenerationMenu, SelectedCharactersAreAskedForAndCancelStartsNothing) {
    shownForm();
    choose("lesson1Action");
    // The shared pointer is kept so that Cancel can be checked to leave the very same lines in
    // place.
    const auto running = state.running.restartLines;
    ASSERT_TRUE(running);
    QString caption, prompt;
    // Captures the caption and prompt, then cancels.
    setInputAnswer([&](const QString& c, const QString& p, QString&) {
        caption = c;
        prompt = p;
        return false;
    });
    choose("selectedCharactersAction");
    EXPECT_EQ(caption, QStringLiteral("Selected letters"));
    EXPECT_EQ(prompt, QStringLiteral("Wprowadź znaki:"));
    EXPECT_EQ(state.running.restartLines, running);
    EXPECT_TRUE(shownBoxes().empty());

    // Characters Windows-1250 cannot hold are dropped; none left is an empty answer.
    setInputAnswer([](const QString&, const QString&, QString& value) {
        value = QStringLiteral("→中");
        return true;
    });
    choose("selectedCharactersAction");
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].text, QStringLiteral("Nie wprowadzono żadnych znaków"));
    EXPECT_EQ(shownBoxes()[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(shownBoxes()[0].flags, 16);
    EXPECT_EQ(state.running.restartLines, running);
}
