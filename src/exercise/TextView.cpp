#include "exercise/TextView.h"

#include "exercise/ExerciseState.h"
#include "platform/AppError.h"
#include "platform/Saturating.h"

#include <QString>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Coordinates handed to the canvas stay far enough from the int limits that its own
// arithmetic (right - 1, x + width) cannot overflow.
int clampCoordinate(std::int64_t v) {
    constexpr std::int64_t limit = std::int64_t(1) << 30;
    return int(std::clamp(v, -limit, limit));
}

int charWidth(const Canvas& canvas) {
    return std::max(canvas.TextWidth("X"), 1);
}
int charHeight(const Canvas& canvas) {
    return std::max(canvas.TextHeight("X"), 1);
}

std::int64_t rowTop(const textView& view, std::int64_t row) {
    return std::int64_t(view.topMargin) + row * charHeight(*view.canvas);
}

std::string_view lineAt(const textView& view, std::int64_t index) {
    if (index < 0 || std::uint64_t(index) >= view.lines.size())
        return {};
    return view.lines[std::size_t(index)];
}

// Every byte takes exactly one column of width w. The pane font has fractional advances
// (a whole line drawn at once would drift away from the typed characters below it), and
// some bytes (Tab, Enter, soft hyphen, bytes without a glyph) are not one column wide, so
// each character is drawn into its own cell.
void drawCell(Canvas& canvas, int x, int y, char ch, int w, int h) {
    const std::string text(1, ch);
    if (canvas.TextWidth(text) == w || canvas.brush.style == BrushStyle::Clear) {
        canvas.TextOut(x, y, text);
        return;
    }
    canvas.FillRect({x, y, x + w, y + h});
    const CanvasColoursSaver saved(canvas);
    canvas.brush.style = BrushStyle::Clear;
    canvas.TextOut(x, y, text);
}

// A small return arrow in the cell after a model line's last character, so that the learner
// sees where the line ends and types no space there.
void drawLineEnd(Canvas& canvas, int x, int y, int w, int h) {
    const CanvasColoursSaver saved(canvas);
    canvas.pen.color = clGray;
    const int right = x + w - 2, bottom = y + h * 2 / 3, top = y + h / 3;
    canvas.MoveTo(right, top);
    canvas.LineTo(right, bottom);
    canvas.MoveTo(right, bottom);
    canvas.LineTo(x, bottom);
    for (int d = 1; d <= 2; ++d) {
        canvas.SetPixel(x + d, bottom - d, clGray);
        canvas.SetPixel(x + d, bottom + d, clGray);
    }
}

// Columns [first, last) of a text of `length` characters whose cells can touch the image;
// one column of slack on each side for glyphs that reach out of their cell.
std::pair<std::int64_t, std::int64_t> visibleColumns(const textView& view, std::int64_t length) {
    const std::int64_t w = charWidth(*view.canvas);
    const std::int64_t left = view.leftMargin;
    const std::int64_t first = std::max<std::int64_t>(0, (-left) / w - 1);
    const std::int64_t last = std::min<std::int64_t>(length, (view.canvas->width() - left) / w + 2);
    return {first, std::max(first, last)};
}

int columnX(const textView& view, std::int64_t column, int w) {
    return clampCoordinate(std::int64_t(view.leftMargin) + column * w);
}

// Written without a branch so that the compiler compares many bytes at a time: the
// statistics tick counts the errors of the whole typed text.
std::size_t mismatches(const char* a, const char* b, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t j = 0; j < n; ++j)
        count += a[j] != b[j];
    return count;
}

void layOutRows(textView& view) {
    const std::int64_t rows =
        (std::int64_t(view.paneHeight) - view.topMargin) / charHeight(*view.canvas);
    view.rowCount = saturatingInt(rows % 2 != 0 ? rows - 1 : rows);
    if (view.rowCount < 2)
        throw AppError(QString::fromUtf8("Obszar drukowania jest zbyt mały"));
}

// The typed lines at odd indices up to and including current.
std::size_t pairsUpToCurrent(const textView& view) {
    return std::size_t(std::clamp<std::int64_t>((std::int64_t(view.current) + 1) / 2, 0,
                                                std::int64_t(view.lines.typedLines().size())));
}

// Each typed line up to and including current, with its model line.
template <class Pair>
void forEachTypedLine(const textView& view, Pair pair) {
    const std::vector<std::string>& typed = view.lines.typedLines();
    const std::size_t reached = pairsUpToCurrent(view);
    for (std::size_t k = 0; k < reached; ++k)
        pair(typed[k], view.lines.model()[k]);
}

} // namespace

std::unique_ptr<textView> createView(std::shared_ptr<const ModelLines> lines, Canvas& canvas,
                                     int width, int height, keyb* keyboard) {
    auto view = std::make_unique<textView>();
    view->canvas = &canvas;
    view->rowCount = 6;
    view->lines = ViewLines(std::move(lines));
    view->paneHeight = height;
    view->paneWidth = width;
    view->keyboard = keyboard;
    view->topMargin = 10;
    centreText(*view);
    // The typed line of the first pair goes after the first model line, which must exist.
    if (view->lines.empty())
        throw AppError(QString::fromUtf8("Indeks listy poza zakresem (1)"));
    view->current = 1;
    view->lines.addTypedLine();
    view->finished = false;
    layOutRows(*view);
    return view;
}

std::unique_ptr<textView> createView(const std::vector<std::string>& lines, Canvas& canvas,
                                     int width, int height, keyb* keyboard) {
    return createView(std::make_shared<const ModelLines>(lines), canvas, width, height, keyboard);
}

