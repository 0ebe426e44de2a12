// Reading a file whole into one buffer, or a block at a time, with the readers' open, size and
// size-limit errors.
#pragma once

#include "datafiles/ByteBuffer.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

// Larger files are refused before anything is read: no data file or exercise text comes
// near this, and 32-bit entry offsets stay valid.
inline constexpr std::size_t maxFileBytes = std::size_t(256) << 20;

// What a read found. Anything but a regular file (a FIFO, a device) has no size: nothing is read,
// and the reader that asked tells the learner.
struct FileRead {
    ByteBuffer bytes;
    bool hasSize = true;
};

// The file's bytes as delivered by the read. Throws AppError "Nie można otworzyć pliku: <path>"
// when the file cannot be opened (a folder included) and "Plik jest zbyt duży: <path>" past
// maxFileBytes. Shows nothing.
FileRead readFileBytes(const std::filesystem::path& path);

// Hands the file's bytes to consume in order through one small buffer, so that memory does not
// grow with the file. Throws as readFileBytes does; returns false, having read nothing, for a
// file without a size. Shows nothing.
bool readFileBlocks(const std::filesystem::path& path,
                    const std::function<void(std::string_view block)>& consume);
