#include "platform/print_fonts.h"

#include "platform/vb_font.h"

#include <QImage>
#include <QTextLayout>

#include <atomic>

namespace vb {

namespace {

// Bounds that keep the caches small whatever a program prints: a full cache
// starts afresh, which costs one measuring of each text again.
constexpr int maxFonts = 16;
constexpr qsizetype maxTexts = 4096;

std::atomic<quint64> lastId = 0;

// Letters that lay out one after the other from left to right, as the
// painter's own single-line drawing lays them out.
bool plainText(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u >= 0x0590)
            return false;
    }
    return true;
}

// The device the glyphs are laid out for: a picture's image, whose
// resolution every picture shares.
const QPaintDevice* imageDevice()
{
    static const QImage device(1, 1, QImage::Format_RGB32);
    return &device;
}

} // namespace

PrintFont::PrintFont(const QString& name, double size, bool bold)
    : id_(++lastId), name_(name), size_(size), bold_(bold), font_(screenFont(name, size, bold)), metrics_(font_),
      ascent_(metrics_.ascent()), height_(metrics_.height())
{
}

const TextMeasure& PrintFont::measure(const QString& text) const
{
    auto it = measures_.constFind(text);
    if (it != measures_.constEnd())
        return *it;
    if (measures_.size() >= maxTexts)
        measures_.clear();
    TextMeasure m{metrics_.horizontalAdvance(text), metrics_.boundingRect(text), false, {}, {}};
    if (plainText(text)) {
        QTextLayout layout(text, font_, imageDevice());
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        m.glyphs = layout.glyphRuns();
        m.glyphOrigin = QPointF(-line.x(), -line.ascent());
        m.shaped = true;
    }
    return *measures_.insert(text, std::move(m));
}

const PrintFont& PrintFonts::get(const QString& name, double size, bool bold) const
{
    if (last_ && last_->is(name, size, bold))
        return *last_;
    for (const auto& f : fonts_) {
        if (f->is(name, size, bold)) {
            last_ = f.get();
            return *last_;
        }
    }
    if (fonts_.size() >= maxFonts) {
        fonts_.clear();
    }
    fonts_.push_back(std::make_unique<PrintFont>(name, size, bold));
    last_ = fonts_.back().get();
    return *last_;
}

} // namespace vb
