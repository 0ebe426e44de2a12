/*
 * Checks how ClassStore::send stores results: each result id once across resends, duplicates
 * within one batch and two clients racing each other, with its key and wrong-key rows alongside,
 * and text kept exactly as given. classResults builds runs of results one minute apart. Everything
 * is read back through a teacher's store or the superuser's queries. The counts follow from
 * classRecord's defaults, which give each result three key rows and two wrong-key rows.
 */
#include "ClassServerFixture.h"

#include <thread>

namespace {
// Ids are prefix plus 0 to count−1, so two calls with the same prefix make the same ids; the name
// is the learner uid in upper case, and the course is empty.
std::vector<ClassResult> classResults(const QString& prefix, int count, const QString& learner,
                                      const QDateTime& from) {
    std::vector<ClassResult> results;
    for (int i = 0; i < count; ++i)
        results.push_back({classRecord(prefix + QString::number(i), from.addSecs(60 * i)), learner,
                           learner.toUpper(), ""});
    return results;
}
} // namespace

TEST_F(ClassServerTest, SendingAgainStoresEachResultOnce) {
    auto store = storeAs(makeRole("ala", ClassRole::Learner));
    const QDateTime from(QDate(2026, 11, 2), QTime(8, 0));
    const auto first = classResults("r", 5, "u-ala", from);
    EXPECT_EQ(store->send(first), 5u);
    // The same five with two new ones, and one twice within the batch.
    auto second = classResults("r", 7, "u-ala", from);
    // Now 8 entries: r0 to r6, with r6 twice.
    second.push_back(second.back());
    // Only r5 and r6 are new, and the repeated r6 counts once.
    EXPECT_EQ(store->send(second), 2u);
    EXPECT_EQ(store->send(second), 0u);
    // An empty batch is allowed and stores nothing.
    EXPECT_EQ(store->send({}), 0u);
    EXPECT_EQ(adminCount("SELECT count(*) FROM kalvo.results"), 7);
    EXPECT_EQ(adminCount("SELECT count(*) FROM kalvo.key_stats"), 21);
    EXPECT_EQ(adminCount("SELECT count(*) FROM kalvo.wrong_keys"), 14);
    // Byte 185 is ą, with 2500 ms in each of the 7 results.
    EXPECT_EQ(adminCount("SELECT sum(time_ms) FROM kalvo.key_stats WHERE byte = 185"), 7 * 2500);
    EXPECT_EQ(adminValue("SELECT string_agg(expected || '>' || typed || 'x' || count, ' ' ORDER BY"
                         " expected) FROM kalvo.wrong_keys WHERE result_id = (SELECT min(id) FROM"
                         " kalvo.results)")
                  .toString(),
              "107>108x2 185>97x1");
    // Times keep their instant whatever the session's zone.
    const auto rows = storeAs(makeRole("pani", ClassRole::Teacher))->learnerResults("u-ala");
    ASSERT_EQ(rows.size(), 7u);
    // The first stored result has id 1, and rows come oldest first, 60 s apart.
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[0].finishedAt, from);
    EXPECT_EQ(rows[6].finishedAt, from.addSecs(360));
    // Speed 200 and grade dobry are classRecord's defaults.
    EXPECT_EQ(rows[3].speed, 200);
    EXPECT_EQ(rows[3].grade, "dobry");
}

TEST_F(ClassServerTest, PolishLettersRoundTrip) {
    const QString letters = QStringLiteral("ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ „cudzysłów” – …");
    // The class name carries Polish letters too, and the teacher finds the class by that name.
    auto store = storeAs(makeRole("zosia", ClassRole::Learner), "klasa ąę");
    ResultRecord r = classRecord("r1", QDateTime::currentDateTime());
    r.kind = "Lekcja: " + letters;
    r.dictionary = "słownik " + letters;
    r.grade = "bardzo dobry ż";
    // The fourth field lands in results.course, checked below; the text given to setCourseState is
    // what the overview shows as courseStage.
    store->send({{r, "u-zosia", "Zażółć Gęślą Jaźń", "etap ł"}});
    store->setCourseState("u-zosia", "stan: " + letters);

    auto teacher = storeAs(makeRole("pan", ClassRole::Teacher));
    const auto overview = teacher->classOverview("klasa ąę", ClassPeriod::Everything);
    ASSERT_EQ(overview.size(), 1u);
    EXPECT_EQ(overview[0].name, "Zażółć Gęślą Jaźń");
    EXPECT_EQ(overview[0].courseStage, "stan: " + letters);
    const auto rows = teacher->learnerResults("u-zosia");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].kind, r.kind);
    EXPECT_EQ(rows[0].dictionary, r.dictionary);
    EXPECT_EQ(rows[0].grade, r.grade);
    EXPECT_EQ(adminValue("SELECT course FROM kalvo.results").toString(), "etap ł");
    // Key bytes are Windows-1250: 0xB9 is ą.
    const KeySummaries keys = teacher->classKeySummaries("klasa ąę", ClassPeriod::Everything);
    // Each default result has 9 hits and 1 miss of ą.
    EXPECT_EQ(keys[0xB9].hits, 9u);
    EXPECT_EQ(keys[0xB9].misses, 1u);
    EXPECT_EQ(keys['k'].misses, 2u);
}

