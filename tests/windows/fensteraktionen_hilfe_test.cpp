// The programs' help window under a window manager: a top-level window of
// its own, which the window manager lets the user minimise, and which lives
// on when the window it was opened from goes (KVL2001's information window
// beside the run, hidden by a click on the diagram). Closed by Escape it
// gives the keys back to the window it was opened from: KVLEdit's editor,
// its search and replace windows and its command list, KVL2001's main
// window, also after the user visited another program meanwhile; opened
// from a modal dialog (KVL2001's loco editor), it is the dialog's own window,
// which takes the keys while the dialog waits and gives them back to it. A
// help the program closes while the user is in another program leaves the
// focus there.

#include "fensteraktionen.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/lok_dialog.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/mainwindow/help_menu.h"
#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "kvledit/logic/start.h"
#include "platform/scripted_ui_port.h"
#include "platform/ui/hilfe_fenster.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include <optional>
#include <string>
#include <vector>

namespace kvl::forms_test {

namespace {

// The help menu's first entry by keys, in the menu bar of KVLEdit's editor
// and of KVL2001's main window alike: Alt, Left to the last menu, Down.
const QStringList hilfeIndexTasten = {QStringLiteral("alt"), QStringLiteral("Left"), QStringLiteral("Down"),
                                      QStringLiteral("Return")};

// The help window shown, framed and holding the keys; closed by Escape.
void hilfeMitEscapeSchliessen()
{
    const QPointer<QWidget> hilfe = hilfeMitDenTasten();
    ASSERT_TRUE(hilfe) << "no help to close";
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    tasten({QStringLiteral("Escape")});
    ASSERT_TRUE(bis([&] { return !hilfe || !hilfe->isVisible(); })) << "Escape left the help open";
}

// What the window manager lets the user do with the window
// (_NET_WM_ALLOWED_ACTIONS), as xprop prints it.
QString erlaubt(const QWidget* w)
{
    return ausfuehren(QStringLiteral("xprop"), {QStringLiteral("-id"), id(w), QStringLiteral("_NET_WM_ALLOWED_ACTIONS")})
        .text;
}

// The window that owns the window for the window manager (WM_TRANSIENT_FOR),
// as xprop prints it.
QString besitzer(const QWidget* w)
{
    return ausfuehren(QStringLiteral("xprop"), {QStringLiteral("-id"), id(w), QStringLiteral("WM_TRANSIENT_FOR")})
        .text;
}

} // namespace

// KVLEdit's help opened from the editor, by the help menu's keys and by F1
// in the row-number field, and closed by Escape: the editor is the active
// window again, once the window manager is done too, and the digit typed
// next stands in the row-number field (the help menu gave the code field
// the focus; Shift+Tab goes back). A help window of no owner left the next
// active window to the window manager: metacity chose the command list,
// whose rows took the keys.
TEST_F(FensterAktionen, KVLEditsHelpClosedByEscapeGivesTheKeysBackToTheEditor)
{
    const auto [editor, liste] = kvleditGestartet();
    if (!liste)
        return;
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    EigeneHilfe hilfe;
    auto* nummer = editor->findChild<QLineEdit*>(QStringLiteral("mskTxt0"));
    ASSERT_NE(nummer, nullptr);
    struct Fall {
        const char* was;
        QStringList oeffnen;
        QStringList zurNummer;
    };
    const Fall faelle[] = {
        {"by the help menu's keys", hilfeIndexTasten, {QStringLiteral("shift+Tab")}},
        {"by F1", {QStringLiteral("F1")}, {}},
    };
    auto editorAktiv = [&] { return xFokus() == editor->winId() && aktiv() == editor->winId(); };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        klickAuf(nummer);
        ASSERT_TRUE(bis([&] { return editorAktiv() && QApplication::focusWidget() == nummer; })) << tastenText();
        kvledit::msk(0).setText(QString());
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        tasten(fall.oeffnen);
        hilfeMitEscapeSchliessen();
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(bis(editorAktiv)) << "after the help closed: " << tastenText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        const bool aktiv = editorAktiv();
        EXPECT_TRUE(aktiv) << "once the window manager is done: " << tastenText();
        // The keys typed next would go to another window.
        if (!aktiv)
            continue;
        tasten(fall.zurNummer + QStringList{QStringLiteral("7")});
        EXPECT_TRUE(bis([] { return kvledit::msk(0).text() == QLatin1String("7"); }))
            << "the row-number field holds \"" << kvledit::msk(0).text().toStdString() << "\": " << tastenText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
    }
}

