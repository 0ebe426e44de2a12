// The class server as the main window uses it, against a real server: a course lesson typed by a
// learner reaches the server on its own and the status bar says so, the targets the teacher sets
// reach the learner's course at the next lesson, and only a teacher's login opens the class.
#include "../app/RecordingFixture.h"
#include "../classroom/ClassServerFixture.h"
#include "classroom/ClassSettings.h"
#include "platform/StatusBar.h"
#include "windows/ClassWindow.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTimer>

namespace {
// The server's side of a test: its database and login roles.
struct ClassServer : ClassServerTest {
    void TestBody() override {}
    using ClassServerTest::adminCount;
    using ClassServerTest::makeRole;
    using ClassServerTest::settingsAs;
    using ClassServerTest::SetUp;
    using ClassServerTest::storeAs;
};

class ClassInWindow : public RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        server.SetUp();
        copyCourseFiles();
        setInputAnswer([](const QString&, const QString&, QString&) { return true; });
    }
    void TearDown() override {
        setInputAnswer(nullptr);
        RecordingFixture::TearDown();
    }

    // A program that records for a learner and uses the class server as `login`.
    void startAs(const QString& login) {
        std::filesystem::create_directories(history.parent_path());
        {
            ProgressStore store(history);
            store.setRecordingWanted(true);
            store.addLearner(QStringLiteral("Zuzia"));
            store.setOptions(server.settingsAs(login, QStringLiteral("4b")).toOptions());
        }
        restart();
    }

    QString statusNote() const { return form->findChild<StatusBar*>()->note(); }

    ClassServer server;
};
} // namespace

TEST_F(ClassInWindow, ALessonReachesTheServerAndTheTeachersTargetsTheNextLesson) {
    const QString learner = server.makeRole(QStringLiteral("zuzia"), ClassRole::Learner);
    const QString teacher = server.makeRole(QStringLiteral("pani"), ClassRole::Teacher);
    startAs(learner);
    ASSERT_TRUE(item("recordProgressAction")->isChecked());
    EXPECT_FALSE(item("classAction")->isEnabled());

    item("nextLessonAction")->trigger();
    ASSERT_EQ(state.running.kind.course, QStringLiteral("pl"));
    typeTheLesson();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return server.adminCount("SELECT count(*) FROM kalvo.results") == 1; }, 20000))
        << statusNote().toStdString();
    EXPECT_EQ(server.adminCount("SELECT count(*) FROM kalvo.results WHERE kind = 'Kurs: lekcja 1'"
                                " AND course = 'pl'"),
              1);
    EXPECT_EQ(server.adminCount("SELECT count(*) FROM kalvo.learners WHERE name = 'Zuzia'"), 1);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return statusNote() == QStringLiteral("Serwer klasy: wysłano"); }, 15000))
        << statusNote().toStdString();
    // The learner's stage, for the teacher's overview.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return server.adminCount("SELECT count(*) FROM kalvo.course_state WHERE state LIKE "
                                     "'%lekcje: 1%'") == 1;
        },
        20000));

    server.storeAs(teacher)->setClassTargets(QStringLiteral("4b"), {200, 90});
    // Read again after each lesson: the next one follows the class.
    item("nextLessonAction")->trigger();
    typeTheLesson();
    const auto targetsShown = [&] {
        clearShownBoxes();
        item("courseTargetsAction")->trigger();
        return !shownBoxes().empty() &&
               shownBoxes().back().text.contains(QStringLiteral("200 znaków na minutę"));
    };
    EXPECT_TRUE(QTest::qWaitFor(targetsShown, 20000));
    EXPECT_TRUE(shownBoxes().back().text.contains(QStringLiteral("dokładność 90 %")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return server.adminCount("SELECT count(*) FROM kalvo.results") == 2; }, 20000));
}

TEST_F(ClassInWindow, OnlyATeachersLoginOpensTheClassWithItsLearners) {
    // A learner's results on the server first.
    const QString learner = server.makeRole(QStringLiteral("ola"), ClassRole::Learner);
    ClassResult result;
    result.record = classRecord(QStringLiteral("r1"), QDateTime::currentDateTime());
    result.learnerUid = QStringLiteral("ola-uid");
    result.learnerName = QStringLiteral("Ola");
    server.storeAs(learner)->send({result});

    startAs(server.makeRole(QStringLiteral("pan"), ClassRole::Teacher));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("classAction")->isEnabled(); }, 20000));
    int rows = -1;
    QTimer::singleShot(0, [&] {
        if (auto* window = qobject_cast<ClassWindow*>(QApplication::activeModalWidget())) {
            rows = window->table->model()->rowCount();
            window->reject();
        }
    });
    item("classAction")->trigger();
    EXPECT_EQ(rows, 1);
    for (const auto& box : shownBoxes())
        EXPECT_FALSE(box.exception) << box.text.toStdString();
}

TEST_F(ClassInWindow, WithTheServerAwayResultsWaitAndTheStatusBarSaysSo) {
    std::filesystem::create_directories(history.parent_path());
    {
        ProgressStore store(history);
        store.setRecordingWanted(true);
        store.addLearner(QStringLiteral("Zuzia"));
        ClassSettings away = server.settingsAs(QStringLiteral("nikt"), QStringLiteral("4b"));
        away.host = QStringLiteral("/nonexistent-socket-dir");
        store.setOptions(away.toOptions());
    }
    restart();
    item("digitsAction")->trigger();
    typeTheLesson();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return statusNote().contains(QStringLiteral("niedostępny")); }, 20000))
        << statusNote().toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ProgressStore(history).unsentRecords(10).size() == 1; }, 20000));
}
