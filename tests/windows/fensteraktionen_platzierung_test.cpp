// Moves by the window manager, under openbox: a window the user moved must
// stand where the user put it after a minimise and restore, after a
// maximise request, and after the program hid and showed it again.

#include "fensteraktionen.h"

#include "kvl2001/reports/anz_fenster.h"
#include "kvledit/logic/forms.h"
#include "kvledit/logic/start.h"
#include "kvledit/views/fenster_bindung.h"
#include "platform/scripted_ui_port.h"
#include "platform/ui/window_place.h"
#include "platform/ui/x11_link.h"

#include <QApplication>
#include <QPushButton>
#include <QWindow>

#include <cstdlib>
#include <optional>

namespace kvl::forms_test {

// Windows the user moved stand where the user put them after a minimise and
// restore and after a maximise request: the data view, KVLEdit's search
// window, and KVLEdit's main window at its design size.
TEST_F(FensterAktionen, MovedWindowsStayThroughMinimiseRestoreAndMaximise)
{
    struct Fall {
        const char* was;
        QString programm;
        QString name;
        std::function<void()> oeffnen;
    };
    const Fall faelle[] = {
        {"data view", QStringLiteral("KVL2001"), QStringLiteral("frmAnz"), [] { Anz_Zeigen(); }},
        {"search window", QStringLiteral("KVLEdit"), QStringLiteral("KVLEdit_Such"), [] { kvledit::menSu_Ers_Click(1); }},
        {"editor", QStringLiteral("KVLEdit"), QStringLiteral("KVLEdit"), [] {}},
    };
    for (const Fall& f : faelle) {
        starten(f.programm);
        vb::ScriptedUiPort port;
        vb::ScopedUi use{port};
        f.oeffnen();
        QApplication::processEvents();
        QWidget* w = gezeigt(f.name);
        bisPlatziert(w);
        if (HasFatalFailure())
            return;
        const QSize groesse = w->size();
        // Moved by the user, as a drag by the title bar moves it: the frame
        // to a place of the user's own.
        const QRect platz(verschiebenZiel, frameOf(w).size());
        verschieben(w, verschiebenZiel);
        EXPECT_TRUE(bis([&] { return frameOf(w) == platz && !vb::windowBeingPlaced(w); }))
            << f.was << ": " << lage(w) << ", not moved to " << text(platz);
        abgleichen();
        EXPECT_EQ(frameOf(w), platz) << f.was << " after the move";
        minimieren(w);
        EXPECT_TRUE(bisMinimiert(w)) << f.was;
        aktivieren(w);
        EXPECT_TRUE(bis([&] { return istNormal(w) && frameOf(w) == platz; }))
            << f.was << ": not back at its place after minimise and restore, " << lage(w);
        abgleichen();
        zurueckNormal(w, f.was);
        EXPECT_EQ(frameOf(w), platz) << f.was << " after minimise and restore";
        if (f.programm == QLatin1String("KVLEdit")) {
            // The window keeps its size: openbox refuses the request, and
            // the window stays where the user put it.
            Zustaende zustaende(w);
            auftrag(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), id(w), QStringLiteral("-b"),
                                              QStringLiteral("add,maximized_vert,maximized_horz")});
            EXPECT_TRUE(fenstermanagerFertig()) << f.was;
            abgleichen();
            EXPECT_FALSE(zustaende.gesehen & Qt::WindowMaximized) << f.was;
            EXPECT_FALSE(maximiertFuerOpenbox(w)) << f.was;
            EXPECT_EQ(frameOf(w).topLeft(), platz.topLeft()) << f.was << " after a maximise request";
            EXPECT_EQ(w->size(), groesse) << f.was << " after a maximise request";
        }
        beenden();
        beenden = nullptr;
    }
}