// KVL2001's help opened from the main window by the help menu's keys and
// closed by Escape leaves the main window active, taking the keys.
TEST_F(FensterAktionen, KVL2001sHelpClosedByEscapeLeavesTheMainWindowActive)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    EigeneHilfe hilfe;
    // The information its first use shows first is no matter here.
    HF().Menue_Benutzt = -1;
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << "before the keys: " << tastenText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    tasten(hilfeIndexTasten);
    hilfeMitEscapeSchliessen();
    if (HasFatalFailure())
        return;
    hauptfensterNimmtDieTasten(haupt, nullptr, "after the help closed");
}

// KVLEdit's help opened from the editor is a top-level window of its own:
// no window owns it for the window manager, which offers to minimise it;
// the user's minimise takes it off the screen, and the window list brings
// it back. (As a dialog's window of the editor's, metacity and xfwm4
// offered it no minimise.)
TEST_F(FensterAktionen, KVLEditsHelpIsAWindowOfItsOwnThatTheUserMinimises)
{
    const auto [editor, liste] = kvleditGestartet();
    if (!liste)
        return;
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    EigeneHilfe eigene;
    ASSERT_TRUE(bis([&] { return hatDieTasten(editor); })) << "before F1: " << tastenText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    tasten({QStringLiteral("F1")});
    QPointer<QWidget> hilfe = hilfeMitDenTasten();
    if (!hilfe)
        return;
    EXPECT_FALSE(besitzer(hilfe).contains(QLatin1String("window id"))) << besitzer(hilfe).toStdString();
    EXPECT_TRUE(erlaubt(hilfe).contains(QLatin1String("_NET_WM_ACTION_MINIMIZE"))) << erlaubt(hilfe).toStdString();
    minimieren(hilfe);
    EXPECT_TRUE(bisMinimiert(hilfe));
    aktivieren(hilfe);
    EXPECT_TRUE(bis([&] { return hilfe && istNormal(hilfe) && hatDieTasten(hilfe); }))
        << "not back from the window list: " << tastenText();
}

