// The exercise flow through the real main window: files chosen in the dialogs, keys typed as Qt
// key events, the timers, the options.
#include "MainWindowFixture.h"

#include "exercise/TextView.h"
#include "platform/Chart.h"
#include "platform/Clock.h"
#include "platform/Notebook.h"
#include "platform/OpenDialog.h"
#include "platform/PaintBox.h"
#include "platform/Panels.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace {
// Each test starts from the inherited window fixture, with the test clock set to 100000 ms. Time
// then stands still unless a test clears the clock, so elapsed times come only from the timer
// handlers.
class Typing : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        setTestClock(100000);
    }
    void TearDown() override {
        // An empty answer removes the dialog hook, so no later test gets this test's file or its
        // captured `this`.
        setOpenDialogAnswer({});
        clearTestClock();
        MainWindowFixture::TearDown();
    }

    void writeFile(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of the statement and
        // the file is complete before any dialog hands it over. Binary mode keeps the bytes
        // exactly as given, which the encoding test depends on.
        std::ofstream(root / name, std::ios::binary) << bytes;
    }

    // Chooses file in the next dialog and records what the dialog was set up with.
    void answerDialogWith(const std::filesystem::path& file) {
        // file is captured by value, and every dialog opened while this answer stands returns it.
        setOpenDialogAnswer([this, file](const OpenDialogOptions& o) {
            asked = o;
            return std::optional<std::filesystem::path>(file);
        });
    }

    void press(int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // sendEvent delivers both events synchronously, so the window has handled the key by the
        // time press returns.
        QKeyEvent down(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(form.get(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(form.get(), &up);
    }

    // Each character as the key event of its own key; Polish letters come with AltGr, which X
    // reports as a group switch.
    void typeText(const QString& text) {
        for (QChar c : text) {
            // The key code is the upper-case code point, as Qt's letter keys use, while the text
            // keeps the case that was typed. Only the 18 letters listed carry the group switch
            // modifier.
            const bool altGr = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ").contains(c);
            press(c.toUpper().unicode(), QString(c),
                  altGr ? Qt::GroupSwitchModifier : Qt::NoModifier);
        }
    }
    void backspace() { press(Qt::Key_Backspace, QStringLiteral("\b")); }

    const textView& view() const { return *state.running.currentView; }
    // The view keeps model and typed lines in turn, each model line at an even index with the
    // learner's line right after it. Every second line from index 0 is therefore the text to be
    // typed: lines {"abc", "", "def"} give {"abc", "def"}.
    std::vector<std::string> modelLines() const {
        std::vector<std::string> model;
        for (std::size_t i = 0; i < view().lines.size(); i += 2)
            model.emplace_back(view().lines[i]);
        return model;
    }

    // The dialog hook from answerDialogWith fills this with the options of the last dialog it
    // answered.
    OpenDialogOptions asked;
};

TEST_F(Typing, AWindows1250AndAUtf8FileAreTypedToTheResults) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"cp1250.txt", "Ma\xB3y w\xB9\xBF"},                       // "Mały wąż"
        {"utf8.txt", "\xEF\xBB\xBFMa\xC5\x82y w\xC4\x85\xC5\xBC"}, // the same
    };
    // The window is shown once and reused, so the second file loads into the window where the
    // first exercise ended. Clearing the boxes keeps the results count for this file alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!form)
            shownForm();
        clearShownBoxes();
        writeFile(c.name, c.bytes);
        answerDialogWith(root / c.name);
        form->anyFileAction->trigger();
        ASSERT_TRUE(state.running.currentView);
        // The last word of a text goes on a line of its own.
        EXPECT_EQ(modelLines(), (std::vector<std::string>{"Ma\xB3y", "w\xB9\xBF"}));
        // Loading leaves the exercise paused until the first key, which also starts the statistics
        // timer.
        EXPECT_TRUE(state.running.paused);

        typeText(QStringLiteral("Ma"));
        EXPECT_FALSE(state.running.paused);
        EXPECT_TRUE(form->statisticsTimer->isActive());
        typeText(QStringLiteral("l")); // plain l where the model has ł
        // The wrong key counts as one error in the view, and backspace takes it off the count.
        EXPECT_EQ(errorCount(view()), 1);
        backspace();
        EXPECT_EQ(errorCount(view()), 0);
        typeText(QStringLiteral("ły"));
        // Index 3 is the typed line under the second model line: after the first word, the cursor
        // moves on without a space being typed.
        ASSERT_EQ(view().current, 3);
        typeText(QStringLiteral("wą"));
        EXPECT_EQ(view().lines[3], "w\xB9");
        // litChar is the key lit for the learner, here the one character of the model still
        // untyped.
        EXPECT_EQ(state.running.keyboard->litChar, "\xBF");
        typeText(QStringLiteral("z")); // z for ż, the last character: the exercise ends anyway
        ASSERT_TRUE(view().finished);
        // The expected speed follows from the 7 characters counted over one 400 ms period: 7 ×
        // 60000 / 400 = 1050. The error share is 1 in 7, shown as 14.
        ASSERT_EQ(shownBoxes().size(), 1u);
        EXPECT_EQ(shownBoxes()[0].caption, QStringLiteral("Wyniki"));
        EXPECT_EQ(shownBoxes()[0].flags, 64);
        // Finished before the timer's first tick: the finish counts the one period that the
        // eight 50 ms flashes took.
        EXPECT_TRUE(shownBoxes()[0].text.startsWith(
            QStringLiteral("Błędy: 1 w 7 znakach napisanych - 14 %\n\nPrędkość: 1050 znaków")))
            << shownBoxes()[0].text.toStdString();
        // Keys after the finish change nothing.
        typeText(QStringLiteral("x"));
        // The typed line keeps the last key even though it was wrong, and the x typed after the
        // finish is not added.
        EXPECT_EQ(view().lines[3], "w\xB9z");
        EXPECT_EQ(shownBoxes().size(), 1u);
    }
}

