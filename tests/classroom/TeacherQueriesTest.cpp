/*
 * Checks what a teacher reads about a class and what a learner reads back: period starts, class
 * targets and their allowed range, the per-learner overview, and the key sums by period.
 * OverviewTest's SetUp sends a fixed class whose result times sit relative to monday and whose
 * numbers the tests trace exactly. now is fixed, so the periods cut the data the same way on every
 * run. The teacher's store is made last, after every learner has written.
 */
#include "ClassServerFixture.h"

TEST(PeriodStartTest, WeeksBeginOnMondayAndMonthsOnTheFirst) {
    struct Case {
        QDate today;
        QDate week;
        QDate month;
    };
    // Weeks run Monday to Sunday: a Sunday maps six days back, and a week may start in the
    // previous year.
    const Case cases[] = {
        {{2026, 12, 10}, {2026, 12, 7}, {2026, 12, 1}}, // a Thursday
        {{2026, 12, 7}, {2026, 12, 7}, {2026, 12, 1}},  // a Monday
        {{2026, 12, 13}, {2026, 12, 7}, {2026, 12, 1}}, // a Sunday
        {{2027, 1, 2}, {2026, 12, 28}, {2027, 1, 1}},   // a week across the new year
        {{2026, 3, 1}, {2026, 2, 23}, {2026, 3, 1}},    // the first, a Sunday
    };
    for (const Case& c : cases) {
        // The last second of the day, to show that the start is the period's midnight whatever the
        // time.
        const QDateTime now(c.today, QTime(23, 59, 59));
        EXPECT_EQ(periodStart(ClassPeriod::ThisWeek, now), QDateTime(c.week, QTime(0, 0)))
            << c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(periodStart(ClassPeriod::ThisMonth, now), QDateTime(c.month, QTime(0, 0)))
            << c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(periodStart(ClassPeriod::Everything, now), std::nullopt);
    }
}

TEST_F(ClassServerTest, TheLearnerFollowsTheTargetsTheTeacherSets) {
    auto learner = storeAs(makeRole("ala", ClassRole::Learner), "4b");
    auto teacher = storeAs(makeRole("pani", ClassRole::Teacher), "4b");
    // No row exists for 4b yet, so the learner sees no targets.
    EXPECT_EQ(learner->classTargets(), std::nullopt);
    // Includes both ends of the allowed range, 30/0 and 1000/100, and a fractional accuracy.
    const ClassTargets settings[] = {{250, 97.5}, {30, 0}, {1000, 100}, {180, 92}};
    for (const ClassTargets& t : settings) {
        teacher->setClassTargets("4b", t);
        EXPECT_EQ(learner->classTargets(), t);
    }
    // Another class's targets are not this one's.
    teacher->setClassTargets("5a", {600, 99});
    EXPECT_EQ(learner->classTargets(), (ClassTargets{180, 92}));
}

TEST_F(ClassServerTest, TargetsOutOfRangeAreRefusedAndTheOldOnesStay) {
    auto teacher = storeAs(makeRole("pani", ClassRole::Teacher), "4b");
    teacher->setClassTargets("4b", {200, 90});
    // Each is just past a bound or negative, or NaN, which must be refused even though it compares
    // false with every bound.
    const ClassTargets refused[] = {{29, 90},     {1001, 90},
                                    {-5, 90},     {200, -0.5},
                                    {200, 100.5}, {200, std::numeric_limits<double>::quiet_NaN()}};
    for (const ClassTargets& t : refused)
        EXPECT_THROW(teacher->setClassTargets("4b", t), ClassServerError)
            << t.cpm << " " << t.accuracy;
    // Only one classes row exists, so these are the targets set before the refusals.
    EXPECT_EQ(
        adminValue("SELECT target_cpm || '/' || target_accuracy FROM kalvo.classes").toString(),
        "200/90");
}

