// The instruction and about boxes of the "Informacje" menu.
#include "windows/HelpBoxes.h"
#include "BoxLog.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QRegularExpression>

namespace {
// The instruction text must equal the test-data fixture as UTF-8 bytes, so any change to its
// wording, whitespace or line breaks has to be made in both places at once.
TEST(Instruction, IsTheTextOfTheFixtureByteForByte) {
    QFile fixture(QString::fromStdString(testData("instruction.txt")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(instructionText().toUtf8(), fixture.readAll());
}

// Checks the shape rather than the words: eleven lines split on LF alone, with no CR and no
// trailing newline. Only the second to fourth lines open with a tab and hold exactly one. The
// sixth and ninth are rules of 94 underscores, the seventh and tenth are empty, and every other
// line runs past 50 characters.
TEST(Instruction, HasElevenLinesWithIndentsRulesAndBlankLines) {
    const QString text = instructionText();
    EXPECT_FALSE(text.endsWith(u'\n'));
    EXPECT_FALSE(text.contains(u'\r'));
    const QStringList lines = text.split(u'\n');
    ASSERT_EQ(lines.size(), 11);
    for (int i = 0; i < 11; ++i) {
        const int number = i + 1;
        EXPECT_EQ(lines[i].startsWith(u'\t'), number >= 2 && number <= 4) << number;
        EXPECT_EQ(lines[i].count(u'\t'), number >= 2 && number <= 4 ? 1 : 0) << number;
        if (number == 6 || number == 9)
            EXPECT_EQ(lines[i], QString(94, u'_')) << number;
        else if (number == 7 || number == 10)
            EXPECT_TRUE(lines[i].isEmpty()) << number;
        else
            EXPECT_GT(lines[i].size(), 50) << number;
    }
    EXPECT_EQ(lines[1],
              QStringLiteral("\tPalce lewej ręki powinny spoczywać na klawiszach: A S D F"));
    // The one double space of the text.
    EXPECT_EQ(text.count(QStringLiteral("  ")), 1);
    // The only double space sits in the eighth line, index 7, between a closing parenthesis and
    // the next sentence.
    EXPECT_TRUE(lines[7].contains(QStringLiteral("upodobań)  Ćwicząc")));
}

TEST(HelpBoxes, AreInformationBoxesWithTheirCaptions) {
    // Clearing first keeps boxes recorded by earlier tests out of the expected count of two.
    clearShownBoxes();
    showInstructions();
    showAbout();
    // Boxes are logged in call order, so index 0 is the instruction and index 1 the about box.
    ASSERT_EQ(shownBoxes().size(), 2u);
    EXPECT_EQ(shownBoxes()[0].caption, QStringLiteral("Instrukcja"));
    EXPECT_EQ(shownBoxes()[0].text, instructionText());
    EXPECT_EQ(shownBoxes()[1].caption, QStringLiteral("O Programie..."));
    EXPECT_EQ(shownBoxes()[1].text, aboutText());
    for (const ShownBox& box : shownBoxes()) {
        EXPECT_EQ(box.flags, 64);
        EXPECT_FALSE(box.exception);
    }
    clearShownBoxes();
}

// Built without a packager's values, the about box points to what the user has: a README that
// exists and the manual page. A packager's values are shown as given.
TEST(About, NamesAWebSiteAndAContactThatExist) {
    // With no arguments the built-in links apply: the site must be a local file URL naming an
    // existing file.
    const AboutLinks links = aboutLinks();
    const QUrl readme(links.site);
    ASSERT_TRUE(readme.isLocalFile()) << links.site.toStdString();
    EXPECT_TRUE(QFileInfo::exists(readme.toLocalFile())) << links.site.toStdString();
    EXPECT_EQ(links.contact, QStringLiteral("man kalvo"));
    EXPECT_FALSE(aboutText().contains(QStringLiteral("example.")));

    // Given links replace the built-in ones: the text keeps its name-and-version opening and ends
    // with the two labelled lines, the last with no trailing newline.
    const QString text = aboutText({QStringLiteral("https://kalvo.example.net"),
                                    QStringLiteral("Jan Kowalski <jan@example.net>")});
    EXPECT_TRUE(text.startsWith(QStringLiteral("Kalvo 1.3")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Strona internetowa: https://kalvo.example.net\n"
                                             "Kontakt: Jan Kowalski <jan@example.net>")))
        << text.toStdString();
}
} // namespace
