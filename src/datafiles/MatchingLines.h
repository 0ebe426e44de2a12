// The lines of a data file made only of allowed bytes, found without holding the whole file.
#pragma once

#include "datafiles/ByteSet.h"
#include "datafiles/DataFileReader.h"
#include "datafiles/WordList.h"

#include <filesystem>
#include <string>
#include <string_view>

// The entries that readDataFile would give, with the same line rules, keeping only those
// whose every byte is allowed. Bytes come in blocks of any size: a line may span several.
class MatchingLineSplitter {
public:
    explicit MatchingLineSplitter(const ByteSet& allowed);
    void feed(std::string_view block);
    WordList finish() &&;

private:
    enum class Mode : unsigned char { Line, Rejected, Blanks };

    void feedBytes(const char* p, const char* end);
    // Whole blocks of 64 bytes; returns where it stopped.
    const char* feedWindows(const char* p, const char* end);

    // The first line keeps its leading blanks: nothing before it is skipped.
    Mode mode_ = Mode::Line;
    unsigned char kind_[256];
    // The allowed set as bitmaps by a byte's low and high half, for the vector lookup.
    unsigned char lowHalfRows_[2][16];
    std::string line_; // the current line, while all its bytes are allowed
    WordListBuilder out_;
};

// Equal to keeping the entries of readDataFile(path) made of allowed bytes only, in one pass
// through a small buffer: a lesson start reads the 57 MB Polish dictionary without holding it.
// Raises the errors of readDataFile and gives its notice.
FileContents<WordList> readDataFileMatching(const std::filesystem::path& path,
                                            const ByteSet& allowed);
