// Text files saved in UTF-16 with a byte-order mark are taken as the Windows-1250 text they show.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// FF FE (little-endian) or FE FF (big-endian) at the start.
bool startsWithUtf16ByteOrderMark(const char* data, std::size_t size);

// Rewrites data, which starts with a UTF-16 byte-order mark, in place as Windows-1250 without
// the mark and returns the new length. Characters Windows-1250 lacks, unpaired surrogates and an
// odd last byte become '?'.
std::size_t utf16ToCp1250InPlace(char* data, std::size_t size);
std::string utf16ToCp1250(std::string_view bytes);
