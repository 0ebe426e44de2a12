// The weakest characters of a small fixed history, and the drill made of words that hold them.
#include "progress/WeakKeys.h"
#include "ExerciseFixture.h"
#include "NoticePrint.h"
#include "TempFiles.h"
#include "progress/ProgressFile.h"

#include <functional>
#include <optional>

namespace {
KeySummary keyOf(std::uint32_t hits, std::uint32_t misses, std::uint32_t timed,
                 std::uint64_t timeMs) {
    return {hits, misses, timed, timeMs};
}

WordList wordList(std::initializer_list<const char*> words) {
    WordListBuilder b;
    for (const char* w : words)
        b.add(w);
    return std::move(b).finish();
}

class WeakKeysDrill : public ExerciseFixture {
protected:
    TempFiles dir;
    std::filesystem::path history = dir.path("progress.sqlite");
    // Windows-1250: "łąka", "łza", "mała", "dom", "kot", "ołów"
    std::filesystem::path dictionary =
        dir.write("dict", "\xB3\xB9ka\ndom\n\xB3za\nkot\nma\xB3\x61\no\xB3\xF3w\nlas\n");

    const QString command = QStringLiteral("&Słabe klawisze");

    void record(const KeyTally& keys) {
        ExerciseOutcome outcome;
        outcome.keys = &keys;
        ASSERT_FALSE(turnRecordingOn(history));
        ASSERT_FALSE(recordOutcome(history, outcome, QDateTime::currentDateTime()));
    }
    void recordMissedL() {
        KeyTally keys;
        for (int i = 0; i < 4; ++i) {
            keys.add('\xB3', 'l', 200); // ł typed without AltGr
            keys.add('o', 'o', 200);
        }
        record(keys);
    }
    void recordAllRight() {
        KeyTally keys;
        for (int i = 0; i < 4; ++i) {
            keys.add('\xB3', '\xB3', 200);
            keys.add('o', 'o', 200);
        }
        record(keys);
    }

    // The notice the drill ended with, if it ended with one.
    std::optional<Notice> noticeOfDrill(const std::filesystem::path& words) const {
        try {
            startWeakKeysExercise(history, words, command);
        } catch (const NoticeError& e) {
            return e.notice();
        }
        return std::nullopt;
    }
};
} // namespace

TEST(WeakKeys, RankedByErrorsThenSlowness) {
    KeySummaries keys{};
    keys['a'] = keyOf(95, 5, 100, 20000);  // 5 % errors, average speed
    keys[0xB9] = keyOf(6, 4, 10, 2000);    // ą: 40 % errors
    keys['k'] = keyOf(50, 0, 50, 15000);   // no errors, much slower than average
    keys['e'] = keyOf(100, 0, 100, 10000); // fast and right: never weak
    keys[' '] = keyOf(10, 10, 20, 4000);   // the space bar is not drilled with words
    keys['x'] = keyOf(0, 2, 2, 400);       // too few presses to say
    const auto ranked = rankWeakCharacters(keys, 5);
    std::string order;
    for (const WeakCharacter& w : ranked)
        order.push_back(w.ch);
    EXPECT_EQ(order, std::string("\xB9"
                                 "ka"));
    ASSERT_EQ(ranked.size(), 3u);
    EXPECT_NEAR(ranked[0].score, 0.4 + 0.0, 0.05);
    EXPECT_EQ(rankWeakCharacters(keys, 1).size(), 1u);
    EXPECT_TRUE(rankWeakCharacters(KeySummaries{}).empty());
}

TEST(WeakKeys, WordsWithMoreOfTheCharactersComeFirst) {
    const WordList words = wordList({"dom", "\xB3\xB9ka", "kot", "\xB3za", "ma\xB3\x61", "\xB9"});
    const auto rich = wordsRichIn(words, "\xB3\xB9");
    // Both characters first; then by their share of the word.
    ASSERT_EQ(rich.size(), 4u);
    EXPECT_EQ(rich[0], "\xB3\xB9ka");
    EXPECT_EQ(rich[1], "\xB9");
    EXPECT_EQ(rich[2], "\xB3za");
    EXPECT_EQ(rich[3], "ma\xB3\x61");
    EXPECT_EQ(wordsRichIn(words, "\xB3\xB9", 2).size(), 2u);
    EXPECT_TRUE(wordsRichIn(words, "q").empty());
}

TEST_F(WeakKeysDrill, WithoutHistoryTheLearnerIsToldHow) {
    EXPECT_EQ(
        noticeOfDrill(dictionary),
        (Notice{noHistoryMessage(), QStringLiteral("Słabe klawisze"), NoticeIcon::Information}));
    EXPECT_FALSE(state.running.currentView);
    EXPECT_FALSE(std::filesystem::exists(history));
}

TEST_F(WeakKeysDrill, NoWeakKeyOrNoWordForItStartsNothing) {
    struct Case {
        const char* what;
        std::function<void()> recordHistory;
        std::filesystem::path words;
        Notice notice;
    };
    const Case cases[] = {
        {"every key right",
         [this] { recordAllRight(); },
         dictionary,
         {QStringLiteral("W ostatnich ćwiczeniach żaden klawisz nie sprawiał kłopotu."),
          QStringLiteral("Słabe klawisze"), NoticeIcon::Information}},
        {"no word holds the weak key",
         [this] { recordMissedL(); },
         dir.write("no-l", "dom\nkot\n"),
         {QStringLiteral("Nie można wygenerować żadnego textu dla tej kombinacji klawiszy!"),
          QStringLiteral("Error"), NoticeIcon::Stop}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        history = dir.path(std::string(c.what) + ".sqlite");
        c.recordHistory();
        EXPECT_EQ(noticeOfDrill(c.words), c.notice);
        EXPECT_FALSE(state.running.currentView);
        EXPECT_TRUE(shownBoxes().empty());
    }
}

TEST_F(WeakKeysDrill, EveryWordOfTheDrillHoldsTheWeakLetter) {
    recordMissedL();
    const QString note = startWeakKeysExercise(history, dictionary, command);
    ASSERT_TRUE(shownBoxes().empty()) << shownBoxes()[0].text.toStdString();
    ASSERT_TRUE(state.running.currentView);
    // The history names the drill after its command, the keys it picked and the dictionary it
    // drew from; the status bar is told the keys.
    EXPECT_EQ(state.running.kind,
              (ExerciseKind{QStringLiteral("Słabe klawisze: ł"), QStringLiteral("dict")}));
    EXPECT_EQ(note, QStringLiteral("Słabe klawisze: ł"));
    const ModelLines& lines = *state.running.restartLines;
    ASSERT_EQ(lines.size(), 6u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        ASSERT_FALSE(line.empty());
        while (!line.empty()) {
            const std::size_t end = std::min(line.find(' '), line.size());
            EXPECT_NE(line.substr(0, end).find('\xB3'), std::string_view::npos)
                << std::string(line.substr(0, end));
            line.remove_prefix(std::min(end + 1, line.size()));
        }
    }
}

// The characters are Windows-1250 bytes, worst first; the Polish letters come out as themselves.
TEST_F(WeakKeysDrill, KindAndNoteNameThePickedKeys) {
    const std::string picked = "\xB3\xB9o\x9C;";
    EXPECT_EQ(weakKeysKind(command, dictionary, picked),
              (ExerciseKind{QStringLiteral("Słabe klawisze: łąoś;"), QStringLiteral("dict")}));
    EXPECT_EQ(weakKeysNote(command, picked), QStringLiteral("Słabe klawisze: ł ą o ś ;"));
}
