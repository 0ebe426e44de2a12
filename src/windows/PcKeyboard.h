// The keys of a PC keyboard in five rows, with the finger that presses each: what the pictures
// of a keyboard draw.
#pragma once

#include <array>
#include <span>

enum class Finger { Little, Ring, Middle, Index, Thumb };

struct PcKey {
    const char* top;    // upper character, or the only label
    const char* bottom; // lower character of a two-character key, else ""
    int quarters;       // width in quarters of a letter key
    Finger finger;
};

// Every row is 60 quarters wide.
inline constexpr int pcRowQuarters = 60;

std::span<const PcKey> pcKeyboardRow(int row);
inline constexpr int pcKeyboardRowCount = 5;
