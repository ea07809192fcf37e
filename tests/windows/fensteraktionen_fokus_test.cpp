// KVLEdit's keys through real key presses under a window manager: a command
// chosen by a click in the command list (a window of its own) takes the
// parameters the user types next, in the editor's first field, as the
// program gives that field the focus; the search window opened from the
// menu takes the search text typed next, as the program shows it active,
// and so do the search and replace windows closed by keys and opened again,
// loaded anew with an empty text box.
// A focus the program gives within the active window, while a modal box is
// open or while the user is in another program leaves the windows as they
// stand, and the editor is the active window after the start and after its
// restore (the list it shows again with it stays beside it).
// The help window closed by Escape gives the keys back to the window it was
// opened from, KVLEdit's editor and KVL2001's main window; KVLEdit's about
// box stands centred at every opening and leaves the editor active.

#include "fensteraktionen.h"

#include "kvl2001/forms/forms.h"
#include "kvledit/logic/befehlsliste.h"
#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "kvledit/logic/start.h"
#include "platform/scripted_ui_port.h"
#include "platform/ui/hilfe_fenster.h"
#include "platform/ui/qt_ui_port.h"
#include "platform/ui/x11_link.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include <cstdlib>
#include <optional>
#include <string>

namespace kvl::forms_test {

namespace {

// Where the X server has the keyboard focus: what the next key press reaches.
WId xFokus()
{
    xcb_connection_t* c = vb::x11Connection();
    if (!c)
        return 0;
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const WId f = r ? r->focus : 0;
    std::free(r);
    return f;
}

std::string fensterText(WId x)
{
    const QWidget* w = vb::x11TopLevelWidget(uint32_t(x));
    return std::to_string(x) + (w ? " (" + w->objectName().toStdString() + ")" : std::string(" (not the program's)"));
}

// Where the keys go and who is active, for a failure's message.
std::string fokusText()
{
    const QWidget* qt = QApplication::activeWindow();
    const QWidget* feld = QApplication::focusWidget();
    return "the X focus in " + fensterText(xFokus()) + ", active " + fensterText(aktiv()) + ", for Qt "
           + (qt ? qt->objectName().toStdString() : "none") + " with the focus in "
           + (feld ? feld->objectName().toStdString() : "none");
}

void tasten(const QStringList& tasten) { xdotool(QStringList{QStringLiteral("key")} + tasten); }

void klickAuf(const QWidget* w)
{
    const QRect r = bildschirmFlaeche(w);
    klickBei(r.center());
}

// The user's click on the command list's row: the row scrolled into view
// first, as the user would.
void zeileKlicken(QListWidget* liste, int zeile)
{
    QListWidgetItem* eintrag = liste->item(zeile);
    ASSERT_NE(eintrag, nullptr) << "row " << zeile;
    liste->scrollToItem(eintrag);
    abgleichen();
    const QRect r = liste->visualItemRect(eintrag);
    klickBei(liste->viewport()->mapToGlobal(QPoint(r.left() + std::min(r.width() / 2, 40), r.center().y())));
}

// The help menu's first entry by keys, in the menu bar of KVLEdit's editor
// and of KVL2001's main window alike: Alt, Left to the last menu, Down.
const QStringList hilfeIndexTasten = {QStringLiteral("alt"), QStringLiteral("Left"), QStringLiteral("Down"),
                                      QStringLiteral("Return")};

// The programs' own help window, installed as the programs install it at
// their start, for one test.
struct EigeneHilfe {
    kvl::HilfeFenster fenster;
    kvl::HilfeAnzeige* vorher = kvl::installHilfeAnzeige(&fenster);
    ~EigeneHilfe() { kvl::installHilfeAnzeige(vorher); }
};

// The help window shown, framed and holding the keys; closed by Escape.
void hilfeMitEscapeSchliessen()
{
    ASSERT_TRUE(bis([] { return gezeigt(QStringLiteral("HilfeFenster")) != nullptr; }))
        << "no help window: " << fokusText();
    QPointer<QWidget> hilfe = gezeigt(QStringLiteral("HilfeFenster"));
    bisPlatziert(hilfe);
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(bis([&] { return hilfe && xFokus() == hilfe->winId(); }))
        << "the help window has not the keys: " << fokusText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    tasten({QStringLiteral("Escape")});
    ASSERT_TRUE(bis([&] { return !hilfe || !hilfe->isVisible(); })) << "Escape left the help open";
}

} // namespace

// A command clicked in the list, its parameters typed by the keyboard, then
// "Übernehmen in erste leere Zeile" clicked: the whole line stands in the
// grid's first empty row. The click leaves the X focus in the editor.
TEST_F(FensterAktionen, KVLEditsCommandChosenInTheListTakesTheParametersTypedNext)
{
    const auto [editor, liste] = kvleditGestartet();
    if (!liste)
        return;
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    auto* befehle = liste->findChild<QListWidget*>(QStringLiteral("lstBefehle"));
    auto* uebernehmen = editor->findChild<QPushButton*>(QStringLiteral("cmdUeb_leerZ"));
    auto* gitter = editor->findChild<QTableWidget*>(QStringLiteral("grdFahrpl"));
    ASSERT_TRUE(befehle && uebernehmen && gitter);
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    struct Fall {
        const char* was;
        int zeile; // the list's row, the command's index
        QStringList tasten;
        vb::Control* feld;
        QString getippt;
        QString imGitter;
    };
    auto& f = kvledit::W().KVLEdit;
    const Fall faelle[] = {
        {"Z (a masked field)", 24, {QStringLiteral("2"), QStringLiteral("5")}, &f.mskTxt[2], QStringLiteral("25"),
         QStringLiteral("Z, 25")},
        {"* (the long text box)", 27, {QStringLiteral("H"), QStringLiteral("a"), QStringLiteral("l"),
                                       QStringLiteral("l"), QStringLiteral("o")},
         &f.txbTxt2, QStringLiteral("Hallo"), QStringLiteral("* Hallo")},
    };
    int gitterZeile = 1;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        zeileKlicken(befehle, fall.zeile);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(bis([&] { return kvledit::Glob().Akt_Befehl == fall.zeile; }))
            << "the click chose command " << kvledit::Glob().Akt_Befehl;
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        EXPECT_EQ(xFokus(), editor->winId()) << "after the click: " << fokusText();
        tasten(fall.tasten);
        EXPECT_TRUE(bis([&] { return fall.feld->text() == fall.getippt; }))
            << "the field shows \"" << fall.feld->text().toStdString() << "\": " << fokusText();
        klickAuf(uebernehmen);
        EXPECT_TRUE(bis([&] {
            const QTableWidgetItem* z = gitter->item(gitterZeile, 1);
            return z && z->text() == fall.imGitter;
        })) << "row " << gitterZeile << " shows \""
            << (gitter->item(gitterZeile, 1) ? gitter->item(gitterZeile, 1)->text().toStdString() : "")
            << "\"";
        ++gitterZeile;
    }
}