// A class with a learner who practised a lot, one who practised once this month and once
// before it, and one who never practised but started the course.
class OverviewTest : public ClassServerTest {
protected:
    void SetUp() override {
        ClassServerTest::SetUp();
        if (HasFatalFailure())
            return;
        auto ala = storeAs(makeRole("ala", ClassRole::Learner), "4b");
        std::vector<ClassResult> results;
        // 25 results this week, the newest last: speeds 100, 110, … 340; errors 0 to 24 of 100.
        for (int i = 0; i < 25; ++i) {
            // The extra arguments are speed, typed, errors and elapsed ms, as in the comment
            // above.
            ResultRecord r = classRecord(QStringLiteral("a%1").arg(i), monday.addSecs(600 * i),
                                         100 + 10 * i, 100, i, 60000);
            // The k key is missed on every fourth result only, z on each.
            r.keys = {{'a', 30, 0, 29, 4000, {}},
                      {'k', 20, std::uint32_t(i % 4 == 0 ? 4 : 0), 20, 3000, {}},
                      {'z', 3, 1, 4, 900, {}},
                      {' ', 10, 1, 10, 900, {}}};
            // Per result: z has 3 hits and 1 miss, space 10 and 1, and k 20 hits with 4 misses
            // when i is 0, 4, … 24, which is 7 results.
            results.push_back({r, "u-ala", "Ala", ""});
        }
        ala->send(results);
        auto bartek = storeAs(makeRole("bartek", ClassRole::Learner), "4b");
        // b1 is three days before monday, in this month but not this week; b0 is forty days
        // before, outside the month. Both carry classRecord's default keys.
        bartek->send(
            {{classRecord("b1", monday.addDays(-3), 150, 200, 20, 45000), "u-bartek", "Bartek", ""},
             {classRecord("b0", monday.addDays(-40), 90, 100, 50, 50000), "u-bartek", "Bartek",
              ""}});
        auto celina = storeAs(makeRole("celina", ClassRole::Learner), "4b");
        celina->registerLearner("u-celina", "Celina");
        celina->setCourseState("u-celina", "etap 2: ł");
        // Another class's learner is not in the overview.
        storeAs(makeRole("darek", ClassRole::Learner), "5a")
            ->send({{classRecord("d1", monday), "u-darek", "Darek", ""}});
        // This store is made with no class name, yet it reads class 4b by name below.
        teacher = storeAs(makeRole("pani", ClassRole::Teacher));
    }

    // now falls three days after monday, at noon, so all of ala's results are in this week.
    const QDateTime monday{QDate(2026, 12, 7), QTime(8, 0)};
    const QDateTime now{QDate(2026, 12, 10), QTime(12, 0)};
    std::unique_ptr<ClassStore> teacher;
};

TEST_F(OverviewTest, GivesEachLearnersTotalsOverThePeriod) {
    const auto rows = teacher->classOverview("4b", ClassPeriod::Everything, now);
    ASSERT_EQ(rows.size(), 3u);
    const LearnerOverview& ala = rows[0];
    EXPECT_EQ(ala.name, "Ala");
    EXPECT_EQ(ala.lessons, 25);
    EXPECT_EQ(ala.practisedMs, 25 * 60000);
    EXPECT_EQ(ala.lastActivity, monday.addSecs(600 * 24));
    // The plain mean of the 25 speeds 100 to 340.
    EXPECT_DOUBLE_EQ(ala.speed.value, 220);
    // The newest ten: 250 … 340; the ten before: 150 … 240.
    EXPECT_DOUBLE_EQ(*ala.speed.recent, 295);
    EXPECT_DOUBLE_EQ(*ala.speed.before, 195);
    // change() is recent minus before.
    EXPECT_DOUBLE_EQ(*ala.speed.change(), 100);
    // Errors 0 + … + 24 = 300 of 2500 typed; the newest ten 15 … 24, the ten before 5 … 14.
    EXPECT_DOUBLE_EQ(ala.accuracy.value, 88);
    EXPECT_DOUBLE_EQ(*ala.accuracy.recent, 80.5);
    EXPECT_DOUBLE_EQ(*ala.accuracy.before, 90.5);
    EXPECT_EQ(ala.courseStage, std::nullopt);
    // z: 25 misses of 100; space 25 of 275; k 28 of 528 (7 results × 4). The space counts too.
    ASSERT_EQ(ala.weakestKeys.size(), 3u);
    EXPECT_EQ(ala.weakestKeys[0], (WeakClassKey{'z', 100, 25}));
    EXPECT_EQ(ala.weakestKeys[1], (WeakClassKey{' ', 275, 25}));
    EXPECT_EQ(ala.weakestKeys[2], (WeakClassKey{'k', 528, 28}));

    const LearnerOverview& bartek = rows[1];
    EXPECT_EQ(bartek.name, "Bartek");
    EXPECT_EQ(bartek.lessons, 2);
    EXPECT_EQ(bartek.practisedMs, 95000);
    EXPECT_DOUBLE_EQ(bartek.speed.value, 120);
    // With only two results, recent takes both and nothing is left for before.
    EXPECT_DOUBLE_EQ(*bartek.speed.recent, 120);
    EXPECT_EQ(bartek.speed.before, std::nullopt);
    EXPECT_EQ(bartek.speed.change(), std::nullopt);
    // 230 correct of 300 typed: the errors 20 and 50 are summed, not their rates averaged.
    EXPECT_DOUBLE_EQ(bartek.accuracy.value, 100.0 * (300 - 70) / 300);
    // ą has exactly enough presses to count; a has no miss.
    EXPECT_EQ(bartek.weakestKeys, (std::vector<WeakClassKey>{{0xB9, 20, 2}, {'k', 44, 4}}));

    const LearnerOverview& celina = rows[2];
    EXPECT_EQ(celina.name, "Celina");
    EXPECT_EQ(celina.lessons, 0);
    EXPECT_EQ(celina.practisedMs, 0);
    EXPECT_FALSE(celina.lastActivity.isValid());
    // No results leave the trend empty, equal to a default TrendFigure.
    EXPECT_EQ(celina.speed, TrendFigure{});
    EXPECT_EQ(celina.courseStage, "etap 2: ł");
}

