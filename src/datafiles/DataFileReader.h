// The two readers every file of the program goes through.
#pragma once

#include "datafiles/ByteBuffer.h"
#include "datafiles/WordList.h"

#include "platform/Notice.h"

#include <filesystem>
#include <optional>
#include <string>

// Both readers raise AppError "Nie można otworzyć pliku: <path>" for a file that cannot be
// opened (a folder included) and "Plik jest zbyt duży: <path>" for one over 256 MiB, before
// reading anything. Anything but a regular file (a FIFO, a device) has no size: the result is
// empty, with the notice "Błąd odczytu pliku!" for the learner.
template <class T>
struct FileContents {
    T value;
    std::optional<Notice> notice;
};
Notice unreadableFileNotice();

// The non-empty lines of a data file, byte for byte (NUL bytes left out).
FileContents<WordList> readDataFile(const std::filesystem::path& path);

// The whole text file as one line: CR, LF and TAB become spaces, cut at the first NUL.
// A file in UTF-16 with a byte-order mark, or in UTF-8 (multi-byte characters, and fewer stray
// bytes than them), is first converted to Windows-1250; any other file is taken byte for byte.
FileContents<std::string> readTextFile(const std::filesystem::path& path);
// The same text, left in the buffer the file was read into.
FileContents<ByteBuffer> readTextFileBuffer(const std::filesystem::path& path);
