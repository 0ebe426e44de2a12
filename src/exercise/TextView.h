// The exercise text: model lines with the typed line under each, drawn in the text pane.
#pragma once

#include "exercise/KeyTally.h"
#include "exercise/ViewLines.h"
#include "keyboard/Keyboard.h"
#include "platform/Canvas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class textView {
public:
    Canvas* canvas = nullptr;
    std::int32_t rowCount = 6;
    ViewLines lines;          // model line at 2k, its typed line at 2k + 1
    std::int32_t current = 1; // index of the typed line being typed: the last typed line
    std::int32_t paneHeight = 0;
    std::int32_t paneWidth = 0;
    keyb* keyboard = nullptr;
    std::int32_t leftMargin = 0;
    std::int32_t topMargin = 10;
    bool finished = false;
    KeyTally tally;
    // Wrong keys the cursor stopped at: errors that no typed line holds.
    std::int32_t heldErrors = 0;
    // The last key was wrong and the cursor waits for the right one, drawn red.
    bool cursorWaits = false;
    // A key was pressed since the current line began: its first key has no time of its own.
    bool lineBegun = false;
};

// createView and paintView raise AppError when fewer than two rows fit in the pane.
std::unique_ptr<textView> createView(std::shared_ptr<const ModelLines> lines, Canvas& canvas,
                                     int width, int height, keyb* keyboard);
std::unique_ptr<textView> createView(const std::vector<std::string>& lines, Canvas& canvas,
                                     int width, int height, keyb* keyboard);
void paintView(textView& view);
void centreText(textView& view);
int cursorRow(const textView& view);
void drawTypedLine(const textView& view, int index, int row);
void drawModelLine(const textView& view, std::string_view text, int row);
void drawCursor(const textView& view);
// Counts stop at the largest 32-bit value instead of wrapping.
std::int32_t typedCount(const textView& view);
std::int32_t errorCount(const textView& view);
std::int32_t totalCount(const textView& view);
