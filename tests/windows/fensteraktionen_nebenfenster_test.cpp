// KVL2001's windows that stand beside the main window without blocking it,
// as the user closes them and as the user opens them while turning to
// another program (kept above, as a user keeps a small tool on top):
// - The train-tracking window closed by its "Abbruch" while the window
//   manager is slow (held) to handle the hand-on: the main window has
//   the keys, and the key typed next reaches it, none the other program.
//   Left to the window manager, the keys went to the other program above.
// - The data view opened by Ctrl+D and Info opened by the help menu's
//   Return, each with a click into the other program that the program sees
//   only after the key: the other program keeps the keys, and what is typed
//   there does nothing in KVL2001 (F9 is no emergency off, Return closes no
//   Info).
// - Info opened twice in a run is one window.

#include "fensteraktionen.h"
#include "fensteraktionen_lauf.h"
#include "fenstermanager_halt.h"

#include "kvl2001/forms/forms.h"
#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/forms/frm_info.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_lokv.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/mainwindow/mode_switch.h"
#include "platform/ui/x11_link.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QWindow>

#include <functional>
#include <string>

namespace kvl::forms_test {

namespace {

const QString dimaxAus = QStringLiteral("11 11");

bool istStop(const QWidget* d) { return d->objectName() == QStringLiteral("frmNotaus"); }

void stopBeenden()
{
    if (frmNotaus().visible())
        frmNotaus().sevNotGo.click();
}

int gezeigteFenster(const QString& name)
{
    int n = 0;
    for (const QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == name && w->isVisible();
    return n;
}

// The window of the program each key pressed reached last.
struct Tastenziel : QObject {
    Tastenziel() { qApp->installEventFilter(this); }
    ~Tastenziel() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress)
            if (auto* w = qobject_cast<QWidget*>(o))
                fenster = w->window();
        return false;
    }
    QPointer<QWidget> fenster;
};

// A menu of the menu bar opened by a click on its title, Down until the
// entry is the active one: Return takes it.
void eintragAktiv(QWidget* haupt, const char* punktName)
{
    auto* punkt = haupt->findChild<QAction*>(QString::fromLatin1(punktName));
    ASSERT_NE(punkt, nullptr) << punktName;
    auto* leiste = haupt->findChild<QMenuBar*>();
    ASSERT_NE(leiste, nullptr);
    QAction* titel = nullptr;
    for (QAction* t : leiste->actions())
        if (t->menu() && t->menu()->actions().contains(punkt))
            titel = t;
    ASSERT_NE(titel, nullptr) << "no menu holds " << punktName;
    klickBei(leiste->mapToGlobal(leiste->actionGeometry(titel).center()));
    ASSERT_TRUE(bis([&] { return QApplication::activePopupWidget() == titel->menu(); })) << "the menu did not open";
    for (int i = 0; i < 16 && titel->menu()->activeAction() != punkt; ++i) {
        tasten({QStringLiteral("Down")});
        abgleichen();
    }
    ASSERT_EQ(titel->menu()->activeAction(), punkt) << punktName << " never became the active entry";
}

// The main window active and done with for the window manager and the
// program, the pointer resting on the other program's window.
void ausDemHauptfenster(QWidget* haupt, FremdesFenster& anderes, const std::string& wo)
{
    wmctrlAktivieren(haupt);
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << wo << ": " << aktivText(haupt, nullptr);
    ASSERT_TRUE(fenstermanagerFertig()) << wo;
    abgleichen();
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(anderes.id()),
             QStringLiteral("60"), QStringLiteral("60")});
}

// Once the window manager is back and done: the other program has the keys,
// and `taste` typed there reaches it; `nichts` says it did nothing in
// KVL2001.
void tasteImAnderen(FremdesFenster& anderes, const char* taste, const std::string& wo,
                    const std::function<bool()>& nichts)
{
    ASSERT_TRUE(fenstermanagerFertig()) << wo;
    abgleichen();
    ASSERT_TRUE(anderes.hatDenFokus()) << wo << ": the window took the keys from the other program: "
                                       << anderes.fokusText();
    const size_t vorher = anderes.tasten().size();
    tasten({QString::fromLatin1(taste)});
    // One key reaches one client: once the other program has it, KVL2001
    // never will.
    EXPECT_TRUE(bis([&] { return anderes.tasten().size() > vorher; }))
        << wo << ": the key typed in the other program missed it: " << anderes.fokusText();
    ASSERT_TRUE(fenstermanagerFertig()) << wo;
    abgleichen();
    EXPECT_TRUE(nichts()) << wo << ": " << taste << " typed in the other program acted in KVL2001";
}

} // namespace

