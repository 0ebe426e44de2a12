// Random words of a whole dictionary, and the choice of the lessons' dictionary.
#pragma once

#include <QString>
#include <filesystem>

// Twelve lines of entries drawn from the whole dictionary, unfiltered. The running exercise is
// discarded first, so a dictionary that cannot be read leaves none.
void startRandomWordExercise(const std::filesystem::path& dictionary, const QString& command);

// The dictionary the lessons and drills read from their next start on; nothing is read now and
// the running exercise goes on.
void useDictionary(const std::filesystem::path& dictionary);
