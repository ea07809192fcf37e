// An auto-sizing label as the binder shows it: it grows to its one line up
// to the room its form gives it ("AutoSizeMax"); a longer caption ends in an
// ellipsis there and shows whole as the tool tip, which gives the control's
// own tool tip back once the caption fits again.

#include "platform/ui/caption_fit.h"
#include "platform/ui/control_binder.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QChar kEllipsis(0x2026);

TEST(CaptionFit, AutoSizingLabelKeepsToItsRoomAndShowsALongCaptionWholeAsItsToolTip)
{
    constexpr int kRaum = 100; // pixels
    vb::Control control(QStringLiteral("lblFont"));
    control.move(15 * 15, 5 * 15, 80 * 15, 20 * 15);
    control.setExtra(QStringLiteral("AutoSize"), true);
    control.setExtra(vb::AutoSizeMaxExtra, kRaum * 15);
    QWidget form;
    form.resize(400, 100);
    auto* label = new QLabel(&form);
    vb::ControlBinder binder;
    binder.bind(control, label);

    // One label through a run of captions: the state before a step must not
    // stay behind (an old tool tip, an old ellipsis).
    struct Schritt {
        const char* was;
        QString caption;
        QString eigenerTip; // the control's own tool tip
        bool gekuerzt;
    };
    const QString lang1 = QStringLiteral("Noto Sans Canadian Aboriginal  12");
    const QString lang2 = QStringLiteral("Noto Sans Mongolian Extended  14");
    const QString tip = QStringLiteral("Schrift des Drucks");
    const Schritt schritte[] = {
        {"short", QStringLiteral("Arial  10"), QString(), false},
        {"long", lang1, QString(), true},
        {"another long one", lang2, QString(), true},
        {"long, with a tool tip of its own", lang2, tip, true},
        {"short again, with a tool tip of its own", QStringLiteral("Courier New  12"), tip, false},
        {"long again", lang1, tip, true},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        control.setToolTip(s.eigenerTip);
        control.setCaption(s.caption);
        const QFontMetrics fm = label->fontMetrics();
        const QString text = label->text();
        EXPECT_LE(label->width(), kRaum);
        EXPECT_EQ(label->x(), 15);
        // What it shows, it shows whole: nothing cut at the label's edge.
        EXPECT_LE(label->sizeHint().width(), label->width());
        if (s.gekuerzt) {
            ASSERT_GT(fm.horizontalAdvance(s.caption), kRaum) << "the caption would fit";
            ASSERT_TRUE(text.endsWith(kEllipsis)) << text.toStdString();
            EXPECT_GT(text.size(), 1);
            EXPECT_TRUE(s.caption.startsWith(text.chopped(1))) << text.toStdString();
            EXPECT_EQ(label->toolTip(), s.caption);
        } else {
            EXPECT_EQ(text, s.caption);
            EXPECT_EQ(label->toolTip(), s.eigenerTip);
        }
    }
}

// Without a room given, an auto-sizing label grows to its whole caption, and
// a label that does not size itself wraps it in its box.
TEST(CaptionFit, LabelsWithoutARoomShowTheirCaptionWhole)
{
    const QString lang = QStringLiteral("Noto Sans Canadian Aboriginal  12");
    for (const bool autoSize : {true, false}) {
        SCOPED_TRACE(autoSize ? "auto-sizing" : "wrapping");
        vb::Control control(QStringLiteral("lblFont"));
        control.move(0, 0, 60 * 15, 60 * 15);
        control.setExtra(QStringLiteral("AutoSize"), autoSize);
        if (!autoSize) {
            // A room is for auto-sizing labels only.
            control.setExtra(vb::AutoSizeMaxExtra, 60 * 15);
        }
        QWidget form;
        auto* label = new QLabel(&form);
        vb::ControlBinder binder;
        binder.bind(control, label);
        control.setCaption(lang);
        EXPECT_FALSE(label->text().contains(kEllipsis)) << label->text().toStdString();
        EXPECT_EQ(label->text(), lang);
        EXPECT_TRUE(label->toolTip().isEmpty());
        if (autoSize) {
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(lang));
        } else {
            EXPECT_EQ(label->width(), 60);
        }
    }
}

} // namespace
