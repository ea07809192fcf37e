// A box the command station opens by itself (a frame with a wrong check
// byte: "Parity-Error") over Ctrl+N's box, which has the keys: a key typed
// for Ctrl+N's box while the program stands right before it shows the
// station's box is read once that box blocks Ctrl+N's. It is lost (F9 is the
// emergency off), and both boxes stand. A key typed for the station's box
// after it was answered reaches the box under it.

#include "fensteraktionen.h"
#include "fensteraktionen_lauf.h"
#include "halte_punkt.h"
#include "rohe_tasten.h"
#include "tasten_zaehler.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_notaus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>

#include <string>

#include <X11/keysym.h>

namespace kvl::forms_test {

namespace {

const QString dimaxAus = QStringLiteral("11 11");
const QString dimaxGo = QStringLiteral("10 10");

bool istStationsBox(const QWidget* d)
{
    return qobject_cast<const QMessageBox*>(d) && d->windowTitle().contains(QStringLiteral("Dimax-INPUT"));
}
bool istBenutzerBox(const QWidget* d) { return qobject_cast<const QMessageBox*>(d) && !istStationsBox(d); }
bool istStop(const QWidget* d) { return d->objectName() == QStringLiteral("frmNotaus"); }

void boxBeenden(const QPointer<QWidget>& box)
{
    if (auto* b = qobject_cast<QMessageBox*>(box.data()); b && b->isVisible() && b->escapeButton())
        b->escapeButton()->click();
}

// The station's report of its own off, its check byte wrong.
QByteArray falscherRahmen()
{
    QByteArray r = sim::StationSim::dimaxFrame({0x11});
    r[1] = char(r[1] ^ 0x5A);
    return r;
}

} // namespace

// Ctrl+N's box with the keys; Escape, F4 or F9 typed while the program
// stands right before it shows the station's box: the station's box and
// Ctrl+N's box stand, no GO follows; the F9 is the emergency off.
TEST_F(FensterAktionen, ABoxTheStationOpensTakesNoKeyTypedBeforeItWasShown)
{
    DimaxLauf lauf;
    QWidget* haupt = kvl2001ImLauf(lauf);
    if (!haupt)
        return;
    sim::StationSim& station = *lauf.station;
    G().AnlageVorhanden = -1;
    struct Fall {
        const char* taste;
        uint32_t symbol;
        bool notaus;
    };
    const Fall faelle[] = {{"Escape", XK_Escape, false}, {"F4", XK_F4, false}, {"F9", XK_F9, true}};
    for (const Fall& fall : faelle) {
        const std::string wo = fall.taste;
        wmctrlAktivieren(haupt);
        ASSERT_TRUE(mitDenTastenBereit(haupt, wo));
        TastenZaehler taste(fall.symbol);
        bool gehalten = false;
        bool getippt = false;
        bool stationsBoxStand = false;
        bool benutzerBoxStand = false;
        bool aus = false;
        bool go = false;
        int stops = 0;
        ModalWache benutzer(istBenutzerBox, [&](QPointer<QWidget> u) {
            const auto ende = qScopeGuard([&] { boxBeenden(u); });
            ASSERT_TRUE(mitDenTastenBereit(u, wo));
            station.clear();
            QPointer<QWidget> sBox;
            const HalteHier halt(QStringLiteral("dialog-opening"), [&](const char*) {
                gehalten = true;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (istStationsBox(w))
                        sBox = w;
                RoheTasten roh;
                xdotool({QStringLiteral("key"), QString::fromLatin1(fall.taste)});
                getippt = roh.gesehen(1);
            });
            ModalWache stop(istStop, [&](QPointer<QWidget>) {
                ++stops;
                aus = bis([&] { return rahmenGesehen(station, dimaxAus); });
                // Before the stop's own GO ends it.
                go = go || rahmenGesehen(station, dimaxGo);
                if (frmNotaus().visible())
                    frmNotaus().sevNotGo.click();
            });
            ModalWache stationsBox(istStationsBox, [&](QPointer<QWidget> s) {
                const auto zu = qScopeGuard([&] { boxBeenden(s); });
                // The key read, and all it brought handled.
                bis([&] { return taste.zahl > 0; });
                abgleichen();
                // Before a stop's own GO ends it.
                if (stops == 0)
                    go = go || rahmenGesehen(station, dimaxGo);
                if (fall.notaus)
                    bis([&] { return stop.fertig(); });
                stationsBoxStand = s && s->isVisible();
                benutzerBoxStand = u && u->isVisible();
            });
            station.send(falscherRahmen());
            // The key typed may have answered it before it was seen.
            EXPECT_TRUE(bis([&] { return stationsBox.fertig() || (gehalten && (!sBox || !sBox->isVisible())); }))
                << wo << ": the station's box " << (stationsBox.gesehen() ? "did not end" : "did not open");
            if (!stationsBox.gesehen())
                benutzerBoxStand = u && u->isVisible();
        });
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")});
        ASSERT_TRUE(bis([&] { return benutzer.fertig(); }))
            << wo << ": Ctrl+N's box " << (benutzer.gesehen() ? "did not end" : "did not open") << ": " << tastenText();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(bis([] { return !frmNotaus().visible() && !QApplication::activeModalWidget(); })) << wo;
        EXPECT_TRUE(gehalten) << wo << ": the program never stood before the station's box";
        EXPECT_TRUE(getippt) << wo << ": the X server never took the key";
        EXPECT_EQ(taste.zahl, 1) << wo;
        EXPECT_TRUE(stationsBoxStand) << wo << ": the key typed for Ctrl+N's box answered the station's box";
        EXPECT_TRUE(benutzerBoxStand) << wo << ": Ctrl+N's box did not stand";
        EXPECT_FALSE(go) << wo << ": a GO went out:" << rahmenText(station);
        EXPECT_EQ(stops, fall.notaus ? 1 : 0) << wo << ":" << rahmenText(station);
        EXPECT_EQ(aus, fall.notaus) << wo << ":" << rahmenText(station);
    }
}

// Ctrl+N's box with the keys, then the station's box over it, which takes
// the keys; Escape answers it, and a second Escape is typed while the
// program stands right after it has handled the first (the station's box
// still has the X focus, so the X server gives it the key): the second
// reaches Ctrl+N's box, the window that takes the closed box's keys, and
// answers it.
TEST_F(FensterAktionen, AKeyTypedForTheStationsBoxClosedSinceReachesTheBoxUnderIt)
{
    DimaxLauf lauf;
    QWidget* haupt = kvl2001ImLauf(lauf);
    if (!haupt)
        return;
    sim::StationSim& station = *lauf.station;
    G().AnlageVorhanden = -1;
    wmctrlAktivieren(haupt);
    ASSERT_TRUE(mitDenTastenBereit(haupt));
    TastenZaehler escape(XK_Escape);
    bool gehalten = false;
    bool getippt = false;
    bool beantwortet = false;
    ModalWache benutzer(istBenutzerBox, [&](QPointer<QWidget> u) {
        const auto ende = qScopeGuard([&] { boxBeenden(u); });
        ASSERT_TRUE(mitDenTastenBereit(u, "Ctrl+N's box"));
        ModalWache stationsBox(istStationsBox, [&](QPointer<QWidget> s) {
            const auto zu = qScopeGuard([&] { boxBeenden(s); });
            ASSERT_TRUE(mitDenTastenBereit(s, "the station's box"));
            escape.fensterVergessen();
            const HalteHier halt(QStringLiteral("dialog-answered"), [&](const char*) {
                gehalten = true;
                RoheTasten roh;
                xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
                getippt = roh.gesehen(1);
            });
            xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            EXPECT_TRUE(bis([&] { return !s || !s->isVisible(); })) << "the first Escape left the station's box open";
        });
        station.send(falscherRahmen());
        EXPECT_TRUE(bis([&] { return stationsBox.fertig(); }))
            << "the station's box " << (stationsBox.gesehen() ? "did not end" : "did not open");
        beantwortet = bis([&] { return !u || !u->isVisible(); });
    });
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")});
    ASSERT_TRUE(bis([&] { return benutzer.fertig(); }))
        << "Ctrl+N's box " << (benutzer.gesehen() ? "did not end" : "did not open") << ": " << tastenText();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(gehalten) << "the program never stood after the station box's answer";
    EXPECT_TRUE(getippt) << "the X server never took the second Escape";
    EXPECT_EQ(escape.zahl, 2) << "the program did not read both Escapes";
    EXPECT_TRUE(beantwortet) << "the second Escape did not answer Ctrl+N's box: " << tastenText();
}

// Ctrl+N's box answered by Escape; a second Escape typed, and the station's
// frame written, while the program stands right after it has handled the
// first: the second Escape, held for the answered box's caller, was typed
// before the station's box was shown: it does not answer that box, which
// stands with its word.
TEST_F(FensterAktionen, AKeyHeldForAnAnsweredBoxDoesNotAnswerTheStationsBoxShownAfterIt)
{
    DimaxLauf lauf;
    QWidget* haupt = kvl2001ImLauf(lauf);
    if (!haupt)
        return;
    sim::StationSim& station = *lauf.station;
    G().AnlageVorhanden = -1;
    wmctrlAktivieren(haupt);
    ASSERT_TRUE(mitDenTastenBereit(haupt));
    TastenZaehler escape(XK_Escape);
    bool gehalten = false;
    bool getippt = false;
    bool stationsBoxStand = false;
    ModalWache stationsBox(istStationsBox, [&](QPointer<QWidget> s) {
        const auto zu = qScopeGuard([&] { boxBeenden(s); });
        // Both Escapes read, and all they brought handled.
        bis([&] { return escape.zahl >= 2; });
        abgleichen();
        stationsBoxStand = s && s->isVisible();
    });
    ModalWache benutzer(istBenutzerBox, [&](QPointer<QWidget> u) {
        const auto ende = qScopeGuard([&] { boxBeenden(u); });
        ASSERT_TRUE(mitDenTastenBereit(u, "Ctrl+N's box"));
        const HalteHier halt(QStringLiteral("dialog-answered"), [&](const char*) {
            gehalten = true;
            RoheTasten roh;
            xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            getippt = roh.gesehen(1);
            station.send(falscherRahmen());
        });
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        EXPECT_TRUE(bis([&] { return !u || !u->isVisible(); })) << "the first Escape left Ctrl+N's box open";
    });
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")});
    ASSERT_TRUE(bis([&] { return benutzer.fertig(); }))
        << "Ctrl+N's box " << (benutzer.gesehen() ? "did not end" : "did not open") << ": " << tastenText();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(bis([&] { return stationsBox.fertig(); }))
        << "the station's box " << (stationsBox.gesehen() ? "did not end" : "did not open");
    EXPECT_TRUE(gehalten) << "the program never stood after the box's answer";
    EXPECT_TRUE(getippt) << "the X server never took the second Escape";
    EXPECT_TRUE(stationsBoxStand) << "the Escape typed before the station's box answered it: " << tastenText();
    ASSERT_TRUE(bis([] { return !QApplication::activeModalWidget(); }));
}

} // namespace kvl::forms_test
