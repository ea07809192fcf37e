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
// KVLEdit's about box stands centred at every opening and leaves the editor
// active.

#include "fensteraktionen.h"

#include "kvledit/logic/befehlsliste.h"
#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "kvledit/logic/start.h"
#include "platform/scripted_ui_port.h"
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
        EXPECT_EQ(xFokus(), editor->winId()) << "after the click: " << tastenText();
        tasten(fall.tasten);
        EXPECT_TRUE(bis([&] { return fall.feld->text() == fall.getippt; }))
            << "the field shows \"" << fall.feld->text().toStdString() << "\": " << tastenText();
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
        << "after start-up: " << tastenText();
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
                 << tastenText();
         },
         [] { tasten({QStringLiteral("Z")}); }, [] { return kvledit::Glob().Akt_Befehl == 24; }},
        {"the language changed while the user is in another program", [&] { anderes.klicken(); },
         [] { kvledit::menOpt_Click(1); }, [] { return kvledit::Glob().EdSprache == QLatin1String("E"); }},
        {"the list given the focus while a modal box is open",
         [&] {
             klickAuf(code);
             EXPECT_TRUE(bis([&] { return xFokus() == editor->winId(); })) << tastenText();
             box = std::make_unique<QMessageBox>(QMessageBox::Information, QStringLiteral("KVLEdit"),
                                                 QStringLiteral("Box"));
             box->setWindowModality(Qt::ApplicationModal);
             box->show();
             EXPECT_TRUE(bis([&] { return xFokus() == box->winId() && QApplication::activeModalWidget(); }))
                 << "the box is not active: " << tastenText();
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
        EXPECT_EQ(xFokus(), fokus) << "the X focus moved: " << tastenText();
        EXPECT_EQ(aktiv(), aktivVorher) << "another window is active: " << tastenText();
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
    EXPECT_TRUE(bis(editorAktiv)) << "after the start: " << tastenText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    EXPECT_TRUE(editorAktiv()) << "after the start, once the window manager is done: " << tastenText();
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
        EXPECT_TRUE(bis(editorAktiv)) << "after the restore: " << tastenText();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        ASSERT_TRUE(fenstermanagerFertig());
        abgleichen();
        EXPECT_TRUE(editorAktiv()) << "once the window manager is done: " << tastenText();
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
    ASSERT_TRUE(bis([&] { return xFokus() == editor->winId(); })) << "before the keys: " << tastenText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    tasten({QStringLiteral("alt"), QStringLiteral("Right"), QStringLiteral("Down")});
    ASSERT_TRUE(bis([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }))
        << "no menu opened: " << tastenText();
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
        << "\"Suchen nach:\" holds \"" << suchtext->text().toStdString() << "\": " << tastenText();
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
            ASSERT_TRUE(bis([&] { return xFokus() == editor->winId(); })) << "before the keys: " << tastenText();
            ASSERT_TRUE(fenstermanagerFertig());
            abgleichen();
            tasten({QStringLiteral("alt"), QStringLiteral("Right"), runter});
            ASSERT_TRUE(bis([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }))
                << "no menu opened: " << tastenText();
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
                << tastenText();
            EXPECT_EQ(feld->text(), QString());
            tasten({QStringLiteral("B"), QStringLiteral("f"), QStringLiteral("space"), QStringLiteral("N"),
                    QStringLiteral("o"), QStringLiteral("r"), QStringLiteral("d")});
            EXPECT_TRUE(bis([&] { return feld->text() == QLatin1String("Bf Nord"); }))
                << "the text box holds \"" << feld->text().toStdString() << "\": " << tastenText();
            ASSERT_TRUE(fenstermanagerFertig());
            abgleichen();
            ASSERT_TRUE(w->isVisible()) << "the blank closed it";
            tasten(fall.zumAbbruch + QStringList{QStringLiteral("space")});
            EXPECT_TRUE(bis([&] { return !w->isVisible(); })) << "Abbruch did not close it: " << tastenText();
            ASSERT_TRUE(fenstermanagerFertig());
            abgleichen();
        }
    }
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
        ASSERT_TRUE(bis(editorAktiv)) << "before the keys: " << tastenText();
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
            << "the about box did not open and close: " << tastenText();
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
        EXPECT_TRUE(bis(editorAktiv)) << "after OK: " << tastenText();
    }
}

} // namespace kvl::forms_test
