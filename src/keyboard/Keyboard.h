// The on-screen keyboard model: keys in rows, read from the layout file.
#pragma once

#include <string>
#include <vector>

class key {
public:
    std::string name;
    std::string topLabel;
    std::string bottomLabel;
    float width = 0;  // key units of 33 pixels; 0 stretches to the end of the first row
    float height = 0; // row units of 32 pixels
};

using KeyRows = std::vector<std::vector<key>>;

// Plain data: whichever pane shows it draws it with the painter.
class keyb {
public:
    KeyRows rows;
    bool hidden = false;
    bool lit = false;
    std::string litChar = " ";
};
