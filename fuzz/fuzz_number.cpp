// libFuzzer target for the number conversion: accepted exactly when the text follows the layout
// file's number grammar, with the value glibc's strtod gives, whatever the C locale says.
#include "FuzzCheck.h"
#include "platform/AppError.h"
#include "platform/StrToFloat.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <optional>
#include <string>

namespace {
locale_t cLocale;

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// The grammar: spaces, a sign, digits with at most one separator and at least one digit, an
// exponent with at least one digit, spaces. Returns the text in C syntax, or nothing.
std::optional<std::string> plainNumber(const std::string& s, char separator) {
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < s.size() && s[i] == ' ')
            ++i;
    };
    skipSpaces();
    std::string plain;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        plain += s[i++];
    std::size_t digits = 0;
    while (i < s.size() && digit(s[i]))
        plain += s[i++], ++digits;
    if (i < s.size() && s[i] == separator) {
        plain += '.';
        ++i;
        while (i < s.size() && digit(s[i]))
            plain += s[i++], ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        plain += s[i++];
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            plain += s[i++];
        std::size_t exponentDigits = 0;
        while (i < s.size() && digit(s[i]))
            plain += s[i++], ++exponentDigits;
        if (exponentDigits == 0)
            return std::nullopt;
    }
    skipSpaces();
    if (i != s.size())
        return std::nullopt;
    return plain;
}

// The float the text stands for, or nothing when it lies beyond the float range.
std::optional<float> referenceValue(const std::string& plain) {
    errno = 0;
    char* end = nullptr;
    const double value = strtod_l(plain.c_str(), &end, cLocale);
    FUZZ_CHECK(end == plain.c_str() + plain.size());
    if (std::isinf(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(value);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // The program runs under the user's locale, where strtod would read "1,5"; it must not care.
    if (!std::setlocale(LC_ALL, "pl_PL.UTF-8"))
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 4096)
        return 0;
    // The first byte picks the separator: the program's ',' or '.'.
    decimalSeparator = data[0] & 1 ? '.' : ',';
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const auto plain = plainNumber(text, decimalSeparator);
    const auto expected = plain ? referenceValue(*plain) : std::nullopt;
    try {
        const float value = strToFloat(text);
        FUZZ_CHECK(expected.has_value());
        // Bit for bit: the sign of a zero counts.
        FUZZ_CHECK(std::memcmp(&value, &*expected, sizeof value) == 0);
    } catch (const AppError& e) {
        FUZZ_CHECK(!expected.has_value());
        const QString message = e.message();
        FUZZ_CHECK(message.startsWith(u'\'') &&
                   message.endsWith(QStringLiteral("' is not a valid floating point value")));
    }
    return 0;
}