void paintView(textView& view) {
    Canvas& canvas = *view.canvas;
    canvas.FillRect({0, 0, view.paneWidth, view.paneHeight});
    centreText(view);
    layOutRows(view);

    {
        const CanvasColoursSaver saved(canvas);
        canvas.brush.color = clSilver;
        const std::int64_t h = charHeight(canvas);
        canvas.FrameRect({clampCoordinate(std::int64_t(view.leftMargin) - 2),
                          clampCoordinate(std::int64_t(view.topMargin) - 1),
                          clampCoordinate(std::int64_t(view.paneWidth) - view.leftMargin + 2),
                          clampCoordinate(h * view.rowCount + view.topMargin + 1)});
    }

    const std::int64_t current = view.current;
    const std::int64_t first = std::max<std::int64_t>(current + 1 - view.rowCount, 0);
    for (std::int64_t k = 0; k < view.rowCount; ++k) {
        const std::int64_t i = first + k;
        if (std::uint64_t(i) >= view.lines.size())
            break;
        if (i <= current && i % 2 == 1)
            drawTypedLine(view, int(i), int(k));
        else
            drawModelLine(view, view.lines[std::size_t(i)], int(k));
    }

    if (!view.finished)
        drawCursor(view);
}

void centreText(textView& view) {
    // Typing never makes a typed line longer than its model line, but the rule counts them too.
    std::size_t longest = view.lines.model().longestLength();
    for (const std::string& typed : view.lines.typedLines())
        longest = std::max(longest, typed.size());
    // The end-of-line mark takes one column more.
    if (learnerAids().distinctErrors)
        ++longest;
    const std::int64_t textWidth = std::int64_t(longest) * charWidth(*view.canvas);
    view.leftMargin = clampCoordinate((std::int64_t(view.paneWidth) - textWidth) / 2);
}

int cursorRow(const textView& view) {
    if (std::int64_t(view.current) + 1 - view.rowCount > 0)
        return view.rowCount - 1;
    return view.current;
}

void drawTypedLine(const textView& view, int index, int row) {
    Canvas& canvas = *view.canvas;
    const CanvasBatch batch(canvas);
    const CanvasColoursSaver saved(canvas);
    const std::string_view typed = lineAt(view, index);
    const std::string_view model = lineAt(view, std::int64_t(index) - 1);
    const int w = charWidth(canvas), h = charHeight(canvas);
    const int y = clampCoordinate(rowTop(view, row));
    const auto [first, last] = visibleColumns(view, std::int64_t(typed.size()));
    const Canvas::Brush paneBrush = canvas.brush;
    for (std::int64_t j = first; j < last; ++j) {
        const char ch = typed[std::size_t(j)];
        // A model line shorter than its typed line cannot arise from typing; the extra
        // characters would be wrong.
        const bool right = std::uint64_t(j) < model.size() && model[std::size_t(j)] == ch;
        if (right) {
            canvas.font.color = clGreen;
        } else if (learnerAids().distinctErrors) {
            // On a red cell even a wrong space shows.
            canvas.brush.style = BrushStyle::Solid;
            canvas.brush.color = clRed;
            canvas.font.color = clWhite;
        } else {
            canvas.font.color = clRed;
        }
        drawCell(canvas, columnX(view, j, w), y, ch, w, h);
        canvas.brush = paneBrush;
    }
}

void drawModelLine(const textView& view, std::string_view text, int row) {
    Canvas& canvas = *view.canvas;
    const CanvasBatch batch(canvas);
    const int w = charWidth(canvas), h = charHeight(canvas);
    const int y = clampCoordinate(rowTop(view, row));
    const auto [first, last] = visibleColumns(view, std::int64_t(text.size()));
    for (std::int64_t j = first; j < last; ++j)
        drawCell(canvas, columnX(view, j, w), y, text[std::size_t(j)], w, h);
    if (learnerAids().distinctErrors)
        drawLineEnd(canvas, columnX(view, std::int64_t(text.size()), w), y, w, h);
}

void drawCursor(const textView& view) {
    Canvas& canvas = *view.canvas;
    const std::int64_t n = std::int64_t(lineAt(view, view.current).size());
    const int w = charWidth(canvas), h = charHeight(canvas);
    const CanvasColoursSaver saved(canvas);
    canvas.font.color = view.cursorWaits && learnerAids().errorStopsCursor ? clRed : clBlack;
    drawCell(canvas, columnX(view, n, w), clampCoordinate(rowTop(view, cursorRow(view))), '_', w,
             h);
}

std::int32_t typedCount(const textView& view) {
    std::int64_t sum = 0;
    forEachTypedLine(view, [&](const std::string& typed, std::string_view) {
        sum += std::int64_t(typed.size());
    });
    return saturatingInt(sum);
}

std::int32_t errorCount(const textView& view) {
    std::int64_t errors = 0;
    forEachTypedLine(view, [&](const std::string& typed, std::string_view model) {
        const std::size_t common = std::min(typed.size(), model.size());
        errors += std::int64_t(mismatches(typed.data(), model.data(), common));
        errors += std::int64_t(typed.size() - common);
    });
    return saturatingInt(errors + view.heldErrors);
}

std::int32_t totalCount(const textView& view) {
    // The model lines before the current pair and every line after current: all model lines,
    // and any typed line past current.
    std::int64_t sum = view.lines.model().totalLength();
    const std::vector<std::string>& typed = view.lines.typedLines();
    for (std::size_t k = pairsUpToCurrent(view); k < typed.size(); ++k)
        sum += std::int64_t(typed[k].size());
    return saturatingInt(sum);
}
