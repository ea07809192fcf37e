// The end dialog opened by the window manager's close (Alt+F4) in a run:
// the keys typed right after the close reach it in the order typed, though
// the window manager has not given it the keys yet and the X server still
// gives them to the main window it blocks.

#include "fensteraktionen.h"
#include "fensteraktionen_lauf.h"
#include "halte_punkt.h"
#include "rohe_tasten.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_ende.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/services/service_hooks.h"

#include <QDialog>
#include <QFileDialog>
#include <QPointer>
#include <QScopeGuard>

#include <string>

namespace kvl::forms_test {

namespace {

bool istEnde(const QWidget* d) { return d->objectName() == QStringLiteral("frmEnde"); }
bool istDateidialog(const QWidget* d) { return qobject_cast<const QFileDialog*>(d) != nullptr; }

} // namespace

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
    bool gespeichert = false;
    ModalWache speichern(istDateidialog, [&](QPointer<QWidget> d) {
        gespeichert = true;
        if (auto* q = qobject_cast<QDialog*>(d.data()); q && q->isVisible())
            q->reject();
    });
    std::string beimEnde;
    ModalWache ende(istEnde, [&](QPointer<QWidget> e) {
        // The keys typed went elsewhere: it is left by "Abbruch".
        if (!bis([&] { return !e || !e->isVisible(); })) {
            beimEnde = tastenText();
            frmEnde().sevEnde[3].click();
        }
    });
    xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")});
    ASSERT_TRUE(bis([&] { return ende.fertig(); }))
        << "the end dialog " << (ende.gesehen() ? "did not end" : "did not open") << ": " << tastenText();
    EXPECT_TRUE(gehalten) << "the program never stood before the end dialog";
    EXPECT_TRUE(getippt) << "the X server never took Tab, Tab and Return";
    EXPECT_TRUE(bis([&] { return speichern.fertig(); }))
        << "\"Datei-Sicherung und Ende\" was not pressed (the end dialog "
        << (beimEnde.empty() ? "was answered otherwise" : "stood: " + beimEnde) << ")";
    EXPECT_TRUE(gespeichert);
    EXPECT_EQ(checkpunkte, 0) << "the Return pressed \"Beendigung mit Checkpoint\"";
}

} // namespace kvl::forms_test
