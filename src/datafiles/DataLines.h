// Splitting the bytes of a data file into its non-empty lines, and flattening a text file.
#pragma once

#include "datafiles/ByteBuffer.h"
#include "datafiles/WordList.h"

#include <cstddef>
#include <string>
#include <string_view>

// Lines end at CR or LF; CR, LF, space and TAB after a line end are skipped; NUL bytes are
// left out. The leading blanks of the very first line stay. The lines are compacted in place
// toward the front of bytes, which becomes the list's buffer. bytes.size() must not exceed
// WordList::maxBytes.
WordList splitDataLines(ByteBuffer bytes);
WordList splitDataLines(std::string_view bytes);

// CR, LF and TAB become spaces; the text ends before the first NUL. Returns the new length.
std::size_t flattenText(char* data, std::size_t size);
std::string flattenText(std::string_view bytes);
