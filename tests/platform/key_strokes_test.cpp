// One press per key stroke, judged from the X events as the program reads
// them: each row reads a sequence of X events, then reads the verdict of
// each key's X event as Qt delivers its key event once it has read them.

#include "platform/ui/key_strokes.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <memory>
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

// The verdict of a key's X event; none for the others.
std::shared_ptr<vb::KeyStroke> lesen(const X& x)
{
    switch (x.was) {
    case 'P':
    case 'R': {
        xcb_key_press_event_t e{};
        e.response_type = x.was == 'P' ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        e.detail = x.keycode;
        e.time = x.time;
        return vb::keyStrokeFromX(&e);
    }
    case 'O':
    case 'I': {
        xcb_focus_in_event_t e{};
        e.response_type = x.was == 'O' ? XCB_FOCUS_OUT : XCB_FOCUS_IN;
        e.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
        e.mode = XCB_NOTIFY_MODE_NORMAL;
        return vb::keyStrokeFromX(&e);
    }
    default: {
        xcb_property_notify_event_t e{};
        e.response_type = XCB_PROPERTY_NOTIFY;
        return vb::keyStrokeFromX(&e);
    }
    }
}

// What a key's X event is, as its key event is delivered: a stroke's
// own (s), a repeat's (w), or nothing for any window (-).
char urteil(vb::KeyStroke& k)
{
    if (k.actsOnNothing())
        return '-';
    return k.repeat() ? 'w' : 's';
}

// The verdicts of the key events read, in the order read, asked once all
// were read (Qt delivers them after reading).
std::string urteile(const std::vector<X>& gelesen)
{
    std::vector<std::shared_ptr<vb::KeyStroke>> strokes;
    for (const X& x : gelesen)
        if (auto k = lesen(x))
            strokes.push_back(std::move(k));
    std::string u;
    for (const auto& k : strokes)
        u += urteil(*k);
    return u;
}

// The presses that are strokes: what presses a button.
int striche(const std::vector<X>& gelesen, const std::string& u)
{
    int n = 0;
    size_t i = 0;
    for (const X& x : gelesen)
        if (x.was == 'P' || x.was == 'R') {
            n += x.was == 'P' && u[i] == 's';
            ++i;
        }
    return n;
}

