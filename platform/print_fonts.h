#pragma once
// The fonts a picture box prints in, each with its metrics and the measures
// of the texts printed in it. Making a font, its metrics and shaping a text
// cost far more than drawing it, and a diagram prints the same few labels in
// the same few fonts on every redraw, so each font state (name, size, bold)
// is resolved once and each text measured and shaped once per font.

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

namespace vb {

// A text's measures in one font: the pen advance and the rectangle its
// glyphs cover, both relative to the start of the baseline; and, for a text
// of plain left-to-right letters, its shaped glyphs, placed so that drawing
// them at glyphOrigin from the start of the baseline draws the text as
// QPainter::drawText does. Other texts (tabs, control or right-to-left
// characters) are left to drawText.
struct TextMeasure {
    int advance = 0;
    QRect bounds;
    bool shaped = false;
    QList<QGlyphRun> glyphs;
    QPointF glyphOrigin;
};

class PrintFont {
public:
    PrintFont(const QString& name, double size, bool bold);

    bool is(const QString& name, double size, bool bold) const
    {
        return size == size_ && bold == bold_ && name == name_;
    }
    const QFont& font() const { return font_; }
    // Different for every font made, so a painter can tell whether it holds this one.
    quint64 id() const { return id_; }
    int ascent() const { return ascent_; }
    int height() const { return height_; }
    const TextMeasure& measure(const QString& text) const;

private:
    quint64 id_;
    QString name_;
    double size_;
    bool bold_;
    QFont font_;
    QFontMetrics metrics_;
    int ascent_;
    int height_;
    mutable QHash<QString, TextMeasure> measures_;
};

class PrintFonts {
public:
    // The font of this state, made on first use.
    const PrintFont& get(const QString& name, double size, bool bold) const;

private:
    mutable std::vector<std::unique_ptr<PrintFont>> fonts_;
    mutable const PrintFont* last_ = nullptr;
};

} // namespace vb
