// What a canvas keeps of its font between texts: line metrics, advances and laid-out glyphs.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

// Measuring and laying out shape the text, which costs more than drawing it; the same few texts
// (single characters, the status bar's, the labels of the wide keys) are drawn again and again.
// It holds one font at a time: a call with another font drops everything kept for the last.
class GlyphCache {
public:
    struct LineMetrics {
        int height = 0, ascent = 0;
        // How far a glyph may reach out of its advance and line height.
        int overhang = 0;
    };

    const LineMetrics& metrics(const QFont& font);
    // `shown` is the Windows-1250 `text` as drawn.
    int advance(const QFont& font, const std::string& text, const QString& shown);
    // The glyphs of the text on one line, positioned from the baseline; drawing them gives the
    // pixels drawText gives. Null for a text that drawText must draw itself.
    const QList<QGlyphRun>* glyphs(const QFont& font, const std::string& text,
                                   const QString& shown);

private:
    // A text of more than one byte, measured and laid out once.
    struct LaidOutText {
        std::string text;
        int advance = 0;
        QList<QGlyphRun> glyphs;
        bool glyphsKnown = false;
    };

    void use(const QFont& font);
    const QList<QGlyphRun>* glyphsOf(unsigned char byte, const QString& shown);
    // The text's entry, or null for a text not kept (too long).
    LaidOutText* laidOutText(const std::string& text, const QString& shown);

    QFont font_;
    bool valid_ = false;
    LineMetrics metrics_;
    std::array<int, 256> advance_{}; // of each single byte; -1 until measured
    std::array<QList<QGlyphRun>, 256> glyphs_;
    std::array<bool, 256> glyphsKnown_{};
    // Longer texts, replaced in turn once full.
    std::vector<LaidOutText> texts_;
    std::size_t nextText_ = 0;
};