// A placed window the user moved stands where the user put it after the
// window manager minimised and restored it, and after the program hid and
// showed it again; placing it anew by its state still moves it. (Without a
// window manager a minimised window stays on the screen, so only here does
// a restore map it again.)
TEST_F(FensterAktionen, APlacedWindowMovedByTheUserStaysThereWhenRestoredOrShownAgain)
{
    struct Fall {
        const char* was;
        std::function<void(QWidget&)> wiederZeigen;
    };
    const Fall faelle[] = {
        {"minimised and restored by the window manager", [](QWidget& w) {
             minimieren(&w);
             EXPECT_TRUE(bisMinimiert(&w));
             aktivieren(&w);
         }},
        {"minimised and restored by the program", [](QWidget& w) {
             w.showMinimized();
             EXPECT_TRUE(bisMinimiert(&w));
             w.showNormal();
         }},
        {"hidden and shown by the program", [](QWidget& w) {
             w.hide();
             EXPECT_TRUE(bisZustand(&w, QStringLiteral("Withdrawn")));
             w.show();
         }},
    };
    const QPoint entworfen(40, 30);
    for (const Fall& f : faelle) {
        QWidget w;
        w.setObjectName(QStringLiteral("Platziert"));
        w.resize(200, 100);
        vb::placeWindow(&w, entworfen);
        w.show();
        bisPlatziert(&w);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(frameOf(&w).topLeft(), entworfen) << f.was;
        const QRect platz(verschiebenZiel, frameOf(&w).size());
        verschieben(&w, verschiebenZiel);
        ASSERT_TRUE(bis([&] { return frameOf(&w) == platz && !vb::windowBeingPlaced(&w); }))
            << f.was << ": " << lage(&w) << ", not moved to " << text(platz);
        abgleichen();
        f.wiederZeigen(w);
        EXPECT_TRUE(bis([&] { return istNormal(&w) && frameOf(&w) == platz && !vb::windowBeingPlaced(&w); }))
            << f.was << ": not back at the user's place, " << lage(&w);
        abgleichen();
        zurueckNormal(&w, f.was);
        EXPECT_EQ(frameOf(&w), platz) << f.was << ": " << lage(&w);
        const QPoint neu(60, 50);
        vb::placeWindow(&w, neu);
        EXPECT_TRUE(bis([&] { return frameOf(&w).topLeft() == neu && !vb::windowBeingPlaced(&w); }))
            << f.was << ": placed anew, " << lage(&w);
    }
}

// A placed window the program sizes on the screen, once, or twice in a row
// as a layout and a fixed size do (the second size goes out before the
// window manager has answered what the first brought): its frame stays at
// its place, at the screen's corner its title bar on the screen. Whenever
// the window is not being placed, Qt's copy of its place is the window's,
// at once after the sizes and once the window manager has answered them.
TEST_F(FensterAktionen, AWindowTheProgramSizesOnTheScreenKeepsItsFrameAtItsPlace)
{
    struct Fall {
        const char* was;
        QPoint platz;
        int groessen;
    };
    const Fall faelle[] = {
        {"at the screen's corner, sized once", QPoint(0, 0), 1},
        {"at the screen's corner, sized twice in a row", QPoint(0, 0), 2},
        {"inside the screen, sized twice in a row", QPoint(300, 200), 2},
    };
    // The frame's corner as the X server has the window, with the frame the
    // window manager reports.
    auto beimServer = [](const QWidget& w) {
        const std::optional<QPoint> ecke = vb::x11ClientCorner(w.windowHandle());
        const QMargins m = w.windowHandle()->frameMargins();
        return ecke ? *ecke - QPoint(m.left(), m.top()) : QPoint(-9999, -9999);
    };
    // Qt's frame once the window is not being placed.
    auto nichtPlatziert = [](const QWidget& w) {
        QPoint gelesen(-9999, -9999);
        EXPECT_TRUE(bis([&] {
            if (vb::windowBeingPlaced(&w))
                return false;
            gelesen = frameOf(&w).topLeft();
            return true;
        })) << "still being placed, " << lage(&w);
        return gelesen;
    };
    for (const Fall& f : faelle) {
        QWidget w;
        w.setObjectName(QStringLiteral("Platziert"));
        w.resize(200, 100);
        vb::placeWindow(&w, f.platz);
        w.show();
        bisPlatziert(&w);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(fenstermanagerFertig()) << f.was;
        abgleichen();
        ASSERT_EQ(frameOf(&w).topLeft(), f.platz) << f.was << ": " << lage(&w);
        for (int i = 0; i < f.groessen; ++i)
            w.resize(w.size() + QSize(20, 10));
        EXPECT_EQ(nichtPlatziert(w), f.platz) << f.was << ": Qt's place at once, " << lage(&w);
        EXPECT_TRUE(fenstermanagerFertig()) << f.was;
        abgleichen();
        EXPECT_EQ(nichtPlatziert(w), f.platz) << f.was << ": Qt's place once answered, " << lage(&w);
        EXPECT_EQ(beimServer(w), f.platz) << f.was << ": the X server's place, " << lage(&w);
        EXPECT_EQ(w.size(), QSize(200, 100) + f.groessen * QSize(20, 10)) << f.was;
    }
}

