#include "datafiles/TextWrap.h"

std::vector<std::string> wrapText(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    if (text.empty() || width == 0)
        return lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t take = std::min(width, text.size() - pos);
        // Always the last space of the window, even when the rest of the text would fit.
        const std::size_t space = text.substr(pos, take).rfind(' ');
        if (space != std::string_view::npos)
            take = space + 1;
        std::string_view piece = text.substr(pos, take);
        if (piece.size() > 1 && piece.back() == ' ')
            piece.remove_suffix(1);
        lines.emplace_back(piece);
        pos += take;
    }
    return lines;
}