// Each row's key, and its times, its own: the verdicts of one row never
// meet another's. With the server's repeats as release and press pairs,
// and as presses alone (detectable repeats granted).
TEST(KeyStrokes, ARepeatIsDecidedOncePerXEventFromTheEventsThemselves)
{
    struct Fall {
        const char* name;
        std::vector<X> gelesen;
        // The verdicts with repeats as pairs, then as presses alone.
        std::string alsPaare;
        std::string alsDruecke;
    } faelle[] = {
        // Typed while the program stood: a release, then a press of the key
        // again at another time: two strokes, read before either is
        // delivered.
        {"two strokes read together",
         {{'P', 65, 1000}, {'R', 65, 1010}, {'P', 65, 1020}, {'R', 65, 1030}},
         "ssss",
         "ssss"},
        // The X server's own repeat as pairs: a release and a press with one
        // time. Where the server repeats as presses alone, those are two
        // strokes in one millisecond.
        {"a held key's repeats as pairs",
         {{'P', 66, 2000}, {'R', 66, 2660}, {'P', 66, 2660}, {'R', 66, 2700}, {'P', 66, 2700}, {'R', 66, 2750}},
         "swwwws",
         "ssssss"},
        // Detectable repeats: presses alone while the key is down.
        {"a held key's repeats as presses alone",
         {{'P', 67, 3000}, {'P', 67, 3660}, {'P', 67, 3700}, {'R', 67, 3750}, {'P', 67, 3800}, {'R', 67, 3810}},
         "swwsss",
         "swwsss"},
        // Another key's event after a release: the release is its key's own.
        {"another key after a release",
         {{'P', 68, 4000}, {'R', 68, 4010}, {'P', 69, 4010}, {'R', 69, 4020}, {'P', 68, 4030}, {'R', 68, 4040}},
         "ssssss",
         "ssssss"},
        // Any other event after a release, then a press with its time.
        {"another event after a release",
         {{'P', 70, 5000}, {'R', 70, 5010}, {'E'}, {'P', 70, 5010}, {'R', 70, 5020}},
         "ssss",
         "ssss"},
        // Held down, the X focus to another program, the key released there:
        // the next press is a stroke of its own.
        {"a key released in another program",
         {{'P', 71, 6000}, {'O'}, {'E'}, {'I'}, {'P', 71, 6900}, {'R', 71, 6910}},
         "sss",
         "sss"},
        // The X focus from one window of the program to another: a key held
        // down is still held.
        {"the focus from window to window",
         {{'P', 72, 7000}, {'O'}, {'I'}, {'P', 72, 7660}, {'R', 72, 7700}},
         "sws",
         "sws"},
        // Two strokes as xdotool types them (a release before each press),
        // the second stroke's events in the millisecond of the first's
        // release: two strokes; the releases of the key not down act on
        // nothing.
        {"two strokes in one millisecond",
         {{'R', 73, 3527638}, {'P', 73, 3527638}, {'R', 73, 3527639},
          {'R', 73, 3527639}, {'P', 73, 3527639}, {'R', 73, 3527639}},
         "-ss-ss",
         "-ss-ss"},
        // Pressed in another program, released here.
        {"a release of a key never pressed here", {{'R', 74, 8000}, {'P', 74, 8000}, {'R', 74, 8010}}, "-ss", "-ss"},
    };
    for (const bool alsDruecke : {false, true}) {
        vb::xRepeatsAsPresses(alsDruecke);
        for (const Fall& f : faelle) {
            const std::string u = urteile(f.gelesen);
            EXPECT_EQ(u, alsDruecke ? f.alsDruecke : f.alsPaare)
                << f.name << (alsDruecke ? ", repeats as presses" : ", repeats as pairs");
        }
    }
    vb::xRepeatsAsPresses(false);
}

// The measured row: two presses, whichever way the server repeats.
TEST(KeyStrokes, TwoStrokesSharingAMillisecondAreTwoPresses)
{
    const std::vector<X> gelesen{{'R', 76, 500}, {'P', 76, 500}, {'R', 76, 501},
                                 {'R', 76, 501}, {'P', 76, 501}, {'R', 76, 501}};
    for (const bool alsDruecke : {false, true}) {
        vb::xRepeatsAsPresses(alsDruecke);
        EXPECT_EQ(striche(gelesen, urteile(gelesen)), 2) << (alsDruecke ? "repeats as presses" : "repeats as pairs");
    }
    vb::xRepeatsAsPresses(false);
}

// The verdict is the X event's own, however often its key event is
// delivered (to the window, then to its focus widget, passed on) and
// whatever is read after it: an event of the same key, kind and time read
// later has its own.
TEST(KeyStrokes, EveryDeliveryOfAKeyEventCarriesItsXEventsVerdict)
{
    const auto druck = lesen({'P', 80, 9000});
    const auto paar = lesen({'R', 80, 9660});
    const auto wiederholung = lesen({'P', 80, 9660});
    for (int mal = 0; mal < 3; ++mal) {
        EXPECT_EQ(urteil(*druck), 's') << "delivery " << mal;
        EXPECT_EQ(urteil(*paar), 'w') << "delivery " << mal;
        EXPECT_EQ(urteil(*wiederholung), 'w') << "delivery " << mal;
    }
    const auto los = lesen({'R', 80, 9700});
    const auto fremd = lesen({'R', 80, 9700});
    const auto neu = lesen({'P', 80, 9700});
    EXPECT_EQ(urteil(*los), 's');
    EXPECT_EQ(urteil(*fremd), '-');
    EXPECT_EQ(urteil(*neu), 's');
    EXPECT_EQ(urteil(*paar), 'w');
    lesen({'R', 80, 9800});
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