TEST_F(Typing, TheResultsCountTheTimeOfTheTicks) {
    shownForm();
    writeFile("a.txt", "abcd efgh");
    answerDialogWith(root / "a.txt");
    form->anyFileAction->trigger();
    typeText(QStringLiteral("abcd"));
    // Each direct handler call counts as one tick, so no real timer interval has to pass.
    for (int i = 0; i < 8; ++i)
        form->onStatisticsTimer(); // the auto-stop pauses after the 8th tick
    EXPECT_TRUE(state.running.paused);
    EXPECT_FALSE(form->statisticsTimer->isActive());
    // The total is 1000 + 2800 = 3800 ms, because each tick after the first adds 400 ms.
    EXPECT_EQ(state.running.elapsedMs, 1000 + 7 * 400); // the first tick counts a full second
    form->autoStopAction->trigger();
    EXPECT_FALSE(state.running.paused);
    // Chosen so that one more 400 ms tick reaches exactly 60000 ms, one minute. Then 8 characters
    // give 8 per minute, 8 / 5 shows as 1 WPM, and 1 error in 8 (12.5) shows as 12.
    state.running.elapsedMs = 59600;
    form->onStatisticsTimer();
    EXPECT_EQ(state.running.elapsedMs, 60000);
    // The model's second line is efgh, so the final X is the one error, and it still ends the
    // exercise after abcd and efg.
    typeText(QStringLiteral("efgX"));
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].text,
              QStringLiteral("Błędy: 1 w 8 znakach napisanych - 12 %\n\nPrędkość: 8 znaków na "
                             "minutę.\nWPM: 1 słów na minutę\n\nFaktyczna prędkość(po "
                             "uwzględnieniu błędów): 6 znaków na minutę\n\nOcena: "
                             "niedostateczny\n\n\nMożesz powtórzyć lekcję naciskając CTRL+R po "
                             "zamknięciu tego okna."));
    // One more tick after the finish stops the clock.
    form->onStatisticsTimer();
    // The tick after the finish switches the statistics timer off, and the time label shows the
    // final 60000 ms.
    EXPECT_FALSE(form->statisticsTimer->isActive());
    EXPECT_EQ(form->timeValue->text(), QStringLiteral("1min 0sec"));
}

TEST_F(Typing, TheTextsDialogOpensOnTheFilesFolderAndCancelChangesNothing) {
    shownForm();
    std::filesystem::copy_file(std::filesystem::path(KALVO_SOURCE_DIR) / "Files" / "jesien.txt",
                               root / "Files" / "jesien.txt");
    answerDialogWith(root / "Files" / "jesien.txt");
    form->sampleTextAction->trigger();
    // encodeName turns the dialog's folder into the local 8-bit form, so it compares as a path
    // with the state's start folder.
    EXPECT_EQ(std::filesystem::path(QFile::encodeName(asked.initialDir).toStdString()),
              state.files.startDir / "Files");
    EXPECT_EQ(asked.filters, QStringList{QStringLiteral("txt(*.txt)")});
    EXPECT_EQ(asked.defaultSuffix, QStringLiteral("txt"));
    ASSERT_TRUE(state.running.currentView);
    const std::vector<std::string> lines = modelLines();
    ASSERT_FALSE(lines.empty());
    // No model line of the sample text is longer than 60 bytes.
    for (const std::string& line : lines)
        EXPECT_LE(line.size(), 60u);
    typeText(QStringLiteral("Je"));
    const std::string litBefore = state.running.keyboard->litChar;

    // From here every dialog is cancelled. Both menu items must then leave the running exercise as
    // it was: the typed Je, the same lit key and the statistics timer running.
    setOpenDialogAnswer([](const OpenDialogOptions&) { return std::nullopt; });
    for (QAction* item : {form->sampleTextAction, form->anyFileAction}) {
        item->trigger();
        ASSERT_TRUE(state.running.currentView);
        EXPECT_EQ(view().lines[1], "Je");
        EXPECT_EQ(state.running.keyboard->litChar, litBefore);
        EXPECT_TRUE(state.running.keyboard->lit);
        EXPECT_TRUE(form->statisticsTimer->isActive());
    }
}

