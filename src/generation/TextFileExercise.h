// The exercise made from a text file the learner has chosen.
#pragma once

#include <filesystem>

// The whole file, cut into lines of at most 60 characters, becomes the exercise. A file that
// cannot be read leaves no exercise current.
void startTextFileExercise(const std::filesystem::path& file);
