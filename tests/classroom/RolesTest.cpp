/*
 * Checks that the server's roles keep each learner to her own data and the teacher to reading the
 * class and setting its targets. SetUp builds one class with two learners and a teacher. Each test
 * then runs raw SQL over one role's own connection and also calls the store's own methods,
 * expecting refusals, empty results or unchanged data. annasData, read as the superuser, is the
 * witness and must be equal before and after the attempts. withNames fills each statement's
 * placeholders from ids that SetUp records, so SetUp must have run first.
 */
#include "ClassServerFixture.h"

namespace {
// A statement and the label printed if it succeeds. exec must return false, so a statement that
// runs without error but touches no rows still fails the test.
struct Attempt {
    const char* what;
    const char* sql; // %A: Anna's learner uid, %R: the id of her result, %ROLE: her login role
};

// Anna's class data as Bartek or the teacher would try to reach it. Every statement must fail.
const Attempt learnerMustFail[] = {
    {"change her result", "UPDATE kalvo.results SET speed = 999"},
    {"remove results", "DELETE FROM kalvo.results"},
    {"name the login role",
     "INSERT INTO kalvo.results (uid, learner_uid, login_role, finished_at,"
     " kind, dictionary, typed, errors, elapsed_ms, speed, wpm, effective,"
     " grade) VALUES ('x', '%A', '%ROLE', now(), '', '', 1, 0, 1, 1, 1, 1, '')"},
    {"send a result as her", "INSERT INTO kalvo.results (uid, learner_uid, finished_at, kind,"
                             " dictionary, typed, errors, elapsed_ms, speed, wpm, effective, grade)"
                             " VALUES ('x', '%A', now(), '', '', 1, 0, 1, 1, 1, 1, '')"},
    {"add keys to her result", "INSERT INTO kalvo.key_stats (result_id, byte, hits, misses, timed,"
                               " time_ms) VALUES (%R, 122, 1, 0, 1, 100)"},
    {"add wrong keys to her result",
     "INSERT INTO kalvo.wrong_keys (result_id, expected, typed, count) VALUES (%R, 97, 98, 1)"},
    {"take over her registration",
     "INSERT INTO kalvo.learners (uid, name, class_name) VALUES ('%A', 'Bartek', '4b')"
     " ON CONFLICT (uid) DO UPDATE SET name = excluded.name"},
    {"add to her daily sums", "INSERT INTO kalvo.key_days (learner_uid, day, byte, hits, misses,"
                              " timed, time_ms) VALUES ('%A', '2026-12-01', 97, 1, 1, 1, 1)"},
    {"add to her monthly sums", "INSERT INTO kalvo.key_months (learner_uid, month, byte, hits,"
                                " misses, timed, time_ms) VALUES ('%A', '2026-12-01', 97, 1, 1,"
                                " 1, 1)"},
    {"write her course state",
     "INSERT INTO kalvo.course_state (learner_uid, state) VALUES ('%A', 'etap 9')"},
    {"change the targets", "UPDATE kalvo.classes SET target_cpm = 500"},
    {"open a class", "INSERT INTO kalvo.classes (name) VALUES ('5c')"},
    {"read the teacher's view", "SELECT * FROM kalvo.class_results"},
    {"read the teacher's learners", "SELECT * FROM kalvo.class_learners"},
    {"read the teacher's keys", "SELECT * FROM kalvo.class_key_stats"},
    {"become the teacher", "SET ROLE kalvo_teacher"},
    {"become her", "SET ROLE \"%ROLE\""},
    {"make a teacher", "SELECT kalvo.create_login_role('intruz', 'kalvo_teacher')"},
    {"make a table", "CREATE TABLE kalvo.notes (t text)"},
    {"drop a table", "DROP TABLE kalvo.results"},
    {"turn security off", "ALTER TABLE kalvo.results DISABLE ROW LEVEL SECURITY"},
    {"change the version", "UPDATE kalvo.schema_version SET version = 0"},
};

// Statements a learner may run that must find nothing of hers.
struct Sight {
    const char* what;
    const char* sql;
    qlonglong expected;
};
// Each statement must run, and its first column must equal expected. The WITH … RETURNING form
// counts the rows an UPDATE really changed: these UPDATEs are expected to succeed, so only that
// count shows they reached none of hers. bartek_ registered only himself and sent nothing, so
// every count is 0 except his own learner row.
const Sight learnerSees[] = {
    {"results", "SELECT count(*) FROM kalvo.results", 0},
    {"keys", "SELECT count(*) FROM kalvo.key_stats", 0},
    {"wrong keys", "SELECT count(*) FROM kalvo.wrong_keys", 0},
    {"course states", "SELECT count(*) FROM kalvo.course_state", 0},
    {"daily sums", "SELECT count(*) FROM kalvo.key_days", 0},
    {"changing her monthly sums",
     "WITH c AS (UPDATE kalvo.key_months SET hits = 0 RETURNING 1)"
     " SELECT count(*) FROM c",
     0},
    {"learners: only himself", "SELECT count(*) FROM kalvo.learners", 1},
    {"her name", "SELECT count(*) FROM kalvo.learners WHERE name = 'Anna'", 0},
    {"changing her name",
     "WITH c AS (UPDATE kalvo.learners SET name = 'X' WHERE uid = 'u-anna' RETURNING 1)"
     " SELECT count(*) FROM c",
     0},
};

// The teacher may not touch tables directly or write anything but the targets. The three range
// cases sit just outside the accepted range of 30 to 1000 characters per minute and 0 to 100
// accuracy.
const Attempt teacherMustFail[] = {
    {"read a table", "SELECT * FROM kalvo.results"},
    {"read the sums", "SELECT * FROM kalvo.key_days"},
    {"send a result", "INSERT INTO kalvo.results (uid, learner_uid, finished_at, kind,"
                      " dictionary, typed, errors, elapsed_ms, speed, wpm, effective, grade)"
                      " VALUES ('x', '%A', now(), '', '', 1, 0, 1, 1, 1, 1, '')"},
    {"rename a learner", "UPDATE kalvo.learners SET name = 'X'"},
    {"change a class's name", "UPDATE kalvo.classes SET name = '5c'"},
    {"remove a class", "DELETE FROM kalvo.classes"},
    {"target too slow", "UPDATE kalvo.classes SET target_cpm = 29"},
    {"target too fast", "UPDATE kalvo.classes SET target_cpm = 1001"},
    {"accuracy above 100", "UPDATE kalvo.classes SET target_accuracy = 101"},
    {"change a view", "CREATE OR REPLACE VIEW kalvo.class_learners AS SELECT 1"},
};
} // namespace

