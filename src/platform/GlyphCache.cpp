/*
 * This cache keeps what is measured for one font at a time: line metrics, 256-entry tables of
 * advances and glyph runs for single bytes, and up to 32 other texts of at most 256 bytes in a
 * ring. Each public call first passes through use, which drops everything when the font differs.
 * Entries are filled lazily on first request. Texts holding control bytes, DEL or the soft hyphen
 * get no glyphs, so the caller falls back to drawText.
 */
#include "platform/GlyphCache.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <algorithm>
#include <utility>

namespace {
constexpr std::size_t keptTexts = 32;
constexpr std::size_t longestKeptText = 256;

// Control bytes and the soft hyphen, which drawText treats on its own, are left to drawText.
bool drawnByItself(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || byte == 0xAD;
}

// The glyphs of a text laid out on one line, with positions from the baseline.
QList<QGlyphRun> layOut(const QString& shown, const QFont& font) {
    QTextLayout layout(shown, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = layout.glyphRuns();
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p.ry() -= line.ascent();
        run.setPositions(positions);
    }
    return runs;
}
} // namespace

void GlyphCache::use(const QFont& font) {
    if (valid_ && font_ == font)
        return;
    const QFontMetrics fm(font);
    font_ = font;
    valid_ = true;
    metrics_.height = fm.height();
    metrics_.ascent = fm.ascent();
    // The worst-case reach is the larger of line height and widest glyph, plus 2; height 16 and
    // max width 12 give 18.
    metrics_.overhang = std::max(fm.height(), fm.maxWidth()) + 2;
    // -1 marks each byte's advance as unmeasured; glyph runs are likewise reset through
    // glyphsKnown_ rather than by comparing lists.
    advance_.fill(-1);
    glyphs_.fill({});
    glyphsKnown_.fill(false);
    texts_.clear();
    nextText_ = 0;
}

const GlyphCache::LineMetrics& GlyphCache::metrics(const QFont& font) {
    use(font);
    return metrics_;
}

const QList<QGlyphRun>* GlyphCache::glyphsOf(unsigned char byte, const QString& shown) {
    if (drawnByItself(byte))
        return nullptr;
    if (!glyphsKnown_[byte]) {
        glyphs_[byte] = layOut(shown, font_);
        glyphsKnown_[byte] = true;
    }
    return &glyphs_[byte];
}

GlyphCache::LaidOutText* GlyphCache::laidOutText(const std::string& text, const QString& shown) {
    if (text.size() > longestKeptText)
        return nullptr;
    for (LaidOutText& t : texts_)
        if (t.text == text)
            return &t;
    LaidOutText fresh{text, QFontMetrics(font_).horizontalAdvance(shown), {}, false};
    if (texts_.size() < keptTexts) {
        texts_.push_back(std::move(fresh));
        return &texts_.back();
    }
    LaidOutText& slot = texts_[nextText_];
    // With 32 texts kept, nextText_ cycles 0 to 31, so each new text overwrites the slot filled
    // longest ago.
    nextText_ = (nextText_ + 1) % keptTexts;
    slot = std::move(fresh);
    return &slot;
}

const QList<QGlyphRun>* GlyphCache::glyphs(const QFont& font, const std::string& text,
                                           const QString& shown) {
    use(font);
    // A single byte uses the fixed tables and never takes a slot in the ring.
    if (text.size() == 1)
        return glyphsOf(static_cast<unsigned char>(text[0]), shown);
    // A longer text with any byte drawText must handle is left whole to drawText and not kept.
    for (char byte : text)
        if (drawnByItself(static_cast<unsigned char>(byte)))
            return nullptr;
    LaidOutText* t = laidOutText(text, shown);
    if (!t)
        return nullptr;
    if (!t->glyphsKnown) {
        t->glyphs = layOut(shown, font_);
        t->glyphsKnown = true;
    }
    return &t->glyphs;
}

int GlyphCache::advance(const QFont& font, const std::string& text, const QString& shown) {
    use(font);
    if (text.size() != 1) {
        if (const LaidOutText* t = laidOutText(text, shown))
            return t->advance;
        // A text too long to keep is measured afresh on every call.
        return QFontMetrics(font_).horizontalAdvance(shown);
    }
    int& a = advance_[static_cast<unsigned char>(text[0])];
    if (a < 0)
        a = QFontMetrics(font_).horizontalAdvance(shown);
    return a;
}
