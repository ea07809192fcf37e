// Without a window manager nobody marks which window is whose: a window that
// holds the X focus and is none of the program's is another program's. The
// emergency stop a DIMAX central reports while the user types there takes
// no keys from it, and an F4 typed there sends the central no GO.

#include "fensteraktionen.h"
#include "fensteraktionen_lauf.h"

#include "kvl2001/forms/frm_notaus.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QWindow>

#include <string>

namespace kvl::forms_test {

TEST_F(FensterAktionen, WithoutAWindowManagerTheStopAStationReportsTakesNoKeysFromAnotherProgram)
{
    ASSERT_FALSE(fenstermanagerDa()) << "a case for a display without a window manager";
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    DimaxLauf lauf;
    lauf.starten(haupt);
    if (HasFatalFailure())
        return;
    sim::StationSim& station = *lauf.station;
    FremdesFenster anderes;
    // The other program takes the X focus, as a program does where no
    // window manager gives it.
    xdotool({QStringLiteral("windowfocus"), QString::number(anderes.id())});
    ASSERT_TRUE(bis([&] { return xFokus() == anderes.id(); })) << "the other program has not the focus";
    abgleichen();
    ModalWache stop([](QWidget* d) { return d->objectName() == QStringLiteral("frmNotaus"); },
                    [&](QPointer<QWidget> n) {
                        const auto ende = qScopeGuard([] {
                            if (frmNotaus().visible())
                                frmNotaus().sevNotGo.click();
                        });
                        ASSERT_TRUE(bis([&] { return n && n->windowHandle() && n->windowHandle()->isExposed(); }))
                            << "the stop's window was not shown";
                        abgleichen();
                        laufen(200);
                        EXPECT_EQ(xFokus(), anderes.id()) << "the stop took the focus from the other program";
                        station.clear();
                        const size_t vorher = anderes.tasten().size();
                        xdotool({QStringLiteral("key"), QStringLiteral("F4")});
                        abgleichen();
                        laufen(300);
                        EXPECT_GT(anderes.tasten().size(), vorher)
                            << "the F4 typed in the other program did not reach it";
                        EXPECT_TRUE(n && n->isVisible()) << "the F4 for the other program ended the stop";
                        EXPECT_FALSE(rahmenGesehen(station, QStringLiteral("10 10")))
                            << "the F4 for the other program sent the central its GO:" << rahmenText(station);
                        EXPECT_EQ(xFokus(), anderes.id()) << "the other program lost the focus";
                    });
    station.sendDimax({0x11});
    ASSERT_TRUE(bis([&] { return stop.fertig(); })) << "the stop " << (stop.gesehen() ? "did not end" : "did not open");
}

} // namespace kvl::forms_test
