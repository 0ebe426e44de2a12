// The splash window: its hidden message, its looks, and the start-up that shows it.
#include "BoxLog.h"
#include "platform/Clock.h"
#include "platform/Cp1250.h"
#include "platform/TColor.h"
#include "windows/SplashMessage.h"
#include "windows/SplashPicture.h"
#include "windows/SplashWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <cstring>

namespace {
// Checks the stored form: 100 bytes, each one more than the message's byte, then a zero. The
// decoded text must be 100 printable characters with at least one Polish letter.
TEST(SplashMessage, IsStoredOnlyScrambledAsOneMoreThanEachCharacter) {
    const std::string message = splashMessage();
    ASSERT_EQ(message.size(), 100u);
    // The zero ends the stored form and nothing before it.
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(scrambledSplashMessage)), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(scrambledSplashMessage[i], static_cast<unsigned char>(message[i]) + 1) << i;
    EXPECT_EQ(scrambledSplashMessage[100], 0);
    // Readable Polish: no control characters, no undefined bytes.
    const QString shown = fromCp1250(message);
    // A size of 100 checks that each byte decodes to exactly one character.
    EXPECT_EQ(shown.size(), 100);
    for (QChar c : shown)
        EXPECT_TRUE(c.isPrint()) << int(c.unicode());
    EXPECT_TRUE(shown.contains(u'ą') || shown.contains(u'ę') || shown.contains(u'ó'));
}

// Clears recorded boxes before and after each test and resets the test clock afterwards.
// Recordings and a clock set in one test then never carry into the next.
class Splash : public ::testing::Test {
protected:
    void SetUp() override { clearShownBoxes(); }
    void TearDown() override {
        clearTestClock();
        clearShownBoxes();
    }
};

// Feeds onKeyPress directly, including NUL and DEL. Only Backspace should show a box, and it shows
// the same one each time.
TEST_F(Splash, BackspaceShowsTheSameMessageEveryTimeAndOtherKeysNothing) {
    SplashWindow splash;
    for (char key : {'a', '\r', '\t', '\x1b', ' ', '\0', '\x7f'})
        splash.onKeyPress(key);
    EXPECT_TRUE(shownBoxes().empty());

    // Keeps a copy of the 101 stored bytes, terminator included. Comparing afterwards shows that
    // showing the message twice leaves the stored form unchanged.
    unsigned char stored[101];
    std::memcpy(stored, scrambledSplashMessage, sizeof stored);
    for (int i = 0; i < 2; ++i) {
        char key = '\b';
        splash.onKeyPress(key);
    }
    ASSERT_EQ(shownBoxes().size(), 2u);
    for (const ShownBox& box : shownBoxes()) {
        EXPECT_EQ(box.text, fromCp1250(splashMessage()));
        EXPECT_EQ(box.caption, QStringLiteral("Information"));
        EXPECT_EQ(box.flags, 64);
        EXPECT_FALSE(box.exception);
    }
    EXPECT_EQ(std::memcmp(stored, scrambledSplashMessage, sizeof stored), 0);
}

// Goes through Qt's key-event delivery instead of calling onKeyPress, so the widget's routing of
// key events is covered too.
TEST_F(Splash, AKeyEventReachesTheKeyHandler) {
    SplashWindow splash;
    QTest::keyClick(&splash, Qt::Key_A);
    EXPECT_TRUE(shownBoxes().empty());
    QTest::keyClick(&splash, Qt::Key_Backspace);
    EXPECT_EQ(shownBoxes().size(), 1u);
}

TEST_F(Splash, IsABorderlessWhiteBoxWithTheTitleOverThePictureCentred) {
    SplashWindow splash;
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.size(), QSize(272, 168));

    EXPECT_EQ(splash.titleLabel->geometry(), QRect(0, 0, 272, 20));
    EXPECT_EQ(splash.titleLabel->text(), QStringLiteral("Kalvo 1.3"));
    EXPECT_TRUE(splash.titleLabel->alignment() & Qt::AlignRight);
    EXPECT_TRUE(splash.titleLabel->font().bold());
    EXPECT_EQ(splash.titleLabel->font().pixelSize(), 13);
    EXPECT_EQ(fromQColor(splash.titleLabel->palette().color(QPalette::WindowText)), clTeal);

    // The label is 272 × 148 and the picture 300 × 165. Thus (300 − 272) / 2 = 14 columns are lost
    // on each side, and the 17 lost rows split 8 above and 9 below. Shown pixel (x, y) is
    // therefore picture pixel (x + 14, y + 8).
    EXPECT_EQ(splash.pictureLabel->geometry(), QRect(0, 20, 272, 148));
    // Unscaled and centred: 14 columns lost on each side, 8 rows above and 9 below.
    const QImage picture = splashPicture();
    const QImage shown =
        splash.pictureLabel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(272, 148));
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != picture.pixel(x + 14, y + 8);
    EXPECT_EQ(differing, 0);
}

// A Backspace pressed while the splash is held is handled once the two seconds are over, with
// the splash still there and the main window not yet shown.
TEST_F(Splash, IsHeldTwoSecondsBeforeTheMainWindowAndHandlesAWaitingBackspaceThen) {
    // The clock starts at 5000 ms, so the expected 7000 is the start plus the 2000 ms hold.
    setTestClock(5000);
    QWidget mainWindow;
    auto splash = std::make_unique<SplashWindow>();
    // The QPointer becomes null when the splash is deleted. This lets the recorder read its
    // visibility safely and lets the test check later that showSplashThen destroyed it.
    QPointer<SplashWindow> watched = splash.get();

    struct Seen {
        std::int32_t clock;
        bool splashVisible, mainVisible;
    };
    std::vector<Seen> seen;
    // Records each box as usual and also notes the time and which windows were visible when it
    // appeared.
    setBoxRecorder([&](const ShownBox& box) {
        shownBoxes().push_back(box);
        seen.push_back({clockMs(), watched && watched->isVisible(), mainWindow.isVisible()});
    });
    // The program's own wait, with a key pressed meanwhile.
    const auto waitWithBackspace = [&](int ms) {
        QCoreApplication::postEvent(watched, new QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace,
                                                           Qt::NoModifier, QStringLiteral("\b")));
        sleepMs(ms);
    };
    // Takes ownership of the splash. The queued box must appear at the end of the wait, while the
    // splash is still visible and before the main window is shown.
    showSplashThen(std::move(splash), mainWindow, 2000, waitWithBackspace);
    // Restores a recorder that no longer captures seen, watched or mainWindow, which go out of
    // scope when the test ends.
    setBoxRecorder([](const ShownBox& box) { shownBoxes().push_back(box); });

    // Exactly one box, at 7000 ms, shows the key was handled once, and only after the full wait.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].clock, 7000);
    EXPECT_TRUE(seen[0].splashVisible);
    EXPECT_FALSE(seen[0].mainVisible);
    EXPECT_EQ(shownBoxes()[0].caption, QStringLiteral("Information"));

    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_EQ(clockMs(), 7000);
}
} // namespace
