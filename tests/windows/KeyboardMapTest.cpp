// The keyboard map: its picture (keys coloured by finger, the legend) and the dialog showing it.
#include "BoxLog.h"
#include "platform/Canvas.h"
#include "windows/KeyboardMapDialog.h"
#include "windows/KeyboardMapPicture.h"
#include "windows/PcKeyboard.h"

#include <QLabel>
#include <QPushButton>
#include <map>

namespace {
// Coarse colour classes a pixel is sorted into; Other takes anything that fits none of them, such
// as white, grey or dark text.
enum class Hue { Blue, Red, Magenta, Green, Yellow, Other };

// Sorts a pixel by which channels dominate: each dominant channel must be at least 100, and each
// weak one more than 60 below it. For example, (40, 50, 200) is Blue, because 200 ≥ 100 and both
// 40 and 50 are under 140. By contrast, (200, 200, 200) is Other, because no channel falls far
// enough below another.
Hue hueOf(QRgb c) {
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    const auto high = [](int v) { return v >= 100; };
    const auto low = [](int v, int than) { return v < than - 60; };
    if (high(b) && low(r, b) && low(g, b))
        return Hue::Blue;
    if (high(r) && low(g, r) && low(b, r))
        return Hue::Red;
    // Tried only after Blue and Red fail, and it needs red and blue both high with green well
    // under the smaller of them. For example, in (200, 60, 180) green must be under 180 − 60 =
    // 120, and it is.
    if (high(r) && high(b) && low(g, std::min(r, b)))
        return Hue::Magenta;
    if (high(g) && low(r, g) && low(b, g))
        return Hue::Green;
    if (high(r) && high(g) && low(b, std::min(r, g)))
        return Hue::Yellow;
    return Hue::Other;
}

// Which finger presses which key, by the key's label, as a touch typist learns it.
const std::map<std::string, Hue> fingerOfKey = {
    {"`", Hue::Blue},     {"1", Hue::Blue},         {"2", Hue::Red},
    {"3", Hue::Magenta},  {"4", Hue::Green},        {"5", Hue::Green},
    {"6", Hue::Green},    {"7", Hue::Green},        {"8", Hue::Magenta},
    {"9", Hue::Red},      {"0", Hue::Blue},         {"-", Hue::Blue},
    {"=", Hue::Blue},     {"BackSpace", Hue::Blue}, {"Tab", Hue::Blue},
    {"Q", Hue::Blue},     {"W", Hue::Red},          {"E", Hue::Magenta},
    {"R", Hue::Green},    {"T", Hue::Green},        {"Y", Hue::Green},
    {"U", Hue::Green},    {"I", Hue::Magenta},      {"O", Hue::Red},
    {"P", Hue::Blue},     {"[", Hue::Blue},         {"]", Hue::Blue},
    {"\\", Hue::Blue},    {"Caps Lock", Hue::Blue}, {"A", Hue::Blue},
    {"S", Hue::Red},      {"D", Hue::Magenta},      {"F", Hue::Green},
    {"G", Hue::Green},    {"H", Hue::Green},        {"J", Hue::Green},
    {"K", Hue::Magenta},  {"L", Hue::Red},          {";", Hue::Blue},
    {"'", Hue::Blue},     {"Enter", Hue::Blue},     {"Shift", Hue::Blue},
    {"Z", Hue::Blue},     {"X", Hue::Red},          {"C", Hue::Magenta},
    {"V", Hue::Green},    {"B", Hue::Green},        {"N", Hue::Green},
    {"M", Hue::Green},    {",", Hue::Magenta},      {".", Hue::Red},
    {"/", Hue::Blue},     {"Ctrl", Hue::Blue},      {"Win", Hue::Yellow},
    {"Alt", Hue::Yellow}, {"Space", Hue::Yellow},   {"AltGr", Hue::Yellow},
};

// The label a key is known by: its lower character where it has two.
std::string nameOf(const PcKey& k) {
    // A bottom string whose first character is zero means the key has one label, held in top. The
    // 1 key, whose top is "!", is therefore named "1".
    return *k.bottom ? k.bottom : k.top;
}

// Checks the layout table: each row's labels, and that the key widths, counted in quarters, add up
// to the same pcRowQuarters in every row, so all rows end flush.
TEST(KeyboardMapPicture, HasFiveRowsOfTheKeysOfAPcKeyboard) {
    const std::vector<std::vector<std::string>> expected = {
        {"`", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "=", "BackSpace"},
        {"Tab", "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "[", "]", "\\"},
        {"Caps Lock", "A", "S", "D", "F", "G", "H", "J", "K", "L", ";", "'", "Enter"},
        {"Shift", "Z", "X", "C", "V", "B", "N", "M", ",", ".", "/", "Shift"},
        {"Ctrl", "Win", "Alt", "Space", "AltGr", "Win", "Win", "Ctrl"},
    };
    // The loop below assumes five rows, so the count is pinned first. ASSERT stops the test rather
    // than letting it index past expected.
    ASSERT_EQ(pcKeyboardRowCount, 5);
    for (int row = 0; row < 5; ++row) {
        std::vector<std::string> names;
        int quarters = 0;
        for (const PcKey& k : pcKeyboardRow(row)) {
            names.push_back(nameOf(k));
            quarters += k.quarters;
        }
        EXPECT_EQ(names, expected[row]) << "row " << row;
        EXPECT_EQ(quarters, pcRowQuarters) << "row " << row;
    }
    // Digits and punctuation show both their characters.
    EXPECT_STREQ(pcKeyboardRow(0)[1].top, "!");
    // Index 9 of row 3 is the "." key (Shift, Z, X, C, V, B, N, M, ",", "."), whose upper
    // character is ">".
    EXPECT_STREQ(pcKeyboardRow(3)[9].top, ">");
}

// For each key rectangle from keyboardMapKey, samples the rendered picture. The face and outline
// must match the finger table, the face must be lighter at the top, and near-white label pixels
// must appear inside the key.
TEST(KeyboardMapPicture, EveryKeyHasTheColourOfItsFingerAndAWhiteLabel) {
    const QImage picture = keyboardMapPicture();
    // No key may reach column 523 or beyond, because the picture's right seven columns are margin.
    ASSERT_EQ(picture.size(), QSize(530, 216));
    for (int row = 0; row < pcKeyboardRowCount; ++row) {
        const auto keys = pcKeyboardRow(row);
        for (int i = 0; i < int(keys.size()); ++i) {
            const std::string name = nameOf(keys[i]);
            const TRect r = keyboardMapKey(row, i);
            ASSERT_LT(r.right, 523) << name;
            // The face low on the key, away from its label, and the outline.
            const int x = r.right - 3, y = r.bottom - 4;
            // fingerOfKey.at throws for a label missing from the table, which fails the test.
            // Every key in the layout therefore needs an entry.
            EXPECT_EQ(hueOf(picture.pixel(x, y)), fingerOfKey.at(name)) << name;
            // The midpoint of the bottom edge checks that the outline is drawn in the finger's hue
            // as well.
            EXPECT_EQ(hueOf(picture.pixel((r.left + r.right) / 2, r.bottom)), fingerOfKey.at(name))
                << name;
            // Towards the top the face turns light.
            EXPECT_GT(qGray(picture.pixel(x, r.top + 2)), qGray(picture.pixel(x, y))) << name;
            // No part of the shaded face comes near white; the label does.
            int white = 0;
            // Scans the interior, starting two pixels in from the top-left and stopping short of
            // the right and bottom edges. A pixel counts as white when all three channels are at
            // least 230.
            for (int py = r.top + 2; py < r.bottom - 1; ++py)
                for (int px = r.left + 2; px < r.right - 1; ++px) {
                    const QRgb c = picture.pixel(px, py);
                    white += std::min({qRed(c), qGreen(c), qBlue(c)}) >= 230;
                }
            // More than one such pixel is needed, so a single stray highlight is not taken for a
            // label.
            EXPECT_GT(white, 1) << name;
        }
    }
}

// For each legend entry, checks: the text from fingerLabel, a swatch below the keys placed
// strictly left to right, the swatch's colour, and dark label pixels beside it.
TEST(KeyboardMapPicture, LegendShowsTheFiveFingersBelowTheKeysInTheirColours) {
    const QImage picture = keyboardMapPicture();
    // Key 0 of row 4 is the bottom-left Ctrl, and its bottom edge is the line every swatch must
    // start below.
    const TRect lastRow = keyboardMapKey(4, 0);
    const struct {
        Finger finger;
        Hue hue;
        const char* label;
    } legend[] = {
        {Finger::Little, Hue::Blue, "Małe Palce"},
        {Finger::Ring, Hue::Red, "Palce Serdeczne"},
        {Finger::Middle, Hue::Magenta, "Palce Środkowe"},
        {Finger::Index, Hue::Green, "Palce Wskazujące"},
        {Finger::Thumb, Hue::Yellow, "Kciuki"},
    };
    // Starting at −1 lets the first swatch begin at any x from 0. Each later swatch must start
    // right of the previous swatch's right edge.
    int previousRight = -1;
    for (const auto& entry : legend) {
        EXPECT_EQ(fingerLabel(entry.finger), QString::fromUtf8(entry.label));
        const TRect s = keyboardMapSwatch(entry.finger);
        EXPECT_GT(s.top, lastRow.bottom);
        EXPECT_LT(s.bottom, 216);
        EXPECT_GT(s.left, previousRight);
        previousRight = s.right;
        // Sampled two pixels inside the swatch's bottom-right corner, away from its border.
        EXPECT_EQ(hueOf(picture.pixel(s.right - 2, s.bottom - 2)), entry.hue) << entry.label;
        // The label in dark text right of the swatch.
        int dark = 0;
        // Counts pixels with gray under 100 in a band spanning the swatch's height, from two to 39
        // columns right of its edge.
        for (int y = s.top; y <= s.bottom; ++y)
            for (int x = s.right + 2; x < s.right + 40; ++x)
                dark += qGray(picture.pixel(x, y)) < 100;
        EXPECT_GT(dark, 10) << entry.label;
    }
    // The last label ends inside the dialog's width.
    int lastDark = 0;
    // Finds the rightmost dark pixel anywhere in the picture. It must lie left of 523, the
    // dialog's width, or the dialog would cut it off.
    for (int y = 0; y < 216; ++y)
        for (int x = 0; x < 530; ++x)
            if (qGray(picture.pixel(x, y)) < 100)
                lastDark = std::max(lastDark, x);
    EXPECT_LT(lastDark, 523);
    // The rightmost seven columns are a white margin.
    for (int y = 0; y < 216; ++y)
        for (int x = 523; x < 530; ++x)
            ASSERT_EQ(picture.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

// Each test gets a fresh dialog. TearDown destroys it explicitly, so the global pointer is cleared
// before the next test builds another.
class KeyboardMapDialogTest : public ::testing::Test {
protected:
    void TearDown() override { dialog.reset(); }
    std::unique_ptr<KeyboardMapDialog> dialog = std::make_unique<KeyboardMapDialog>();
};

TEST_F(KeyboardMapDialogTest, ShowsThePictureFromTheTopLeftAndOkBelowIt) {
    // Constructing the dialog registers it in the global keyboardMapDialog.
    EXPECT_EQ(keyboardMapDialog, dialog.get());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Mapa klawiatury"));
    // At 523 wide, the 530-pixel picture loses only its white seven-column margin. At 265 high, 49
    // rows are left under the picture's 216 for the button.
    EXPECT_EQ(dialog->size(), QSize(523, 265));
    // Equal minimum and maximum sizes make the window fixed-size.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(dialog->okButton->text(), QStringLiteral("OK"));
    // The button's top at y 232 is 16 rows below the picture. Its bottom at 257 leaves 8 rows to
    // the dialog's edge.
    EXPECT_EQ(dialog->okButton->geometry(), QRect(232, 232, 75, 25));

    const QImage picture = keyboardMapPicture();
    // Converted to RGB32 so that pixel() yields opaque values that can be compared exactly with
    // the picture's.
    const QImage shown = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(523, 265));
    int differing = 0;
    // Compares the top 216 rows across the dialog's 523 columns. Zero differences show the picture
    // is drawn unscaled from the top-left corner.
    for (int y = 0; y < 216; ++y)
        for (int x = 0; x < 523; ++x)
            differing += shown.pixel(x, y) != picture.pixel(x, y);
    EXPECT_EQ(differing, 0);
    // White below the picture, beside the button.
    EXPECT_EQ(shown.pixel(10, 250), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(500, 220), qRgb(255, 255, 255));
}

// Calls showKeyboardMap twice and checks that it still yields one modeless top-level dialog. OK
// and close must each hide the dialog while the global pointer still names it.
TEST_F(KeyboardMapDialogTest, IsOneModelessWindowHiddenByOkAndByClosing) {
    EXPECT_FALSE(dialog->isVisible());
    showKeyboardMap();
    showKeyboardMap();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(QApplication::topLevelWidgets().count(dialog.get()), 1);
    // Counts every KeyboardMapDialog among the top-level widgets, so a second instance would be
    // caught even if it were a different object.
    int maps = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        maps += qobject_cast<KeyboardMapDialog*>(w) != nullptr;
    EXPECT_EQ(maps, 1);

    QTest::mouseClick(dialog->okButton, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());

    showKeyboardMap();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->close());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(keyboardMapDialog, dialog.get());
}

// Destroying the dialog must reset the global pointer, so it never names a deleted dialog.
TEST_F(KeyboardMapDialogTest, ClearsItsPointerWhenDestroyed) {
    dialog.reset();
    EXPECT_EQ(keyboardMapDialog, nullptr);
}
} // namespace