// F1 in KVLEdit's command list, its search window and its replace window
// opens the help, which has the keys; Escape closes it, and the window F1
// was pressed in is active again, once the window manager is done too, and
// takes the keys typed next (the search and replace windows in their first
// text box, the list by its rows). Left to the window manager, the keys
// went to the editor: openbox and xfwm4 pass the focus over the program's
// tool windows.
TEST_F(FensterAktionen, KVLEditsHelpFromTheListSearchAndReplaceWindowsGivesTheKeysBackToThatWindow)
{
    const auto [editor, liste] = kvleditGestartet();
    if (!liste)
        return;
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    EigeneHilfe eigene;
    auto* befehle = liste->findChild<QListWidget*>(QStringLiteral("lstBefehle"));
    ASSERT_NE(befehle, nullptr);
    struct Fall {
        const char* was;
        // Shows the window; the window once it is shown.
        std::function<QWidget*()> oeffnen;
        // The text box that takes the text typed next, none for the list.
        const char* feld;
        // The button that closes it, none for the list.
        const char* schliessen;
    };
    const Fall faelle[] = {
        {"the command list",
         [&]() -> QWidget* {
             // Its title clicked: a row clicked would choose a command,
             // which hands the keys to the editor.
             titelKlick(liste);
             return liste;
         },
         nullptr, nullptr},
        {"the search window",
         [] {
             kvledit::menSu_Ers_Click(1);
             return gezeigt(QStringLiteral("KVLEdit_Such"));
         },
         "txbSuchtext", "sevCmdBef_1"},
        {"the replace window",
         [] {
             kvledit::menSu_Ers_Click(2);
             return gezeigt(QStringLiteral("KVLEdit_ZErs"));
         },
         "txbvon_Text", "sevCmdBef_2"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        QWidget* w = fall.oeffnen();
        ASSERT_NE(w, nullptr) << "not shown";
        bisPlatziert(w);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(bis([&] { return hatDieTasten(w); })) << "before F1: " << tastenText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        tasten({QStringLiteral("F1")});
        QPointer<QWidget> hilfe = hilfeMitDenTasten();
        if (!hilfe)
            return;
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        tasten({QStringLiteral("Escape")});
        ASSERT_TRUE(bis([&] { return !hilfe || !hilfe->isVisible(); })) << "Escape left the help open";
        if (!hatDieTastenWieder(w))
            return;
        if (fall.feld) {
            auto* feld = w->findChild<QLineEdit*>(QString::fromLatin1(fall.feld));
            ASSERT_NE(feld, nullptr);
            tasten({QStringLiteral("N"), QStringLiteral("o"), QStringLiteral("r"), QStringLiteral("d")});
            EXPECT_TRUE(bis([&] { return feld->text() == QLatin1String("Nord"); }))
                << "the text box holds \"" << feld->text().toStdString() << "\": " << tastenText();
            auto* knopf = w->findChild<QWidget*>(QString::fromLatin1(fall.schliessen));
            ASSERT_NE(knopf, nullptr);
            klickAuf(knopf);
            EXPECT_TRUE(bis([&] { return !w->isVisible(); })) << "not closed by its button";
        } else {
            const int zeile = befehle->currentRow();
            tasten({QStringLiteral("Down")});
            EXPECT_TRUE(bis([&] { return befehle->currentRow() == zeile + 1; }))
                << "the list stands at row " << befehle->currentRow() << ", before at " << zeile << ": "
                << tastenText();
        }
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
    }
}

// KVLEdit's help from its search window closed by its OK button and by the
// window manager's close (as its title bar's button asks for it): the
// search window is active again, once the window manager is done too, and
// takes the text typed next.
TEST_F(FensterAktionen, KVLEditsHelpClosedByItsButtonOrTheWindowManagerGivesTheKeysBackToTheSearchWindow)
{
    const auto [editor, liste] = kvleditGestartet();
    if (!liste)
        return;
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    EigeneHilfe eigene;
    kvledit::menSu_Ers_Click(1);
    QWidget* suche = gezeigt(QStringLiteral("KVLEdit_Such"));
    ASSERT_NE(suche, nullptr) << "no search window";
    bisPlatziert(suche);
    if (HasFatalFailure())
        return;
    auto* feld = suche->findChild<QLineEdit*>(QStringLiteral("txbSuchtext"));
    ASSERT_NE(feld, nullptr);
    struct Fall {
        const char* was;
        std::function<void(QWidget*)> schliessen;
        const char* getippt;
    };
    const Fall faelle[] = {
        {"its OK button", [](QWidget* hilfe) { klickAuf(hilfe->findChild<QWidget*>(QStringLiteral("HilfeOK"))); },
         "Nord"},
        {"the window manager's close",
         [](QWidget* hilfe) { auftrag(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), id(hilfe)}); },
         "NordSued"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        ASSERT_TRUE(bis([&] { return hatDieTasten(suche); })) << "before F1: " << tastenText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        tasten({QStringLiteral("F1")});
        QPointer<QWidget> hilfe = hilfeMitDenTasten();
        if (!hilfe)
            return;
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        fall.schliessen(hilfe);
        ASSERT_TRUE(bis([&] { return !hilfe || !hilfe->isVisible(); })) << "the help is still open";
        if (!hatDieTastenWieder(suche))
            return;
        const QString vorher = feld->text();
        tasten(vorher.isEmpty() ? QStringList{QStringLiteral("N"), QStringLiteral("o"), QStringLiteral("r"),
                                              QStringLiteral("d")}
                                : QStringList{QStringLiteral("S"), QStringLiteral("u"), QStringLiteral("e"),
                                              QStringLiteral("d")});
        EXPECT_TRUE(bis([&] { return feld->text() == QLatin1String(fall.getippt); }))
            << "the text box holds \"" << feld->text().toStdString() << "\": " << tastenText();
    }
}

