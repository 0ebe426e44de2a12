/*
 * Predicts from a key's recent speed samples how many more lessons it needs to reach a target
 * speed. lessonsToTarget keeps the last unbroken run of samples and turns each smoothed time into
 * characters per minute. It then fits a polynomial whose degree grows with the run's length.
 * fitPolynomial builds the normal equations over x = 0, 1, ..., solves them with solve, and scores
 * the fit by R². The forecast walks the fitted curve forward at most horizon lessons.
 */
#include "course/CourseForecast.h"

#include <cmath>
#include <utility>

namespace {
constexpr std::size_t minSamples = 5;
constexpr std::int64_t breakMs = 60 * 60 * 1000;
constexpr int horizon = 50;

// Solves a small dense system in place by Gaussian elimination with partial pivoting.
std::optional<std::vector<double>> solve(std::vector<std::vector<double>> a,
                                         std::vector<double> b) {
    const std::size_t n = b.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < n; ++r)
            if (std::abs(a[r][col]) > std::abs(a[pivot][col]))
                pivot = r;
        // A column whose largest remaining entry is under 1e-12 is treated as singular, and no
        // solution is returned.
        if (std::abs(a[pivot][col]) < 1e-12)
            return std::nullopt;
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (std::size_t r = col + 1; r < n; ++r) {
            const double f = a[r][col] / a[col][col];
            for (std::size_t c = col; c < n; ++c)
                a[r][c] -= f * a[col][c];
            b[r] -= f * b[col];
        }
    }
    std::vector<double> x(n);
    // Back substitution runs from the last row up. The i-- > 0 form lets the unsigned index stop
    // after row 0.
    for (std::size_t i = n; i-- > 0;) {
        double s = b[i];
        for (std::size_t c = i + 1; c < n; ++c)
            s -= a[i][c] * x[c];
        x[i] = s / a[i][i];
    }
    return x;
}
} // namespace

double PolynomialFit::at(double x) const {
    double y = 0;
    // Horner's rule from the highest coefficient down. For example, coefficients {1, 2} at x = 3
    // give y = 2, then 2·3 + 1 = 7.
    for (std::size_t i = coefficients.size(); i-- > 0;)
        y = y * x + coefficients[i];
    return y;
}

std::optional<PolynomialFit> fitPolynomial(std::span<const double> ys, int degree) {
    const std::size_t terms = std::size_t(degree) + 1;
    if (degree < 0 || ys.size() < terms)
        return std::nullopt;
    // Normal equations over x = 0, 1, ...: sums of x^(i+j) and of y x^i.
    std::vector<std::vector<double>> a(terms, std::vector<double>(terms, 0));
    std::vector<double> b(terms, 0);
    for (std::size_t k = 0; k < ys.size(); ++k) {
        // powers holds k^0 up to k^(2·degree), since a[i][j] needs k^(i+j) for i and j up to
        // degree.
        std::vector<double> powers(2 * terms - 1, 1);
        for (std::size_t p = 1; p < powers.size(); ++p)
            powers[p] = powers[p - 1] * double(k);
        for (std::size_t i = 0; i < terms; ++i) {
            for (std::size_t j = 0; j < terms; ++j)
                a[i][j] += powers[i + j];
            b[i] += ys[k] * powers[i];
        }
    }
    auto coefficients = solve(std::move(a), std::move(b));
    if (!coefficients)
        return std::nullopt;
    PolynomialFit fit{std::move(*coefficients), 0};
    double mean = 0;
    for (double y : ys)
        mean += y;
    mean /= double(ys.size());
    double total = 0, residual = 0;
    for (std::size_t k = 0; k < ys.size(); ++k) {
        total += (ys[k] - mean) * (ys[k] - mean);
        const double e = ys[k] - fit.at(double(k));
        residual += e * e;
    }
    // A flat series has no trend to explain.
    if (total <= 0)
        return std::nullopt;
    // R² falls below 0 when the curve fits worse than the plain mean. Any value under 0.5 is then
    // rejected by lessonsToTarget.
    fit.rSquared = 1 - residual / total;
    return fit;
}

std::optional<int> lessonsToTarget(std::span<const KeySample> samples, int targetCpm) {
    if (samples.size() > KeyStats::keptSamples)
        samples = samples.last(KeyStats::keptSamples);
    std::size_t start = samples.size();
    // The start == samples.size() test lets the first step happen, because samples[size] does not
    // exist. After that, start moves back while each gap is at most breakMs. If the last two
    // samples are two hours apart, the series is the last sample alone, so none is returned.
    while (start > 0 &&
           (start == samples.size() || samples[start].atMs - samples[start - 1].atMs <= breakMs))
        --start;
    const auto series = samples.subspan(start);
    if (series.size() < minSamples)
        return std::nullopt;
    std::vector<double> cpm;
    for (const KeySample& s : series)
        cpm.push_back(cpmOf(s.smoothedMs));
    if (cpm.back() >= targetCpm)
        return std::nullopt;
    // A run of 8 samples gets a line, 15 a quadratic, and 25 a cubic.
    const int degree = cpm.size() <= 10 ? 1 : cpm.size() <= 20 ? 2 : 3;
    const auto fit = fitPolynomial(cpm, degree);
    if (!fit || fit->rSquared < 0.5)
        return std::nullopt;
    // ahead = 1 evaluates the curve at the first x past the last sample.
    const double last = double(cpm.size() - 1);
    for (int ahead = 1; ahead <= horizon; ++ahead)
        if (fit->at(last + ahead) >= targetCpm)
            return ahead;
    return std::nullopt;
}
