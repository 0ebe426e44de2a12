/*
 * Checks that starting an exercise from a text file turns the whole file into lines of at most 60
 * characters in CP1250, whichever encoding the file uses. It also checks that those lines are held
 * once and shared by the view and the restart command, and that a file that cannot be opened, or
 * has no text, shows one message box and leaves no view. Each test calls startTextFileExercise and
 * then reads the fixture's state, view and shown boxes.
 */
#include "ExerciseFixture.h"

#include "exercise/Restart.h"
#include "generation/TextFileExercise.h"
#include "platform/Cp1250.h"

namespace {
class TextFileExercise : public ExerciseFixture {
protected:
    // Turns a UTF-8 literal into CP1250 bytes, with "?" for any character the code page lacks, so
    // expected lines compare byte for byte with the exercise's lines.
    static std::string cp1250(const char* utf8) { return toCp1250(QString::fromUtf8(utf8), '?'); }
};
} // namespace

TEST_F(TextFileExercise, TheWholeFileWrappedAtSixtyBecomesTheExercise) {
    startTextFileExercise(testData("exercise/paragraphs-cp1250.txt"));
    // Breaks fall between words, the file's double spaces stay inside a line, and the last line
    // keeps its trailing space.
    const std::vector<std::string> model{
        cp1250("Zażółć gęślą jaźń,  bo ćma.  Drugi akapit tekstu, który"),
        cp1250("jest dość długi, by zająć więcej niż jeden wiersz"),
        cp1250("ćwiczenia. "),
    };
    // restartLines must be checked before the next line dereferences it.
    ASSERT_TRUE(state.running.restartLines);
    EXPECT_EQ(*state.running.restartLines, model);
    EXPECT_EQ(view().lines[0], model[0]);
    // The exercise lights the key of its first character and waits, paused, for the first
    // keystroke.
    EXPECT_EQ(state.running.keyboard->litChar, "Z");
    EXPECT_TRUE(state.running.paused);
    // The history names the exercise after the file.
    EXPECT_EQ(state.running.kind, (ExerciseKind{QStringLiteral("paragraphs-cp1250.txt"), {}}));
}

// The same paragraphs saved by other editors give the same exercise; a stray byte in a UTF-8
// file is one "?".
TEST_F(TextFileExercise, UnicodeFilesGiveTheTextTheyShow) {
    // Only the first line differs between the cases, so the other two are shared.
    const std::string tail = cp1250("jest dość długi, by zająć więcej niż jeden wiersz");
    const struct {
        const char* file;
        std::string first;
    } cases[] = {
        {"exercise/paragraphs-utf16le.txt",
         cp1250("Zażółć gęślą jaźń,  bo ćma.  Drugi akapit tekstu, który")},
        {"exercise/paragraphs-utf16be.txt",
         cp1250("Zażółć gęślą jaźń,  bo ćma.  Drugi akapit tekstu, który")},
        {"exercise/paragraphs-utf8-stray-byte.txt",
         cp1250("Zażółć gęślą jaźń,  bo ćma.  Drugi akapit tekstu, kt?ry")},
    };
    // Each pass starts a new exercise over the previous one in the same fixture; the trace names
    // the file in any failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        startTextFileExercise(testData(c.file));
        ASSERT_TRUE(state.running.restartLines);
        EXPECT_EQ(*state.running.restartLines,
                  (std::vector<std::string>{c.first, tail, cp1250("ćwiczenia. ")}));
        EXPECT_EQ(state.running.keyboard->litChar, "Z");
    }
}

// However long the text, it is held once: the view reads the lines the restart command keeps.
TEST_F(TextFileExercise, TheViewAndTheRestartShareTheLines) {
    startTextFileExercise(testData("exercise/paragraphs-cp1250.txt"));
    ASSERT_TRUE(state.running.restartLines);
    // sharedModel is compared with restartLines itself, so both must hold one and the same object,
    // not equal copies.
    EXPECT_EQ(view().lines.sharedModel(), state.running.restartLines);
    type("Za");
    // Restarting after some typing must keep the sharing and clear the typed line.
    repeatLesson();
    EXPECT_EQ(view().lines.sharedModel(), state.running.restartLines);
    EXPECT_EQ(typedLine(), "");
}

// A running exercise with typing and idle time is set up first, so the test can see what the
// failed start resets and what it keeps.
TEST_F(TextFileExercise, AFileThatCannotBeOpenedLeavesNoExercise) {
    const ExerciseKind before{QStringLiteral("Cyfry"), {}};
    startExercise({"abc"}, before);
    type("a");
    state.running.idleMs = 1600;
    const std::string missing = testData("exercise/missing.txt");
    // guard turns the load error into the message box checked below.
    guard([&] { startTextFileExercise(missing); });
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].text, QStringLiteral("Nie można otworzyć pliku: ") +
                                        QString::fromStdString(missing) + QStringLiteral("."));
    EXPECT_FALSE(state.running.currentView);
    // The lit key and the idle time are cleared even though the old exercise stays in the restart
    // and history.
    EXPECT_FALSE(state.running.keyboard->lit);
    EXPECT_EQ(keyLook("b"), KeyLook::Unlit);
    EXPECT_EQ(state.running.idleMs, 0);
    // The restart and the history keep the exercise before it.
    EXPECT_EQ(*state.running.restartLines, std::vector<std::string>{"abc"});
    EXPECT_EQ(state.running.kind, before);
}

// The empty file opens, so its message differs from the one for a missing file.
TEST_F(TextFileExercise, AnEmptyFileIsAnExerciseWithoutText) {
    guard([] { startTextFileExercise(testData("exercise/empty.txt")); });
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].text, QStringLiteral("Ćwiczenie nie zawiera tekstu."));
    EXPECT_FALSE(state.running.currentView);
}
