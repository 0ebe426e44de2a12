#include "exercise/Keystroke.h"

#include <gtest/gtest.h>

TEST(Results, WorkedExampleByteForByte) {
    // 300 characters, 6 errors, 60 s: 6 × 100 / 300 = 2 %, speed 300 a minute, WPM 300 / 5 = 60,
    // effective (300 − 2 × 6) = 288 a minute. The grade follows the effective speed, since 288 is
    // below the 300 band.
    const QString text = resultsText(300, 6, 60000);
    const QByteArray expected = "B\xC5\x82\xC4\x99"
                                "dy: 6 w 300 znakach napisanych - 2 %\n"
                                "\n"
                                "Pr\xC4\x99"
                                "dko\xC5\x9B\xC4\x87: 300 znak\xC3\xB3w na minut\xC4\x99.\n"
                                "WPM: 60 s\xC5\x82\xC3\xB3w na minut\xC4\x99\n"
                                "\n"
                                "Faktyczna pr\xC4\x99"
                                "dko\xC5\x9B\xC4\x87(po uwzgl\xC4\x99"
                                "dnieniu b\xC5\x82\xC4\x99"
                                "d\xC3\xB3w): 288 znak\xC3\xB3w na minut\xC4\x99\n"
                                "\n"
                                "Ocena: bardzo dobry\n"
                                "\n"
                                "\n"
                                "Mo\xC5\xBC"
                                "esz powt\xC3\xB3rzy\xC4\x87 lekcj\xC4\x99 naciskaj\xC4\x85"
                                "c CTRL+R po "
                                "zamkni\xC4\x99"
                                "ciu tego okna.";
    // Comparing UTF-8 bytes makes any change in letters, spacing or blank lines fail.
    EXPECT_EQ(text.toUtf8(), expected);
}

TEST(Results, GradeAndPercentFollowTheCounts) {
    struct Case {
        std::int32_t typed, errors, elapsedMs;
        const char* line1;
        const char* grade;
        const char* effective;
    };
    // Bands at 60 s: 300 and up, 240–299, 200–239, 150–199, 75–149, below 75. For 7 typed with 1
    // error, 100 / 7 truncates to 14 % and the effective speed is 7 − 2 = 5. For 10 typed with 6
    // errors, 10 − 12 is below zero and gives 0.
    const Case cases[] = {
        {300, 0, 60000, "Błędy: 0 w 300 znakach napisanych - 0 %", "celujący!", "300"},
        {299, 0, 60000, "Błędy: 0 w 299 znakach napisanych - 0 %", "bardzo dobry", "299"},
        {240, 0, 60000, "Błędy: 0 w 240 znakach napisanych - 0 %", "bardzo dobry", "240"},
        {239, 0, 60000, "Błędy: 0 w 239 znakach napisanych - 0 %", "dobry", "239"},
        {200, 0, 60000, "Błędy: 0 w 200 znakach napisanych - 0 %", "dobry", "200"},
        {199, 0, 60000, "Błędy: 0 w 199 znakach napisanych - 0 %", "dostateczny", "199"},
        {150, 0, 60000, "Błędy: 0 w 150 znakach napisanych - 0 %", "dostateczny", "150"},
        {149, 0, 60000, "Błędy: 0 w 149 znakach napisanych - 0 %", "mierny", "149"},
        {75, 0, 60000, "Błędy: 0 w 75 znakach napisanych - 0 %", "mierny", "75"},
        {74, 0, 60000, "Błędy: 0 w 74 znakach napisanych - 0 %", "niedostateczny", "74"},
        // Truncated percent.
        {7, 1, 60000, "Błędy: 1 w 7 znakach napisanych - 14 %", "niedostateczny", "5"},
        // More errors than half the characters: never negative.
        {10, 6, 1000, "Błędy: 6 w 10 znakach napisanych - 60 %", "niedostateczny", "0"},
        // Finished before the first tick.
        {12, 1, 0, "Błędy: 1 w 12 znakach napisanych - 8 %", "niedostateczny", "0"},
    };
    for (const Case& c : cases) {
        const QStringList lines = resultsText(c.typed, c.errors, c.elapsedMs).split(u'\n');
        // ASSERT stops the case before the indexing below can read past the list.
        ASSERT_EQ(lines.size(), 11) << c.typed;
        EXPECT_EQ(lines[0], QString::fromUtf8(c.line1));
        EXPECT_EQ(lines[7], QStringLiteral("Ocena: ") + QString::fromUtf8(c.grade));
        EXPECT_EQ(lines[5], QStringLiteral("Faktyczna prędkość(po uwzględnieniu błędów): ") +
                                QString::fromUtf8(c.effective) +
                                QStringLiteral(" znaków na minutę"));
    }
}

TEST(Results, NoTimeCountedGivesZeroSpeeds) {
    // Zero elapsed time gives zero speeds rather than a division by zero.
    const QStringList lines = resultsText(12, 0, 0).split(u'\n');
    EXPECT_EQ(lines[2], QStringLiteral("Prędkość: 0 znaków na minutę."));
    EXPECT_EQ(lines[3], QStringLiteral("WPM: 0 słów na minutę"));
}

TEST(Results, LongTextsDoNotOverflow) {
    // 40000 × 60000 leaves the 32-bit range.
    const QStringList lines = resultsText(40000, 100, 600000).split(u'\n');
    EXPECT_EQ(lines[2], QStringLiteral("Prędkość: 4000 znaków na minutę."));
    EXPECT_EQ(lines[3], QStringLiteral("WPM: 800 słów na minutę"));
    EXPECT_EQ(lines[5],
              QStringLiteral("Faktyczna prędkość(po uwzględnieniu błędów): 3980 znaków na minutę"));
    EXPECT_EQ(lines[0], QStringLiteral("Błędy: 100 w 40000 znakach napisanych - 0 %"));
}