TEST_F(ClassServerTest, HostileTextStaysLiteral) {
    // Texts that would change a statement if spliced into SQL, a format string or JSON unquoted,
    // plus trailing spaces, control characters and a 200-letter name.
    const QString hostile[] = {
        "Robert'); DROP TABLE kalvo.results; --",
        "\"; DELETE FROM kalvo.learners; --",
        "$$; SELECT pg_sleep(10); $$",
        "O'Brien \\' \\\\ \\x00",
        "? :name ?::jsonb $1",
        "%s %I %L",
        "{\"uid\": \"x\"}] , [",
        "  spacje na końcu  ",
        "<b>pogrubienie</b> & &amp;",
        "zero\x01znak\ttab\nnowa linia",
        QString(200, QChar(u'ż')),
    };
    auto teacher = storeAs(makeRole("nauczyciel", ClassRole::Teacher));
    int n = 0;
    for (const QString& text : hostile) {
        SCOPED_TRACE(text.toStdString());
        // Each text as a login role's name, a learner's, a class's and an exercise's.
        const QString role = makeRole(text.left(20), ClassRole::Learner);
        // A plain uid, so the superuser query below can splice it in directly.
        const QString uid = QStringLiteral("u%1").arg(++n);
        auto learner = storeAs(role, text);
        ResultRecord r = classRecord("r" + uid, QDateTime::currentDateTime());
        r.kind = text;
        learner->send({{r, uid, text, text}});
        learner->setCourseState(uid, text);
        // Each pass sets its own class's targets, so the learner reads 321/88 from its own class
        // row.
        teacher->setClassTargets(text, {321, 88});
        EXPECT_EQ(learner->classTargets(), (ClassTargets{321, 88}));
        const auto overview = teacher->classOverview(text, ClassPeriod::Everything);
        ASSERT_EQ(overview.size(), 1u);
        EXPECT_EQ(overview[0].name, text);
        EXPECT_EQ(overview[0].courseStage, text);
        const auto rows = teacher->learnerResults(uid);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].kind, text);
        EXPECT_EQ(adminValue("SELECT DISTINCT login_role FROM kalvo.results WHERE learner_uid = '" +
                             uid + "'")
                      .toString(),
                  role);
    }
    // One result and one learner per text, so nothing was split or merged.
    EXPECT_EQ(adminCount("SELECT count(*) FROM kalvo.results"), n);
    EXPECT_EQ(adminCount("SELECT count(*) FROM kalvo.learners"), n);
}

TEST_F(ClassServerTest, TheCharacterZeroIsDroppedNotTheResult) {
    auto store = storeAs(makeRole("ula", ClassRole::Learner));
    ResultRecord r = classRecord("r1", QDateTime::currentDateTime());
    // PostgreSQL text cannot hold a zero character, so send drops it and keeps the rest rather
    // than failing the whole result.
    r.kind = QString("plik") + QChar(0) + "txt";
    EXPECT_EQ(store->send({{r, "u-ula", "Ula", ""}}), 1u);
    EXPECT_EQ(adminValue("SELECT kind FROM kalvo.results").toString(), "pliktxt");
}

TEST_F(ClassServerTest, TwoClientsSendingTheSameResultsAtOnceStoreThemOnce) {
    const QString role = makeRole("ewa", ClassRole::Learner);
    const QString other = makeRole("jan", ClassRole::Learner);
    const QDateTime from(QDate(2026, 10, 1), QTime(9, 0));
    const auto shared = classResults("s", 300, "u-ewa", from);
    const auto own = classResults("j", 300, "u-jan", from);
    // One slot per thread; each is written only by its own thread and read after join.
    std::size_t sent[3] = {};
    std::string failed[3];
    const auto sendAs = [&](int slot, QString user, std::vector<ClassResult> results) {
        try {
            // Each thread opens its own store inside the thread, since a Qt database connection
            // may only be used from the thread that created it.
            ClassStore store(settingsAs(user, "4b"));
            // Twenty batches each, interleaved with the other client.
            for (std::size_t i = 0; i < results.size(); i += 15)
                sent[slot] += store.send(std::vector<ClassResult>(
                    results.begin() + long(i),
                    results.begin() + long(std::min(i + 15, results.size()))));
        } catch (const std::exception& e) {
            // Recorded instead of rethrown, since an exception escaping a std::thread would end
            // the process.
            failed[slot] = e.what();
        }
    };
    // a and b send the same 300 results as the same role; c sends 300 others as a second learner.
    std::thread a(sendAs, 0, role, shared);
    std::thread b(sendAs, 1, role, shared);
    std::thread c(sendAs, 2, other, own);
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(failed[0] + failed[1] + failed[2], "");
    // Each shared result is counted by exactly one of the two clients, neither twice nor by
    // neither.
    EXPECT_EQ(sent[0] + sent[1], 300u);
    EXPECT_EQ(sent[2], 300u);
    EXPECT_EQ(adminCount("SELECT count(*) FROM kalvo.results"), 600);
    // 600 results times three key rows each.
    EXPECT_EQ(adminCount("SELECT count(*) FROM kalvo.key_stats"), 1800);
}
