// Cutting a flat text into exercise lines of a given width.
#pragma once

#include "datafiles/ByteBuffer.h"
#include "datafiles/WordList.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Each window of at most width characters is cut after its last space, which is dropped;
// a window without a space is cut hard. An empty text or a width of 0 gives no lines.
std::vector<std::string> wrapText(std::string_view text, std::size_t width);

// The same lines, cut in place: the text's buffer becomes the list's, so a text of any size
// costs only its lines' offsets more. Throws std::length_error past WordList::maxBytes.
WordList wrapTextInPlace(ByteBuffer text, std::size_t width);
