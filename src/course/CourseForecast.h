// How many more lessons a key needs to reach the target speed, from the trend of its speed.
#pragma once

#include "course/KeyStats.h"

#include <optional>
#include <span>
#include <vector>

// From the key's last samples (at least 5; a break of over an hour between lessons starts the
// series anew) a line, quadratic or cubic fit of the speed per lesson; when it explains the
// series (R² >= 0.5) the first lesson 1..50 ahead at which it reaches targetCpm. None otherwise,
// and none for a key at the target already.
std::optional<int> lessonsToTarget(std::span<const KeySample> samples, int targetCpm);

// The least-squares polynomial of a degree through (0, y0), (1, y1), ...; its coefficients from
// the constant up, and R².
struct PolynomialFit {
    std::vector<double> coefficients;
    double rSquared = 0;
    double at(double x) const;
};
std::optional<PolynomialFit> fitPolynomial(std::span<const double> ys, int degree);