// The program's focus calls that must leave the windows as they stand: the
// X focus and the active window stay where they were, nothing is raised.
// At start-up the list takes the focus last, without an activation of its
// own: the list's focus widget is set, the editor stays active.
TEST_F(FensterAktionen, KVLEditsFocusWithinTheActiveWindowOrWhileItIsBlockedOrLeftMovesNoWindow)
{
    const auto [editor, liste] = kvleditGestartet();
    if (!liste)
        return;
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    // The window manager's choice among the two windows.
    EXPECT_TRUE(bis([&] { return xFokus() == editor->winId() || xFokus() == liste->winId(); }))
        << "after start-up: " << fokusText();
    auto* befehle = liste->findChild<QListWidget*>(QStringLiteral("lstBefehle"));
    ASSERT_NE(befehle, nullptr);
    EXPECT_EQ(liste->focusWidget(), befehle) << "after start-up";

    auto* code = editor->findChild<QWidget*>(QStringLiteral("mskTxt1"));
    ASSERT_NE(code, nullptr);
    FremdesFenster anderes;
    anderes.bisGezeigt();
    if (HasFatalFailure())
        return;
    std::unique_ptr<QMessageBox> box;
    struct Fall {
        const char* was;
        std::function<void()> vorher; // the scene, set by the user
        std::function<void()> tun;    // the program's focus call
        std::function<bool()> getan;
    };
    const Fall faelle[] = {
        {"a command letter typed into the code field",
         [&] {
             klickAuf(code);
             EXPECT_TRUE(bis([&] { return xFokus() == editor->winId() && QApplication::focusWidget() == code; }))
                 << fokusText();
         },
         [] { tasten({QStringLiteral("Z")}); }, [] { return kvledit::Glob().Akt_Befehl == 24; }},
        {"the language changed while the user is in another program", [&] { anderes.klicken(); },
         [] { kvledit::menOpt_Click(1); }, [] { return kvledit::Glob().EdSprache == QLatin1String("E"); }},
        {"the list given the focus while a modal box is open",
         [&] {
             klickAuf(code);
             EXPECT_TRUE(bis([&] { return xFokus() == editor->winId(); })) << fokusText();
             box = std::make_unique<QMessageBox>(QMessageBox::Information, QStringLiteral("KVLEdit"),
                                                 QStringLiteral("Box"));
             box->setWindowModality(Qt::ApplicationModal);
             box->show();
             EXPECT_TRUE(bis([&] { return xFokus() == box->winId() && QApplication::activeModalWidget(); }))
                 << "the box is not active: " << fokusText();
         },
         [] {
             kvledit::Fokus_Setzen(kvledit::W().KVLEdit_FPL, kvledit::W().KVLEdit_FPL.lstBefehle);
         },
         [] { return true; }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        fall.vorher();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        if (HasFailure())
            return;
        const WId fokus = xFokus();
        const WId aktivVorher = aktiv();
        const QList<WId> stapel = wurzelFenster("_NET_CLIENT_LIST_STACKING");
        fall.tun();
        EXPECT_TRUE(bis(fall.getan));
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        EXPECT_EQ(xFokus(), fokus) << "the X focus moved: " << fokusText();
        EXPECT_EQ(aktiv(), aktivVorher) << "another window is active: " << fokusText();
        EXPECT_EQ(wurzelFenster("_NET_CLIENT_LIST_STACKING"), stapel) << "the stacking changed";
    }
    box.reset();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
}

// The editor is the window the start shows last: it is the active one once
// the window manager has done what the start asked, and again after the
// user's restore of it, whether the window list or a pager restores it (the
// command list the program hid with the minimised editor comes back beside
// it, not active).
TEST_F(FensterAktionen, KVLEditsEditorIsTheActiveWindowAfterTheStartAndAfterItsRestore)
{
    const auto [editor, liste] = kvleditGestartet();
    if (!liste)
        return;
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    auto editorAktiv = [&] { return xFokus() == editor->winId() && aktiv() == editor->winId(); };
    EXPECT_TRUE(bis(editorAktiv)) << "after the start: " << fokusText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    EXPECT_TRUE(editorAktiv()) << "after the start, once the window manager is done: " << fokusText();
    struct Fall {
        const char* was;
        void (*zurueckholen)(const QWidget*);
    };
    for (const Fall& fall : {Fall{"restored as the window list does", aktivieren},
                             Fall{"restored as a pager asks", wmctrlAktivieren}}) {
        SCOPED_TRACE(fall.was);
        minimieren(editor);
        ASSERT_TRUE(bisMinimiert(editor));
        EXPECT_TRUE(bis([&] { return !liste->isVisible(); })) << "the list stays shown";
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        fall.zurueckholen(editor);
        EXPECT_TRUE(bis([&] { return istNormal(editor) && istNormal(liste); })) << "not both back";
        EXPECT_TRUE(bis(editorAktiv)) << "after the restore: " << fokusText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        EXPECT_TRUE(editorAktiv()) << "once the window manager is done: " << fokusText();
    }
}

// Bearbeiten, Suchen opened by the keys (Alt, Right, Down, Return): the
// search window is shown and active, the letters typed next stand in
// "Suchen nach:", and its "Suchen" finds the line holding them.
TEST_F(FensterAktionen, KVLEditsSearchWindowOpenedFromTheMenuByKeysTakesTheTextTypedNext)
{
    const auto [editor, liste] = kvleditGestartet();
    if (!liste)
        return;
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    auto& g = kvledit::Glob();
    auto& f = kvledit::W().KVLEdit;
    constexpr int zeile = 7;
    g.Zeilen_Tab[zeile] = QStringLiteral("* Bahnhof Nord");
    f.grdFahrpl.setTextMatrix(zeile, 1, g.Zeilen_Tab[zeile]);
    // The keys go to the active editor.
    ASSERT_TRUE(bis([&] { return xFokus() == editor->winId(); })) << "before the keys: " << fokusText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    tasten({QStringLiteral("alt"), QStringLiteral("Right"), QStringLiteral("Down")});
    ASSERT_TRUE(bis([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }))
        << "no menu opened: " << fokusText();
    tasten({QStringLiteral("Return")});
    ASSERT_TRUE(bis([] { return gezeigt(QStringLiteral("KVLEdit_Such")) != nullptr; })) << "no search window";
    QWidget* suche = gezeigt(QStringLiteral("KVLEdit_Such"));
    bisPlatziert(suche);
    if (HasFatalFailure())
        return;
    auto* suchtext = suche->findChild<QLineEdit*>(QStringLiteral("txbSuchtext"));
    auto* suchen = suche->findChild<QPushButton*>(QStringLiteral("sevCmdBef_0"));
    ASSERT_TRUE(suchtext && suchen);
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    tasten({QStringLiteral("N"), QStringLiteral("o"), QStringLiteral("r"), QStringLiteral("d")});
    EXPECT_TRUE(bis([&] { return suchtext->text() == QLatin1String("Nord"); }))
        << "\"Suchen nach:\" holds \"" << suchtext->text().toStdString() << "\": " << fokusText();
    klickAuf(suchen);
    EXPECT_TRUE(bis([&] { return f.grdFahrpl.row() == zeile; }))
        << "the grid stands at row " << f.grdFahrpl.row();
}

// The search and replace windows opened from the menu by keys, closed by
// their "Abbruch" by keys (Tab to it, the space bar) and opened again the
// same way are loaded anew each time: their first text box is empty and has
// the focus, and the text typed next, a blank in it, stands there while the
// window stays open.
TEST_F(FensterAktionen, KVLEditsSearchAndReplaceWindowsClosedByKeysAndOpenedAgainTakeTheTextTypedNext)
{
    const auto [editor, liste] = kvleditGestartet();
    if (!liste)
        return;
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    const QString runter = QStringLiteral("Down");
    const QString tab = QStringLiteral("Tab");
    struct Fall {
        const char* was;
        QString name;
        QStringList imMenue; // after the Down that opens the edit menu
        const char* textfeld;
        QStringList zumAbbruch; // "Ersetzen" waits for a search
    };
    const Fall faelle[] = {
        {"search window", QStringLiteral("KVLEdit_Such"), {}, "txbSuchtext", {tab, tab}},
        {"replace window", QStringLiteral("KVLEdit_ZErs"), {runter}, "txbvon_Text", {tab, tab, tab}},
    };
    for (const Fall& fall : faelle) {
        for (int oeffnung = 1; oeffnung <= 2; ++oeffnung) {
            SCOPED_TRACE(std::string(fall.was) + ", opening " + std::to_string(oeffnung));
            // The keys go to the active editor.
            ASSERT_TRUE(bis([&] { return xFokus() == editor->winId(); })) << "before the keys: " << fokusText();
            ASSERT_TRUE(fenstermanagerFertig());
            abgleichen();
            tasten({QStringLiteral("alt"), QStringLiteral("Right"), runter});
            ASSERT_TRUE(bis([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }))
                << "no menu opened: " << fokusText();
            tasten(fall.imMenue + QStringList{QStringLiteral("Return")});
            ASSERT_TRUE(bis([&] { return gezeigt(fall.name) != nullptr; })) << "not shown";
            QWidget* w = gezeigt(fall.name);
            bisPlatziert(w);
            if (HasFatalFailure())
                return;
            auto* feld = w->findChild<QLineEdit*>(QString::fromLatin1(fall.textfeld));
            ASSERT_NE(feld, nullptr);
            ASSERT_TRUE(fenstermanagerFertig());
            abgleichen();
            EXPECT_TRUE(bis([&] { return xFokus() == w->winId() && QApplication::focusWidget() == feld; }))
                << fokusText();
            EXPECT_EQ(feld->text(), QString());
            tasten({QStringLiteral("B"), QStringLiteral("f"), QStringLiteral("space"), QStringLiteral("N"),
                    QStringLiteral("o"), QStringLiteral("r"), QStringLiteral("d")});
            EXPECT_TRUE(bis([&] { return feld->text() == QLatin1String("Bf Nord"); }))
                << "the text box holds \"" << feld->text().toStdString() << "\": " << fokusText();
            ASSERT_TRUE(fenstermanagerFertig());
            abgleichen();
            ASSERT_TRUE(w->isVisible()) << "the blank closed it";
            tasten(fall.zumAbbruch + QStringList{QStringLiteral("space")});
            EXPECT_TRUE(bis([&] { return !w->isVisible(); })) << "Abbruch did not close it: " << fokusText();
            ASSERT_TRUE(fenstermanagerFertig());
            abgleichen();
        }
    }
}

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
        ASSERT_TRUE(bis([&] { return editorAktiv() && QApplication::focusWidget() == nummer; })) << fokusText();
        kvledit::msk(0).setText(QString());
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        tasten(fall.oeffnen);
        hilfeMitEscapeSchliessen();
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(bis(editorAktiv)) << "after the help closed: " << fokusText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        const bool aktiv = editorAktiv();
        EXPECT_TRUE(aktiv) << "once the window manager is done: " << fokusText();
        // The keys typed next would go to another window.
        if (!aktiv)
            continue;
        tasten(fall.zurNummer + QStringList{QStringLiteral("7")});
        EXPECT_TRUE(bis([] { return kvledit::msk(0).text() == QLatin1String("7"); }))
            << "the row-number field holds \"" << kvledit::msk(0).text().toStdString() << "\": " << fokusText();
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
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << "before the keys: " << fokusText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    tasten(hilfeIndexTasten);
    hilfeMitEscapeSchliessen();
    if (HasFatalFailure())
        return;
    hauptfensterNimmtDieTasten(haupt, nullptr, "after the help closed");
}