TEST_F(OverviewTest, ThePeriodLimitsTheFiguresButNotTheLastActivity) {
    struct Case {
        ClassPeriod period;
        std::int64_t alaLessons;
        std::int64_t bartekLessons;
        std::uint32_t classZPresses;
    };
    const Case cases[] = {
        {ClassPeriod::ThisWeek, 25, 0, 100},
        {ClassPeriod::ThisMonth, 25, 1, 100},
        {ClassPeriod::Everything, 25, 2, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.period));
        const auto rows = teacher->classOverview("4b", c.period, now);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].lessons, c.alaLessons);
        EXPECT_EQ(rows[1].lessons, c.bartekLessons);
        // lastActivity ignores the period: even with no lesson this week it shows b1's time.
        EXPECT_EQ(rows[1].lastActivity, monday.addDays(-3));
        const KeySummaries keys = teacher->classKeySummaries("4b", c.period, now);
        // Only ala has z, and all her results are this week, so it is 100 in every period.
        EXPECT_EQ(keys['z'].presses(), c.classZPresses);
    }
    // One result this month: ą's ten presses are too few.
    const auto month = teacher->classOverview("4b", ClassPeriod::ThisMonth, now);
    EXPECT_EQ(month[1].weakestKeys, (std::vector<WeakClassKey>{{'k', 22, 2}}));
    // The class's keys summed over its learners: Ala's 25 results and Bartek's 2.
    const KeySummaries all = teacher->classKeySummaries("4b", ClassPeriod::Everything, now);
    EXPECT_EQ(all['a'].hits, 27u * 30);
    EXPECT_EQ(all[0xB9].hits, 2u * 9);
    EXPECT_EQ(all[0xB9].timeMs, 2u * 2500);
    // ala's 28 plus 2 for each default result.
    EXPECT_EQ(all['k'].misses, 28u + 2 * 2);
    // A key nobody pressed reads as zero.
    EXPECT_EQ(all['q'].presses(), 0u);
}

TEST_F(OverviewTest, ALearnersKeysAreHersAloneOverThePeriod) {
    struct Case {
        const char* learner;
        ClassPeriod period;
        std::uint32_t aHits;
        std::uint64_t aTimeMs;
        std::uint32_t kMisses;
        std::uint32_t zPresses;
        std::uint32_t ogonekAPresses; // ą, 0xB9
    };
    // Each of bartek's default results has 30 hits and 4000 ms of a, 2 misses of k and 10 presses
    // of ą.
    const Case cases[] = {
        // 25 results this week; the k key missed 4 times on 7 of them.
        {"u-ala", ClassPeriod::ThisWeek, 25 * 30, 25 * 4000, 28, 100, 0},
        {"u-ala", ClassPeriod::Everything, 25 * 30, 25 * 4000, 28, 100, 0},
        // One result last week, in this month; one two months ago.
        {"u-bartek", ClassPeriod::ThisWeek, 0, 0, 0, 0, 0},
        {"u-bartek", ClassPeriod::ThisMonth, 30, 4000, 2, 0, 10},
        {"u-bartek", ClassPeriod::Everything, 60, 8000, 4, 0, 20},
        {"u-celina", ClassPeriod::Everything, 0, 0, 0, 0, 0},
        {"u-nikt", ClassPeriod::Everything, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.learner) + " " + std::to_string(int(c.period)));
        // An unknown uid gives zeros, not an error.
        const KeySummaries keys = teacher->learnerKeySummaries(c.learner, c.period, now);
        EXPECT_EQ(keys['a'].hits, c.aHits);
        EXPECT_EQ(keys['a'].timeMs, c.aTimeMs);
        EXPECT_EQ(keys['k'].misses, c.kMisses);
        EXPECT_EQ(keys['z'].presses(), c.zPresses);
        EXPECT_EQ(keys[0xB9].presses(), c.ogonekAPresses);
    }
}
