// Cutting a flat text into exercise lines of a given width.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Each window of at most width characters is cut after its last space, which is dropped;
// a window without a space is cut hard. An empty text or a width of 0 gives no lines.
std::vector<std::string> wrapText(std::string_view text, std::size_t width);