// Optionen -> Lokverfolgung by keys, closed by its "Abbruch" (Return on it)
// while the window manager is held: it is back once the program has handled
// the key. Three rounds.
TEST_F(FensterAktionen, TheTrainTrackingWindowClosedByAbbruchGivesTheMainWindowTheKeys)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    FremdesFenster anderes;
    anderes.bisGezeigt();
    if (HasFatalFailure())
        return;
    obenHalten(anderes);
    if (HasFatalFailure())
        return;
    Tastenziel ziel;
    for (int runde = 1; runde <= 3; ++runde) {
        const std::string wo = "round " + std::to_string(runde);
        wmctrlAktivieren(haupt);
        ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << wo << ": " << aktivText(haupt, nullptr);
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        eintragAktiv(haupt, "OptMen_7");
        if (HasFatalFailure())
            return;
        tasten({QStringLiteral("Return")});
        QPointer<QWidget> lokv;
        ASSERT_TRUE(bis([&] { return (lokv = gezeigt(QStringLiteral("frmLokV"))) != nullptr; }))
            << wo << ": no train-tracking window";
        bisPlatziert(lokv);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(bis([&] { return lokv && hatDieTasten(lokv); })) << wo << ": opened without the keys: "
                                                                       << tastenText();
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        // "Abbruch" focused, as Tab takes the user there; its Return with
        // the window manager held (a held window manager keeps a click on
        // the window for itself).
        QWidget* abbruch = lokv->findChild<QWidget*>(QStringLiteral("sevLVCanc"));
        ASSERT_NE(abbruch, nullptr) << wo;
        abbruch->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(bis([&] { return QApplication::focusWidget() == abbruch; })) << wo;
        {
            FenstermanagerAngehalten angehalten;
            tasten({QStringLiteral("Return")});
            ASSERT_TRUE(bis([] { return !frmLokV().loaded(); })) << wo << ": \"Abbruch\" left it open";
        }
        ASSERT_TRUE(bis([] { return !gezeigt(QStringLiteral("frmLokV")); })) << wo << ": it stayed on the screen";
        if (!hatDieTastenWieder(haupt))
            continue;
        const size_t vorher = anderes.tasten().size();
        ziel.fenster = nullptr;
        tasten({QStringLiteral("shift")});
        EXPECT_TRUE(bis([&] { return ziel.fenster == haupt; }))
            << wo << ": the key reached " << (ziel.fenster ? ziel.fenster->objectName().toStdString() : "none");
        EXPECT_EQ(anderes.tasten().size(), vorher) << wo << ": the key reached the other program";
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
    }
}

// Run mode: Ctrl+D and the click into the other program in one request,
// the window manager held until the program has shown the data view. Then
// F9 typed in the other program: no off on the line, no stop. Three rounds.
TEST_F(FensterAktionen, CtrlDWithAClickIntoAnotherProgramLeavesItTheKeys)
{
    DimaxLauf lauf;
    QWidget* haupt = kvl2001ImLauf(lauf);
    if (!haupt)
        return;
    sim::StationSim& station = *lauf.station;
    FremdesFenster anderes;
    anderes.bisGezeigt();
    if (HasFatalFailure())
        return;
    obenHalten(anderes);
    if (HasFatalFailure())
        return;
    // A stop the F9 opened in KVL2001 after all ends, so the test goes on.
    ModalWache stop(istStop, [](QPointer<QWidget>) { stopBeenden(); });
    for (int runde = 1; runde <= 3; ++runde) {
        const std::string wo = "round " + std::to_string(runde);
        const auto zu = qScopeGuard([] {
            if (frmAnz().loaded())
                frmAnz().unload();
        });
        ausDemHauptfenster(haupt, anderes, wo);
        if (HasFatalFailure())
            return;
        {
            FenstermanagerAngehalten angehalten;
            xdotool({QStringLiteral("key"), QStringLiteral("ctrl+d"), QStringLiteral("click"), QStringLiteral("1")});
            ASSERT_TRUE(bis([] { return gezeigt(QStringLiteral("frmAnz")) != nullptr; }))
                << wo << ": Ctrl+D opened no data view";
        }
        station.clear();
        tasteImAnderen(anderes, "F9", wo,
                       [&] { return !rahmenGesehen(station, dimaxAus) && !frmNotaus().visible() && !stop.gesehen(); });
        if (HasFatalFailure())
            return;
    }
}

