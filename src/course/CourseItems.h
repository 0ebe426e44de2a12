// The words or tokens of a course lesson, one at a time, each holding the focused key.
#pragma once

#include "course/CourseWords.h"
#include "datafiles/ByteSet.h"

#include <string>
#include <string_view>
#include <vector>

class CourseItems {
public:
    // Enough distinct real words with the focused key to fill a lesson with them alone.
    static constexpr std::size_t enoughWords = 15;
    // The most common fitting words drawn from: enough for variety, few enough to stay common.
    static constexpr std::size_t poolSize = 300;

    CourseItems(const ByteSet& included, char focus, const CourseWords& words);
    // The word views may point into the object itself.
    CourseItems(const CourseItems&) = delete;
    CourseItems& operator=(const CourseItems&) = delete;

    // The next word or token.
    std::string next();
    // Whether every item holds the focused key; when not, every other one does.
    bool everyItemHoldsFocus() const { return focusWords_.size() >= enoughWords || tokens_; }

private:
    std::string nextWord();
    std::string capitalised(std::string_view word, bool focusWord);

    ByteSet included_;
    char focus_;
    bool tokens_;       // a digit or a symbol in focus
    bool focusCapital_; // a capital in focus: words start with it
    std::vector<std::string_view> focusWords_;
    std::vector<std::string_view> plainWords_; // included letters only, for filling and tokens
    std::string letters_;                      // included lower-case letters, for the last resort
    std::size_t drawn_ = 0;
};
