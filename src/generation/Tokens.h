// Exercises of numbers and groups of special characters.
#pragma once

#include <QString>
#include <string>
#include <vector>

// The 29 special characters, in the order tokens draw them from.
inline constexpr char specialCharacters[] = "|/?.>,<'\";:]}[{=+-_)(*&^%$#@!";

// The decimal text of a short draw: 1 to 5 digits, 0 to 32767.
std::string makeNumberToken();
// 2 to 9 special characters drawn at random, repeats allowed.
std::string makeSpecialToken();

// 100 number tokens; 100 special tokens; 100 special then 100 number tokens.
std::vector<std::string> digitTokens();
std::vector<std::string> specialTokens();
std::vector<std::string> digitAndSpecialTokens();

// Six lines of the tokens, the running exercise discarded first; the history names them after
// the command, with no dictionary.
void startDigitsExercise(const QString& command);
void startSpecialCharactersExercise(const QString& command);
void startDigitsAndSpecialCharactersExercise(const QString& command);
