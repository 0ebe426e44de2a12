// The class server's side of the main window that needs no server: a sync that keeps trying
// never brings a deleted history back, and says nothing once there is nothing to send.
#include "RecordingFixture.h"
#include "classroom/ClassSettings.h"
#include "platform/StatusBar.h"

namespace {
class ClassServerMenu : public RecordingFixture {};
} // namespace

TEST_F(ClassServerMenu, DeletingTheHistoryWhileTheServerIsAwayLeavesNoFileBehind) {
    std::filesystem::create_directories(history.parent_path());
    {
        ProgressStore store(history);
        store.setRecordingWanted(true);
        ClassSettings away;
        away.host = QStringLiteral("/nonexistent-socket-dir");
        away.className = QStringLiteral("4b");
        store.setOptions(away.toOptions());
    }
    restart();
    finishAnExercise();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->exerciseStatusBar->note().contains(QStringLiteral("niedostępny")); },
        20000))
        << form->exerciseStatusBar->note().toStdString();
    setConfirmAnswer([](const QString&) { return true; });
    item("deleteProgressAction")->trigger();
    setConfirmAnswer(nullptr);
    EXPECT_FALSE(std::filesystem::exists(history));
    // Longer than the sync's first retries.
    QTest::qWait(1500);
    EXPECT_FALSE(std::filesystem::exists(history));
    EXPECT_TRUE(form->exerciseStatusBar->note().isEmpty())
        << form->exerciseStatusBar->note().toStdString();
}
