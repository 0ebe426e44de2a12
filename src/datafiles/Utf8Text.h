// Text files saved in UTF-8 are taken as the Windows-1250 text they show.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// When data holds well-formed multi-byte UTF-8 sequences and fewer bytes outside any sequence
// than sequences, rewrites it in place as Windows-1250 (a leading byte-order mark dropped,
// characters Windows-1250 lacks and each stray byte as '?') and returns the new length; any
// other data is left as it is and its size returned.
std::size_t utf8ToCp1250InPlace(char* data, std::size_t size);
std::string utf8ToCp1250(std::string_view bytes);
