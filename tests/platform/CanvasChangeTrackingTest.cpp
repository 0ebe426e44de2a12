#include "PaneFont.h"
#include "platform/Canvas.h"

#include <QFont>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Inside a batch the widget hears nothing; at the end of the outermost batch it hears once, of
// everything the batch drew; a batch that drew nothing says nothing.
TEST(Canvas, BatchReportsItsOperationsOnceAtTheEnd) {
    QImage image(100, 50, QImage::Format_RGB32);
    Canvas canvas(&image);
    std::vector<QRect> reported;
    canvas.onChange = [&] { reported.push_back(canvas.changedRect()); };
    {
        const CanvasBatch outer(canvas);
        canvas.FillRect({10, 10, 20, 20});
        {
            const CanvasBatch inner(canvas);
            canvas.MoveTo(30, 40);
            canvas.LineTo(60, 40);
        }
        canvas.SetPixel(200, 5, clRed); // outside: changes nothing
        EXPECT_TRUE(reported.empty());
    }
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], QRect(QPoint(10, 10), QPoint(60, 40)));
    { const CanvasBatch nothing(canvas); }
    EXPECT_EQ(reported.size(), 1u);
    canvas.SetPixel(1, 2, clRed);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1], QRect(1, 2, 1, 1));
}

// A text is reported once, over the pixels it changed: drawn again as it stands it changes
// nothing and is not reported; a line drawn again with one more character reports that
// character; another colour or background is reported.
TEST(Canvas, TextReportsOnlyThePixelsItChanged) {
    QImage image(300, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    Canvas canvas(&image);
    canvas.font.qfont = paneFont("Arial", 13);
    std::vector<QRect> reported;
    canvas.onChange = [&] { reported.push_back(canvas.changedRect()); };
    const std::string hint = "-    naci\x9Cnij pod\x9Cwietlony klawisz";

    canvas.TextOut(75, 3, hint);
    ASSERT_EQ(reported.size(), 1u);
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    EXPECT_EQ(reported[0], ink);
    canvas.TextOut(75, 3, hint);
    EXPECT_EQ(reported.size(), 1u);

    canvas.TextOut(10, 22, "ab");
    canvas.TextOut(10, 22, "abc");
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_GE(reported[2].left(), 10 + canvas.TextWidth("ab") - 2);
    EXPECT_LE(reported[2].right(), 10 + canvas.TextWidth("abc") + 2);

    struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"other text", [&] { canvas.TextOut(75, 3, "STOP"); }},
        {"other colour", [&] { canvas.font.color = clRed; }},
        {"other background", [&] { canvas.brush.color = clSilver; }},
    };
    for (const Case& c : cases) {
        canvas.TextOut(75, 3, hint);
        const std::size_t before = reported.size();
        c.change();
        canvas.TextOut(75, 3, hint);
        EXPECT_GT(reported.size(), before) << c.name;
    }
}

// The smallest rectangle around every pixel that differs between the two images.
QRect differingPixels(const QImage& before, const QImage& after) {
    QRect r;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

// Bytes outside ASCII as \xHH, and a run of one byte as the byte and its count.
std::string quoted(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        std::size_t run = 1;
        while (i + run < text.size() && text[i + run] == text[i])
            ++run;
        if (b >= 0x20 && b < 0x7F && b != '\\' && b != '"') {
            out += char(b);
        } else {
            static constexpr char hex[] = "0123456789ABCDEF";
            out += std::string("\\x") + hex[b >> 4] + hex[b & 15];
        }
        if (run > 3) {
            out += "{" + std::to_string(run) + "}";
            i += run;
        } else {
            ++i;
        }
    }
    return out;
}

std::string describe(const QRect& r) {
    if (r.isEmpty())
        return "nothing";
    return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
           std::to_string(r.width()) + "x" + std::to_string(r.height()) + ")";
}

// A drawing step, with the pixels it may touch. A text's reach is left open: its report is held
// to exactly the pixels it changed instead.
struct Operation {
    std::string what;
    std::function<void(Canvas&)> draw;
    QRect reach;
    bool text = false;
};

// Random operations of every kind on one canvas, with rectangles and lines partly or wholly
// outside the image, and texts of all bytes in several fonts, some drawn again as they stand.
class RandomOperations {
public:
    RandomOperations(unsigned seed, QRect image) : random_(seed), image_(image) {}

