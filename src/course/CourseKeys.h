// The adaptive course's keys in the order they join, stage by stage.
#pragma once

#include "datafiles/WordList.h"

#include <string>
#include <vector>

enum class CourseLanguage { Polish, English };
enum class CourseStage { Letters, Capitals, Digits, Symbols };

// Keys that join together (a bracket pair) or one key alone.
struct CourseStep {
    std::string keys; // Windows-1250
    CourseStage stage;
    bool operator==(const CourseStep&) const = default;
};

// Every step of the course for a frequency-ranked word list of the language.
std::vector<CourseStep> courseSteps(const WordList& ranked, CourseLanguage language);

// The course's letters, most frequent first, before the rule that holds an AltGr letter back.
std::string lettersByFrequency(const WordList& ranked, CourseLanguage language);

// The capital of a course letter (Polish letters included), or the letter itself.
char courseCapital(char letter);
// The lower-case letter of a capital, or the byte itself.
char courseLower(char capital);
