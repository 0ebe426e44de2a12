/*
 * Reads the ranked list and the whole dictionary with readDataFile and pairs them; when both files
 * carry a notice, the ranked file's is kept.
 */
#include "course/CourseWords.h"

FileContents<CourseWords> loadCourseWords(const std::filesystem::path& ranked,
                                          const std::filesystem::path& dictionary) {
    auto rankedFile = readDataFile(ranked);
    auto dictionaryFile = readDataFile(dictionary);
    FileContents<CourseWords> words;
    words.value.ranked = std::move(rankedFile.value);
    words.value.dictionary = std::move(dictionaryFile.value);
    words.notice = rankedFile.notice ? rankedFile.notice : dictionaryFile.notice;
    return words;
}
