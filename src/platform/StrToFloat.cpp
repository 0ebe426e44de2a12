#include "platform/StrToFloat.h"

#include "platform/AppError.h"
#include "platform/Cp1250.h"
#include "platform/ElidedValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

char decimalSeparator = '.';

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void invalid(const std::string& text) {
    throw AppError(QStringLiteral("'%1' is not a valid floating point value")
                       .arg(fromCp1250(elidedValue(text))));
}
} // namespace

float strToFloat(const std::string& text) {
    // Validate the grammar ourselves and hand a plain copy to from_chars, which never reads the
    // C locale (QApplication sets it from the user's environment).
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    std::string plain;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        if (negative)
            plain.push_back('-');
        ++i;
    }
    // Decimal order of the first significant digit, to tell overflow from underflow.
    long long order = 0;
    bool significant = false;
    std::size_t digits = 0;
    plain.push_back('0'); // from_chars wants a digit before the point
    while (i < n && isDigit(text[i])) {
        significant = significant || text[i] != '0';
        if (significant)
            ++order;
        plain.push_back(text[i++]);
        ++digits;
    }
    if (i < n && text[i] == decimalSeparator) {
        plain.push_back('.');
        ++i;
        while (i < n && isDigit(text[i])) {
            if (!significant && text[i] == '0')
                --order;
            significant = significant || text[i] != '0';
            plain.push_back(text[i++]);
            ++digits;
        }
    }
    if (digits == 0)
        invalid(text);
    long long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        plain.push_back('e');
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            plain.push_back(text[i++]);
        }
        std::size_t expDigits = 0;
        while (i < n && isDigit(text[i])) {
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000'000LL);
            plain.push_back(text[i++]);
            ++expDigits;
        }
        if (expDigits == 0)
            invalid(text);
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        invalid(text);

    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too small for a double reads as zero, as it always did; too large is invalid.
        if (order + exponent > 0)
            invalid(text);
        value = negative ? -0.0 : 0.0;
    } else if (error != std::errc() || end != plain.data() + plain.size()) {
        invalid(text);
    }
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        invalid(text);
    return static_cast<float>(value);
}
