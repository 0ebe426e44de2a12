/*
 * Tests what constructing the main window sets up: the start directory and file paths, the decimal
 * separator, the pane colours, and the canvases and timers handed to the exercise. It also covers
 * how a broken or missing layout file is reported, that closing stops the timers, and that a full
 * run writes no files. The paths are expected under the scratch directory that the fixture has
 * made current. The first test checks the separator helper on its own, without a window.
 */
#include "MainWindowFixture.h"
#include "app/StartDirectory.h"
#include "exercise/ExerciseScreen.h"
#include "keyboard/Keyboard.h"
#include "platform/PaintBox.h"
#include "platform/Panels.h"
#include "platform/StatusBar.h"
#include "platform/StrToFloat.h"

#include <QDirIterator>
#include <QTimer>
#include <cstdlib>
#include <set>

namespace {

namespace fs = std::filesystem;

// Root stays "/" rather than becoming "//". One separator is added when missing, and none is added
// when one is already there.
TEST(StartDirectory, EndsInExactlyOneSeparator) {
    struct Case {
        const char* dir;
        const char* startDir;
    } cases[] = {{"/", "/"}, {"/a/b", "/a/b/"}, {"/a/b/", "/a/b/"}, {"/tmp", "/tmp/"}};
    for (const Case& c : cases)
        EXPECT_EQ(withTrailingSeparator(fs::path(c.dir)).native(), std::string(c.startDir));
}

class MainWindowCreation : public MainWindowFixture {};

TEST_F(MainWindowCreation, SetsPathsUnderTheCurrentDirectoryAndBuildsTheKeyboard) {
    // Set to '.' first, so the later check shows that creating the window switched it to ','.
    decimalSeparator = '.';
    createForm();
    EXPECT_TRUE(shownBoxes().empty());
    EXPECT_EQ(decimalSeparator, ',');

    const fs::path cwd = fs::current_path();
    EXPECT_EQ(currentDirectory(), cwd);
    EXPECT_TRUE(currentDirectory().is_absolute());
    // The start directory is the current directory plus exactly one "/".
    EXPECT_EQ(state.files.startDir.native(), cwd.native() + "/");
    EXPECT_EQ(state.files.keyboardPath, cwd / "Files" / "myKeyboard");
    EXPECT_EQ(state.files.polDictPath, cwd / "Files" / "polDict");
    EXPECT_EQ(state.files.angDictPath, cwd / "Files" / "angDict");
    // The Polish dictionary is the one in use at start, which matches the checked Polish item in
    // the menu table.
    EXPECT_EQ(state.files.dictionaryPath, state.files.polDictPath);

    ASSERT_TRUE(state.running.keyboard);
    EXPECT_FALSE(state.running.keyboard->rows.empty());
    EXPECT_FALSE(state.running.keyboard->hidden);
    EXPECT_FALSE(state.running.currentView);
}

TEST_F(MainWindowCreation, GivesThePanesThePaneColour) {
    MainWindow& f = createForm();
    EXPECT_EQ(f.Color, paneColour);
    EXPECT_EQ(f.textBox->background(), paneColour);
    // The canvas brush must also be set, not only the widget background.
    EXPECT_EQ(f.textBox->canvas().brush.color, paneColour);
    EXPECT_EQ(f.textPane->colour(), paneColour);
    EXPECT_EQ(f.keyboardPane->colour(), paneColour);
    EXPECT_EQ(f.keyboardBox->background(), paneColour);
    // The statistics panel keeps its own colour.
    EXPECT_NE(f.statisticsPanel->colour(), paneColour);
}

TEST_F(MainWindowCreation, HandsItsPanesAndTimersToTheExercise) {
    MainWindow& f = createForm();
    ASSERT_TRUE(state.hooks.screen);
    ExerciseScreen& screen = *state.hooks.screen;
    EXPECT_EQ(&screen.textCanvas(), &f.textBox->canvas());
    EXPECT_EQ(&screen.keyboardCanvas(), &f.keyboardBox->canvas());
    // The exercise drives the window's own timers through the screen. Here the statistics timer is
    // started and stopped, while the blink timer is only started.
    screen.runStatisticsTimer(true);
    screen.runBlinkTimer(true);
    EXPECT_TRUE(f.statisticsTimer->isActive());
    EXPECT_TRUE(f.blinkTimer->isActive());
    screen.runStatisticsTimer(false);
    EXPECT_FALSE(f.statisticsTimer->isActive());
    EXPECT_EQ(theMainWindow, &f);
    // Destroying the window must clear the screen hook, the keyboard and theMainWindow.
    form.reset();
    // Nothing is left pointing into a window that is gone.
    EXPECT_EQ(state.hooks.screen, nullptr);
    EXPECT_FALSE(state.running.keyboard);
    EXPECT_EQ(theMainWindow, nullptr);
}

// The layout file's own boxes and its error are shown; the window goes on without a keyboard.
TEST_F(MainWindowCreation, BrokenLayoutFileLeavesNoKeyboard) {
    // A layout file, in CRLF lines, whose content the loader rejects.
    writeLayout("new row\r\nnew key\r\nq\r\nt=x\r\n");
    MainWindow& f = createForm();
    // Exactly three boxes are expected in order: an "Info" box, an "Error" box, then the exception
    // box with the format message under the program's caption.
    ASSERT_EQ(shownBoxes().size(), 3u);
    EXPECT_EQ(shownBoxes()[0].caption, QStringLiteral("Info"));
    EXPECT_EQ(shownBoxes()[1].caption, QStringLiteral("Error"));
    EXPECT_TRUE(shownBoxes()[2].exception);
    EXPECT_EQ(shownBoxes()[2].text, QStringLiteral("Nieprawidłowy format pliku!"));
    EXPECT_EQ(shownBoxes()[2].caption, QStringLiteral("Kalvo 1.3"));
    EXPECT_FALSE(state.running.keyboard);
    // The rest of the creation was done before the keyboard.
    EXPECT_NE(state.hooks.screen, nullptr);

    clearShownBoxes();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QApplication::processEvents();
    // With no keyboard loaded, toggling the keyboard pane off and on must change only its
    // visibility. The window must keep its 900 by 600 size and show no boxes.
    resizeForm(900, 600);
    f.onShowKeyboard();
    EXPECT_FALSE(f.keyboardPane->isVisible());
    f.onShowKeyboard();
    EXPECT_TRUE(f.keyboardPane->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(f.size(), QSize(900, 600));
    EXPECT_TRUE(shownBoxes().empty());
}

TEST_F(MainWindowCreation, MissingLayoutFileIsReportedAndTheWindowGoesOn) {
    // Removes the layout that the fixture copied in, so loading fails on a missing file.
    fs::remove(root / "Files" / "myKeyboard");
    createForm();
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_TRUE(shownBoxes()[0].exception);
    EXPECT_FALSE(state.running.keyboard);
    // The path is set even though loading it failed.
    EXPECT_EQ(state.files.keyboardPath, root / "Files" / "myKeyboard");
}

TEST_F(MainWindowCreation, ClosingStopsBothTimers) {
    MainWindow& f = shownForm();
    f.statisticsTimer->start();
    f.blinkTimer->start();
    // Closing must be accepted (close() returns true) and must stop both timers.
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.statisticsTimer->isActive());
    EXPECT_FALSE(f.blinkTimer->isActive());
}

// Relative paths of every entry, folders included, so a set comparison catches any new file or
// folder.
std::set<std::string> filesUnder(const fs::path& dir) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        files.insert(entry.path().lexically_relative(dir).string());
    return files;
}

// A whole run of the window, with a home folder of its own: nothing is written anywhere.
TEST_F(MainWindowCreation, WritesNoFiles) {
    // HOME points at an empty temporary folder for the run, so anything written under the home
    // folder shows up there. The old value is put back afterwards.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // Taken before the window exists. It already contains Files/myKeyboard from the fixture.
    const auto before = filesUnder(root);
    {
        MainWindow& f = shownForm();
        resizeForm(800, 600);
        f.showKeyboardAction->trigger();
        f.showKeyboardAction->trigger();
        f.close();
        // The window is destroyed inside the block, so anything written during destruction is
        // included in the comparison.
        form.reset();
    }
    // Lets queued events run before HOME is restored and the files are compared.
    QApplication::processEvents();
    qputenv("HOME", oldHome);
    EXPECT_EQ(filesUnder(root), before);
    EXPECT_TRUE(filesUnder(fs::path(QFile::encodeName(home.path()).toStdString())).empty());
}

} // namespace
