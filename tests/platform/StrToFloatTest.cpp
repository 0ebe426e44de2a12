#include "platform/StrToFloat.h"
#include "platform/AppError.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

struct Conversion {
    std::string text;
    std::optional<float> value; // none: rejected
};

const std::string manyZeros(400, '0');

// With ',' as the separator, as the program runs.
const Conversion commaCases[] = {
    {"1,5", 1.5f},
    {"2,5", 2.5f},
    {"  -2,25e1  ", -22.5f},
    {"+3", 3.0f},
    {",5", 0.5f},
    {"5,", 5.0f},
    {"1E-2", 0.01f},
    {"1,5e+1", 15.0f},
    {"3,4e38", 3.4e38f},
    {"-0", -0.0f},
    {"1e-400", 0.0f},                   // too small even for a double: zero
    {"0," + manyZeros + "1", 0.0f},     // the same without an exponent
    {"1" + manyZeros + "e-399", 10.0f}, // many digits, brought back by the exponent
    {"1" + manyZeros, std::nullopt},    // too large for a double
    {"1e39", std::nullopt},             // too large for a float
    {"1e99999999999999999999", std::nullopt},
    {"1.5", std::nullopt},
    {"1,5\t", std::nullopt},
    {"\t1", std::nullopt},
    {"1 5", std::nullopt},
    {",", std::nullopt},
    {"", std::nullopt},
    {"  ", std::nullopt},
    {"-", std::nullopt},
    {"--1", std::nullopt},
    {"+-1", std::nullopt},
    {"1e", std::nullopt},
    {"1e+", std::nullopt},
    {"e5", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {"0x1p3", std::nullopt},
    {"1,5f", std::nullopt},
};

void expectConversions() {
    for (const Conversion& c : commaCases) {
        SCOPED_TRACE("'" + c.text + "'");
        if (c.value) {
            const float got = strToFloat(c.text);
            EXPECT_EQ(got, *c.value);
            EXPECT_EQ(std::signbit(got), std::signbit(*c.value));
        } else {
            EXPECT_THROW(strToFloat(c.text), AppError);
        }
    }
}

class StrToFloat : public ::testing::Test {
protected:
    void SetUp() override { decimalSeparator = ','; }
    void TearDown() override { decimalSeparator = '.'; }
};

TEST_F(StrToFloat, AcceptsItsGrammarAndNothingElse) {
    expectConversions();
}

// Sets the C locale for one test and puts the previous one back.
class CLocale {
public:
    explicit CLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
        set_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~CLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    bool isSet() const { return set_; }

private:
    std::string previous_;
    bool set_ = false;
};

// QApplication takes the C locale from the environment; the program's users run it under a
// comma-decimal one.
TEST_F(StrToFloat, IgnoresTheCLocale) {
    const CLocale polish("pl_PL.UTF-8");
    if (!polish.isSet())
        GTEST_SKIP() << "locale pl_PL.UTF-8 is not installed";
    expectConversions();
    decimalSeparator = '.';
    EXPECT_EQ(strToFloat("1.5"), 1.5f);
}

TEST_F(StrToFloat, TakesTheSeparatorOfTheProgram) {
    decimalSeparator = '.';
    EXPECT_EQ(strToFloat("1.5"), 1.5f);
    EXPECT_THROW(strToFloat("1,5"), AppError);
}

TEST_F(StrToFloat, NamesTheRejectedTextInItsMessage) {
    const struct {
        std::string text;
        QString message;
    } cases[] = {
        {"1,5\xB9", QStringLiteral("'1,5ą' is not a valid floating point value")},
        {" 1e39 ", QStringLiteral("' 1e39 ' is not a valid floating point value")},
    };
    for (const auto& c : cases) {
        try {
            strToFloat(c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
}

} // namespace