    int between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    Operation next() {
        switch (between(0, 9)) {
        case 0:
        case 1:
            return rectangle(false);
        case 2:
            return rectangle(true);
        case 3:
            return line();
        case 4:
            return pixel();
        case 5:
            return move();
        default:
            return text();
        }
    }

private:
    // Mostly near the image; now and then as far out as an int goes.
    int coordinate(int extent) {
        static constexpr int far[] = {INT_MIN,       INT_MIN + 1, -1'000'000'000,
                                      1'000'000'000, INT_MAX - 1, INT_MAX};
        if (between(0, 11) == 0)
            return far[between(0, 5)];
        return between(-extent / 2, extent + extent / 2);
    }

    TColor colour() {
        static constexpr TColor palette[] = {clWhite, clBlack, clSilver, clRed, clTeal, clLime};
        return palette[between(0, 5)];
    }

    // The pixels of a rectangle with exclusive right and bottom that lie in the image.
    QRect inImage(long long left, long long top, long long right, long long bottom) const {
        if (left >= right || top >= bottom || right <= 0 || bottom <= 0 || left >= image_.width() ||
            top >= image_.height())
            return {};
        return QRect(QPoint(int(std::max(left, 0LL)), int(std::max(top, 0LL))),
                     QPoint(int(std::min<long long>(right, image_.width()) - 1),
                            int(std::min<long long>(bottom, image_.height()) - 1)));
    }

    Operation rectangle(bool frame) {
        const TRect r{coordinate(image_.width()), coordinate(image_.height()),
                      coordinate(image_.width()), coordinate(image_.height())};
        const TColor c = colour();
        return {std::string(frame ? "FrameRect" : "FillRect") + " " + std::to_string(r.left) + "," +
                    std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                    std::to_string(r.bottom) + " colour " + std::to_string(c),
                [=](Canvas& canvas) {
                    canvas.brush.color = c;
                    if (frame)
                        canvas.FrameRect(r);
                    else
                        canvas.FillRect(r);
                },
                inImage(r.left, r.top, r.right, r.bottom)};
    }

    // From the current point along a row or column of any length, or from a new point near the
    // image in any direction (a slanted line is walked pixel by pixel, so it stays short).
    Operation line() {
        const int how = between(0, 2);
        const bool moves = how == 2 || between(0, 3) == 0;
        const int fromX = moves ? between(-image_.width(), 2 * image_.width()) : penX_;
        const int fromY = moves ? between(-image_.height(), 2 * image_.height()) : penY_;
        const int toX = how == 0   ? coordinate(image_.width())
                        : how == 1 ? fromX
                                   : between(-image_.width(), 2 * image_.width());
        const int toY = how == 1   ? coordinate(image_.height())
                        : how == 0 ? fromY
                                   : between(-image_.height(), 2 * image_.height());
        penX_ = toX;
        penY_ = toY;
        const TColor c = colour();
        return {(moves ? "MoveTo " + std::to_string(fromX) + "," + std::to_string(fromY) + " "
                       : std::string()) +
                    "LineTo " + std::to_string(toX) + "," + std::to_string(toY) + " colour " +
                    std::to_string(c),
                [=](Canvas& canvas) {
                    canvas.pen.color = c;
                    if (moves)
                        canvas.MoveTo(fromX, fromY);
                    canvas.LineTo(toX, toY);
                },
                inImage(std::min(fromX, toX), std::min(fromY, toY), std::max(fromX, toX) + 1LL,
                        std::max(fromY, toY) + 1LL)};
    }

    Operation move() {
        penX_ = coordinate(image_.width());
        penY_ = coordinate(image_.height());
        return {"MoveTo " + std::to_string(penX_) + "," + std::to_string(penY_),
                [x = penX_, y = penY_](Canvas& canvas) { canvas.MoveTo(x, y); },
                {}};
    }

    Operation pixel() {
        const int x = coordinate(image_.width()), y = coordinate(image_.height());
        const TColor c = colour();
        return {"SetPixel " + std::to_string(x) + "," + std::to_string(y) + " colour " +
                    std::to_string(c),
                [=](Canvas& canvas) { canvas.SetPixel(x, y, c); }, inImage(x, y, x + 1LL, y + 1LL)};
    }

    std::string bytes() {
        switch (between(0, 9)) {
        case 0:
            return {};
        case 1:
            return std::string(1, char(between(0, 255)));
        case 2: {
            // Longer than the glyph cache keeps.
            std::string s(300, 'W');
            s[std::size_t(between(0, 299))] = char(between(0x80, 0xFF));
            return s;
        }
        default: {
            std::string s(std::size_t(between(2, 10)), ' ');
            for (char& b : s) {
                const int kind = between(0, 9);
                b = char(kind < 5   ? between(0x20, 0x7E)
                         : kind < 9 ? between(0x80, 0xFF)
                                    : "\t\x01\x7F\xAD\x81"[between(0, 4)]);
            }
            return s;
        }
        }
    }

    Operation text() {
        if (!lastText_.what.empty() && between(0, 5) == 0)
            return lastText_; // where it still stands, drawing it again changes nothing
        // Seen before, so that the kept glyphs are drawn too.
        const std::string s = !seen_.empty() && between(0, 2) == 0
                                  ? seen_[std::size_t(between(0, int(seen_.size()) - 1))]
                                  : bytes();
        if (seen_.size() < 40)
            seen_.push_back(s);
        static const QFont fonts[] = {paneFont("Courier New", 13), paneFont("MS Sans Serif", 11),
                                      [] {
                                          QFont f(QStringLiteral("DejaVu Serif"));
                                          f.setPixelSize(30);
                                          f.setItalic(true);
                                          return f;
                                      }()};
        const int font = between(0, 2);
        const bool clear = between(0, 2) == 0;
        const TColor ink = colour(), paper = colour();
        const int x = coordinate(image_.width()), y = coordinate(image_.height());
        lastText_ = {"TextOut " + std::to_string(x) + "," + std::to_string(y) + " \"" + quoted(s) +
                         "\" font " + std::to_string(font) + (clear ? " clear" : " solid") +
                         " colour " + std::to_string(ink) + " on " + std::to_string(paper),
                     [=](Canvas& canvas) {
                         canvas.font.qfont = fonts[font];
                         canvas.font.color = ink;
                         canvas.brush.color = paper;
                         canvas.brush.style = clear ? BrushStyle::Clear : BrushStyle::Solid;
                         canvas.TextOut(x, y, s);
                     },
                     image_, true};
        return lastText_;
    }

    std::mt19937 random_;
    QRect image_;
    int penX_ = 0, penY_ = 0;
    Operation lastText_;
    std::vector<std::string> seen_;
};

// One report at most, within the image and the operation's reach, holding every changed pixel;
// a text's report is exactly the pixels it changed, or none when it changed nothing.
testing::AssertionResult reportHolds(const QImage& before, const QImage& after,
                                     const std::vector<QRect>& reports, const QRect& reach,
                                     bool exact) {
    if (reports.size() > 1)
        return testing::AssertionFailure() << reports.size() << " reports";
    const QRect reported = reports.empty() ? QRect() : reports[0];
    const QRect changed = differingPixels(before, after);
    if (!reports.empty() && !after.rect().contains(reported))
        return testing::AssertionFailure()
               << "reported " << describe(reported) << ", outside the image";
    if (!changed.isEmpty() && !reported.contains(changed))
        return testing::AssertionFailure()
               << "changed " << describe(changed) << ", reported " << describe(reported);
    if (exact ? reported != changed : !reports.empty() && !reach.contains(reported))
        return testing::AssertionFailure() << "reported " << describe(reported) << ", changed "
                                           << describe(changed) << ", reach " << describe(reach);
    return testing::AssertionSuccess();
}

// Every drawing operation reports the part of the image it changed: compared pixel by pixel
// after each operation, and after each batch for the batch's one report.
TEST(CanvasChangeTracking, EveryOperationReportsThePixelsItChanged) {
    constexpr unsigned seed = 20261213;
    QImage image(96, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    Canvas canvas(&image);
    std::vector<QRect> reports;
    canvas.onChange = [&] { reports.push_back(canvas.changedRect()); };
    RandomOperations random(seed, image.rect());
    for (int step = 0; step < 3000; ++step) {
        const QImage before = image.copy();
        reports.clear();
        if (random.between(0, 7) != 0) {
            const Operation op = random.next();
            op.draw(canvas);
            ASSERT_TRUE(reportHolds(before, image, reports, op.reach, op.text))
                << "seed " << seed << ", step " << step << ": " << op.what;
            continue;
        }
        std::string what = "batch:";
        QRect reach;
        {
            const CanvasBatch batch(canvas);
            for (int i = random.between(1, 6); i > 0; --i) {
                const Operation op = random.next();
                if (i == 2) {
                    const CanvasBatch inner(canvas);
                    op.draw(canvas);
                } else {
                    op.draw(canvas);
                }
                what += "\n  " + op.what;
                reach |= op.reach;
                ASSERT_TRUE(reports.empty())
                    << "seed " << seed << ", step " << step << ", reported inside the " << what;
            }
        }
        ASSERT_TRUE(reportHolds(before, image, reports, reach, false))
            << "seed " << seed << ", step " << step << ": " << what;
    }
}

} // namespace
