#include "StrToFloat.h"

#include "AppError.h"
#include "Cp1250.h"
#include "platform/ElidedValue.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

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
    // Validate the grammar ourselves, then hand a C-locale copy to strtod.
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    std::string plain;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        plain.push_back(text[i++]);
    std::size_t digits = 0;
    while (i < n && isDigit(text[i])) {
        plain.push_back(text[i++]);
        ++digits;
    }
    if (i < n && text[i] == decimalSeparator) {
        plain.push_back('.');
        ++i;
        while (i < n && isDigit(text[i])) {
            plain.push_back(text[i++]);
            ++digits;
        }
    }
    if (digits == 0)
        invalid(text);
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        plain.push_back('e');
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            plain.push_back(text[i++]);
        std::size_t expDigits = 0;
        while (i < n && isDigit(text[i])) {
            plain.push_back(text[i++]);
            ++expDigits;
        }
        if (expDigits == 0)
            invalid(text);
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        invalid(text);

    const double value = std::strtod(plain.c_str(), nullptr);
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        invalid(text);
    return static_cast<float>(value);
}
