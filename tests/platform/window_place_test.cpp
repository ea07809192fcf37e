// Where top-level windows stand: a place is the frame's corner, a frame
// never reaches beyond the screen, a dialog centred on its owner stays on
// the screen, and a window is no longer being placed once it is shown.
// (Offscreen windows have no frame; the runs with and without a window
// manager are the windows check in tests/windows. Offscreen a minimised
// window also stays mapped, so that a window the user moved keeps its place
// through a minimise and restore is checked under openbox, in
// tests/windows/fensteraktionen_test.cpp.)

#include "platform/ui/qt_ui_port.h"
#include "platform/ui/window_place.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QRect bildschirm() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The frame as the window system reports it.
QRect rahmen(const QWidget& w) { return w.windowHandle() ? w.windowHandle()->frameGeometry() : w.frameGeometry(); }

void zeigen(QWidget& w)
{
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&w] { return !vb::windowBeingPlaced(&w); }, 5000));
}

TEST(WindowPlace, FrameStandsAtItsPlaceAndStaysOnTheScreen)
{
    const QRect s = bildschirm();
    const QSize groesse(300, 200);
    struct Fall {
        const char* was;
        QPoint wunsch;
        QPoint erwartet;
    };
    const Fall faelle[] = {
        {"inside", {40, 30}, {40, 30}},
        {"top left corner", {0, 0}, {0, 0}},
        {"above and left of the screen", {-6, -19}, {0, 0}},
        {"beyond the right edge", {s.width() - 100, 10}, {s.width() - groesse.width(), 10}},
        {"below the bottom edge", {10, s.height() - 50}, {10, s.height() - groesse.height()}},
    };
    for (const Fall& f : faelle) {
        QWidget w;
        w.resize(groesse);
        vb::placeWindow(&w, f.wunsch);
        zeigen(w);
        // Where the frame reaches beyond the window, the edge takes it.
        const QSize rand = rahmen(w).size() - groesse;
        const QPoint erwartet(f.erwartet.x() == s.width() - groesse.width() ? f.erwartet.x() - rand.width()
                                                                             : f.erwartet.x(),
                              f.erwartet.y() == s.height() - groesse.height() ? f.erwartet.y() - rand.height()
                                                                               : f.erwartet.y());
        EXPECT_EQ(rahmen(w).topLeft(), erwartet) << f.was;
        EXPECT_TRUE(s.contains(rahmen(w))) << f.was;
        // A shown window placed anew moves there at once.
        vb::placeWindow(&w, f.wunsch + QPoint(5, 5));
        EXPECT_TRUE(s.contains(rahmen(w))) << f.was;
    }
}

TEST(WindowPlace, DialogCentredOnAWindowInTheCornerStaysOnTheScreen)
{
    QWidget owner;
    owner.resize(400, 300);
    vb::placeWindow(&owner, {0, 0});
    zeigen(owner);

    struct Fall {
        const char* was;
        QSize groesse;
    };
    for (const Fall& f : {Fall{"smaller than its owner", {200, 100}}, Fall{"larger than its owner", {500, 400}}}) {
        QWidget dialog(&owner, Qt::Dialog);
        dialog.resize(f.groesse);
        vb::centreWindow(&dialog, &owner);
        zeigen(dialog);
        const QRect r = rahmen(dialog);
        EXPECT_TRUE(bildschirm().contains(r)) << f.was;
        // Centred on the owner's frame where the screen leaves room for it.
        const QRect o = rahmen(owner);
        EXPECT_EQ(r.x(), std::max(0, o.x() + (o.width() - r.width()) / 2)) << f.was;
        EXPECT_EQ(r.y(), std::max(0, o.y() + (o.height() - r.height()) / 2)) << f.was;
    }

    // The port's boxes are centred the same way.
    auto box = vb::QtUiPort::buildMessageBox(QString(60, QLatin1Char('x')), 0, QStringLiteral("T"), &owner);
    zeigen(*box);
    EXPECT_TRUE(bildschirm().contains(rahmen(*box)));
}

// A centred window the user moved stands where the user put it when the
// program sizes it while it is open (a box fitting itself to a new text);
// one the user left, or one shown anew, is centred for its new size.
TEST(WindowPlace, CentredWindowTheUserMovedStaysThereWhenTheProgramSizesIt)
{
    QWidget owner;
    owner.resize(600, 400);
    vb::placeWindow(&owner, {0, 0});
    zeigen(owner);

    const QPoint nutzer(20, 15);
    struct Fall {
        const char* was;
        bool gezogen;
        bool neuGezeigt;
        bool bleibt;
    };
    const Fall faelle[] = {
        {"moved by the user", true, false, true},
        {"left where the program put it", false, false, false},
        {"moved, then hidden and shown anew", true, true, false},
    };
    for (const Fall& f : faelle) {
        QWidget dialog(&owner, Qt::Dialog);
        dialog.resize(200, 100);
        vb::centreWindow(&dialog, &owner);
        zeigen(dialog);
        if (f.gezogen) {
            // The user's drag, once the window stands: a move of the
            // window on the screen that the program did not ask for.
            dialog.move(nutzer);
            QApplication::processEvents();
            ASSERT_EQ(rahmen(dialog).topLeft(), nutzer) << f.was;
            EXPECT_TRUE(vb::windowMovedByUser(&dialog)) << f.was;
        }
        if (f.neuGezeigt) {
            dialog.hide();
            zeigen(dialog);
        }
        dialog.resize(260, 140);
        QApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !vb::windowBeingPlaced(&dialog); }, 5000)) << f.was;
        const QRect o = rahmen(owner);
        const QRect r = rahmen(dialog);
        ASSERT_EQ(dialog.size(), QSize(260, 140)) << f.was;
        const QPoint mitte(o.x() + (o.width() - r.width()) / 2, o.y() + (o.height() - r.height()) / 2);
        EXPECT_EQ(r.topLeft(), f.bleibt ? nutzer : mitte) << f.was;
        EXPECT_EQ(vb::windowMovedByUser(&dialog), f.bleibt) << f.was;
    }
}

} // namespace
