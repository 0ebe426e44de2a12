/*
 * A PC keyboard is laid out as five constant tables, from the number row down to the space row.
 * Each key carries its labels, its width in quarters of a letter key and the finger assigned to
 * it. pcKeyboardRow hands a row out as a span over its table. The keyboard pictures read these
 * rows to place and colour the keys.
 */
#include "windows/PcKeyboard.h"

namespace {
using enum Finger;

constexpr PcKey numberRow[] = {
    {"~", "`", 4, Little}, {"!", "1", 4, Little},        {"@", "2", 4, Ring},
    {"#", "3", 4, Middle}, {"$", "4", 4, Index},         {"%", "5", 4, Index},
    {"^", "6", 4, Index},  {"&", "7", 4, Index},         {"*", "8", 4, Middle},
    {"(", "9", 4, Ring},   {")", "0", 4, Little},        {"_", "-", 4, Little},
    {"+", "=", 4, Little}, {"BackSpace", "", 8, Little},
};
constexpr PcKey topRow[] = {
    {"Tab", "", 6, Little}, {"Q", "", 4, Little},   {"W", "", 4, Ring},   {"E", "", 4, Middle},
    {"R", "", 4, Index},    {"T", "", 4, Index},    {"Y", "", 4, Index},  {"U", "", 4, Index},
    {"I", "", 4, Middle},   {"O", "", 4, Ring},     {"P", "", 4, Little}, {"{", "[", 4, Little},
    {"}", "]", 4, Little},  {"|", "\\", 6, Little},
};
constexpr PcKey homeRow[] = {
    {"Caps Lock", "", 8, Little}, {"A", "", 4, Little},  {"S", "", 4, Ring},
    {"D", "", 4, Middle},         {"F", "", 4, Index},   {"G", "", 4, Index},
    {"H", "", 4, Index},          {"J", "", 4, Index},   {"K", "", 4, Middle},
    {"L", "", 4, Ring},           {":", ";", 4, Little}, {"\"", "'", 4, Little},
    {"Enter", "", 8, Little},
};
constexpr PcKey bottomRow[] = {
    {"Shift", "", 9, Little}, {"Z", "", 4, Little},  {"X", "", 4, Ring},
    {"C", "", 4, Middle},     {"V", "", 4, Index},   {"B", "", 4, Index},
    {"N", "", 4, Index},      {"M", "", 4, Index},   {"<", ",", 4, Middle},
    {">", ".", 4, Ring},      {"?", "/", 4, Little}, {"Shift", "", 11, Little},
};
// Both sums check out against pcRowQuarters, e.g. 6 + 5 + 5 + 23 + 5 + 5 + 5 + 6 = 60 here, so
// every row ends at the same right edge.
constexpr PcKey spaceRow[] = {
    {"Ctrl", "", 6, Little}, {"Win", "", 5, Thumb}, {"Alt", "", 5, Thumb}, {"Space", "", 23, Thumb},
    {"AltGr", "", 5, Thumb}, {"Win", "", 5, Thumb}, {"Win", "", 5, Thumb}, {"Ctrl", "", 6, Little},
};
} // namespace

// Rows 0 to 3 get their own table. Any other number, whether 4, negative or past
// pcKeyboardRowCount, gets the space row. Each table sums to 60 quarters, e.g. the home row is 8 +
// 11×4 + 8.
std::span<const PcKey> pcKeyboardRow(int row) {
    switch (row) {
    case 0:
        return numberRow;
    case 1:
        return topRow;
    case 2:
        return homeRow;
    case 3:
        return bottomRow;
    default:
        return spaceRow;
    }
}
