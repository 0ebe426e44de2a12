// Each exercise item of the menus reaches its generation command.
#include "MainWindowFixture.h"

#include "exercise/TextView.h"
#include "generation/Catalogue.h"
#include "generation/Tokens.h"

#include <QAction>
#include <functional>
#include <set>

namespace {
class GenerationMenu : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        for (const char* name : {"polDict", "angDict"})
            std::filesystem::copy_file(testData(std::string("generation/") + name),
                                       root / "Files" / name);
    }
    void TearDown() override {
        setInputAnswer({});
        MainWindowFixture::TearDown();
    }

    void choose(const char* item) {
        QAction* action = form->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_TRUE(action) << item;
        action->trigger();
    }

    static std::vector<std::string> lines() {
        std::vector<std::string> out;
        if (state.running.restartLines)
            for (const auto& line : *state.running.restartLines)
                out.emplace_back(line);
        return out;
    }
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
    static bool onlyOf(const std::string& allowed) {
        for (const std::string& line : lines())
            if (line.find_first_not_of(allowed + ' ') != std::string::npos)
                return false;
        return true;
    }
};

TEST_F(GenerationMenu, EveryLessonAndDrillItemStartsItsCatalogueExercise) {
    shownForm();
    setInputAnswer([](const QString&, const QString&, QString& value) {
        value = QStringLiteral("kiedy");
        return true;
    });
    for (const CatalogueRow& row : catalogue()) {
        SCOPED_TRACE(row.item);
        state.running.restartLines.reset();
        choose(row.item);
        EXPECT_TRUE(shownBoxes().empty());
        ASSERT_TRUE(state.running.currentView);
        EXPECT_EQ(lines().size(), 6u);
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