class RolesTest : public ClassServerTest {
protected:
    void SetUp() override {
        ClassServerTest::SetUp();
        // Stops when the base SetUp failed fatally, since every call below needs a working server.
        if (HasFatalFailure())
            return;
        // makeRole's return value is the login role name; it is used by storeAs and by withNames
        // for %ROLE.
        anna_ = makeRole("anna", ClassRole::Learner);
        bartek_ = makeRole("bartek", ClassRole::Learner);
        teacher_ = makeRole("nauczyciel", ClassRole::Teacher);
        // Targets are set first so that annasData's class part reads 4b:200:95.
        storeAs(teacher_)->setClassTargets("4b", {200, 95});
        auto anna = storeAs(anna_);
        // One default result, which gives three key rows and two wrong-key rows; the empty last
        // field is the result's course.
        anna->send({{classRecord("r-anna", QDateTime::currentDateTime()), "u-anna", "Anna", ""}});
        anna->setCourseState("u-anna", "etap 3");
        storeAs(bartek_)->registerLearner("u-bartek", "Bartek");
        // Read by the superuser while this is the only result, so the single row is hers;
        // withNames puts this id in place of %R.
        annaResultId_ = adminValue("SELECT id FROM kalvo.results").toString();
    }

    QString withNames(QString sql) const {
        // %ROLE must be replaced before %R, otherwise %R would match the start of %ROLE and leave
        // the id followed by OLE.
        return sql.replace("%ROLE", anna_).replace("%A", "u-anna").replace("%R", annaResultId_);
    }
    // What the superuser sees of Anna's data and the class, as one line.
    QString annasData() const {
        // concat_ws skips NULL parts, so an empty table's sum would drop a field rather than print
        // 0. Learners are ordered by uid so the line is stable.
        return adminValue("SELECT concat_ws(' ', (SELECT count(*) FROM kalvo.results),"
                          " (SELECT sum(speed) FROM kalvo.results),"
                          " (SELECT count(*) FROM kalvo.key_stats),"
                          " (SELECT count(*) FROM kalvo.wrong_keys),"
                          " (SELECT sum(hits + misses) FROM kalvo.key_days),"
                          " (SELECT sum(hits + misses) FROM kalvo.key_months),"
                          " (SELECT string_agg(name || '/' || class_name, ',' ORDER BY uid)"
                          "  FROM kalvo.learners),"
                          " (SELECT string_agg(state, ',') FROM kalvo.course_state),"
                          " (SELECT string_agg(name || ':' || target_cpm || ':' || target_accuracy,"
                          "  ',') FROM kalvo.classes), (SELECT max(version) FROM"
                          " kalvo.schema_version))")
            .toString();
    }

