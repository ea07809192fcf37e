// One press per key stroke, judged from the X events as the program reads
// them: each row reads a sequence of X events, then delivers their key
// events as Qt does once it has read them, and reads the repeat mark each
// carries.

#include "platform/ui/key_strokes.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One X event: a key's press (P) or release (R), the X focus going out of
// a window of the program (O) or coming into one (I), or any other event
// (E, a property changed).
struct X {
    char was;
    uint8_t keycode = 0;
    uint32_t time = 0;
};

void lesen(const X& x)
{
    switch (x.was) {
    case 'P':
    case 'R': {
        xcb_key_press_event_t e{};
        e.response_type = x.was == 'P' ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        e.detail = x.keycode;
        e.time = x.time;
        vb::keyStrokeFromX(&e);
        break;
    }
    case 'O':
    case 'I': {
        xcb_focus_in_event_t e{};
        e.response_type = x.was == 'O' ? XCB_FOCUS_OUT : XCB_FOCUS_IN;
        e.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
        e.mode = XCB_NOTIFY_MODE_NORMAL;
        vb::keyStrokeFromX(&e);
        break;
    }
    default: {
        xcb_property_notify_event_t e{};
        e.response_type = XCB_PROPERTY_NOTIFY;
        vb::keyStrokeFromX(&e);
        break;
    }
    }
}

// The repeat mark the key event of the X event carries as it is delivered;
// Qt's own mark given (Qt marks a pair only where it finds the press read).
bool zugestellt(const X& x, bool qtsMarke)
{
    QKeyEvent k(x.was == 'P' ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, x.keycode, 0, 0,
                QStringLiteral("a"), qtsMarke);
    k.setTimestamp(x.time);
    std::optional<vb::MarkedKey> markiert;
    const QEvent* e = vb::strokeMarked(&k, markiert);
    return static_cast<const QKeyEvent*>(e)->isAutoRepeat();
}

// Each row's key, and its times, its own: the verdicts of one row never
// meet another's.
TEST(KeyStrokes, ARepeatIsDecidedOncePerXEventFromTheEventsThemselves)
{
    struct Fall {
        const char* name;
        std::vector<X> gelesen;
        // The marks of the key events, in the order read.
        std::vector<bool> wiederholt;
    } faelle[] = {
        // Typed while the program stood: a release, then a press of the key
        // again at another time: two strokes, read before either is
        // delivered.
        {"two strokes read together",
         {{'P', 65, 1000}, {'R', 65, 1010}, {'P', 65, 1020}, {'R', 65, 1030}},
         {false, false, false, false}},
        // The X server's own repeat: a release and a press with one time.
        {"a held key's repeats as pairs",
         {{'P', 66, 2000}, {'R', 66, 2660}, {'P', 66, 2660}, {'R', 66, 2700}, {'P', 66, 2700}, {'R', 66, 2750}},
         {false, true, true, true, true, false}},
        // Detectable repeats: presses alone while the key is down.
        {"a held key's repeats as presses alone",
         {{'P', 67, 3000}, {'P', 67, 3660}, {'P', 67, 3700}, {'R', 67, 3750}, {'P', 67, 3800}, {'R', 67, 3810}},
         {false, true, true, false, false, false}},
        // Another key's event after a release: the release is its key's own.
        {"another key after a release",
         {{'P', 68, 4000}, {'R', 68, 4010}, {'P', 69, 4010}, {'R', 69, 4020}, {'P', 68, 4030}, {'R', 68, 4040}},
         {false, false, false, false, false, false}},
        // Any other event after a release, then a press with its time.
        {"another event after a release",
         {{'P', 70, 5000}, {'R', 70, 5010}, {'E'}, {'P', 70, 5010}, {'R', 70, 5020}},
         {false, false, false, false}},
        // Held down, the X focus to another program, the key released there:
        // the next press is a stroke of its own.
        {"a key released in another program",
         {{'P', 71, 6000}, {'O'}, {'E'}, {'I'}, {'P', 71, 6900}, {'R', 71, 6910}},
         {false, false, false}},
        // The X focus from one window of the program to another: a key held
        // down is still held.
        {"the focus from window to window",
         {{'P', 72, 7000}, {'O'}, {'I'}, {'P', 72, 7660}, {'R', 72, 7700}},
         {false, true, false}},
    };
    for (const Fall& f : faelle) {
        for (const X& x : f.gelesen)
            lesen(x);
        std::vector<bool> marken;
        for (const X& x : f.gelesen)
            if (x.was == 'P' || x.was == 'R') {
                marken.push_back(zugestellt(x, false));
                // Whatever Qt marked: the verdict counts.
                EXPECT_EQ(zugestellt(x, true), marken.back()) << f.name << ", at " << x.time;
            }
        EXPECT_EQ(marken, f.wiederholt) << f.name;
    }
}

// The verdict is the X event's, however often its key event is delivered
// (to the window, then to its focus widget, passed on), and a key event no
// X event brought keeps Qt's mark.
TEST(KeyStrokes, EveryDeliveryOfAKeyEventCarriesItsXEventsVerdict)
{
    for (const X& x : {X{'P', 80, 9000}, X{'R', 80, 9660}, X{'P', 80, 9660}})
        lesen(x);
    for (int mal = 0; mal < 3; ++mal) {
        EXPECT_FALSE(zugestellt({'P', 80, 9000}, true)) << "delivery " << mal;
        EXPECT_TRUE(zugestellt({'R', 80, 9660}, false)) << "delivery " << mal;
        EXPECT_TRUE(zugestellt({'P', 80, 9660}, false)) << "delivery " << mal;
    }
    EXPECT_TRUE(zugestellt({'P', 80, 9999}, true));
    EXPECT_FALSE(zugestellt({'P', 80, 9999}, false));
}

// F9's repeats are the emergency off wherever its stroke began: a repeat of
// F9 begun in a window closed since goes on; another key's does not.
TEST(KeyStrokes, F9sRepeatsGoOnAfterTheWindowItsStrokeBeganInHasClosed)
{
    struct Fall {
        const char* name;
        Qt::Key taste;
        quint32 keycode;
        bool verworfen;
    } faelle[] = {
        {"F9", Qt::Key_F9, 75, false},
        {"a letter", Qt::Key_Q, 24, true},
    };
    QWidget haupt;
    haupt.show();
    for (const Fall& f : faelle) {
        auto box = std::make_unique<QWidget>();
        box->show();
        QKeyEvent druck(QEvent::KeyPress, f.taste, Qt::NoModifier, f.keycode, 0, 0);
        druck.setTimestamp(20000);
        EXPECT_FALSE(vb::strokeDropsEvent(box.get(), &druck)) << f.name;
        box.reset();
        QKeyEvent wiederholung(QEvent::KeyPress, f.taste, Qt::NoModifier, f.keycode, 0, 0, QString(), true);
        wiederholung.setTimestamp(20660);
        EXPECT_EQ(vb::strokeDropsEvent(&haupt, &wiederholung), f.verworfen) << f.name;
    }
}

} // namespace
