// The course menu in the main window: the first start makes the learner, a lesson typed lands
// under that learner with the course's new state, a damaged state is rebuilt from the lessons,
// and targets out of range are refused.
#include "RecordingFixture.h"
#include "course/CourseSession.h"
#include "exercise/ExerciseState.h"
#include "exercise/TextView.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <deque>
#include <set>

namespace {
// Each test queues its answers in answers before triggering an action. Every input dialog the
// window opens is logged in asked, along with the value it arrived with.
class CourseMenu : public RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        copyCourseFiles();
        // Records caption, prompt and the incoming value as prefilled before answering. An empty
        // queue returns false, which the window takes as Cancel.
        setInputAnswer([this](const QString& caption, const QString& prompt, QString& value) {
            asked.push_back({caption, prompt, value});
            if (answers.empty())
                return false;
            value = answers.front();
            answers.pop_front();
            return true;
        });
        shownForm();
    }
    void TearDown() override {
        // The hook is removed before the base teardown so nothing opened later can call into this
        // fixture through its captured this.
        setInputAnswer(nullptr);
        RecordingFixture::TearDown();
    }

    // Every distinct character on the lesson's lines. restartLines must be set, meaning a lesson
    // has started, before this is called.
    std::set<char> lessonCharacters() const {
        std::set<char> seen;
        const ModelLines& lines = *state.running.restartLines;
        for (std::size_t i = 0; i < lines.size(); ++i)
            seen.insert(lines[i].begin(), lines[i].end());
        return seen;
    }

    struct Asked {
        QString caption, prompt, prefilled;
    };
    std::vector<Asked> asked;
    std::deque<QString> answers;
};
} // namespace

TEST_F(CourseMenu, TheFirstStartAsksTheNameOnceAndCancelChangesNothing) {
    // The name prompt's prefilled value is expected to come from USER, so USER is set here.
    qputenv("USER", "ala.k");
    item("nextLessonAction")->trigger();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prefilled, QStringLiteral("ala.k"));
    EXPECT_TRUE(asked[0].prompt.contains(QStringLiteral("Zapisuje postępy")));
    // After Cancel there is no history file, recording stays off and no exercise runs.
    EXPECT_FALSE(std::filesystem::exists(history));
    EXPECT_FALSE(item("recordProgressAction")->isChecked());
    EXPECT_FALSE(state.running.currentView);

    // Quotes and SQL keywords in the name must come back from the store exactly as typed.
    answers = {QStringLiteral("Ala \"; DROP TABLE learners; --")};
    item("nextLessonAction")->trigger();
    ASSERT_TRUE(item("recordProgressAction")->isChecked());
    const std::optional<Learner> learner = ProgressStore(history).currentLearner();
    ASSERT_TRUE(learner);
    EXPECT_EQ(learner->name, QStringLiteral("Ala \"; DROP TABLE learners; --"));
    ASSERT_TRUE(state.running.currentView);
    EXPECT_EQ(state.running.kind.course, QStringLiteral("pl"));
    EXPECT_EQ(state.running.kind.name, QStringLiteral("Kurs: lekcja 1"));
    // The first six letters, and the spaces between words.
    std::set<char> letters = lessonCharacters();
    // Spaces are removed so only letters are counted: lesson 1 uses between three and six of them.
    letters.erase(' ');
    EXPECT_LE(letters.size(), 6u);
    EXPECT_GE(letters.size(), 3u);

    // Asked once only: the next start goes straight to the lesson.
    asked.clear();
    item("nextLessonAction")->trigger();
    EXPECT_TRUE(asked.empty());
    // Boxes shown during these starts may be informational, but none may be an exception box.
    for (const auto& box : shownBoxes())
        EXPECT_FALSE(box.exception) << box.text.toStdString();
}