TEST_F(Typing, FilesThatGiveNoExerciseReportWhy) {
    shownForm();
    writeFile("empty.txt", "");
    const struct {
        std::filesystem::path file;
        QString message;
    } cases[] = {
        {root / "empty.txt", QStringLiteral("Ćwiczenie nie zawiera tekstu")},
        {root / "missing.txt",
         QStringLiteral("Nie można otworzyć pliku: ") +
             QFile::decodeName(QByteArray::fromStdString((root / "missing.txt").native()))},
    };
    for (const auto& c : cases) {
        // Each case first loads a good file, so the checks after the failed load show that the
        // failure removes the running exercise and switches the keyboard light off.
        writeFile("a.txt", "abc");
        answerDialogWith(root / "a.txt");
        form->anyFileAction->trigger();
        ASSERT_TRUE(state.running.currentView);
        clearShownBoxes();
        answerDialogWith(c.file);
        form->anyFileAction->trigger();
        EXPECT_FALSE(state.running.currentView);
        // Exactly one box, flagged as an exception, carrying the case's message through
        // withFullStop. The missing file's message includes its full path, decoded from local
        // 8-bit.
        ASSERT_EQ(shownBoxes().size(), 1u);
        EXPECT_TRUE(shownBoxes()[0].exception);
        EXPECT_EQ(shownBoxes()[0].text, withFullStop(c.message));
        EXPECT_FALSE(state.running.keyboard->lit);
        // A key with no exercise only ends the pause.
        typeText(QStringLiteral("a"));
        EXPECT_FALSE(state.running.currentView);
    }
}

TEST_F(Typing, CtrlRStartsTheSameTextAgainAndIsNeverJudged) {
    shownForm();
    form->activateWindow();
    // Ctrl+R goes through Qt's key handling here rather than the window's onKeyPress, and the test
    // waits until the window is active before sending it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Before any file is loaded there is no text to repeat, so there is no exercise and no box.
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier); // before any exercise
    EXPECT_FALSE(state.running.currentView);
    EXPECT_TRUE(shownBoxes().empty());

    writeFile("a.txt", "abc def");
    answerDialogWith(root / "a.txt");
    form->anyFileAction->trigger();
    typeText(QStringLiteral("abc"));
    ASSERT_EQ(view().current, 3);
    // Repeated twice to show that a repeat of a repeat starts from the same state: an empty typed
    // line, a paused exercise with the blink timer running, and the first model key lit.
    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
        ASSERT_TRUE(state.running.currentView);
        EXPECT_EQ(view().lines, (std::vector<std::string>{"abc", "", "def"}));
        EXPECT_TRUE(state.running.paused);
        EXPECT_TRUE(form->blinkTimer->isActive());
        EXPECT_EQ(state.running.keyboard->litChar, "a");
    }
}

TEST_F(Typing, TheTimersAreWiredToTheirHandlers) {
    clearTestClock(); // real ticks need the real clock
    shownForm();
    // Short intervals let the real timers fire several times within the waits below.
    form->statisticsTimer->setInterval(20);
    form->blinkTimer->setInterval(20);
    writeFile("a.txt", "abc");
    answerDialogWith(root / "a.txt");
    form->anyFileAction->trigger();
    // stopShown flips with the blinking, so a change from the value read here shows that the blink
    // timer reached its handler.
    const bool phase = state.running.stopShown;
    EXPECT_TRUE(
        QTest::qWaitFor([phase] { return state.running.stopShown != phase; }, 2000)); // blinks
    // 70 ms spans about three 20 ms intervals, yet the time label stays at zero.
    QTest::qWait(70);
    EXPECT_EQ(form->timeValue->text(),
              QStringLiteral("0min 0sec")); // paused: statisticsTimer is off
    typeText(QStringLiteral("a"));
    // Once the key ends the pause, the statistics timer runs, and its first tick alone brings
    // elapsed time to 1000 ms. By then the blinking has stopped and the overall speed chart has
    // points.
    EXPECT_TRUE(QTest::qWaitFor([] { return state.running.elapsedMs >= 1000; }, 2000));
    EXPECT_FALSE(form->blinkTimer->isActive());
    EXPECT_GT(form->overallSpeedChart->pointCount(), 0);
}