// KVLEdit's help opened from the editor, the user then in another program
// and back in the help (openbox's Alt+Tab lands there; under metacity and
// xfwm4 a click into it), the help closed by Escape: the editor has the
// keys, and the digit typed next stands in its row-number field. Left to
// the window manager, openbox gave them to the other program, the one it
// had active last.
TEST_F(FensterAktionen, KVLEditsHelpClosedAfterAVisitToAnotherProgramGivesTheKeysBackToTheEditor)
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
    klickAuf(nummer);
    ASSERT_TRUE(bis([&] { return hatDieTasten(editor) && QApplication::focusWidget() == nummer; })) << tastenText();
    kvledit::msk(0).setText(QString());
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    tasten({QStringLiteral("F1")});
    QPointer<QWidget> hilfe = hilfeMitDenTasten();
    if (!hilfe)
        return;
    anderes.klicken();
    if (HasFatalFailure())
        return;
    if (qgetenv("KVL_FENSTERMANAGER") == "openbox") {
        ASSERT_TRUE(altTab(1));
    } else {
        auto* text = hilfe->findChild<QWidget*>(QStringLiteral("HilfeText"));
        ASSERT_NE(text, nullptr);
        klickAuf(text);
    }
    ASSERT_TRUE(bis([&] { return hatDieTasten(hilfe); })) << "not back in the help: " << anderes.fokusText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    tasten({QStringLiteral("Escape")});
    ASSERT_TRUE(bis([&] { return !hilfe || !hilfe->isVisible(); })) << "Escape left the help open";
    if (!hatDieTastenWieder(editor))
        return;
    tasten({QStringLiteral("7")});
    EXPECT_TRUE(bis([] { return kvledit::msk(0).text() == QLatin1String("7"); }))
        << "the row-number field holds \"" << kvledit::msk(0).text().toStdString() << "\": " << tastenText();
}

// KVLEdit's help open, the user in another program, the program closes the
// help (as the windows it belongs to close): the other program keeps the
// keys, once the window manager is done too.
TEST_F(FensterAktionen, KVLEditsHelpClosedByTheProgramWhileTheUserIsInAnotherProgramLeavesTheKeysThere)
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
    // The other program's window took the keys as it came.
    klickAuf(editor->findChild<QWidget*>(QStringLiteral("mskTxt0")));
    ASSERT_TRUE(bis([&] { return hatDieTasten(editor); })) << "before F1: " << tastenText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    tasten({QStringLiteral("F1")});
    QPointer<QWidget> hilfe = hilfeMitDenTasten();
    if (!hilfe)
        return;
    anderes.klicken();
    if (HasFatalFailure())
        return;
    kvledit::EdHilfe_Schliessen();
    ASSERT_TRUE(bis([&] { return !hilfe || !hilfe->isVisible(); })) << "the help is still open";
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    EXPECT_TRUE(anderes.hatDenFokus()) << anderes.fokusText();
}

// F1 in KVL2001's loco editor, a modal dialog (build mode): the help opens
// as the dialog's own window, a dialog's window owned by it for the window
// manager, above it and holding the keys, to be moved, sized and maximised
// (a window manager offers a dialog's window no minimise). The modal rules
// took it for a window the dialog blocks and raised the dialog over it,
// which xfwm4 took for an activation: the dialog kept the keys. Escape
// closes the help, not the dialog, and the loco editor has the keys again:
// the loco number typed next stands in its number box.
TEST_F(FensterAktionen, KVL2001sHelpFromTheLocoEditorIsTheDialogsOwnWindowAndGivesItTheKeysBack)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    EigeneHilfe eigene;
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << tastenText();
    bool fertig = false;
    const auto dialog = wennModal([&](QPointer<QWidget> lok) {
        // The dialog is cancelled however the case ends.
        struct Abbruch {
            ~Abbruch()
            {
                if (frmLok().loaded())
                    frmLok().sevLok_Abr.click();
            }
        } abbruch;
        ASSERT_TRUE(lok);
        ASSERT_TRUE(bis([&] { return lok && hatDieTasten(lok); })) << "before F1: " << tastenText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        tasten({QStringLiteral("F1")});
        QPointer<QWidget> hilfe = hilfeMitDenTasten();
        if (!hilfe)
            return;
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        EXPECT_TRUE(hatDieTasten(hilfe)) << "once the window manager is done: " << tastenText();
        EXPECT_GT(stapelPlatz(hilfe), stapelPlatz(lok)) << "the help stands under the loco editor";
        EXPECT_TRUE(besitzer(hilfe).contains(QStringLiteral("0x%1").arg(lok->winId(), 0, 16)))
            << besitzer(hilfe).toStdString();
        for (const char* tat : {"_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MOVE"})
            EXPECT_TRUE(erlaubt(hilfe).contains(QLatin1String(tat))) << erlaubt(hilfe).toStdString();
        tasten({QStringLiteral("Escape")});
        ASSERT_TRUE(bis([&] { return !hilfe || !hilfe->isVisible(); })) << "Escape left the help open";
        const bool zurueck = hatDieTastenWieder(lok);
        ASSERT_TRUE(lok && lok->isVisible()) << "Escape closed the loco editor";
        if (!zurueck)
            return;
        auto* nummer = lok->findChild<QLineEdit*>(QStringLiteral("txtLokNr"));
        ASSERT_NE(nummer, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), nummer) << tastenText();
        tasten({QStringLiteral("ctrl+a"), QStringLiteral("3")});
        EXPECT_TRUE(bis([&] { return frmLok().txtLokNr.text() == QLatin1String("3"); }))
            << "the number box holds \"" << frmLok().txtLokNr.text().toStdString() << "\": " << tastenText();
        fertig = true;
    });
    Lok_Zeigen(true);
    EXPECT_TRUE(dialog->seen()) << "the loco editor did not open";
    EXPECT_TRUE(fertig);
}

