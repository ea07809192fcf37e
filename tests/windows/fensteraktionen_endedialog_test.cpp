// The end dialog opened by the window manager's close (Alt+F4) in a run:
// the keys typed right after the close reach it in the order typed, though
// the window manager has not given it the keys yet and the X server still
// gives them to the main window it blocks.

#include "fensteraktionen.h"
#include "fensteraktionen_lauf.h"
#include "halte_punkt.h"
#include "rohe_tasten.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/services/service_hooks.h"

#include <QScopeGuard>

namespace kvl::forms_test {

// KVL2001 in a run, Alt+F4 on the main window; Tab, Tab and Return typed 40
// ms apart while the program stands right before it shows the end dialog
// (the X server has them queued for the main window): the two Tabs move the
// end dialog's focus to "Datei-Sicherung und Ende" and the Return presses
// it, so its save dialog opens; no check point is written.
TEST_F(FensterAktionen, KeysTypedAsTheEndDialogOpensReachItInTheirOrder)
{
    DimaxLauf lauf;
    QWidget* haupt = kvl2001ImLauf(lauf);
    if (!haupt)
        return;
    // Whichever way out is pressed, nothing is written and the test's
    // process goes on.
    int checkpunkte = 0;
    mainWindowHooks().Checkpoint_Schreiben = [&] { ++checkpunkte; };
    auto& prozessEnde = diensteHooks().Prozess_Beenden;
    const auto vorher = prozessEnde;
    prozessEnde = [] {};
    const auto zurueck = qScopeGuard([&] { prozessEnde = vorher; });
    G().Daten_Geaendert = 0;
    wmctrlAktivieren(haupt);
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << aktivText(haupt, nullptr);
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    bool gehalten = false;
    bool getippt = false;
    const HalteHier halt(QStringLiteral("dialog-opening"), [&](const char*) {
        gehalten = true;
        RoheTasten roh;
        xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Tab"),
                 QStringLiteral("Tab"), QStringLiteral("Return")});
        getippt = roh.gesehen(3);
    });
    const SicherungUndEnde sicherung;
    xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")});
    ASSERT_TRUE(bis([&] { return sicherung.ende.fertig(); }))
        << "the end dialog " << (sicherung.ende.gesehen() ? "did not end" : "did not open") << ": " << tastenText();
    EXPECT_TRUE(gehalten) << "the program never stood before the end dialog";
    EXPECT_TRUE(getippt) << "the X server never took Tab, Tab and Return";
    EXPECT_TRUE(bis([&] { return sicherung.speichern.fertig(); })) << sicherung.warumNicht();
    EXPECT_TRUE(sicherung.gespeichert);
    EXPECT_EQ(checkpunkte, 0) << "the Return pressed \"Beendigung mit Checkpoint\"";
}

} // namespace kvl::forms_test