TEST_F(CourseMenu, ALessonTypedLandsUnderTheLearnerAndADamagedStateIsRebuiltFromIt) {
    answers = {QStringLiteral("Ola")};
    item("nextLessonAction")->trigger();
    ASSERT_TRUE(state.running.currentView);
    typeTheLesson();
    ASSERT_FALSE(shownBoxes().empty());
    const QString results = shownBoxes().back().text;
    EXPECT_EQ(shownBoxes().back().caption, QStringLiteral("Wyniki"));
    // The focused key's speed, none before the first lesson.
    EXPECT_TRUE(results.contains(QStringLiteral("— → 400 CPM"))) << results.toStdString();

    const Learner ola = *ProgressStore(history).currentLearner();
    // Waits up to ten seconds for the stored lesson, because its write may finish after the
    // results box is shown.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return ProgressStore(history).courseLessons(ola.id, QStringLiteral("pl")).size() == 1;
        },
        10000));
    const auto settings = ProgressStore(history).learnerSettings(ola.id);
    ASSERT_TRUE(settings.contains(QStringLiteral("course.state.pl")));

    // A new start reads the state back; a damaged one is rebuilt from the stored lesson.
    restart();
    // The saved state is overwritten with unparseable text after the restart, so the next start
    // has to read and reject it.
    ProgressStore(history).setLearnerSettings(ola.id,
                                              {{QStringLiteral("course.state.pl"), "{\"broken"}});
    clearShownBoxes();
    item("nextLessonAction")->trigger();
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_TRUE(shownBoxes()[0].text.contains(QStringLiteral("uszkodzony")));
    // Rebuilt from the one stored lesson, the course goes on to lesson 2. A single box reports the
    // damage.
    EXPECT_EQ(state.running.kind.name, QStringLiteral("Kurs: lekcja 2"));
}

TEST_F(CourseMenu, TargetsOutOfRangeAreRefusedAndTheOldOnesStay) {
    answers = {QStringLiteral("Ela")};
    item("nextLessonAction")->trigger();
    const Learner ela = *ProgressStore(history).currentLearner();
    // Each call builds a new CourseSession and reads the targets from the store, so checks see
    // only what the menu saved.
    const auto targets = [&] {
        CourseSession session(courseFilesIn(root / "Files"));
        return session.ownTargets(ProgressStore(history), ela);
    };
    struct Case {
        std::vector<QString> typed;
        int cpm, accuracy;
        bool refused;
    };
    // Answers are consumed in order as speed, then accuracy. Speeds of 20 and 1001 and a word are
    // refused, and so is accuracy 49 after a valid speed; each refusal keeps 175 and 95. The
    // accepted pair 200/90 then becomes the target, and 30/100 replaces it.
    const Case cases[] = {
        {{"20"}, 175, 95, true},         {{"1001"}, 175, 95, true},
        {{"szybko"}, 175, 95, true},     {{"200", "49"}, 175, 95, true},
        {{"200", "90"}, 200, 90, false}, {{"30", "100"}, 30, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.front().toStdString());
        clearShownBoxes();
        answers.assign(c.typed.begin(), c.typed.end());
        item("courseTargetsAction")->trigger();
        EXPECT_EQ(targets().cpm, c.cpm);
        EXPECT_EQ(targets().accuracyPercent, c.accuracy);
        // A box appears exactly when the answer is refused, and it says the targets are unchanged.
        EXPECT_EQ(!shownBoxes().empty(), c.refused);
        if (c.refused) {
            EXPECT_TRUE(shownBoxes().back().text.contains(QStringLiteral("bez zmian")));
        } else {
            // Kept for the next runs of the course too.
            item("nextLessonAction")->trigger();
            EXPECT_EQ(state.running.kind.course, QStringLiteral("pl"));
        }
    }
}

// The record of who practises points at no learner: the course takes the first and says so,
// rather than making a new learner or losing the results to nobody.
TEST_F(CourseMenu, ADamagedRecordOfTheCurrentLearnerFallsBackToTheFirstAndSaysSo) {
    answers = {QStringLiteral("Ala")};
    item("nextLessonAction")->trigger();
    const Learner ala = *ProgressStore(history).currentLearner();
    restart();
    {
        // A separate named connection writes straight into the history file, pointing the
        // current-learner setting at id 999. The block ends before removeDatabase so the
        // connection object is destroyed first.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "damage");
        db.setDatabaseName(QString::fromStdString(history.string()));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("UPDATE settings SET value = '999' WHERE name = 'learner.current'");
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    ASSERT_FALSE(ProgressStore(history).currentLearner());
    clearShownBoxes();
    asked.clear();
    item("nextLessonAction")->trigger();
    // The fallback picks the first learner without asking for a name, and one box names Ala.
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_TRUE(shownBoxes()[0].text.contains(QStringLiteral("„Ala”")));
    ASSERT_TRUE(ProgressStore(history).currentLearner());
    EXPECT_EQ(ProgressStore(history).currentLearner()->uid, ala.uid);
    EXPECT_EQ(state.running.kind.course, QStringLiteral("pl"));
}
