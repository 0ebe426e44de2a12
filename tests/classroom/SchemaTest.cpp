/*
 * Checks installing and versioning the class schema, and the connection check that reports what is
 * wrong with a setup. setUpClassSchema must be repeatable without losing rows or grants. The SQL
 * script run by psql must produce the same version with working rights. A higher stored version
 * must stop setup, and a missing schema reads as version 0. ConnectionCheckTest runs
 * checkConnection on settings that each CheckCase arranges against a live server, and compares the
 * problem, role and a part of the message it reports.
 */
#include "ClassServerFixture.h"

#include "classroom/ConnectionCheck.h"

#include <QProcess>

TEST_F(ClassServerTest, SetupRunsTwiceAndKeepsWhatIsStored) {
    const QString anna = makeRole("anna", ClassRole::Learner);
    // One result is stored before the reruns, with its three key rows, so the counts below show
    // that setup keeps data.
    storeAs(anna)->send({{classRecord("r1", QDateTime::currentDateTime()), "u1", "Anna", ""}});

    setUpClassSchema(admin_->database());
    setUpClassSchema(admin_->database());

    EXPECT_EQ(classSchemaVersionOf(admin_->database()), classSchemaVersion);
    // schema_version still has a single row after two runs, so setup adds no row when the version
    // already matches.
    EXPECT_EQ(adminCount("SELECT count(*) FROM kalvo.schema_version"), 1);
    EXPECT_EQ(adminCount("SELECT count(*) FROM kalvo.results"), 1);
    EXPECT_EQ(adminCount("SELECT count(*) FROM kalvo.key_stats"), 3);
    // The learner's rights survive the second run.
    EXPECT_EQ(
        storeAs(anna)->send({{classRecord("r2", QDateTime::currentDateTime()), "u1", "Anna", ""}}),
        1u);
}

TEST_F(ClassServerTest, TheInstalledScriptSetsUpTheSameSchemaWithPsql) {
    QSqlQuery drop(admin_->database());
    // Starts from nothing, so the script alone must create everything.
    ASSERT_TRUE(drop.exec("DROP SCHEMA kalvo CASCADE"));
    // As the README tells the teacher, twice.
    for (int run = 0; run < 2; ++run) {
        QProcess psql;
        // -X skips any psqlrc file, and ON_ERROR_STOP=1 makes psql exit non-zero at the first
        // failing statement, which the exit code check relies on; the second run shows the script
        // can be run again.
        psql.start("psql", {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", database_, "-f",
                            KALVO_SOURCE_DIR "/sql/class-setup.sql"});
        // Waits thirty seconds; this is also false when psql could not be started at all.
        ASSERT_TRUE(psql.waitForFinished(30000));
        ASSERT_EQ(psql.exitCode(), 0) << psql.readAllStandardError().toStdString();
    }
    EXPECT_EQ(classSchemaVersionOf(admin_->database()), classSchemaVersion);
    const QString ola = makeRole("ola", ClassRole::Learner);
    EXPECT_EQ(
        storeAs(ola)->send({{classRecord("r1", QDateTime::currentDateTime()), "u1", "Ola", ""}}),
        1u);
    // 59 is the hits of the one default result: its 62 presses less the 3 misses of k and ą. The
    // monthly sums fill in from the send alone, since a learner cannot write them directly.
    EXPECT_EQ(adminCount("SELECT sum(hits) FROM kalvo.key_months"), 59);
}

TEST_F(ClassServerTest, ANewerSchemaIsLeftAlone) {
    QSqlQuery q(admin_->database());
    ASSERT_TRUE(q.exec("INSERT INTO kalvo.schema_version VALUES (99)"));
    // 99 is above the code's version, so setup must refuse and leave both rows in place.
    EXPECT_THROW(setUpClassSchema(admin_->database()), ClassServerError);
    // The highest stored row is what classSchemaVersionOf reports.
    EXPECT_EQ(classSchemaVersionOf(admin_->database()), 99);
    EXPECT_EQ(adminCount("SELECT count(*) FROM kalvo.schema_version"), 2);
}

TEST_F(ClassServerTest, ASchemaMissingIsVersionZero) {
    QSqlQuery q(admin_->database());
    ASSERT_TRUE(q.exec("DROP SCHEMA kalvo CASCADE"));
    EXPECT_EQ(classSchemaVersionOf(admin_->database()), 0);
}

// One row of the parameterised test. arrange may change the server through the fixture before
// returning the settings to check. problem, role and a fragment of the message are what
// checkConnection must report. In these cases role is empty whenever the check fails.
struct CheckCase {
    const char* name;
    // Prepares the server and returns the settings to check.
    std::function<ClassSettings(ClassServerTest&)> arrange;
    ConnectionProblem problem;
    std::optional<ClassRole> role;
    const char* messagePart;
};

// Prints only the name; otherwise gtest would dump the struct's raw bytes, because the
// std::function has no printer.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

// Makes makeRole and settingsAs public and exposes admin_ and database_, so the arrange lambdas,
// written outside the class, can reach them after a static_cast from the base reference.
class ConnectionCheckTest : public ClassServerTest,
                            public ::testing::WithParamInterface<CheckCase> {
public:
    using ClassServerTest::makeRole;
    using ClassServerTest::settingsAs;
    QSqlDatabase admin() { return admin_->database(); }
    QString database() const { return database_; }
};