TEST_F(Typing, OptionsOfTheStatisticsPanel) {
    shownForm();
    // A known window size before the widths are read.
    resizeForm(900, 600);
    const int panelWidth = form->statisticsPanel->width();
    const int textWidth = form->textBox->width();

    form->showStatisticsAction->trigger();
    // The event loop applies the layout change, so it runs before any width is read.
    QApplication::processEvents();
    EXPECT_FALSE(form->showStatisticsAction->isChecked());
    EXPECT_FALSE(form->statisticsPanel->isVisible());
    // With the panel hidden, the text box takes over about the panel's width, with 10 pixels left
    // for spacing.
    EXPECT_GT(form->textBox->width(), textWidth + panelWidth - 10);
    form->showStatisticsAction->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(form->showStatisticsAction->isChecked());
    EXPECT_TRUE(form->statisticsPanel->isVisible());
    EXPECT_EQ(form->statisticsPanel->width(), panelWidth);
    // Shown again, both widths return exactly to their first values.
    EXPECT_EQ(form->textBox->width(), textWidth);

    const struct {
        bool charts;
        const char* pages[3];
        int height;
    } looks[] = {{false, {"SpeedProgress", "AvSpeedProgress", "ErrorProgress"}, 56},
                 {true, {"SpeedChart", "AvSpeedChart", "ErrorChart"}, 115}};
    // speedChartsAction starts checked. The first trigger turns charts off and shows the progress
    // pages at 56 pixels, and the second turns them back on with the chart pages at 115.
    for (const auto& look : looks) {
        form->speedChartsAction->trigger();
        EXPECT_EQ(form->speedChartsAction->isChecked(), look.charts);
        EXPECT_EQ(form->overallSpeedBook->activePage(), QString::fromLatin1(look.pages[0]));
        EXPECT_EQ(form->currentSpeedBook->activePage(), QString::fromLatin1(look.pages[1]));
        EXPECT_EQ(form->effectiveSpeedBook->activePage(), QString::fromLatin1(look.pages[2]));
        for (Panel* p :
             {form->overallSpeedPanel, form->currentSpeedPanel, form->effectiveSpeedPanel})
            EXPECT_EQ(p->height(), look.height);
    }
}

TEST_F(Typing, DelayItemsSetTheAutoStopDelay) {
    shownForm();
    const struct {
        QAction* item;
        std::int32_t ms;
    } cases[] = {{form->delay2sAction, 2000},
                 {form->delay12sAction, 12000},
                 {form->delay5sAction, 5000},
                 {form->delay8sAction, 8000},
                 {form->delay3sAction, 3000}};
    // The items come in no order of size, so each value is checked against the one set just before
    // it. Each item shows as checked once it has been chosen.
    for (const auto& c : cases) {
        c.item->trigger();
        EXPECT_EQ(state.options.autoStopDelayMs, c.ms) << c.item->text().toStdString();
        EXPECT_TRUE(c.item->isChecked());
    }
}

TEST_F(Typing, UncheckingAutoStopWhilePausedResumesAndCheckingDoesNotPause) {
    shownForm();
    writeFile("a.txt", "abc");
    answerDialogWith(root / "a.txt");
    form->anyFileAction->trigger();
    // Loading leaves the exercise paused, and that pause is what unchecking must end.
    ASSERT_TRUE(state.running.paused);
    form->autoStopAction->trigger();
    EXPECT_FALSE(form->autoStopAction->isChecked());
    EXPECT_FALSE(state.running.paused);
    EXPECT_TRUE(form->statisticsTimer->isActive());
    EXPECT_FALSE(form->blinkTimer->isActive());
    form->autoStopAction->trigger();
    EXPECT_TRUE(form->autoStopAction->isChecked());
    EXPECT_FALSE(state.running.paused);
    // 30 handler calls go well past the 8 after which auto-stop paused in the tick test, so the
    // pause here shows that checking the item again made auto-stop work once more.
    for (int i = 0; i < 30; ++i)
        form->onStatisticsTimer();
    EXPECT_TRUE(state.running.paused); // the auto-stop is back on
}
} // namespace
