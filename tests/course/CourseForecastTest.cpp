// The forecast: only from enough recent samples, and only when the fit explains them.
#include "course/CourseForecast.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {
constexpr std::int64_t lessonGapMs = 60'000;

// Samples of these speeds in CPM, a lessonGapMs apart.
std::vector<KeySample> speeds(const std::vector<double>& cpm) {
    std::vector<KeySample> samples;
    for (std::size_t i = 0; i < cpm.size(); ++i)
        samples.push_back({60000.0 / cpm[i], std::int64_t(i) * lessonGapMs});
    return samples;
}

std::vector<double> series(int n, double (*f)(double)) {
    std::vector<double> cpm;
    for (int i = 0; i < n; ++i)
        cpm.push_back(f(i));
    return cpm;
}

TEST(CourseForecast, LessonsToTheTargetWhenTheFitIsGood) {
    const struct {
        const char* name;
        std::vector<KeySample> samples;
        std::optional<int> lessons;
    } cases[] = {
        // 100 + 5i, last at i = 7 (135): 175 at i = 15.
        {"a line over 8", speeds(series(8, [](double i) { return 100 + 5 * i; })), 8},
        // 100 + 2i + 0.1i², last at i = 14: 175 first at i = 20.
        {"a quadratic over 15",
         speeds(series(15, [](double i) { return 100 + 2 * i + 0.1 * i * i; })), 6},
        // 100 + 2i, last at i = 24 (148): 175 first at i = 38, by the cubic fit.
        {"a cubic over 25", speeds(series(25, [](double i) { return 100 + 2 * i; })), 14},
        {"fewer than 5", speeds({100, 110, 120, 130}), std::nullopt},
        {"exactly 5", speeds({100, 110, 120, 130, 140}), 4},
        {"noise", speeds({100, 160, 100, 160, 100, 160, 100, 160, 100, 160}), std::nullopt},
        {"flat", speeds({120, 120, 120, 120, 120, 120}), std::nullopt},
        {"getting slower", speeds({150, 140, 130, 120, 110, 100}), std::nullopt},
        // 100 + 0.5i reaches 175 only 140 lessons on.
        {"beyond 50 lessons", speeds(series(10, [](double i) { return 100 + 0.5 * i; })),
         std::nullopt},
        {"at the target already", speeds({150, 160, 170, 180, 190}), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lessonsToTarget(c.samples, 175), c.lessons) << c.name;
}

TEST(CourseForecast, ABreakOfOverAnHourStartsTheSeriesAnew) {
    // A noisy past, then a steady series after a break.
    std::vector<KeySample> samples = speeds({170, 90, 170, 90, 170, 90, 100, 110, 120, 130, 140});
    const struct {
        std::int64_t gapMs; // between the sixth and the seventh lesson
        std::optional<int> lessons;
    } cases[] = {
        {60 * lessonGapMs + 1, 4}, // over an hour: only 100 .. 140 (a line reaching 175 at +4)
        {60 * lessonGapMs, std::nullopt}, // an hour exactly: one series, noise and all
    };
    for (const auto& c : cases) {
        std::vector<KeySample> s = samples;
        for (std::size_t i = 6; i < s.size(); ++i)
            s[i].atMs += c.gapMs - lessonGapMs;
        EXPECT_EQ(lessonsToTarget(s, 175), c.lessons) << c.gapMs;
    }
    // Only the last four after the break: too few.
    std::vector<KeySample> s = samples;
    for (std::size_t i = 7; i < s.size(); ++i)
        s[i].atMs += 2 * 60 * lessonGapMs;
    EXPECT_EQ(lessonsToTarget(s, 175), std::nullopt);
}

TEST(CourseForecast, OnlyTheLastThirtySamplesCount) {
    std::vector<double> cpm{170, 60, 170, 60, 170, 60, 170, 60, 170, 60};
    for (int i = 0; i < 30; ++i)
        cpm.push_back(100 + 2 * i);
    // 100 + 2i over the last 30, last 158: 175 at i = 38, 9 ahead.
    EXPECT_EQ(lessonsToTarget(speeds(cpm), 175), 9);
}

TEST(CourseForecast, PolynomialFitRecoversItsCoefficients) {
    const std::vector<double> ys = series(12, [](double x) { return 3 - 2 * x + 0.5 * x * x; });
    const auto fit = fitPolynomial(ys, 2);
    ASSERT_TRUE(fit);
    ASSERT_EQ(fit->coefficients.size(), 3u);
    EXPECT_NEAR(fit->coefficients[0], 3, 1e-7);
    EXPECT_NEAR(fit->coefficients[1], -2, 1e-7);
    EXPECT_NEAR(fit->coefficients[2], 0.5, 1e-8);
    EXPECT_NEAR(fit->rSquared, 1, 1e-9);
    EXPECT_FALSE(fitPolynomial(std::vector<double>{1, 2}, 2));
}
} // namespace