TEST_P(ConnectionCheckTest, SaysPlainlyWhatFailedOrWhoWeAre) {
    const CheckCase& c = GetParam();
    const ConnectionCheck check = checkConnection(c.arrange(*this));
    EXPECT_EQ(check.problem, c.problem) << check.message.toStdString();
    EXPECT_EQ(check.role, c.role);
    EXPECT_TRUE(check.message.contains(QString::fromUtf8(c.messagePart)))
        << check.message.toStdString();
}

// The last lambda names each case by CheckCase::name, so names must stay unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionCheckTest,
    ::testing::Values(
        CheckCase{"unreachable",
                  [](ClassServerTest& t) {
                      auto& f = static_cast<ConnectionCheckTest&>(t);
                      ClassSettings s = f.settingsAs(QString(), "4b");
                      // One port above the server's, where the case expects nothing to be
                      // listening.
                      s.port = QString::number(qEnvironmentVariableIntValue("PGPORT") + 1);
                      return s;
                  },
                  ConnectionProblem::Unreachable, std::nullopt, "Nie można połączyć się"},
        CheckCase{"port_not_a_number",
                  [](ClassServerTest& t) {
                      ClassSettings s = static_cast<ConnectionCheckTest&>(t).settingsAs("", "4b");
                      // Not a number, yet reported as Unreachable, with the value quoted in the
                      // message.
                      s.port = "54x";
                      return s;
                  },
                  ConnectionProblem::Unreachable, std::nullopt, "„54x”"},
        CheckCase{"unknown_login",
                  [](ClassServerTest& t) {
                      return static_cast<ConnectionCheckTest&>(t).settingsAs("nikt_taki", "4b");
                  },
                  ConnectionProblem::LoginRefused, std::nullopt, "nikt_taki"},
        CheckCase{"database_missing",
                  [](ClassServerTest& t) {
                      ClassSettings s = static_cast<ConnectionCheckTest&>(t).settingsAs("", "4b");
                      s.database = "nie_ma_takiej_bazy";
                      return s;
                  },
                  ConnectionProblem::DatabaseMissing, std::nullopt, "bazy danych"},
        CheckCase{"schema_missing",
                  [](ClassServerTest& t) {
                      auto& f = static_cast<ConnectionCheckTest&>(t);
                      QSqlQuery(f.admin()).exec("DROP SCHEMA kalvo CASCADE");
                      return f.settingsAs("", "4b");
                  },
                  ConnectionProblem::SchemaMissing, std::nullopt, "class-setup.sql"},
        CheckCase{"schema_too_new",
                  [](ClassServerTest& t) {
                      auto& f = static_cast<ConnectionCheckTest&>(t);
                      // The case relies on 7 being newer than classSchemaVersion, and expects 7 to
                      // be named in the message.
                      QSqlQuery(f.admin()).exec("INSERT INTO kalvo.schema_version VALUES (7)");
                      return f.settingsAs(f.makeRole("ala", ClassRole::Learner), "4b");
                  },
                  ConnectionProblem::SchemaTooNew, std::nullopt, "wersję 7"},
        CheckCase{"neither_learner_nor_teacher",
                  [](ClassServerTest& t) {
                      auto& f = static_cast<ConnectionCheckTest&>(t);
                      // PostgreSQL roles belong to the whole server, not to one database, so the
                      // name carries the database's name to keep separate runs apart.
                      const QString role = "gosc_" + f.database();
                      QSqlQuery(f.admin()).exec("CREATE ROLE " + role + " LOGIN");
                      return f.settingsAs(role, "4b");
                  },
                  ConnectionProblem::NotAClassRole, std::nullopt, "ani uczniem"},
        CheckCase{"learner_before_targets",
                  [](ClassServerTest& t) {
                      auto& f = static_cast<ConnectionCheckTest&>(t);
                      // No classes row exists, so the check succeeds and only the message says
                      // that targets are missing.
                      return f.settingsAs(f.makeRole("ola", ClassRole::Learner), "4b");
                  },
                  ConnectionProblem::None, ClassRole::Learner, "nie ustalił jeszcze celów"},
        CheckCase{"learner_with_targets",
                  [](ClassServerTest& t) {
                      auto& f = static_cast<ConnectionCheckTest&>(t);
                      // Values in column order name, target_cpm, target_accuracy; the message must
                      // show the 240.
                      QSqlQuery(f.admin()).exec("INSERT INTO kalvo.classes VALUES ('4b', 240, 96)");
                      return f.settingsAs(f.makeRole("ela", ClassRole::Learner), "4b");
                  },
                  ConnectionProblem::None, ClassRole::Learner, "cel 240 znaków na minutę"},
        CheckCase{"teacher",
                  [](ClassServerTest& t) {
                      auto& f = static_cast<ConnectionCheckTest&>(t);
                      return f.settingsAs(f.makeRole("pani_ewa", ClassRole::Teacher), "4b");
                  },
                  ConnectionProblem::None, ClassRole::Teacher, "jako nauczyciel"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });
