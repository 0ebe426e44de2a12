/*
 * Tests WordList, built by WordListBuilder or by splitDataLines, and read back through entries as
 * a vector of strings. The list cases cover order through the builder's growth, replace and
 * mutableEntry on original and replaced entries, and independence of copies and moves. The last
 * test checks splitDataLines on random bytes against splitByteByByte, which applies the same rule
 * one byte at a time.
 */
#include "datafiles/WordList.h"
#include "ByteRuleSplit.h"
#include "ListEntries.h"
#include "datafiles/DataLines.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {
// finish is called on an rvalue, so the builder is used up by it.
WordList listOf(const std::vector<std::string>& words) {
    WordListBuilder b;
    for (const auto& w : words)
        b.add(w);
    return std::move(b).finish();
}

TEST(WordList, BuilderKeepsEntriesInOrderThroughGrowth) {
    // An empty word and lengths cycling through 0 to 36 over 5000 entries make the builder grow
    // many times with empty entries mixed in.
    std::vector<std::string> words{"", "a"};
    for (int i = 0; i < 5000; ++i)
        words.push_back(std::string(std::size_t(i % 37), char('a' + i % 26)));
    WordListBuilder b;
    for (const auto& w : words)
        b.add(w);
    EXPECT_EQ(b.size(), words.size());
    EXPECT_EQ(entries(std::move(b).finish()), words);
    EXPECT_TRUE(WordList().empty());
}

TEST(WordList, ReplacedEntriesReadBackWithoutDisturbingNeighbours) {
    // Four lines with no final newline give four entries.
    WordList list = splitDataLines(std::string_view("alpha\nbeta\ngamma\ndelta"));
    list.replace(1, "B");
    // The replacement is longer than any original entry, so it cannot fit in the old entry's
    // place.
    list.replace(0, std::string(100, 'x'));
    list.replace(1, std::string(list[1]) + "M"); // replacing a replaced entry
    list.replace(3, list[2]);                    // a view of the list's own buffer
    list.replace(2, list[2]);                    // a view of the entry itself
    EXPECT_EQ(entries(list),
              (std::vector<std::string>{std::string(100, 'x'), "BM", "gamma", "gamma"}));
    // Index 4 equals the size, the first index out of range.
    EXPECT_THROW(list.replace(4, "x"), std::out_of_range);
}

TEST(WordList, EntriesChangeInPlaceReplacedOrNot) {
    WordList list = splitDataLines(std::string_view("alpha\nbeta\ngamma"));
    list.replace(1, "b");
    // Copied after a replace, so the copy must keep both the original and the replaced entries
    // unchanged by the edits below.
    WordList copy = list;
    // Entries 0 and 2 are original, entry 1 a replacement; writing through mutableEntry must reach
    // each kind.
    list.mutableEntry(0)[0] = 'A';
    list.mutableEntry(1)[0] = 'B';
    list.mutableEntry(2).back() = 'A';
    EXPECT_EQ(entries(list), (std::vector<std::string>{"Alpha", "B", "gammA"}));
    EXPECT_EQ(entries(copy), (std::vector<std::string>{"alpha", "b", "gamma"}));
    EXPECT_EQ(list.mutableEntry(1).size(), 1u);
    EXPECT_THROW(list.mutableEntry(3), std::out_of_range);
}

TEST(WordList, CopiesAreIndependent) {
    WordList original = listOf({"one", "two", "three"});
    original.replace(0, "ONE");
    WordList copy = original;
    copy.replace(2, "THREE");
    original.replace(1, "TWO");
    EXPECT_EQ(entries(original), (std::vector<std::string>{"ONE", "TWO", "three"}));
    EXPECT_EQ(entries(copy), (std::vector<std::string>{"ONE", "two", "THREE"}));
    WordList moved = std::move(copy);
    EXPECT_EQ(entries(moved), (std::vector<std::string>{"ONE", "two", "THREE"}));
}

// The word-at-a-time splitter against the rule applied one byte at a time, on inputs dense
// with the bytes it treats specially and with lines crossing its 8-byte steps.
TEST(SplitDataLines, AgreesWithTheByteRuleOnRandomInput) {
    const char alphabet[] = {'a',    'b',    '\0',   '\r',   '\n',   ' ',   '\t',
                             '\x01', '\x0d', '\x0e', '\x7f', '\x80', '\xff'};
    // A fixed seed makes every run test the same inputs.
    std::mt19937 rng(12345);
    for (int round = 0; round < 20000; ++round) {
        // Up to 47 bytes, so many inputs span several 8-byte steps.
        const std::size_t n = rng() % 48;
        // Vary how often the special bytes come, so that long plain runs occur too.
        const unsigned plain = rng() % 8;
        std::string bytes;
        for (std::size_t i = 0; i < n; ++i)
            bytes += rng() % 8 < plain ? char('c' + rng() % 20) : alphabet[rng() % sizeof alphabet];
        ASSERT_EQ(entries(splitDataLines(std::string_view(bytes))), splitByteByByte(bytes))
            << ::testing::PrintToString(bytes);
    }
}
} // namespace