// Run mode: Hilfe -> Info, the entry taken by Return, the window manager
// held; the click into the other program lands as the program handles the
// Return (the menu closed), before it shows the window: a quick user's
// click the program sees only after the key. Then Return typed in the other
// program: Info stays. Three rounds.
TEST_F(FensterAktionen, InfoWithAClickIntoAnotherProgramLeavesItTheKeys)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    Aufbau_Ablauf();
    ASSERT_TRUE(frmKVL().picTools[4].visible()) << "not in run mode";
    FremdesFenster anderes;
    anderes.bisGezeigt();
    if (HasFatalFailure())
        return;
    obenHalten(anderes);
    if (HasFatalFailure())
        return;
    for (int runde = 1; runde <= 3; ++runde) {
        const std::string wo = "round " + std::to_string(runde);
        const auto zu = qScopeGuard([] {
            if (frmInfo().loaded())
                frmInfo().sevIOK.click();
        });
        ausDemHauptfenster(haupt, anderes, wo);
        if (HasFatalFailure())
            return;
        eintragAktiv(haupt, "HilfeMen_1");
        if (HasFatalFailure())
            return;
        bool geklickt = false;
        const int hoerer = frmInfo().listen([&](vb::Control& c, vb::Prop p) {
            if (p != vb::Prop::Visible || !c.visible() || geklickt)
                return;
            geklickt = true;
            // The menu's release of the pointer reaches the X server first.
            xcb_flush(vb::x11Connection());
            xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(anderes.id()),
                     QStringLiteral("60"), QStringLiteral("60"), QStringLiteral("click"), QStringLiteral("1")});
        });
        const auto still = qScopeGuard([hoerer] { frmInfo().unlisten(hoerer); });
        {
            FenstermanagerAngehalten angehalten;
            tasten({QStringLiteral("Return")});
            ASSERT_TRUE(bis([] { return gezeigt(QStringLiteral("frmInfo")) != nullptr; })) << wo << ": no Info";
        }
        ASSERT_TRUE(geklickt) << wo;
        tasteImAnderen(anderes, "Return", wo, [] { return gezeigt(QStringLiteral("frmInfo")) != nullptr; });
        if (HasFatalFailure())
            return;
    }
}

// Run mode: Hilfe -> Info twice, the first still open: one window, which
// its OK closes.
TEST_F(FensterAktionen, InfoOpenedTwiceInARunIsOneWindow)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    Aufbau_Ablauf();
    ASSERT_TRUE(frmKVL().picTools[4].visible()) << "not in run mode";
    auto* menue = haupt->findChild<QAction*>(QStringLiteral("HilfeMen_1"));
    ASSERT_NE(menue, nullptr);
    menue->trigger();
    QPointer<QWidget> info;
    ASSERT_TRUE(bis([&] { return (info = gezeigt(QStringLiteral("frmInfo"))) != nullptr; })) << "no Info";
    bisPlatziert(info);
    if (HasFatalFailure())
        return;
    menue->trigger();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    EXPECT_EQ(gezeigteFenster(QStringLiteral("frmInfo")), 1);
    frmInfo().sevIOK.click();
    EXPECT_TRUE(bis([] { return gezeigteFenster(QStringLiteral("frmInfo")) == 0; }))
        << gezeigteFenster(QStringLiteral("frmInfo")) << " Info windows after OK";
}

} // namespace kvl::forms_test
