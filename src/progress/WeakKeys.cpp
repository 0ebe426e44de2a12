/*
 * Ranks the characters the learner types worst and starts a drill of dictionary words full of
 * them. rankWeakCharacters scores each printable byte from its key summary by error rate plus half
 * its relative slowness. wordsRichIn picks the words holding the most of the chosen bytes.
 * startWeakKeysExercise chains the two over the newest weakKeyHistory exercises, raising a
 * NoticeError when there is no history, no weak key or no fitting word, and only then prepares and
 * starts the exercise.
 */
#include "progress/WeakKeys.h"

#include "datafiles/DataFileReader.h"
#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "exercise/Notices.h"
#include "generation/ExerciseKinds.h"
#include "generation/LetterExercise.h"
#include "generation/Preparation.h"
#include "generation/WordLine.h"
#include "platform/Cp1250.h"
#include "progress/ProgressFile.h"

#include <algorithm>
#include <bitset>

std::vector<WeakCharacter> rankWeakCharacters(const KeySummaries& keys, std::size_t count) {
    std::uint64_t allTime = 0, allTimed = 0;
    for (const KeySummary& k : keys) {
        allTime += k.timeMs;
        allTimed += k.timed;
    }
    // With nothing timed the mean stays 0, so slowness is 0 for every key and only the error rate
    // ranks them.
    const double meanMs = allTimed ? double(allTime) / double(allTimed) : 0.0;

    std::vector<WeakCharacter> ranked;
    // Starting at 0x21 skips space and the control bytes; 0x7F is skipped below for the same
    // reason.
    for (int b = 0x21; b < 256; ++b) {
        const KeySummary& k = keys[std::size_t(b)];
        if (b == 0x7F || k.presses() < weakKeyMinPresses)
            continue;
        // For example, a mean of 200 ms and a key at 300 ms give 300/200 - 1 = 0.5, adding 0.25 to
        // the score; a key faster than the mean is clamped to 0 rather than lowering its score.
        const double slowness =
            meanMs > 0 && k.timed ? std::max(0.0, k.meanMs() / meanMs - 1.0) : 0.0;
        const double score = k.errorRate() + slowness / 2;
        if (score > 0)
            ranked.push_back({char(b), score});
    }
    // A stable sort keeps ascending byte order among equal scores, so the pick is repeatable.
    std::stable_sort(
        ranked.begin(), ranked.end(),
        [](const WeakCharacter& a, const WeakCharacter& b) { return a.score > b.score; });
    if (ranked.size() > count)
        ranked.resize(count);
    return ranked;
}

std::vector<std::string> wordsRichIn(const WordList& words, std::string_view chars,
                                     std::size_t keep) {
    // Bytes go through uint8_t so characters above 0x7F index the bitset at 128 to 255 rather than
    // at a negative position.
    std::bitset<256> wanted;
    for (char c : chars)
        wanted.set(std::uint8_t(c));

    struct Candidate {
        std::size_t index;
        int distinct;
        double share;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        std::bitset<256> seen;
        // hits counts every occurrence and seen only the distinct wanted bytes: with chars "a",
        // the word "ala" gets distinct 1 and share 2/3.
        int hits = 0;
        for (char c : word)
            if (wanted.test(std::uint8_t(c))) {
                seen.set(std::uint8_t(c));
                ++hits;
            }
        if (hits > 0)
            candidates.push_back({i, int(seen.count()), double(hits) / double(word.size())});
    }
    // The index breaks the last tie, so equal words keep dictionary order and the order is total.
    const auto better = [](const Candidate& a, const Candidate& b) {
        if (a.distinct != b.distinct)
            return a.distinct > b.distinct;
        if (a.share != b.share)
            return a.share > b.share;
        return a.index < b.index;
    };
    const std::size_t n = std::min(keep, candidates.size());
    // Only the first n candidates are put in order; the rest of the list stays unsorted.
    std::partial_sort(candidates.begin(), candidates.begin() + std::ptrdiff_t(n), candidates.end(),
                      better);
    std::vector<std::string> rich;
    rich.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        rich.emplace_back(words[candidates[i].index]);
    return rich;
}

ExerciseKind weakKeysKind(const QString& command, const std::filesystem::path& dictionary,
                          std::string_view characters) {
    ExerciseKind kind = wordsKind(command, dictionary);
    kind.name += QStringLiteral(": ") + fromCp1250(characters);
    return kind;
}

QString weakKeysNote(const QString& command, std::string_view characters) {
    QString note = commandName(command) + u':';
    for (const char c : characters) {
        note += u' ';
        note += QChar(cp1250ToUnicode(std::uint8_t(c)));
    }
    return note;
}

QString startWeakKeysExercise(const std::filesystem::path& progressFile,
                              const std::filesystem::path& dictionary, const QString& command) {
    if (!hasHistory(progressFile))
        throw NoticeError(
            {noHistoryMessage(), QStringLiteral("Słabe klawisze"), NoticeIcon::Information});
    const std::vector<WeakCharacter> weak =
        rankWeakCharacters(ProgressStore(progressFile).keySummaries(weakKeyHistory));
    if (weak.empty())
        throw NoticeError(
            {QStringLiteral("W ostatnich ćwiczeniach żaden klawisz nie sprawiał kłopotu."),
             QStringLiteral("Słabe klawisze"), NoticeIcon::Information});
    std::string chars;
    for (const WeakCharacter& w : weak)
        chars.push_back(w.ch);
    // keys takes its default, so at most 2000 words reach the drill.
    const std::vector<std::string> words = wordsRichIn(reported(readDataFile(dictionary)), chars);
    if (words.empty())
        throw NoticeError(noTextNotice());
    prepareExercise();
    startExercise(makeWordLines(words, state.options.exerciseLineCount),
                  weakKeysKind(command, dictionary, chars));
    return weakKeysNote(command, chars);
}