// KVLEdit's search and replace windows, opened from the edit menu and
// closed by their Abbruch button three times each: at the first opening
// they stand where the start-up placed them, from the second on where their
// load places them; each time by the outer frames, the command list's
// height (its title bar and borders included) above them and their own
// frame's width beside the editor's left edge (start-up: 1 twip left of it,
// the search window 1 twip and the replace window 10 below the list's
// height; load: 10 twips each).
TEST_F(FensterAktionen, KVLEditsSearchAndReplaceWindowsStandBesideTheEditorBelowTheListAtEveryOpening)
{
    const auto [editor, liste] = kvleditGestartet();
    if (!liste)
        return;
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    struct Fall {
        const char* was;
        QString name;
        int16_t befehl;
        const char* abbruch;
        int ersterAbstand;
    };
    const Fall faelle[] = {
        {"search window", QStringLiteral("KVLEdit_Such"), 1, "sevCmdBef_1", 1},
        {"replace window", QStringLiteral("KVLEdit_ZErs"), 2, "sevCmdBef_2", 10},
    };
    constexpr int Twips = kvledit::Twips;
    for (const Fall& f : faelle) {
        for (int oeffnung = 1; oeffnung <= 3; ++oeffnung) {
            const std::string was = std::string(f.was) + ", opening " + std::to_string(oeffnung);
            int16_t befehl = f.befehl;
            kvledit::menSu_Ers_Click(befehl);
            QWidget* w = gezeigt(f.name);
            bisPlatziert(w);
            if (HasFatalFailure())
                return;
            const int oben = oeffnung == 1 ? f.ersterAbstand : 10;
            const int links = oeffnung == 1 ? 1 : 10;
            // In twips as the program reckons, from the frames on the screen.
            auto platz = [&] {
                const int listenHoehe = frameOf(liste).height() * Twips;
                const int breite = frameOf(w).width() * Twips;
                return QPoint((kvledit::W().KVLEdit.left() - breite - links) / Twips, (listenHoehe + oben) / Twips);
            };
            EXPECT_TRUE(bis([&] { return frameOf(w).topLeft() == platz() && !vb::windowBeingPlaced(w); }))
                << was << ": " << lage(w) << ", not at " << ::testing::PrintToString(platz()) << "; the list "
                << lage(liste) << ", the editor " << lage(editor);
            abgleichen();
            EXPECT_TRUE(fenstermanagerFertig()) << was;
            abgleichen();
            EXPECT_EQ(frameOf(w).topLeft(), platz()) << was << ": did not stay, " << lage(w);
            // Closed as the user closes it.
            auto* knopf = w->findChild<QPushButton*>(QString::fromLatin1(f.abbruch));
            ASSERT_NE(knopf, nullptr) << was;
            const QPoint mitte = knopf->mapToGlobal(knopf->rect().center());
            xdotool({QStringLiteral("mousemove"), QString::number(mitte.x()), QString::number(mitte.y()),
                     QStringLiteral("click"), QStringLiteral("1")});
            EXPECT_TRUE(bis([&] { return !w->isVisible(); })) << was << ": Abbruch did not close it";
        }
    }
}

