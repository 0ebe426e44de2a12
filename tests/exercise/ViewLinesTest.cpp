// The lines of a text view read as model and typed lines in alternation, while the typed lines
// are kept apart from the shared model lines.
#include "exercise/ViewLines.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
std::vector<std::string> asVector(const ViewLines& lines) {
    std::vector<std::string> out;
    for (std::string_view line : lines)
        out.emplace_back(line);
    return out;
}
} // namespace

// Each pair reached gets its typed line just after its model line, as if inserted there.
TEST(ViewLines, ReadLikeTypedLinesInsertedAfterTheirModelLines) {
    const std::vector<std::string> model{"ab", "cde", "f", "gh"};
    ViewLines lines(std::make_shared<const ModelLines>(model));
    std::vector<std::string> reference = model;
    EXPECT_EQ(asVector(lines), reference);
    for (std::size_t k = 0; k < model.size(); ++k) {
        SCOPED_TRACE(k);
        lines.addTypedLine();
        reference.insert(reference.begin() + std::ptrdiff_t(2 * k + 1), std::string());
        const std::string typed(k + 1, 'x');
        lines.typedLine(2 * k + 1) = typed;
        reference[2 * k + 1] = typed;
        EXPECT_EQ(lines.size(), reference.size());
        EXPECT_EQ(asVector(lines), reference);
        EXPECT_TRUE(lines == reference);
    }
    EXPECT_THROW(lines.addTypedLine(), std::logic_error);
    EXPECT_EQ(lines.model(), model) << "the model lines never change";
}

TEST(ViewLines, CopiesShareTheModelAndKeepTheirOwnTypedLines) {
    ViewLines lines(std::make_shared<const ModelLines>(std::vector<std::string>{"ab", "cd"}));
    lines.addTypedLine();
    lines.typedLine(1).push_back('a');
    ViewLines copy = lines;
    copy.typedLine(1).push_back('b');
    EXPECT_EQ(copy.sharedModel(), lines.sharedModel());
    EXPECT_EQ(lines, (std::vector<std::string>{"ab", "a", "cd"}));
    EXPECT_EQ(copy, (std::vector<std::string>{"ab", "ab", "cd"}));
    EXPECT_FALSE(copy == lines);
}

TEST(ViewLines, ModelLinesCountTheirCharacters) {
    const ModelLines model(std::vector<std::string>{"abc", "", "defgh", "ij"});
    EXPECT_EQ(model.totalLength(), 10);
    EXPECT_EQ(model.longestLength(), 5u);
    EXPECT_EQ(model[1], "");
    EXPECT_EQ(ModelLines().totalLength(), 0);
    EXPECT_TRUE(ViewLines().empty());
}
