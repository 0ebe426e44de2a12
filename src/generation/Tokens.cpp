/*
 * Builds number tokens and special-character tokens from random draws, gathers 100 of each kind
 * into lists, and passes a list generator to startTokenExercise. That function resets the running
 * exercise before the lists are made and then lays the tokens into lines. The three public start
 * functions differ only in which generator they pass.
 */
#include "generation/Tokens.h"

#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "generation/ExerciseKinds.h"
#include "generation/Preparation.h"
#include "generation/WordLine.h"
#include "platform/Random.h"

#include <charconv>

namespace {
constexpr int tokenCount = 100;
// The array's terminating null is not a drawable character, hence the minus one.
constexpr std::size_t specialCount = sizeof specialCharacters - 1;

void startTokenExercise(std::vector<std::string> (*tokens)(), const QString& command) {
    // Runs before tokens() is called, so every token draw follows the fresh seed and the old
    // exercise is already gone.
    prepareExercise();
    startExercise(makeWordLines(tokens(), state.options.exerciseLineCount),
                  {commandName(command), {}});
}
} // namespace

std::string makeNumberToken() {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, randomShort()).ptr;
    return std::string(digits, end);
}

std::string makeSpecialToken() {
    std::string token;
    // Each character is an independent draw over specialCount entries. The cast makes the draw
    // unsigned before the modulo, so the index stays inside the array.
    for (int n = randomLong() % 8 + 2; n > 0; --n)
        token += specialCharacters[static_cast<std::size_t>(randomLong()) % specialCount];
    return token;
}

std::vector<std::string> digitTokens() {
    std::vector<std::string> tokens;
    for (int i = 0; i < tokenCount; ++i)
        tokens.push_back(makeNumberToken());
    return tokens;
}

std::vector<std::string> specialTokens() {
    std::vector<std::string> tokens;
    for (int i = 0; i < tokenCount; ++i)
        tokens.push_back(makeSpecialToken());
    return tokens;
}

std::vector<std::string> digitAndSpecialTokens() {
    // One list of 200 entries, 100 of each kind, from which the line maker draws at random.
    std::vector<std::string> tokens = specialTokens();
    for (std::string& number : digitTokens())
        tokens.push_back(std::move(number));
    return tokens;
}

void startDigitsExercise(const QString& command) {
    startTokenExercise(digitTokens, command);
}
void startSpecialCharactersExercise(const QString& command) {
    startTokenExercise(specialTokens, command);
}
void startDigitsAndSpecialCharactersExercise(const QString& command) {
    startTokenExercise(digitAndSpecialTokens, command);
}