// KVLEdit's open search window stays where it stands while the user drags
// the editor by its title bar and sizes the command list, and when the
// replace window opened next reports its frame: it is placed at start-up,
// at its load and at a change of language only.
TEST_F(FensterAktionen, KVLEditsOpenSearchWindowStaysWhileTheEditorAndTheListMove)
{
    const auto [editor, liste] = kvleditGestartet();
    if (!liste)
        return;
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    kvledit::menSu_Ers_Click(1);
    QWidget* suche = gezeigt(QStringLiteral("KVLEdit_Such"));
    bisPlatziert(suche);
    if (HasFatalFailure())
        return;
    abgleichen();
    EXPECT_TRUE(fenstermanagerFertig());
    abgleichen();
    const QRect platz = frameOf(suche);
    for (int i = 1; i <= 3; ++i) {
        const QPoint ziel = frameOf(editor).topLeft() + QPoint(-30, 40);
        titelZiehen(editor, ziel);
        EXPECT_TRUE(bis([&] { return frameOf(editor).topLeft() == ziel; })) << "drag " << i << ": " << lage(editor);
        abgleichen();
    }
    const QSize hoeher = liste->size() + QSize(0, 120);
    auftrag(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), id(liste), QStringLiteral("-e"),
                                      QStringLiteral("1,-1,-1,%1,%2").arg(hoeher.width()).arg(hoeher.height())});
    EXPECT_TRUE(bis([&] { return liste->size() == hoeher; })) << lage(liste);
    abgleichen();
    EXPECT_TRUE(fenstermanagerFertig());
    abgleichen();
    EXPECT_EQ(frameOf(suche), platz) << lage(suche);
    // The replace window opened for the first time: the frame it reports
    // places it alone.
    kvledit::menSu_Ers_Click(2);
    QWidget* ersetzen = gezeigt(QStringLiteral("KVLEdit_ZErs"));
    bisPlatziert(ersetzen);
    if (HasFatalFailure())
        return;
    abgleichen();
    EXPECT_TRUE(fenstermanagerFertig());
    abgleichen();
    EXPECT_EQ(frameOf(suche), platz) << "after the replace window's opening: " << lage(suche);
}

namespace {

// The window system's internal errors Qt reports while it lives.
struct InterneFehler {
    InterneFehler()
    {
        liste() = {};
        vorher_ = qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext& ort, const QString& text) {
            if (text.contains(QLatin1String("internal error")))
                liste() << text;
            if (vorher_)
                vorher_(typ, ort, text);
        });
    }
    ~InterneFehler() { qInstallMessageHandler(vorher_); }
    static QStringList& liste()
    {
        static QStringList l;
        return l;
    }

private:
    static inline QtMessageHandler vorher_ = nullptr;
};

} // namespace

// KVLEdit's command list minimised by the user, which takes the editor with
// it: the list is hidden while the editor is minimised, and stays hidden
// when the window manager is asked to activate it alone; each activation of
// the editor brings both back. Qt reports no internal error meanwhile (the
// program never shows a window the X server has mapped).
TEST_F(FensterAktionen, KVLEditsListMinimisedAndActivatedStaysAsTheProgramHasItWithoutInternalErrors)
{
    InterneFehler fehler;
    const auto [editor, liste] = kvleditGestartet();
    if (!liste)
        return;
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    for (int runde = 1; runde <= 3; ++runde) {
        const std::string was = "round " + std::to_string(runde);
        minimieren(liste);
        EXPECT_TRUE(bisMinimiert(editor)) << was;
        EXPECT_TRUE(bis([&] { return !liste->isVisible(); })) << was << ": the list is still shown";
        abgleichen();
        EXPECT_TRUE(fenstermanagerFertig()) << was;
        abgleichen();
        if (runde == 2) {
            // The withdrawn list asked for alone.
            wmctrlAktivieren(liste);
            EXPECT_TRUE(fenstermanagerFertig()) << was;
            abgleichen();
            EXPECT_TRUE(fenstermanagerFertig()) << was;
            abgleichen();
            EXPECT_EQ(zustand(liste), QStringLiteral("Withdrawn")) << was;
            EXPECT_FALSE(liste->isVisible()) << was;
        }
        wmctrlAktivieren(editor);
        EXPECT_TRUE(bis([&] { return istNormal(editor) && istNormal(liste); }))
            << was << ": the editor " << zustand(editor).toStdString() << ", the list "
            << zustand(liste).toStdString();
        abgleichen();
        EXPECT_TRUE(fenstermanagerFertig()) << was;
        abgleichen();
    }
    EXPECT_TRUE(InterneFehler::liste().isEmpty()) << InterneFehler::liste().join(QLatin1Char('\n')).toStdString();
}

namespace {

// Where the list's state places it: its frame's corner in pixels.
QPoint listenPlatz()
{
    const auto& z = kvledit::W().KVLEdit_FPL;
    return {z.left() / kvledit::Twips, z.top() / kvledit::Twips};
}

} // namespace