    // Login role names from makeRole, and the id of the result sent in SetUp, kept as text.
    QString anna_, bartek_, teacher_, annaResultId_;
};

TEST_F(RolesTest, ALearnerCannotReachAnotherLearnersDataOrTheTeachers) {
    const QString before = annasData();
    // Baseline: one result of speed 200, 3 key rows, 2 wrong-key rows, 62 presses in both the
    // daily and monthly sums, both learners in 4b, her course state, the class targets and schema
    // version 1.
    ASSERT_EQ(before, "1 200 3 2 62 62 Anna/4b,Bartek/4b etap 3 4b:200:95 1");
    auto bartek = storeAs(bartek_);
    for (const Attempt& a : learnerMustFail) {
        QSqlQuery q(bartek->database());
        EXPECT_FALSE(q.exec(withNames(a.sql))) << a.what;
    }
    for (const Sight& s : learnerSees) {
        QSqlQuery q(bartek->database());
        ASSERT_TRUE(q.exec(s.sql)) << s.what << ": " << q.lastError().text().toStdString();
        // count(*) always yields exactly one row, so next() needs no check.
        q.next();
        EXPECT_EQ(q.value(0).toLongLong(), s.expected) << s.what;
    }
    // Through the program's own calls.
    EXPECT_THROW(bartek->registerLearner("u-anna", "Bartek"), ClassServerError);
    EXPECT_THROW(
        bartek->send({{classRecord("r-fake", QDateTime::currentDateTime()), "u-anna", "Anna", ""}}),
        ClassServerError);
    EXPECT_THROW(bartek->setClassTargets("4b", {900, 10}), ClassServerError);
    EXPECT_THROW(bartek->classOverview("4b", ClassPeriod::Everything), ClassServerError);
    EXPECT_THROW(bartek->learnerKeySummaries("u-anna", ClassPeriod::Everything), ClassServerError);
    EXPECT_THROW(bartek->setCourseState("u-anna", "etap 9"), ClassServerError);
    // A resend of her result's id by him is quietly nothing, not a change of hers.
    bartek->send(
        {{classRecord("r-anna", QDateTime::currentDateTime(), 999), "u-bartek", "Bartek", ""}});
    // The result count stays 1, so the resend under his uid was not stored for him either: the
    // result id clashes across learners, not just within one.
    EXPECT_EQ(annasData(), before);
}

TEST_F(RolesTest, ATeacherReadsTheClassAndSetsOnlyItsTargets) {
    const QString before = annasData();
    auto teacher = storeAs(teacher_);
    // The refusals run before the overview reads, and annasData is compared right after them, so a
    // statement that did change data shows up there.
    for (const Attempt& a : teacherMustFail) {
        QSqlQuery q(teacher->database());
        EXPECT_FALSE(q.exec(withNames(a.sql))) << a.what;
    }
    EXPECT_EQ(annasData(), before);
    const auto overview = teacher->classOverview("4b", ClassPeriod::Everything);
    // Both learners of 4b appear, including the one who only registered, with 0 lessons.
    ASSERT_EQ(overview.size(), 2u);
    EXPECT_EQ(overview[0].name, "Anna");
    EXPECT_EQ(overview[0].lessons, 1);
    EXPECT_EQ(overview[1].name, "Bartek");
    EXPECT_EQ(overview[1].lessons, 0);
    // 2 is the misses of the k key in her one default result. The teacher reads per-learner key
    // sums through this call, though the key_stats table itself is refused.
    EXPECT_EQ(teacher->learnerKeySummaries("u-anna", ClassPeriod::Everything)['k'].misses, 2u);
}
