// The on-screen keyboard model: keys in rows, read from the layout file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class PaintBox;

class key {
public:
    std::string name;
    std::string topLabel;
    std::string bottomLabel;
    float width = 0;  // key units of 33 pixels; 0 stretches to the end of the first row
    float height = 0; // row units of 32 pixels
};

using KeyRows = std::vector<std::vector<key>>;

class keyb {
public:
    // Loads the layout and paints the keyboard once; any error leaves no keyboard.
    keyb(PaintBox* paintBox, const std::filesystem::path& path);

    KeyRows rows;
    PaintBox* paintBox;
    bool hidden = false;
    bool lit = false;
    std::string litChar = " ";
};
