/*
 * Checks what creating the main window sets up: the start directory, the data paths and the
 * decimal separator. It also checks the pane colours, and that the canvases and timers given to
 * the exercise screen are dropped when the window is destroyed. Broken or missing layout files are
 * reported while the window still comes up, closing stops both timers, and a whole run writes no
 * files. One test outside the fixture checks that withTrailingSeparator adds a separator only when
 * one is missing.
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

TEST(StartDirectory, EndsInExactlyOneSeparator) {
    struct Case {
        const char* dir;
        const char* startDir;
    } cases[] = {{"/", "/"}, {"/a/b", "/a/b/"}, {"/a/b/", "/a/b/"}, {"/tmp", "/tmp/"}};
    for (const Case& c : cases)
        EXPECT_EQ(withTrailingSeparator(fs::path(c.dir)).native(), std::string(c.startDir));
}

class FormCreate : public MainWindowFixture {};

TEST_F(FormCreate, SetsPathsUnderTheCurrentDirectoryAndBuildsTheKeyboard) {
    // The separator starts as '.' so the expected ',' shows that creation set it.
    decimalSeparator = '.';
    createForm();
    EXPECT_TRUE(shownBoxes().empty());
    EXPECT_EQ(decimalSeparator, ',');

    const fs::path cwd = fs::current_path();
    EXPECT_EQ(currentDirectory(), cwd);
    EXPECT_TRUE(currentDirectory().is_absolute());
    EXPECT_EQ(state.startDir.native(), cwd.native() + "/");
    EXPECT_EQ(state.keyboardPath, cwd / "Files" / "myKeyboard");
    EXPECT_EQ(state.polDictPath, cwd / "Files" / "polDict");
    EXPECT_EQ(state.angDictPath, cwd / "Files" / "angDict");
    // Lessons start out reading the Polish dictionary.
    EXPECT_EQ(state.dictionaryPath, state.polDictPath);

    ASSERT_TRUE(state.keyboard);
    EXPECT_FALSE(state.keyboard->rows.empty());
    EXPECT_FALSE(state.keyboard->hidden);
    EXPECT_FALSE(state.currentView);
}

TEST_F(FormCreate, GivesThePanesThePaneColour) {
    TForm1& f = createForm();
    EXPECT_EQ(f.Color, paneColour);
    EXPECT_EQ(f.PaintBox1->background(), paneColour);
    EXPECT_EQ(f.PaintBox1->canvas().brush.color, paneColour);
    EXPECT_EQ(f.Panel4->colour(), paneColour);
    EXPECT_EQ(f.Panel3->colour(), paneColour);
    EXPECT_EQ(f.PaintBox2->background(), paneColour);
    // The statistics panel keeps its own colour.
    EXPECT_NE(f.Panel1->colour(), paneColour);
}

TEST_F(FormCreate, HandsItsPanesAndTimersToTheExercise) {
    TForm1& f = createForm();
    ASSERT_TRUE(state.screen);
    ExerciseScreen& screen = *state.screen;
    // The screen must draw on the window's own canvases, checked by address.
    EXPECT_EQ(&screen.textCanvas(), &f.PaintBox1->canvas());
    EXPECT_EQ(&screen.keyboardCanvas(), &f.PaintBox2->canvas());
    EXPECT_EQ(&screen.statusCanvas(), &f.StatusBar1->canvas());
    screen.runStatisticsTimer(true);
    screen.runBlinkTimer(true);
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_TRUE(f.Timer2->isActive());
    screen.runStatisticsTimer(false);
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_EQ(Form1, &f);
    // Destroying the window must clear state.screen, state.keyboard and the Form1 global.
    form.reset();
    // Nothing is left pointing into a window that is gone.
    EXPECT_EQ(state.screen, nullptr);
    EXPECT_FALSE(state.keyboard);
    EXPECT_EQ(Form1, nullptr);
}

// The layout file's own boxes and its error are shown; the window goes on without a keyboard.
TEST_F(FormCreate, BrokenLayoutFileLeavesNoKeyboard) {
    // A layout that creation rejects. It is expected to yield an Info box, an Error box, and then
    // the exception box with the program's caption.
    writeLayout("new row\r\nnew key\r\nq\r\nt=x\r\n");
    TForm1& f = createForm();
    ASSERT_EQ(shownBoxes().size(), 3u);
    EXPECT_EQ(shownBoxes()[0].caption, QStringLiteral("Info"));
    EXPECT_EQ(shownBoxes()[1].caption, QStringLiteral("Error"));
    EXPECT_TRUE(shownBoxes()[2].exception);
    EXPECT_EQ(shownBoxes()[2].text, QStringLiteral("Nieprawidłowy format pliku!"));
    EXPECT_EQ(shownBoxes()[2].caption, QStringLiteral("Kalvo 1.3"));
    EXPECT_FALSE(state.keyboard);
    // The rest of the creation was done before the keyboard.
    EXPECT_NE(state.screen, nullptr);

    clearShownBoxes();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QApplication::processEvents();
    resizeForm(900, 600);
    // With no keyboard, toggling the view still hides and then shows Panel3. The window keeps its
    // 900 by 600 size and shows no box.
    f.ViewKeyboard1Click();
    EXPECT_FALSE(f.Panel3->isVisible());
    f.ViewKeyboard1Click();
    EXPECT_TRUE(f.Panel3->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(f.size(), QSize(900, 600));
    EXPECT_TRUE(shownBoxes().empty());
}

TEST_F(FormCreate, MissingLayoutFileIsReportedAndTheWindowGoesOn) {
    // Without the layout file one exception box is shown, but the path stays recorded.
    fs::remove(root / "Files" / "myKeyboard");
    createForm();
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_TRUE(shownBoxes()[0].exception);
    EXPECT_FALSE(state.keyboard);
    EXPECT_EQ(state.keyboardPath, root / "Files" / "myKeyboard");
}

TEST_F(FormCreate, ClosingStopsBothTimers) {
    TForm1& f = shownForm();
    f.Timer1->start();
    f.Timer2->start();
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(f.Timer2->isActive());
}

// Relative paths of every file and directory under dir, so two snapshots compare by name.
std::set<std::string> filesUnder(const fs::path& dir) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        files.insert(entry.path().lexically_relative(dir).string());
    return files;
}

// A whole run of the window, with a home folder of its own: nothing is written anywhere.
TEST_F(FormCreate, WritesNoFiles) {
    // HOME points at an empty temporary folder so any file written there shows up. It is restored
    // after the run.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const auto before = filesUnder(root);
    {
        TForm1& f = shownForm();
        resizeForm(800, 600);
        f.ViewKeyboard1->trigger();
        f.ViewKeyboard1->trigger();
        f.close();
        form.reset();
    }
    // Pending events run before the comparison so late writes are caught.
    QApplication::processEvents();
    qputenv("HOME", oldHome);
    EXPECT_EQ(filesUnder(root), before);
    EXPECT_TRUE(filesUnder(fs::path(QFile::encodeName(home.path()).toStdString())).empty());
}

} // namespace