// KVL2001's information window shown beside the run (Hilfe, Info in run
// mode), F1 in it: the help opens. A click on free diagram space hides the
// information window, whose view goes: the help stays on the screen (as a
// child of that view it went with it). Closed by Escape then, it gives the
// keys to the main window.
TEST_F(FensterAktionen, KVL2001sHelpFromTheInformationWindowBesideTheRunOutlivesIt)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    EigeneHilfe eigene;
    // Run mode as the diagram's clicks and the help menu tell it: the
    // operating panel and the loco bar shown, the building tools not, a
    // layout there.
    FrmKVL& f = frmKVL();
    f.picTools[2].setVisible(false);
    f.picTools[3].setVisible(true);
    f.picTools[4].setVisible(true);
    G().AnlageVorhanden = -1;
    HF().Menue_Benutzt = -1;
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << tastenText();
    frmKVL_HilfeMen_Click(1);
    QPointer<QWidget> info = gezeigt(QStringLiteral("frmInfo"));
    ASSERT_TRUE(info) << "no information window";
    bisPlatziert(info);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(bis([&] { return info && hatDieTasten(info); })) << "before F1: " << tastenText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    tasten({QStringLiteral("F1")});
    QPointer<QWidget> hilfe = hilfeMitDenTasten();
    if (!hilfe)
        return;
    // The diagram clicked clear of every window.
    auto* diagramm = haupt->findChild<QWidget*>(QStringLiteral("frmKVL_mdi"));
    ASSERT_NE(diagramm, nullptr);
    std::vector<QRect> verdeckt;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != haupt && w->isVisible() && w->isWindow())
            verdeckt.push_back(frameOf(w));
    const QRect r = bildschirmFlaeche(diagramm);
    const std::optional<QPoint> stelle = freieStelle(r.adjusted(20, 20, -20, -20), verdeckt);
    ASSERT_TRUE(stelle) << "the diagram is covered";
    klickBei(*stelle);
    ASSERT_TRUE(bis([] { return !frmInfo().visible(); })) << "the click left the information window shown";
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    ASSERT_TRUE(hilfe) << "the help went with the information window";
    EXPECT_TRUE(hilfe->isVisible());
    EXPECT_EQ(zustand(hilfe), QStringLiteral("Normal"));
    // Back in the help from the window list (the main window the click
    // activated covers it), closed by Escape: the window it was opened from
    // has gone, the main window takes the keys.
    aktivieren(hilfe);
    ASSERT_TRUE(bis([&] { return hilfe && hatDieTasten(hilfe); })) << "not back in the help: " << tastenText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    tasten({QStringLiteral("Escape")});
    ASSERT_TRUE(bis([&] { return !hilfe || !hilfe->isVisible(); })) << "Escape left the help open";
    EXPECT_TRUE(bis([&] { return hauptAktiv(haupt); })) << "after the help closed: " << aktivText(haupt, nullptr);
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    EXPECT_TRUE(hauptAktiv(haupt)) << "once the window manager is done: " << aktivText(haupt, nullptr);
}

} // namespace kvl::forms_test
