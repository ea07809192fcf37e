// The binder's look of a control: its colours, enabled and disabled.

#include "platform/ui/control_binder.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Pixels of exactly this colour; glyph edges are blended, their cores are not.
int pixelsOf(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                ++n;
    return n;
}

QImage rendered(QWidget& w)
{
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    w.render(&image);
    return image;
}

// A disabled control keeps its back colour but greys its caption, so the
// user sees that a click does nothing; enabled, it writes in its fore colour.
TEST(ControlBinder, DisabledControlGreysItsCaptionAndKeepsItsBackColour)
{
    struct Case {
        const char* kind;
        std::function<QWidget*()> make;
        QPoint background; // a point of the control's own back colour area
    } cases[] = {
        {"button", [] { return new QPushButton; }, {60, 3}},
        {"label", [] { return new QLabel; }, {150, 30}},
        {"option button", [] { return new QRadioButton; }, {150, 30}},
        {"check box", [] { return new QCheckBox; }, {150, 30}},
        {"text box", [] { return new QLineEdit; }, {150, 30}},
    };
    const uint32_t fore = 0x0000C0; // &HBBGGRR: dark red
    const uint32_t back = 0xC0FFFF; // light yellow
    for (const Case& c : cases) {
        vb::Control control(QStringLiteral("ctl"));
        control.setCaption(QStringLiteral("WWWW MMMM"));
        control.setForeColor(fore);
        control.setBackColor(back);
        control.setFontSize(14);
        control.setFontBold(true);
        control.move(0, 0, 160 * 15, 40 * 15);
        QWidget form;
        QWidget* w = c.make();
        w->setParent(&form);
        vb::ControlBinder binder;
        binder.bind(control, w);

        const QImage enabled = rendered(*w);
        EXPECT_GT(pixelsOf(enabled, vb::toQColor(fore)), 10) << c.kind;

        control.setEnabled(false);
        const QImage disabled = rendered(*w);
        EXPECT_EQ(pixelsOf(disabled, vb::toQColor(fore)), 0) << c.kind;
        EXPECT_EQ(disabled.pixelColor(c.background), enabled.pixelColor(c.background)) << c.kind;

        // Enabled again, the caption is in its fore colour again.
        control.setEnabled(true);
        EXPECT_GT(pixelsOf(rendered(*w), vb::toQColor(fore)), 10) << c.kind;
    }
}

} // namespace
