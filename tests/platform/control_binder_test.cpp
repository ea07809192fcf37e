// The binder's look of a control: its colours, enabled and disabled, and the
// frame a window's state asks the window system for.

#include "platform/ui/control_binder.h"
#include "platform/window_frame.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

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

// The title bar buttons follow the window's border, control box and minimise
// and maximise buttons; nothing the state does not give is asked for.
TEST(ControlBinder, WindowFlagsAskForTheFrameTheStateGives)
{
    constexpr Qt::WindowFlags kButtons = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                         | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    struct Case {
        const char* what;
        int border;
        bool controlBox, minButton, maxButton;
        Qt::WindowFlags given;
        Qt::WindowType type;
        Qt::WindowFlags buttons;
        bool title;
    } cases[] = {
        {"fixed dialog without control box", vb::vbFixedDialog, false, false, false, Qt::Dialog, Qt::Dialog, {}, true},
        {"no control box hides min and max too", vb::vbFixedSingle, false, true, true, Qt::Dialog, Qt::Dialog, {}, true},
        {"fixed single with close box", vb::vbFixedSingle, true, false, false, Qt::Dialog, Qt::Dialog,
         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint, true},
        {"sizable main window", vb::vbSizable, true, true, true, Qt::Window, Qt::Window, kButtons, true},
        {"sizable, minimise only", vb::vbSizable, true, true, false, Qt::Window, Qt::Window,
         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint, true},
        {"tool window", vb::vbSizableToolWindow, false, false, false, Qt::Window, Qt::Tool, {}, true},
        {"a tool view stays a tool", vb::vbFixedDialog, false, false, false, Qt::Tool, Qt::Tool, {}, true},
        {"no border", vb::vbBSNone, false, false, false, Qt::Dialog, Qt::Dialog, {}, false},
    };
    for (const Case& c : cases) {
        vb::Control window(QStringLiteral("frm"));
        vb::setWindowFrame(window, c.border, c.controlBox, c.minButton, c.maxButton);
        const Qt::WindowFlags f = vb::windowFlagsFor(window, c.given | Qt::WindowStaysOnTopHint);
        EXPECT_EQ(f & Qt::WindowType_Mask, c.type) << c.what;
        EXPECT_TRUE(f.testFlag(Qt::CustomizeWindowHint)) << c.what;
        EXPECT_EQ(f & kButtons, c.buttons) << c.what;
        EXPECT_EQ(f.testFlag(Qt::WindowTitleHint), c.title) << c.what;
        EXPECT_EQ(f.testFlag(Qt::FramelessWindowHint), !c.title) << c.what;
        EXPECT_TRUE(f.testFlag(Qt::WindowStaysOnTopHint)) << c.what;
    }

    // A state that gives no frame leaves the view's flags alone.
    vb::Control plain(QStringLiteral("frm"));
    const Qt::WindowFlags given = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    EXPECT_EQ(vb::windowFlagsFor(plain, given), given);

    // A bound window widget gets the flags from the binder, also when the
    // frame is set after binding.
    QWidget w(nullptr, Qt::Window);
    vb::ControlBinder binder;
    binder.bind(plain, &w);
    vb::setWindowFrame(plain, vb::vbFixedDialog, false);
    EXPECT_EQ(w.windowFlags() & kButtons, Qt::WindowFlags());
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::CustomizeWindowHint));
}

// A window manager may still draw a close button on a window without a
// control box: its request does not close the window; the program's own
// closing does, and a window with a control box closes either way.
TEST(ControlBinder, WindowWithoutControlBoxRefusesTheWindowSystemsClose)
{
    for (const bool controlBox : {false, true}) {
        vb::Control state(QStringLiteral("frm"));
        vb::setWindowFrame(state, vb::vbFixedDialog, controlBox);
        QWidget w(nullptr, Qt::Dialog);
        vb::applyWindowFrame(state, &w);
        w.show();
        ASSERT_NE(w.windowHandle(), nullptr);
        // The window system's request, as a title bar's close button sends it.
        QCloseEvent anfrage;
        QCoreApplication::sendEvent(w.windowHandle(), &anfrage);
        EXPECT_EQ(w.isVisible(), !controlBox) << controlBox;
        w.show();
        w.close();
        EXPECT_FALSE(w.isVisible()) << controlBox;
    }
}

// A group of option buttons is chosen by keyboard alone: the arrow keys
// move to the next option of the container (or the one before), round at
// the ends, past a disabled one, and select it as a click does; an option
// of another container is not part of the group. The Tab key stops at the
// group's selected option only.
TEST(ControlBinder, ArrowKeysMoveToTheNextOptionAndSelectIt)
{
    QWidget fenster;
    QWidget anderer(&fenster);
    vb::Control c[4] = {vb::Control(QStringLiteral("opt0")), vb::Control(QStringLiteral("opt1")),
                        vb::Control(QStringLiteral("opt2")), vb::Control(QStringLiteral("opt3"))};
    QRadioButton* r[4] = {new QRadioButton(&fenster), new QRadioButton(&fenster), new QRadioButton(&fenster),
                          new QRadioButton(&anderer)};
    vb::ControlBinder binder;
    int klicks[4] = {};
    for (int i = 0; i < 4; ++i) {
        r[i]->setAutoExclusive(false);
        binder.bind(c[i], r[i]);
        c[i].onClick([&klicks, &c, i] {
            ++klicks[i];
            // The form keeps the one choice, as its click handler does.
            for (int j = 0; j < 3; ++j)
                if (j != i && c[i].value() != 0)
                    c[j].setChecked(false);
        });
    }
    c[0].setChecked(true);
    fenster.show();
    struct Schritt {
        Qt::Key taste;
        int von;
        int nach;
    } schritte[] = {
        {Qt::Key_Down, 0, 1}, {Qt::Key_Right, 1, 2}, {Qt::Key_Down, 2, 0}, // round at the end
        {Qt::Key_Up, 0, 2}, {Qt::Key_Left, 2, 1},
    };
    for (const Schritt& s : schritte) {
        r[s.von]->setFocus();
        std::fill(std::begin(klicks), std::end(klicks), 0);
        QKeyEvent druck(QEvent::KeyPress, s.taste, Qt::NoModifier);
        QCoreApplication::sendEvent(r[s.von], &druck);
        EXPECT_EQ(fenster.focusWidget(), r[s.nach]) << s.von << " -> " << s.nach;
        EXPECT_EQ(klicks[s.nach], 1) << s.von << " -> " << s.nach;
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(c[j].value() != 0, j == s.nach) << s.von << " -> " << s.nach << ": option " << j;
        EXPECT_EQ(c[3].value(), 0);
    }
    // A disabled option is passed over.
    r[1]->setEnabled(false);
    r[0]->setFocus();
    QKeyEvent runter(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(r[0], &runter);
    EXPECT_EQ(fenster.focusWidget(), r[2]);
    EXPECT_NE(c[2].value(), 0);
    // The Tab key stops at the selected option of a group only: from it to
    // the other container's option, and back to it.
    r[1]->setEnabled(true);
    c[0].setChecked(true);
    c[2].setChecked(false);
    r[0]->setFocus();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(r[0], &tab);
    EXPECT_EQ(fenster.focusWidget(), r[3]) << "Tab stopped at an option not selected";
    QKeyEvent zurueck(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QCoreApplication::sendEvent(r[3], &zurueck);
    EXPECT_EQ(fenster.focusWidget(), r[0]) << "Shift+Tab stopped at an option not selected";
}

} // namespace
