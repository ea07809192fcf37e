// A window of the program that the user closes while it has the keys gives
// them to the window it was opened from, under every window manager, also
// after the user visited another program meanwhile: KVLEdit's search and
// replace windows closed by "Abbruch" give them to the editor, KVL2001's
// information window beside the run closed by Space to the main window it
// was opened from, not to the data view. Left to the window manager, the
// keys went to the window it had active before (the other program under
// openbox and xfwm4, the data view under xfwm4).

#include "fensteraktionen.h"

#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/mainwindow/mode_switch.h"
#include "kvledit/logic/forms.h"
#include "kvledit/logic/start.h"
#include "platform/scripted_ui_port.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace kvl::forms_test {

namespace {

// The user back from the other program into the help by Alt+Tab: the
// window manager's list has the help next, the window active before.
void zurueckInDieHilfe(QWidget* hilfe, FremdesFenster& anderes)
{
    ASSERT_TRUE(altTab(1));
    ASSERT_TRUE(bis([&] { return hatDieTasten(hilfe); })) << "not back in the help: " << anderes.fokusText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
}

// F1 in the window that has the keys, the user in the other program, back
// in the help, Escape: the window has the keys again.
void hilfeUeberDenBesuch(QWidget* fenster, FremdesFenster& anderes)
{
    tasten({QStringLiteral("F1")});
    const QPointer<QWidget> hilfe = hilfeMitDenTasten();
    ASSERT_TRUE(hilfe) << "no help";
    anderes.klicken();
    if (::testing::Test::HasFatalFailure())
        return;
    zurueckInDieHilfe(hilfe, anderes);
    if (::testing::Test::HasFatalFailure())
        return;
    tasten({QStringLiteral("Escape")});
    ASSERT_TRUE(bis([&] { return !hilfe || !hilfe->isVisible(); })) << "Escape left the help open";
    ASSERT_TRUE(hatDieTastenWieder(fenster)) << "the help gave the keys elsewhere";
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

} // namespace

// KVLEdit's search window and replace window, opened from the editor by its
// edit menu's keys, closed by "Abbruch" after a visit to another program:
// clicked straight back into the search window, or back in the help opened
// there (Escape gives the window the keys again). The editor has the keys
// then, once the window manager is done too, and the digit typed next
// stands in its row-number field.
TEST_F(FensterAktionen, KVLEditsSearchAndReplaceWindowsClosedAfterAVisitToAnotherProgramGiveTheEditorTheKeys)
{
    const auto [editor, liste] = kvleditGestartet();
    if (!liste)
        return;
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    EigeneHilfe eigene;
    FremdesFenster anderes;
    anderes.bisGezeigt();
    if (HasFatalFailure())
        return;
    auto* nummer = editor->findChild<QLineEdit*>(QStringLiteral("mskTxt0"));
    ASSERT_NE(nummer, nullptr);
    // The edit menu by keys: Alt, Right to it, Down opens it on its first
    // entry (search), once more to the second (replace).
    const QStringList suchen = {QStringLiteral("alt"), QStringLiteral("Right"), QStringLiteral("Down"),
                                QStringLiteral("Return")};
    const QStringList ersetzen = {QStringLiteral("alt"), QStringLiteral("Right"), QStringLiteral("Down"),
                                  QStringLiteral("Down"), QStringLiteral("Return")};
    struct Fall {
        const char* was;
        const char* name;
        QStringList oeffnen;
        // Its text box the click back lands on, and its "Abbruch".
        const char* feld;
        const char* abbruch;
        bool ueberDieHilfe;
    };
    const Fall faelle[] = {
        {"the search window clicked back into", "KVLEdit_Such", suchen, "txbSuchtext", "sevCmdBef_1", false},
        {"the search window, back in its help", "KVLEdit_Such", suchen, "txbSuchtext", "sevCmdBef_1", true},
        {"the replace window, back in its help", "KVLEdit_ZErs", ersetzen, "txbvon_Text", "sevCmdBef_2", true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        klickAuf(nummer);
        ASSERT_TRUE(bis([&] { return hatDieTasten(editor) && QApplication::focusWidget() == nummer; }))
            << tastenText();
        kvledit::msk(0).setText(QString());
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        tasten(fall.oeffnen);
        QWidget* w = nullptr;
        ASSERT_TRUE(bis([&] { return (w = gezeigt(QString::fromLatin1(fall.name))) != nullptr; }))
            << "not opened: " << tastenText();
        bisPlatziert(w);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(bis([&] { return hatDieTasten(w); })) << "opened without the keys: " << tastenText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        if (fall.ueberDieHilfe) {
            hilfeUeberDenBesuch(w, anderes);
        } else {
            anderes.klicken();
            if (HasFatalFailure())
                return;
            klickAuf(w->findChild<QWidget*>(QString::fromLatin1(fall.feld)));
            ASSERT_TRUE(bis([&] { return hatDieTasten(w); })) << "not back in the window: " << anderes.fokusText();
            ASSERT_TRUE(fenstermanagerFertig());
            abgleichen();
        }
        if (HasFatalFailure())
            return;
        klickAuf(w->findChild<QWidget*>(QString::fromLatin1(fall.abbruch)));
        ASSERT_TRUE(bis([&] { return !w->isVisible(); })) << "\"Abbruch\" left it open";
        if (!hatDieTastenWieder(editor))
            continue;
        tasten({QStringLiteral("7")});
        EXPECT_TRUE(bis([] { return kvledit::msk(0).text() == QLatin1String("7"); }))
            << "the row-number field holds \"" << kvledit::msk(0).text().toStdString() << "\": " << tastenText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
    }
}

// KVL2001 in run mode, the data view open: the information window opened
// from the main window, closed by Space at once, and after F1 there, a
// visit to another program and Escape in the help: the main window has the
// keys, once the window manager is done too, and the key typed next
// reaches it.
TEST_F(FensterAktionen, KVL2001sInformationWindowClosedBySpaceGivesTheMainWindowTheKeys)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    EigeneHilfe eigene;
    Aufbau_Ablauf();
    ASSERT_TRUE(frmKVL().picTools[4].visible()) << "not in run mode";
    QWidget* daten = datenansicht();
    ASSERT_NE(daten, nullptr);
    if (HasFatalFailure())
        return;
    // Without a window manager no click and no Alt+Tab takes the user to
    // another program and back: the visit is a case only under one.
    const bool besuche = fenstermanagerDa();
    FremdesFenster anderes;
    if (besuche)
        anderes.bisGezeigt();
    if (HasFatalFailure())
        return;
    auto* menue = haupt->findChild<QAction*>(QStringLiteral("HilfeMen_1"));
    ASSERT_NE(menue, nullptr);
    Tastenziel ziel;
    struct Fall {
        const char* was;
        bool ueberDieHilfe;
    };
    const Fall faelle[] = {{"closed at once", false}, {"closed after a visit, back in its help", true}};
    for (const Fall& fall : faelle) {
        if (fall.ueberDieHilfe && !besuche)
            continue;
        SCOPED_TRACE(fall.was);
        wmctrlAktivieren(haupt);
        ASSERT_TRUE(bis([&] { return hatDieTasten(haupt); })) << aktivText(haupt, daten);
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        menue->trigger();
        QPointer<QWidget> info;
        ASSERT_TRUE(bis([&] { return (info = gezeigt(QStringLiteral("frmInfo"))) != nullptr; }))
            << "no information window";
        ASSERT_FALSE(QApplication::activeModalWidget()) << "shown modally in run mode";
        bisPlatziert(info);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(bis([&] { return info && hatDieTasten(info); })) << "opened without the keys: " << tastenText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        if (fall.ueberDieHilfe) {
            hilfeUeberDenBesuch(info, anderes);
            if (HasFatalFailure())
                return;
        }
        tasten({QStringLiteral("space")});
        ASSERT_TRUE(bis([] { return !gezeigt(QStringLiteral("frmInfo")); })) << "Space left it open";
        if (!hatDieTastenWieder(haupt))
            continue;
        ziel.fenster = nullptr;
        tasten({QStringLiteral("shift")});
        EXPECT_TRUE(bis([&] { return ziel.fenster == haupt; }))
            << "the key reached " << (ziel.fenster ? ziel.fenster->objectName().toStdString() : "none");
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
    }
}

} // namespace kvl::forms_test
