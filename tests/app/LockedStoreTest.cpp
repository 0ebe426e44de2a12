// Finishing an exercise while another program holds the history file: the results box shows at
// once, the status bar says the result waits, and the result reaches the file once it is free,
// in this run or the next.
#include "RecordingFixture.h"
#include "StoreLock.h"
#include "platform/StatusBar.h"

#include <QTest>

namespace {
class LockedStore : public RecordingFixture {
protected:
    QString statusNote() const { return form->exerciseStatusBar->note(); }
    static bool eventually(const std::function<bool()>& ok) { return QTest::qWaitFor(ok, 10000); }
};
} // namespace

TEST_F(LockedStore, FinishingAnExerciseWaitsForNothing) {
    shownForm();
    turnRecordingOn();
    StoreLock other(history); // lets go by itself after three seconds
    ASSERT_TRUE(other.held());
    clearShownBoxes();

    finishAnExercise();
    // A window that waited for the lock would be back only once the lock was gone.
    EXPECT_FALSE(other.released());
    other.keepHolding();
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].caption, QStringLiteral("Wyniki"));

    EXPECT_TRUE(eventually([&] {
        return std::filesystem::exists(journal()) &&
               statusNote() == QStringLiteral("Wynik czeka na zapis (baza zajęta)");
    })) << statusNote().toStdString();

    other.release();
    EXPECT_TRUE(eventually([&] { return statusNote().isEmpty(); }));
    EXPECT_FALSE(std::filesystem::exists(journal()));
    const auto rows = ProgressStore(history).results();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].kind, QStringLiteral("Cyfry"));
    EXPECT_EQ(rows[0].typed, 2);
    // Nothing but the results box was shown.
    EXPECT_EQ(shownBoxes().size(), 1u);
}

TEST_F(LockedStore, AResultWaitingAtQuitIsWrittenAtTheNextStart) {
    shownForm();
    turnRecordingOn();
    {
        StoreLock other(history, std::chrono::seconds(60));
        finishAnExercise();
        ASSERT_TRUE(eventually([&] { return std::filesystem::exists(journal()); }));
        form.reset();
        EXPECT_TRUE(std::filesystem::exists(journal()));
    }
    EXPECT_EQ(ProgressStore(history).exerciseCount(), 0);

    restart();
    EXPECT_TRUE(eventually([&] { return !std::filesystem::exists(journal()); }));
    EXPECT_EQ(ProgressStore(history).exerciseCount(), 1);
    EXPECT_TRUE(statusNote().isEmpty());
    EXPECT_TRUE(shownBoxes().empty());
}

// Deleting the history takes the results that wait with it.
TEST_F(LockedStore, DeletingTheHistoryDeletesWhatWaits) {
    shownForm();
    turnRecordingOn();
    {
        StoreLock other(history, std::chrono::seconds(60));
        finishAnExercise();
        ASSERT_TRUE(eventually([&] { return std::filesystem::exists(journal()); }));
    }
    setConfirmAnswer([](const QString&) { return true; });
    item("deleteProgressAction")->trigger();
    setConfirmAnswer({});
    EXPECT_FALSE(std::filesystem::exists(history));
    EXPECT_FALSE(std::filesystem::exists(journal()));
    EXPECT_TRUE(statusNote().isEmpty());
    restart();
    EXPECT_FALSE(std::filesystem::exists(history));
}
