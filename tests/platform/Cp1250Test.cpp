/*
 * Checks the Windows-1250 conversions against the system's iconv tool for all 256 bytes, then
 * round-trips Polish letters, replaces or drops characters the code page lacks, and shows NUL and
 * undefined bytes as replacement characters.
 */
#include "platform/Cp1250.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {
// What glibc's iconv makes of one Windows-1250 byte, or an empty string when it refuses it.
QString iconvDecode(unsigned char byte) {
    // Each call starts one short-lived iconv process and blocks until it ends, so the loop below
    // starts 256 of them.
    QProcess p;
    p.start("iconv", {"-f", "CP1250", "-t", "UTF-8"});
    p.write(QByteArray(1, char(byte)));
    p.closeWriteChannel();
    p.waitForFinished();
    if (p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

TEST(Cp1250, AgreesWithIconvOnEveryByte) {
    int defined = 0;
    for (int b = 0; b < 256; ++b) {
        const QString expected = iconvDecode(static_cast<unsigned char>(b));
        if (expected.isEmpty()) {
            EXPECT_EQ(cp1250ToUnicode(static_cast<unsigned char>(b)), 0xFFFD) << b;
            continue;
        }
        ++defined;
        ASSERT_EQ(expected.size(), 1) << b;
        EXPECT_EQ(cp1250ToUnicode(static_cast<unsigned char>(b)), expected[0].unicode()) << b;
        // Each defined byte must also map back to itself, so the two directions undo each other.
        EXPECT_EQ(unicodeToCp1250(expected[0].unicode()), b) << b;
    }
    EXPECT_EQ(defined, 251);
}

TEST(Cp1250, PolishLettersRoundTrip) {
    const QString polish = QStringLiteral("ąęćśżźółńĄĘĆŚŻŹÓŁŃ");
    const std::string bytes = toCp1250(polish, '?');
    EXPECT_EQ(bytes, "\xB9\xEA\xE6\x9C\xBF\x9F\xF3\xB3\xF1\xA5\xCA\xC6\x8C\xAF\x8F\xD3\xA3\xD1");
    EXPECT_EQ(fromCp1250(bytes), polish);
}

TEST(Cp1250, UnknownCharactersAreReplacedOrDropped) {
    // The emoji is two UTF-16 units yet yields a single '?', so a surrogate pair counts as one
    // character; with NUL as the replacement, the expected string needs its explicit length of 6.
    const QString text = QStringLiteral("a€b日c😀");
    EXPECT_EQ(toCp1250(text, '?'), "a\x80"
                                   "b?c?");
    EXPECT_EQ(toCp1250(text, '\0'), std::string("a\x80"
                                                "b\0c\0",
                                                6));
    EXPECT_EQ(toCp1250Dropping(text), "a\x80"
                                      "bc");
}

TEST(Cp1250, NulAndUndefinedBytesDisplayAsReplacement) {
    const QString shown = fromCp1250ForDisplay(std::string("\0\x81z", 3));
    EXPECT_EQ(shown, QString::fromUtf16(u"\uFFFD\uFFFDz"));
}