// KVLEdit's about box opened by the help menu's keys and closed by Return,
// three times, the language changed before the third: each opening stands
// centred on the screen as the first did (it is loaded anew, nothing of the
// window manager's last placing stays), shows the texts of the language of
// the moment, and the editor is active again after it.
TEST_F(FensterAktionen, KVLEditsAboutBoxStandsCentredAtEveryOpeningAndLeavesTheEditorActive)
{
    const auto [editor, liste] = kvleditGestartet();
    if (!liste)
        return;
    vb::ScopedUi dialoge{*programmPort()};
    struct Oeffnung {
        const char* was;
        bool sprachwechsel;
        const char* titel;
        const char* ueberschrift;
    };
    const char* deutsch = "  P R O G R A M M - I N F O R M A T I O N E N";
    const Oeffnung oeffnungen[] = {
        {"first", false, "Fahrplan-EDITOR für  K V L 2 0 0 1", deutsch},
        {"again", false, "Fahrplan-EDITOR für  K V L 2 0 0 1", deutsch},
        {"after the change to English", true, "Schedule-EDITOR for K V L  2 0 0 1",
         "  P R O G R A M - I N F O R M A T I O N "},
    };
    auto editorAktiv = [&] { return xFokus() == editor->winId() && aktiv() == editor->winId(); };
    std::optional<QPoint> erste;
    for (const Oeffnung& o : oeffnungen) {
        SCOPED_TRACE(o.was);
        if (o.sprachwechsel)
            kvledit::menOpt_Click(1);
        ASSERT_TRUE(bis(editorAktiv)) << "before the keys: " << fokusText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        QRect rahmen;
        QSize klientGroesse;
        QString titel;
        QString ueberschrift;
        const auto box = wennModal([&](QPointer<QWidget> info) {
            bisPlatziert(info);
            if (::testing::Test::HasFatalFailure() || !info)
                return;
            rahmen = frameOf(info);
            klientGroesse = info->size();
            if (auto* l = info->findChild<QLineEdit*>(QStringLiteral("lblText1")))
                titel = l->text();
            ueberschrift = info->windowTitle();
            ASSERT_TRUE(fenstermanagerFertig());
            abgleichen();
            tasten({QStringLiteral("Return")});
        });
        tasten({QStringLiteral("alt"), QStringLiteral("Left"), QStringLiteral("Down"), QStringLiteral("Down"),
                QStringLiteral("Return")});
        ASSERT_TRUE(bis([&] { return box->seen() && !QApplication::activeModalWidget(); }))
            << "the about box did not open and close: " << fokusText();
        // Centred as the window check has it: the frame's corner may stand
        // off by half the frame, which the view adds around the design.
        const QPoint soll((Bildschirm.width() - rahmen.width()) / 2, (Bildschirm.height() - rahmen.height()) / 2);
        const int dx = (rahmen.width() - klientGroesse.width()) / 2 + 1;
        const int dy = (rahmen.height() - klientGroesse.height()) / 2 + 1;
        EXPECT_TRUE(std::abs(rahmen.x() - soll.x()) <= dx && std::abs(rahmen.y() - soll.y()) <= dy)
            << "the frame stands at " << text(rahmen) << ", centred it stands at " << soll.x() << ',' << soll.y();
        if (!erste)
            erste = rahmen.topLeft();
        EXPECT_EQ(rahmen.topLeft(), *erste) << "not where the first opening stood";
        EXPECT_EQ(titel, QString::fromUtf8(o.titel));
        EXPECT_EQ(ueberschrift, QString::fromUtf8(o.ueberschrift));
        EXPECT_TRUE(bis(editorAktiv)) << "after OK: " << fokusText();
    }
}

} // namespace kvl::forms_test