// KVLEdit's command list sized by the user with the pointer, in steps as a
// hand drags: by its bottom right corner and by its left edge after it was
// dragged off the editor's top, and by its bottom edge while the editor
// stands lower than it. The list's resize asks for the editor's top once
// the button is let go, with the drag's last size; a window manager may
// still leave the list where it is: the list's place is then the one the
// window manager reports, in its state too. The editor minimised and
// restored brings the list back there; a change of language puts it at the
// editor's top, as the start-up does.
TEST_F(FensterAktionen, KVLEditsListSizedByTheUserStandsWhereTheWindowManagerReportsIt)
{
    enum class Griff { Ecke, UntereKante, LinkeKante };
    struct Fall {
        const char* was;
        Griff griff;
        QPoint ziehen;
        bool sprache;
    };
    const Fall faelle[] = {
        {"bottom right corner", Griff::Ecke, {200, 150}, false},
        {"left edge", Griff::LinkeKante, {-40, 0}, false},
        {"bottom edge, the editor lower", Griff::UntereKante, {0, 120}, true},
    };
    for (const Fall& fall : faelle) {
        const auto [editor, liste] = kvleditGestartet();
        if (!liste)
            return;
        vb::ScriptedUiPort port;
        vb::ScopedUi use{port};
        if (fall.sprache)
            titelZiehen(editor, QPoint(frameOf(editor).left(), 120));
        else
            titelZiehen(liste, QPoint(60, 240));
        abgleichen();
        EXPECT_TRUE(fenstermanagerFertig()) << fall.was;
        abgleichen();
        const int editorOben = frameOf(editor).top();
        ASSERT_NE(frameOf(liste).top(), editorOben) << fall.was << ": the list " << lage(liste) << ", the editor "
                                                    << lage(editor);
        const QRect r = frameOf(liste);
        const QRect k = klient(liste);
        const QSize vorher = liste->size();
        // Inside the outermost pixel of a frame with borders; just outside
        // a frame without (metacity's grips lie beyond it).
        const int unten = k.bottom() < r.bottom() ? r.bottom() - 1 : r.bottom() + 3;
        const int links = k.left() > r.left() ? r.left() : r.left() - 3;
        QPoint von;
        switch (fall.griff) {
        case Griff::Ecke:
            von = QPoint(k.right() < r.right() ? r.right() - 1 : r.right() + 3, unten);
            break;
        case Griff::UntereKante:
            von = QPoint(r.center().x(), unten);
            break;
        case Griff::LinkeKante:
            von = QPoint(links, r.center().y());
            break;
        }
        handZiehen(von, von + fall.ziehen);
        if (HasFatalFailure())
            return;
        const QSize groesse = vorher + QSize(std::abs(fall.ziehen.x()), fall.ziehen.y());
        EXPECT_TRUE(bis([&] { return liste->size() == groesse; }))
            << fall.was << ": not sized, " << lage(liste);
        abgleichen();
        EXPECT_TRUE(fenstermanagerFertig()) << fall.was;
        abgleichen();
        // Qt's copy of the place is the X server's: a request the window
        // manager ignored during the drag, and answered with nothing, must
        // not stay in it as the list's place.
        EXPECT_EQ(vb::x11ClientCorner(liste->windowHandle()), std::optional(klient(liste).topLeft()))
            << fall.was << ": " << lage(liste);
        const QPoint platz = frameOf(liste).topLeft();
        EXPECT_EQ(listenPlatz(), platz) << fall.was << ": " << lage(liste);
        if (fall.sprache) {
            kvledit::menOpt_Click(1);
            EXPECT_TRUE(bis([&] { return frameOf(liste).topLeft() == QPoint(0, frameOf(editor).top()); }))
                << fall.was << ": after the change of language " << lage(liste) << ", the editor " << lage(editor);
        } else {
            minimieren(editor);
            EXPECT_TRUE(bisMinimiert(editor)) << fall.was;
            EXPECT_TRUE(bis([&] { return !liste->isVisible(); })) << fall.was << ": the list is still shown";
            abgleichen();
            EXPECT_TRUE(fenstermanagerFertig()) << fall.was;
            wmctrlAktivieren(editor);
            EXPECT_TRUE(bis([&] { return istNormal(editor) && istNormal(liste); }))
                << fall.was << ": the editor " << zustand(editor).toStdString() << ", the list "
                << zustand(liste).toStdString();
        }
        abgleichen();
        EXPECT_TRUE(fenstermanagerFertig()) << fall.was;
        abgleichen();
        if (!fall.sprache) {
            EXPECT_EQ(frameOf(liste).topLeft(), platz) << fall.was << ": after the restore " << lage(liste);
        }
        EXPECT_EQ(listenPlatz(), frameOf(liste).topLeft()) << fall.was << ": " << lage(liste);
        beenden();
        beenden = nullptr;
    }
}

} // namespace kvl::forms_test
