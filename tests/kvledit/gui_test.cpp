// The real windows, driven with QTest under the offscreen platform.
#include "kvledit_fixture.h"

#include "kvledit/logic/befehlsliste.h"
#include "kvledit/views/kvledit_views.h"
#include "platform/hilfe_anzeige.h"
#include "platform/ui/window_place.h"
#include "platform/ui/wm_state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <QResizeEvent>

#include <functional>
#include <memory>
#include <optional>

using namespace kvledit;

class KvlEditGui : public KvlEditTest {
protected:
    void SetUp() override
    {
        vb::setSettingsFolder(settings.path());
        Glob_Neu();
        Fenster_Neu();
        UI() = {};
        views = std::make_unique<KVLEditViews>(W());
        Form_Load();
        views->haupt().show();
    }
    void TearDown() override
    {
        views.reset();
        KvlEditTest::TearDown();
    }
    template <class T>
    T* find(const char* name)
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = top->findChild<T*>(QString::fromLatin1(name)))
                return w;
        return nullptr;
    }
    // Types into a field as the user does: the editor is the active window
    // and the field has the focus first.
    void tippen(int feld, const QString& text)
    {
        QLineEdit* e = find<QLineEdit>(qPrintable(QStringLiteral("mskTxt%1").arg(feld)));
        ASSERT_NE(e, nullptr);
        views->haupt().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&views->haupt()));
        Fokus_Setzen(W().KVLEdit, msk(feld));
        for (const QChar ch : text)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }
    std::unique_ptr<KVLEditViews> views;
};

TEST_F(KvlEditGui, TheWindowsShowTheirStatesUnderTheirControlNames)
{
    auto* grid = find<QTableWidget>("grdFahrpl");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 100);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("lfd.-Nr."));
    EXPECT_EQ(grid->item(99, 0)->text(), QStringLiteral("99"));
    auto* liste = find<QListWidget>("lstBefehle");
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->count(), 28);
    EXPECT_TRUE(views->liste().isVisible());
    EXPECT_NE(find<QLabel>("lblBemerkung"), nullptr);
    EXPECT_EQ(find<QLabel>("lblBemerkung")->text(), QStringLiteral("Bitte Fahrplanbefehl aussuchen oder eingeben"));
}

TEST_F(KvlEditGui, TypingRowNumbersMovesAndGrowsTheTable)
{
    auto& g = Glob();
    msk(0).setText(QString());
    tippen(0, QStringLiteral("150"));
    EXPECT_EQ(g.Zeilen_Anzahl, 151);
    EXPECT_EQ(W().KVLEdit.grdFahrpl.row(), 150);
    EXPECT_EQ(find<QTableWidget>("grdFahrpl")->rowCount(), 152);

    views.reset();
    Glob_Neu();
    Fenster_Neu();
    views = std::make_unique<KVLEditViews>(W());
    Form_Load();
    msk(0).setText(QString());
    // The third digit asks about 900 rows; No puts the current row back,
    // and the fourth digit makes the same number again.
    port.answerMsgBox(vb::vbNo);
    port.answerMsgBox(vb::vbNo);
    tippen(0, QStringLiteral("9999"));
    ASSERT_EQ(port.asked().size(), 2u);
    for (const auto& frage : port.asked())
        EXPECT_EQ(frage.prompt, QStringLiteral("Tabelle wirklich erweitern um  900 Zeilen?"));
    EXPECT_EQ(Glob().Zeilen_Anzahl, 100);
    EXPECT_EQ(W().KVLEdit.grdFahrpl.row(), 99);
    EXPECT_EQ(msk(0).text(), QStringLiteral("99"));
}

TEST_F(KvlEditGui, EachMaskRefusesWhatItMust)
{
    struct Case {
        const char* command; // chosen in the list
        int feld;
        const char* typed;
        const char* kept;
        const char* field1 = nullptr; // what the keys after a command letter left in field 1
    };
    // A command letter typed into the code field gives field 1 the focus:
    // the keys after it go there.
    const Case cases[] = {
        {"B", 2, "12a3x", "123"}, {"B", 3, "b1", "b"},     {"E", 2, "U1", "U"},   {"G", 2, "START 1", "START 1"},
        {"L", 4, "+12", "12"},   {"L", 5, " F", "F"},     {"I", 1, "I7", "I", "7"},  {"A", 1, "J", "J"},
        {"T", 2, "123", "12"},    {"Q", 1, "Q12", "Q", "1"},   {"C", 3, "P37", "P37"}, {"Z", 2, "9999", "999"},
    };
    for (const Case& c : cases) {
        int16_t index = 0;
        for (int i = 1; i <= 27; ++i)
            if (Glob().Befehl_Tab(i, 0) == QLatin1String(c.command))
                index = static_cast<int16_t>(i);
        Liste_Waehlen(index);
        msk(c.feld).setText(QString());
        tippen(c.feld, QString::fromLatin1(c.typed));
        EXPECT_EQ(msk(c.feld).text(), QString::fromLatin1(c.kept)) << c.command << " field " << c.feld;
        if (c.field1) {
            EXPECT_EQ(msk(2).text(), QString::fromLatin1(c.field1)) << c.command << " field 1";
        }
    }
}

TEST_F(KvlEditGui, TypingJSelectsNoCommandAndKeepsTheCode)
{
    Liste_Waehlen(1);
    msk(1).setText(QString());
    tippen(1, QStringLiteral("J"));
    EXPECT_EQ(msk(1).text(), QStringLiteral("J"));
    EXPECT_EQ(Glob().Akt_Befehl, 28);
    EXPECT_EQ(W().KVLEdit.lblBemerkung.caption(), QStringLiteral("Kein gültiger Fahrplan-Befehl"));
    // A language switch then selects no row of the list.
    menOpt_Click(1);
    EXPECT_EQ(W().KVLEdit_FPL.lstBefehle.value(), -1);
    EXPECT_EQ(find<QListWidget>("lstBefehle")->currentRow(), -1);
    EXPECT_EQ(Glob().Akt_Befehl, 28);
}

TEST_F(KvlEditGui, KeysOfTheFieldsReachTheMainWindowsHandler)
{
    struct Aufzeichnung : kvl::HilfeAnzeige {
        QString titel;
        QString meldung;
        void zeigen(const QString&, const QString& m, const QString& t) override
        {
            titel = t;
            meldung = m;
        }
        void schliessen() override {}
    } viewer;
    kvl::installHilfeAnzeige(&viewer);
    Glob().EdHilfeID = 1000;
    QTest::keyClick(find<QLineEdit>("mskTxt3"), Qt::Key_F1);
    EXPECT_EQ(viewer.titel, QStringLiteral("KVLEditd"));
    EXPECT_TRUE(viewer.meldung.contains(QStringLiteral("KVLEditd")));
    kvl::installHilfeAnzeige(nullptr);

    // Alt+F4 with changes asks; Cancel keeps the program.
    Glob().Zeilen_Tab[1] = QStringLiteral("E");
    Glob().EdGeaendert = -1;
    port.answerMsgBox(vb::vbCancel);
    QTest::keyClick(find<QLineEdit>("mskTxt1"), Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(port.last().prompt, QStringLiteral("Sichern aktuelle Daten?"));
    EXPECT_FALSE(Glob().Programm_Beendet);
    // Closing the window asks as well, and Cancel keeps it open.
    port.answerMsgBox(vb::vbCancel);
    views->haupt().close();
    EXPECT_TRUE(views->haupt().isVisible());
}

TEST_F(KvlEditGui, TheMainWindowKeepsItsSizeAndMinimisingHidesTheList)
{
    auto& f = W().KVLEdit;
    views->haupt().resize(900, 700);
    EXPECT_EQ(f.height(), Glob().Fenster_Hoehe);
    EXPECT_EQ(f.width(), Glob().Fenster_Breite);
    f.WindowState = 1;
    Form_Resize();
    EXPECT_FALSE(W().KVLEdit_FPL.visible());
    EXPECT_FALSE(views->liste().isVisible());
    f.WindowState = 0;
    Form_Resize();
    EXPECT_TRUE(views->liste().isVisible());
}

// The window manager iconifies the editor with its list (a group) while the
// list is hidden; restored, the list comes up normal at its place, not
// iconic (which would iconify the whole group again).
TEST_F(KvlEditGui, TheListComesBackNormalWhenTheEditorIsRestored)
{
    auto& haupt = views->haupt();
    auto& liste = views->liste();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&liste));
    // Its place once the window system has answered.
    ASSERT_TRUE(QTest::qWaitFor(
        [&liste] { return !vb::windowBeingPlaced(&liste) && liste.geometry() == liste.windowHandle()->geometry(); },
        5000));
    const QRect platz = liste.geometry();
    liste.setWindowState(Qt::WindowMinimized);
    haupt.showMinimized();
    QApplication::processEvents();
    EXPECT_FALSE(liste.isVisible());
    haupt.showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(liste.isVisible());
    EXPECT_FALSE(liste.windowState() & Qt::WindowMinimized);
    EXPECT_EQ(liste.geometry(), platz);
}

// Waits until a shown window is placed and takes its place as the user's
// drag by the title bar does.
void ziehen(QWidget& w, QPoint nach)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(QTest::qWaitFor([&w] { return !vb::windowBeingPlaced(&w); }, 5000));
    w.move(nach);
    QApplication::processEvents();
}

// Everything the window system and a stand-in window manager were sent
// before now is handled, as the program's own waits for the window manager
// end (they end in the order they were asked for).
::testing::AssertionResult fensterSystemFertig(QWidget& w)
{
    auto fertig = std::make_shared<bool>(false);
    vb::afterWindowManager(&w, [fertig] { *fertig = true; });
    if (QTest::qWaitFor([&] { return *fertig; }, 5000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window system never got through what it was sent";
}

// Frames reported after the user moved the windows (the search window opened
// and framed) leave them where the user put them; the search window goes
// beside the editor as it stands then. A change of language places all anew.
TEST_F(KvlEditGui, AFrameReportedLaterLeavesTheWindowsTheUserMoved)
{
    auto& w = W();
    ziehen(views->haupt(), {500, 300});
    ziehen(views->liste(), {20, 200});
    const QPoint haupt = views->haupt().pos();
    const QPoint liste = views->liste().pos();
    EXPECT_TRUE(w.KVLEdit.Vom_Benutzer_Bewegt);

    menSu_Ers_Click(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&views->suche()));
    Rahmen_Gemeldet(w.KVLEdit_Such);
    QApplication::processEvents();
    EXPECT_EQ(views->haupt().pos(), haupt);
    EXPECT_EQ(views->liste().pos(), liste);
    EXPECT_EQ(w.KVLEdit_Such.left(), w.KVLEdit.left() - w.KVLEdit_Such.Aussen_Breite() - 1);

    menOpt_Click(1);
    QApplication::processEvents();
    EXPECT_FALSE(w.KVLEdit.Vom_Benutzer_Bewegt);
    EXPECT_EQ(w.KVLEdit_FPL.left(), 0);
    EXPECT_EQ(w.KVLEdit.left(), UI().Bildschirm_Breite - w.KVLEdit.Aussen_Breite() - 5);
}

// The search and replace windows stand by the outer frames at every
// opening: at the first where the start-up placed them (below the command
// list's frame by 1 and 10 twips, left of the editor's by 1), from the
// second on where their load places them (10 twips below and left), each
// by its own frame's width.
TEST_F(KvlEditGui, TheSearchAndReplaceWindowsStandByTheOuterFramesAtEveryOpening)
{
    auto& w = W();
    struct Fall {
        const char* was;
        int16_t befehl;
        Fenster& fenster;
        QWidget& view;
        vb::Control& abbruch;
        int ersterAbstand;
    };
    const Fall faelle[] = {
        {"search window", 1, w.KVLEdit_Such, views->suche(), w.KVLEdit_Such.sevCmdBef[1], 1},
        {"replace window", 2, w.KVLEdit_ZErs, views->ersetzen(), w.KVLEdit_ZErs.sevCmdBef[2], 10},
    };
    for (const Fall& f : faelle) {
        for (int oeffnung = 1; oeffnung <= 2; ++oeffnung) {
            int16_t befehl = f.befehl;
            menSu_Ers_Click(befehl);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.view)) << f.was;
            ASSERT_TRUE(QTest::qWaitFor([&] { return !vb::windowBeingPlaced(&f.view); }, 5000)) << f.was;
            const int oben = oeffnung == 1 ? f.ersterAbstand : 10;
            const int links = oeffnung == 1 ? 1 : 10;
            // The frames as the window system has them, in twips.
            ASSERT_FALSE(f.view.frameGeometry().size() == f.view.size()) << "no frame to tell outer from inner";
            EXPECT_EQ(f.fenster.Aussen_Breite(), f.view.frameGeometry().width() * Twips) << f.was;
            EXPECT_EQ(w.KVLEdit_FPL.Aussen_Hoehe(), views->liste().frameGeometry().height() * Twips) << f.was;
            EXPECT_EQ(f.fenster.top(), w.KVLEdit_FPL.Aussen_Hoehe() + oben) << f.was << " opening " << oeffnung;
            EXPECT_EQ(f.fenster.left(), w.KVLEdit.left() - f.fenster.Aussen_Breite() - links)
                << f.was << " opening " << oeffnung;
            EXPECT_EQ(f.view.frameGeometry().topLeft(), QPoint(f.fenster.left() / Twips, f.fenster.top() / Twips))
                << f.was << " opening " << oeffnung;
            f.abbruch.click();
            EXPECT_FALSE(f.view.isVisible()) << f.was;
        }
    }
}

// An open search window stays where it stands while the user drags the
// editor and sizes the command list, and when the replace window opened
// next reports its frame: it is placed at start-up, at its load and at a
// change of language only.
TEST_F(KvlEditGui, AnOpenSearchWindowStaysWhileTheEditorAndTheListMove)
{
    auto& w = W();
    menSu_Ers_Click(1);
    QWidget& suche = views->suche();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&suche));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vb::windowBeingPlaced(&suche); }, 5000));
    const QRect platz = suche.frameGeometry();
    const QPoint zustand(w.KVLEdit_Such.left(), w.KVLEdit_Such.top());
    QWidget& haupt = views->haupt();
    for (int i = 1; i <= 3; ++i)
        ziehen(haupt, haupt.pos() + QPoint(-30, 40));
    // The list 120 pixels higher, as the user's drag of its bottom edge.
    QWindow* h = views->liste().windowHandle();
    h->setGeometry(QRect(h->geometry().topLeft(), h->geometry().size() + QSize(0, 120)));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return w.KVLEdit_FPL.height() / Twips == views->liste().height(); }, 5000));
    ASSERT_TRUE(fensterSystemFertig(views->liste()));
    ASSERT_TRUE(w.KVLEdit.Vom_Benutzer_Bewegt);
    EXPECT_EQ(QPoint(w.KVLEdit_Such.left(), w.KVLEdit_Such.top()), zustand);
    EXPECT_EQ(suche.frameGeometry(), platz);
    // The replace window opened for the first time reports its frame: that
    // report places it alone.
    menSu_Ers_Click(2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&views->ersetzen()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vb::windowBeingPlaced(&views->ersetzen()); }, 5000));
    ASSERT_TRUE(fensterSystemFertig(views->ersetzen()));
    EXPECT_EQ(QPoint(w.KVLEdit_Such.left(), w.KVLEdit_Such.top()), zustand) << "after the replace window's opening";
    EXPECT_EQ(suche.frameGeometry(), platz) << "after the replace window's opening";
    // A change of language places it anew.
    menOpt_Click(1);
    QApplication::processEvents();
    EXPECT_EQ(w.KVLEdit_Such.left(), w.KVLEdit.left() - w.KVLEdit_Such.Aussen_Breite() - 1);
    EXPECT_EQ(w.KVLEdit_Such.top(), w.KVLEdit_FPL.Aussen_Hoehe() + 1);
}

// After the window manager's minimise and restore, and after its maximise
// request, a window stands where the user put it, the main window at its
// design size.
TEST_F(KvlEditGui, WindowsStayWhereTheUserPutThemThroughMinimiseRestoreAndMaximise)
{
    menSu_Ers_Click(1);
    struct Fall {
        const char* was;
        QWidget* fenster;
    };
    for (const Fall& f : {Fall{"search window", &views->suche()}, Fall{"main window", &views->haupt()}}) {
        QWidget& fenster = *f.fenster;
        ziehen(fenster, {100, 80});
        const QRect platz = fenster.geometry();
        fenster.showMinimized();
        QApplication::processEvents();
        fenster.showNormal();
        ASSERT_TRUE(fensterSystemFertig(fenster)) << f.was;
        EXPECT_TRUE(QTest::qWaitFor([&] { return fenster.geometry() == platz; }, 5000))
            << f.was << ": restored at " << fenster.x() << ',' << fenster.y();
        fenster.showMaximized();
        // Given back once the window system has handled the maximise.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !(fenster.windowState() & Qt::WindowMaximized) && fenster.geometry() == platz; }, 5000))
            << f.was << ": still maximised or not at its place";
        ASSERT_TRUE(fensterSystemFertig(fenster)) << f.was;
        EXPECT_FALSE(fenster.windowState() & Qt::WindowMaximized) << f.was;
        EXPECT_EQ(fenster.geometry(), platz) << f.was;
    }
}

// A window manager as the tests need one, through the offscreen platform:
// its maximise sizes the window before it reports the state (openbox
// reports the state first; the give-back takes both orders), and it answers
// the program's give-back a moment later by restoring the size and place of
// before.
class FensterManager : public QObject {
public:
    enum class Art {
        // Restores what the window had before, a moment after the program
        // asked.
        Spaet,
        // Maximises again at once, whatever the program asks (a tiling one).
        Beharrlich,
    };
    FensterManager(QWidget& w, Art art)
        : w_(w)
        , art_(art)
    {
        w.installEventFilter(this);
    }
    ~FensterManager() override { w_.removeEventFilter(this); }
    // Restores, when asked, what the window had (or the geometry given: a
    // change of the window's still under way when it maximises).
    void maximieren(std::optional<QRect> zurueckNach = {})
    {
        vorher_ = zurueckNach.value_or(w_.geometry());
        // The platform sizes the window, then reports the state.
        w_.windowHandle()->setWindowStates(Qt::WindowMaximized);
    }
    int zustaende = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::WindowStateChange)
            return false;
        ++zustaende;
        const auto alt = static_cast<QWindowStateChangeEvent*>(e)->oldState();
        // The program asks for its window back.
        if (e->spontaneous() || !(alt & Qt::WindowMaximized) || (w_.windowState() & Qt::WindowMaximized))
            return false;
        QPointer<QWidget> w(&w_);
        if (art_ == Art::Beharrlich) {
            QTimer::singleShot(0, this, [w] {
                if (w)
                    w->windowHandle()->setWindowStates(Qt::WindowMaximized);
            });
        } else {
            QTimer::singleShot(20, this, [w, vorher = vorher_] {
                if (w)
                    w->windowHandle()->setGeometry(vorher);
            });
        }
        return false;
    }

private:
    QWidget& w_;
    Art art_;
    QRect vorher_;
};

// The editor keeps its design size and the search and replace windows
// theirs: the window system is asked for exactly that size, so that a window
// manager offers neither a resize by the edges nor a maximise.
TEST_F(KvlEditGui, TheEditorAndTheSearchWindowsAskForTheirOwnSizeOnly)
{
    menSu_Ers_Click(1);
    menSu_Ers_Click(2);
    struct Fall {
        const char* was;
        QWidget* fenster;
    };
    for (const Fall& f : {Fall{"main window", &views->haupt()}, Fall{"search window", &views->suche()},
                          Fall{"replace window", &views->ersetzen()}}) {
        QWidget& fenster = *f.fenster;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster)) << f.was;
        EXPECT_EQ(fenster.minimumSize(), fenster.size()) << f.was;
        EXPECT_EQ(fenster.maximumSize(), fenster.size()) << f.was;
        ASSERT_NE(fenster.windowHandle(), nullptr) << f.was;
        EXPECT_EQ(fenster.windowHandle()->minimumSize(), fenster.windowHandle()->maximumSize()) << f.was;
    }
    // The design size it keeps, with the menu bar above the designed area.
    auto& haupt = views->haupt();
    EXPECT_EQ(haupt.centralWidget()->size(), QSize(Glob().Fenster_Breite / Twips, Glob().Fenster_Hoehe / Twips));
    // The command list is sized by the user.
    EXPECT_NE(views->liste().minimumSize(), views->liste().maximumSize());
}

// Maximises of the command list, answered late by the window manager, leave
// it at the size and place it had: where the user moved it, or where the
// program placed it, and in neither case taken as a move of the user's (a
// place in twips need not be a whole number of pixels). The offscreen
// platform sizes the window before it reports the state, and reports nothing
// of its own, so each give-back counts against the bound.
void maximierenUndZurueck(KVLEditViews& views, bool ziehen_)
{
    auto& w = W();
    const char* was = ziehen_ ? "moved list" : "placed list";
    QWidget& fenster = views.liste();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster)) << was;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vb::windowBeingPlaced(&fenster); }, 5000)) << was;
    if (ziehen_)
        ziehen(fenster, {30, 260});
    const bool bewegt = w.KVLEdit_FPL.Vom_Benutzer_Bewegt;
    EXPECT_EQ(bewegt, ziehen_) << was;
    const QRect platz = fenster.geometry();
    auto zustand = [&w] {
        const auto& z = w.KVLEdit_FPL;
        return QRect(z.left(), z.top(), z.width(), z.height());
    };
    const QRect vorher = zustand();
    FensterManager wm(fenster, FensterManager::Art::Spaet);
    for (int i = 1; i <= RueckgabenGrenze; ++i) {
        const int zustaende = wm.zustaende;
        wm.maximieren();
        // The maximise reached the window, and it was given back.
        EXPECT_TRUE(QTest::qWaitFor([&] { return wm.zustaende >= zustaende + 2; }, 5000)) << was << " maximise " << i;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !(fenster.windowState() & Qt::WindowMaximized) && fenster.geometry() == platz; }, 5000))
            << was << " maximise " << i;
        // Everything the window system sent is handled.
        QApplication::processEvents();
        EXPECT_EQ(fenster.geometry(), platz) << was << " maximise " << i;
        EXPECT_FALSE(fenster.windowState() & Qt::WindowMaximized) << was << " maximise " << i;
    }
    EXPECT_EQ(w.KVLEdit_FPL.Vom_Benutzer_Bewegt, bewegt) << was;
    EXPECT_EQ(zustand(), vorher) << was;
    // A move of the user's after the give-back is the user's.
    ziehen(fenster, {40, 280});
    EXPECT_TRUE(w.KVLEdit_FPL.Vom_Benutzer_Bewegt) << was;
    EXPECT_EQ(w.KVLEdit_FPL.left(), 40 * Twips) << was;
    EXPECT_EQ(w.KVLEdit.height(), Glob().Fenster_Hoehe);
    EXPECT_EQ(w.KVLEdit.width(), Glob().Fenster_Breite);
}

TEST_F(KvlEditGui, EveryMaximiseAnsweredLateGivesThePlacedListBackAtItsSizeAndPlace)
{
    maximierenUndZurueck(*views, false);
}

TEST_F(KvlEditGui, EveryMaximiseAnsweredLateGivesTheMovedListBackAtItsSizeAndPlace)
{
    maximierenUndZurueck(*views, true);
}

// A window manager that maximises again whatever the program asks gets
// exactly the bounded number of give-backs; then the program leaves the
// window as the window manager keeps it, and no more state changes follow.
TEST_F(KvlEditGui, AWindowManagerThatInsistsOnMaximisingIsLeftToKeepIt)
{
    QWidget& fenster = views->liste();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vb::windowBeingPlaced(&fenster); }, 5000));
    FensterManager wm(fenster, FensterManager::Art::Beharrlich);
    wm.maximieren();
    // Its maximise, and each give-back answered by a maximise.
    const int erwartet = 1 + 2 * RueckgabenGrenze;
    EXPECT_TRUE(QTest::qWaitFor([&] { return wm.zustaende >= erwartet; }, 5000)) << wm.zustaende;
    // Nothing follows once the window system has handled all it was sent.
    ASSERT_TRUE(fensterSystemFertig(fenster));
    EXPECT_EQ(wm.zustaende, erwartet);
    EXPECT_TRUE(fenster.windowState() & Qt::WindowMaximized);
}

// Once the window manager reports the window normal, the give-backs are
// counted afresh: a window manager that insisted has spent the bound, and
// a maximise after it stays until the window manager reports the window
// normal (as the X server reports it); the next maximise is given back.
TEST_F(KvlEditGui, AWindowManagersReportOfTheNormalStateCountsTheGiveBacksAfresh)
{
    QWidget& fenster = views->liste();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vb::windowBeingPlaced(&fenster); }, 5000));
    const QRect platz = fenster.geometry();
    auto normal = [&] {
        fenster.windowHandle()->setWindowStates(Qt::WindowNoState);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !(fenster.windowState() & Qt::WindowMaximized) && fenster.geometry() == platz; }, 5000));
    };
    {
        FensterManager beharrlich(fenster, FensterManager::Art::Beharrlich);
        beharrlich.maximieren();
        EXPECT_TRUE(QTest::qWaitFor([&] { return beharrlich.zustaende >= 1 + 2 * RueckgabenGrenze; }, 5000));
    }
    for (bool gemeldet : {false, true}) {
        // The window manager gives the window back itself, and says so or not.
        normal();
        if (gemeldet)
            vb::reportWindowManagerState(&fenster, {});
        FensterManager wm(fenster, FensterManager::Art::Spaet);
        wm.maximieren();
        const char* was = gemeldet ? "reported normal" : "nothing reported";
        ASSERT_TRUE(QTest::qWaitFor([&] { return wm.zustaende >= 1; }, 5000)) << was;
        // The program's answer is posted with the state's event: handled
        // once the window system has handled all it was sent.
        ASSERT_TRUE(fensterSystemFertig(fenster)) << was;
        if (gemeldet) {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return !(fenster.windowState() & Qt::WindowMaximized) && fenster.geometry() == platz; }, 5000))
                << was;
        } else {
            EXPECT_EQ(wm.zustaende, 1) << was;
            EXPECT_TRUE(fenster.windowState() & Qt::WindowMaximized) << was;
        }
    }
}

// The user's resizes of the command list are never taken for a maximise:
// one to the screen's full width, one the window system reports in the same
// pass as a maximise that follows it, and one to the whole screen (nothing
// reports a maximise for them). The list keeps the size (the maximise is
// given back to it) and its state takes it, with the place the list stands
// at. The list's reaction to the resize puts its top at the editor's, where
// no maximise came between (a window manager moves no maximised window),
// and fits the list box to the window.
TEST_F(KvlEditGui, TheUsersResizesOfTheListAreNeverTakenForAMaximise)
{
    auto& w = W();
    QWidget& fenster = views->liste();
    QWindow* h = fenster.windowHandle();
    ASSERT_NE(h, nullptr);
    struct Fall {
        const char* was;
        bool maximiert;
        bool ganz;
    };
    for (const Fall& f : {Fall{"a resize to the screen's width", false, false},
                          Fall{"a resize in the pass of a maximise", true, false},
                          Fall{"a resize to the whole screen", false, true}}) {
        // Each from a size of the program's that leaves the list on the
        // screen where the user puts it.
        w.KVLEdit_FPL.setWidth(200 * Twips);
        w.KVLEdit_FPL.setHeight(240 * Twips);
        ziehen(fenster, {30, 260});
        ASSERT_NE(w.KVLEdit_FPL.top(), w.KVLEdit.top()) << f.was;
        QRect neu = h->geometry();
        if (f.maximiert) {
            neu.setHeight(neu.height() + 60);
        } else {
            const QRect bildschirm = fenster.screen()->availableGeometry();
            const QMargins rahmen = h->frameMargins();
            neu.setLeft(bildschirm.left() + rahmen.left());
            neu.setRight(bildschirm.right() - rahmen.right());
            // Its frame's corners dragged to the screen's, the top one where
            // the editor's top is.
            if (f.ganz) {
                neu.setTop(w.KVLEdit.top() / Twips + rahmen.top());
                neu.setBottom(bildschirm.bottom() - rahmen.bottom());
            }
        }
        FensterManager wm(fenster, FensterManager::Art::Spaet);
        // The user's drag as the window system reports it.
        h->setGeometry(neu);
        if (f.maximiert)
            wm.maximieren(neu);
        auto gefolgt = [&] {
            const auto& z = w.KVLEdit_FPL;
            const QRect rahmen = fenster.frameGeometry();
            // The state in pixels: its twips keep what no pixel tells apart.
            return !(fenster.windowState() & Qt::WindowMaximized) && fenster.size() == neu.size()
                   && z.width() / Twips == neu.width() && z.height() / Twips == neu.height()
                   && z.left() / Twips == rahmen.left() && z.top() / Twips == rahmen.top()
                   && (f.maximiert || z.top() == w.KVLEdit.top());
        };
        EXPECT_TRUE(QTest::qWaitFor(gefolgt, 5000))
            << f.was << ": the list at " << fenster.frameGeometry().x() << ',' << fenster.frameGeometry().y() << ' '
            << fenster.width() << 'x' << fenster.height() << ", its state " << w.KVLEdit_FPL.left() / Twips << ','
            << w.KVLEdit_FPL.top() / Twips << ' ' << w.KVLEdit_FPL.width() / Twips << 'x'
            << w.KVLEdit_FPL.height() / Twips << ", the editor's top " << w.KVLEdit.top() / Twips;
        if (f.maximiert) {
            EXPECT_GE(wm.zustaende, 2) << f.was << ": the maximise never reached the window";
        }
        // The list box fills the window as the list's resize fits it: the
        // frame's width less 12, its height less 35.
        const QSize aussen = fenster.frameGeometry().size();
        EXPECT_EQ(find<QListWidget>("lstBefehle")->size(), aussen - QSize(12, 35)) << f.was;
    }
}

// A window manager that reports its state, as the X server reports
// openbox's, through the offscreen platform: it maximises one axis or both,
// its report coming before the new geometry or after the program has had it
// (a maximise of both axes is Qt's window state as well), and gives the
// window back, reported normal, at the size and place of before when the
// program asks. It notes every size the program gave the window itself.
class MeldenderFensterManager : public QObject {
public:
    explicit MeldenderFensterManager(QWidget& w)
        : w_(w)
    {
        w.installEventFilter(this);
        vb::watchRequestsForNormalState(&w, this, [this] { zurueckgeben(); });
    }
    ~MeldenderFensterManager() override { w_.removeEventFilter(this); }
    // A window manager that hears the program's requests for the normal
    // state and does nothing: it keeps the window maximised.
    bool ueberhoeren = false;
    void maximieren(vb::Maximised achsen, bool meldungZuerst, std::optional<QRect> vorher = {})
    {
        QWindow* h = w_.windowHandle();
        vorher_ = vorher.value_or(h->geometry());
        const QRect verfuegbar = w_.screen()->availableGeometry();
        const QMargins m = h->frameMargins();
        QRect max = vorher_;
        if (achsen.horizontally)
            max.setCoords(verfuegbar.left() + m.left(), max.top(), verfuegbar.right() - m.right(), max.bottom());
        if (achsen.vertically)
            max.setCoords(max.left(), verfuegbar.top() + m.top(), max.right(), verfuegbar.bottom() - m.bottom());
        gestreckt = max.size();
        maximiert_ = max;
        beideAchsen_ = achsen.horizontally && achsen.vertically;
        auto melden = [&] {
            vb::reportWindowManagerState(&w_, achsen);
            if (achsen.horizontally && achsen.vertically)
                h->setWindowStates(Qt::WindowMaximized);
        };
        if (meldungZuerst)
            melden();
        h->setGeometry(max);
        if (!meldungZuerst) {
            // The program has the new geometry, and nothing reported yet.
            QApplication::processEvents();
            melden();
        }
    }
    QSize gestreckt;
    int rueckgaben = 0;
    QList<QSize> eigeneGroessen;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize && !e->spontaneous())
            eigeneGroessen << static_cast<QResizeEvent*>(e)->size();
        // The program asks for its window back from a maximise of both axes.
        if (e->type() == QEvent::WindowStateChange && !e->spontaneous()
            && (static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMaximized)
            && !(w_.windowState() & Qt::WindowMaximized))
            zurueckgeben();
        return false;
    }

private:
    void zurueckgeben()
    {
        ++rueckgaben;
        if (!ueberhoeren)
            QTimer::singleShot(0, this, &MeldenderFensterManager::wiederherstellen);
    }
    // A window manager handles what it is asked in order: it restores once
    // its maximise has reached the window, the state and the geometry.
    void wiederherstellen()
    {
        if (w_.geometry() != maximiert_ || (beideAchsen_ && !(w_.windowState() & Qt::WindowMaximized))) {
            QTimer::singleShot(0, this, &MeldenderFensterManager::wiederherstellen);
            return;
        }
        QWindow* h = w_.windowHandle();
        if (h->windowStates() & Qt::WindowMaximized)
            h->setWindowStates(Qt::WindowNoState);
        vb::reportWindowManagerState(&w_, {});
        h->setGeometry(vorher_);
    }

    QWidget& w_;
    QRect vorher_;
    QRect maximiert_;
    bool beideAchsen_ = false;
};

// A maximise is what the window manager reports, of one axis or both, and
// is given back whether its report or its geometry reaches the program
// first: the command list, moved by the user, stands at its size and place
// again, its state holds what it held, its reaction did not run (its top
// stays off the editor's), and the program sized the window to nothing
// but its own size.
TEST_F(KvlEditGui, AMaximiseOfEitherAxisOrBothIsGivenBackWhetherItsReportOrItsGeometryComesFirst)
{
    auto& w = W();
    QWidget& fenster = views->liste();
    ziehen(fenster, {30, 260});
    ASSERT_TRUE(w.KVLEdit_FPL.Vom_Benutzer_Bewegt);
    ASSERT_NE(w.KVLEdit_FPL.top(), w.KVLEdit.top());
    const QRect platz = fenster.windowHandle()->geometry();
    auto zustand = [&w] {
        const auto& z = w.KVLEdit_FPL;
        return QRect(z.left(), z.top(), z.width(), z.height());
    };
    const QRect vorher = zustand();
    struct Fall {
        const char* was;
        vb::Maximised achsen;
    };
    const Fall faelle[] = {{"vertical", {false, true}}, {"horizontal", {true, false}}, {"both axes", {true, true}}};
    for (const Fall& f : faelle) {
        for (bool meldungZuerst : {true, false}) {
            const std::string was = std::string(f.was) + (meldungZuerst ? ", reported first" : ", geometry first");
            MeldenderFensterManager wm(fenster);
            wm.maximieren(f.achsen, meldungZuerst);
            ASSERT_NE(wm.gestreckt, platz.size()) << was << ": nothing to maximise";
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return wm.rueckgaben == 1 && !(fenster.windowState() & Qt::WindowMaximized)
                           && fenster.windowHandle()->geometry() == platz;
                },
                5000))
                << was << ": given back " << wm.rueckgaben << " times, the list at "
                << fenster.windowHandle()->geometry().x() << ',' << fenster.windowHandle()->geometry().y() << ' '
                << fenster.width() << 'x' << fenster.height();
            // Everything the window system sent is handled.
            ASSERT_TRUE(fensterSystemFertig(fenster)) << was;
            EXPECT_EQ(fenster.windowHandle()->geometry(), platz) << was;
            EXPECT_EQ(fenster.geometry(), platz) << was;
            EXPECT_EQ(zustand(), vorher) << was;
            EXPECT_TRUE(w.KVLEdit_FPL.Vom_Benutzer_Bewegt) << was;
            for (const QSize& s : wm.eigeneGroessen)
                EXPECT_EQ(s, platz.size()) << was << ": the program sized the window itself";
        }
    }
}

// A window manager that reports a maximise and ignores the program's
// request to end it keeps the window as it wants; the give-back is over once
// it has handled the request, so its next maximise is given back again (it
// obliges this time), and the user's next drag is the user's.
TEST_F(KvlEditGui, AMaximiseWhoseGiveBackIsIgnoredLeavesTheNextOneAndTheUsersDragToTheProgram)
{
    auto& w = W();
    QWidget& fenster = views->liste();
    ziehen(fenster, {30, 260});
    const QRect platz = fenster.windowHandle()->geometry();
    MeldenderFensterManager wm(fenster);
    wm.ueberhoeren = true;
    wm.maximieren({false, true}, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wm.rueckgaben == 1; }, 5000)) << "the program asked nothing";
    // The window manager has handled the request and kept its maximise.
    ASSERT_TRUE(fensterSystemFertig(fenster));
    ASSERT_NE(fenster.windowHandle()->geometry(), platz);
    wm.ueberhoeren = false;
    wm.maximieren({true, false}, true, platz);
    EXPECT_TRUE(QTest::qWaitFor([&] { return wm.rueckgaben == 2 && fenster.windowHandle()->geometry() == platz; },
                                5000))
        << "the next maximise was given back " << wm.rueckgaben - 1 << " times, the list at "
        << fenster.windowHandle()->geometry().x() << ',' << fenster.windowHandle()->geometry().y() << ' '
        << fenster.width() << 'x' << fenster.height();
    ASSERT_TRUE(fensterSystemFertig(fenster));
    ziehen(fenster, {50, 300});
    EXPECT_TRUE(w.KVLEdit_FPL.Vom_Benutzer_Bewegt);
    EXPECT_EQ(w.KVLEdit_FPL.left(), 50 * Twips);
    EXPECT_EQ(w.KVLEdit_FPL.top(), 300 * Twips);
}

// A window manager that answers the program's request to show and place a
// window with a size of its own and sends no event for it: the program
// hears nothing of the window's new geometry, nor of its exposure. The placing ends once the
// window manager has answered, and the user's next drag is the user's.
class SchweigenderFensterManager : public QObject {
public:
    explicit SchweigenderFensterManager(QWidget& w)
        : w_(w)
    {
        w.windowHandle()->installEventFilter(this);
    }
    ~SchweigenderFensterManager() override
    {
        if (w_.windowHandle())
            w_.windowHandle()->removeEventFilter(this);
    }
    // From now on the program's next request (a move, or the map of the
    // window shown) is answered so.
    void schweigen() { schweigt_ = true; }
    void sprechen() { schweigt_ = false; }
    bool geantwortet = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (!schweigt_ || (e->type() != QEvent::Move && e->type() != QEvent::Resize && e->type() != QEvent::Expose))
            return false;
        if (!geantwortet) {
            geantwortet = true;
            QWindow* h = w_.windowHandle();
            h->resize(h->size() + QSize(0, 30));
        }
        // Nothing of it reaches the program.
        return true;
    }

private:
    QWidget& w_;
    bool schweigt_ = false;
};

TEST_F(KvlEditGui, APlacingEndsOnceTheWindowManagerHasAnsweredThoughItSentNoConfigureEvent)
{
    auto& w = W();
    QWidget& fenster = views->liste();
    ziehen(fenster, {30, 260});
    SchweigenderFensterManager wm(fenster);
    wm.schweigen();
    // The program shows the list again, placed where its state says.
    w.KVLEdit_FPL.setVisible(false);
    QApplication::processEvents();
    ASSERT_FALSE(fenster.isVisible());
    wm.schweigen();
    w.KVLEdit_FPL.setVisible(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wm.geantwortet; }, 5000)) << "the program asked for no place";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !vb::windowBeingPlaced(&fenster); }, 5000)) << "still being placed";
    wm.sprechen();
    // The user's drag as the window system reports it.
    QWindow* h = fenster.windowHandle();
    const QMargins rahmen = h->frameMargins();
    h->setGeometry(QRect(QPoint(90, 320) + QPoint(rahmen.left(), rahmen.top()), h->size()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.KVLEdit_FPL.left() == 90 * Twips; }, 5000))
        << "the drag was not recorded: the state at " << w.KVLEdit_FPL.left() / Twips << ','
        << w.KVLEdit_FPL.top() / Twips << ", the list at " << fenster.frameGeometry().x() << ','
        << fenster.frameGeometry().y();
    EXPECT_TRUE(w.KVLEdit_FPL.Vom_Benutzer_Bewegt);
}

// The search and replace windows, asked for again while open, come to the
// front, restored and active, also from minimised.
TEST_F(KvlEditGui, SearchAndReplaceAskedForAgainComeToTheFront)
{
    struct Fall {
        const char* was;
        int16_t befehl;
        std::function<QWidget&()> fenster;
    };
    const Fall faelle[] = {{"search window", 1, [this]() -> QWidget& { return views->suche(); }},
                           {"replace window", 2, [this]() -> QWidget& { return views->ersetzen(); }}};
    for (const Fall& f : faelle) {
        int16_t befehl = f.befehl;
        menSu_Ers_Click(befehl);
        QWidget& w = f.fenster();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w)) << f.was;
        for (bool minimiert : {false, true}) {
            if (minimiert)
                w.showMinimized();
            views->haupt().activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&views->haupt())) << f.was;
            befehl = f.befehl;
            menSu_Ers_Click(befehl);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w)) << f.was << (minimiert ? " minimised" : " covered");
            EXPECT_FALSE(w.windowState() & Qt::WindowMinimized) << f.was;
        }
    }
}

// The search and replace windows opened by the edit menu's keys, a text
// typed, then closed, by their "Abbruch" reached with Tab and pressed with
// the space bar or by the close of their view: opened again the same way,
// they are loaded anew, their text box empty and focused, and the text
// typed next (a blank in it) stands there while the window stays open.
TEST_F(KvlEditGui, SearchAndReplaceClosedAndOpenedAgainTakeTheTextTypedNextInTheirEmptyTextBox)
{
    // A key as the user presses it: it reaches the open menu or the widget
    // with the focus.
    auto taste = [](Qt::Key k) {
        QWidget* ziel = QApplication::activePopupWidget();
        if (!ziel)
            ziel = QApplication::focusWidget();
        if (!ziel)
            ziel = QApplication::activeWindow();
        ASSERT_NE(ziel, nullptr) << "no window takes the key " << k;
        QTest::keyClick(ziel, k);
    };
    auto tippen = [](const QString& text) {
        for (const QChar ch : text) {
            QWidget* ziel = QApplication::focusWidget();
            ASSERT_NE(ziel, nullptr) << "nothing takes the keys";
            QTest::keyClick(ziel, ch.toLatin1());
        }
    };
    struct Fall {
        const char* was;
        int runter;      // Down presses in the edit menu after the one that opens it
        Fenster& fenster;
        vb::Control& textfeld;
        QWidget& view;
        int tabs;        // from the text box to "Abbruch" ("Ersetzen" waits for a search)
    };
    auto& w = W();
    const Fall faelle[] = {
        {"search window", 0, w.KVLEdit_Such, w.KVLEdit_Such.txbSuchtext, views->suche(), 2},
        {"replace window", 1, w.KVLEdit_ZErs, w.KVLEdit_ZErs.txbvon_Text, views->ersetzen(), 3},
    };
    for (const Fall& f : faelle) {
        auto* feld = f.view.findChild<QLineEdit*>(f.textfeld.name());
        ASSERT_NE(feld, nullptr) << f.was;
        auto oeffnen = [&](const char* wann) {
            // The editor active again, once the window closed has left.
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() != &f.view; }))
                << f.was << ' ' << wann;
            views->haupt().activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &views->haupt(); }))
                << f.was << ' ' << wann;
            taste(Qt::Key_Alt);
            taste(Qt::Key_Right);
            taste(Qt::Key_Down);
            ASSERT_NE(QApplication::activePopupWidget(), nullptr) << f.was << ' ' << wann << ": no menu";
            for (int i = 0; i < f.runter; ++i)
                taste(Qt::Key_Down);
            taste(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.view)) << f.was << ' ' << wann;
            // Activated as a window manager activates it (none here).
            f.view.activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f.view; }))
                << f.was << ' ' << wann;
            EXPECT_EQ(QApplication::focusWidget(), feld)
                << f.was << ' ' << wann << ": the focus is in "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        };
        struct Schliessen {
            const char* wie;
            std::function<void()> tun;
        };
        const Schliessen wege[] = {
            {"by Abbruch reached by keys",
             [&] {
                 for (int i = 0; i < f.tabs; ++i)
                     taste(Qt::Key_Tab);
                 taste(Qt::Key_Space);
             }},
            // The window system's close is refused (no control box); the
            // program's end closes the view.
            {"by its view's close, as at the program's end", [&] { f.view.close(); }},
        };
        oeffnen("at first");
        if (HasFatalFailure())
            return;
        for (const Schliessen& weg : wege) {
            const std::string was = std::string(f.was) + " closed " + weg.wie;
            tippen(QStringLiteral("Nord"));
            EXPECT_EQ(f.textfeld.text(), QStringLiteral("Nord")) << was;
            weg.tun();
            EXPECT_FALSE(f.view.isVisible()) << was;
            EXPECT_FALSE(f.fenster.loaded()) << was;
            oeffnen(was.c_str());
            if (HasFatalFailure())
                return;
            EXPECT_EQ(feld->text(), QString()) << was;
            tippen(QStringLiteral("Bf Nord"));
            EXPECT_EQ(f.textfeld.text(), QStringLiteral("Bf Nord")) << was;
            EXPECT_TRUE(f.view.isVisible()) << was << ": the blank closed it";
            // Emptied for the next way, as the user would.
            feld->selectAll();
            taste(Qt::Key_Backspace);
        }
        f.view.close();
    }
}

TEST_F(KvlEditGui, StatesOutliveTheirViews)
{
    views.reset();
    auto& f = W().KVLEdit;
    f.lblHinweise.setCaption(QStringLiteral("x"));
    f.cmdHol_Zei.setCaption(QStringLiteral("y"));
    f.txbTxt2.setExtra(QStringLiteral("MaxLength"), 5);
    msk(2).setMask(QStringLiteral("#"));
    f.grdFahrpl.setRows(5);
    EXPECT_EQ(f.grdFahrpl.rows(), 5);
}

TEST_F(KvlEditGui, TypingIntoTheGridChangesTheLineAndCountsAsAnEdit)
{
    auto* grid = find<QTableWidget>("grdFahrpl");
    grid->setCurrentCell(4, 1);
    EXPECT_EQ(msk(0).text(), QStringLiteral("4"));
    EXPECT_EQ(W().KVLEdit.cmdUeb_Zei.caption(), QString::fromUtf8("Übernehmen in Zeile 4"));
    QTest::keyClicks(grid, QStringLiteral("W, 3x"));
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(zeile(4), QStringLiteral("W, 3"));
    EXPECT_EQ(grid->item(4, 1)->text(), QStringLiteral("W, 3"));
    EXPECT_EQ(Glob().EdGeaendert, -1);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(W().KVLEdit.grdFahrpl.row(), 5);
    W().KVLEdit.grdFahrpl.setRow(4);
    W().KVLEdit.grdFahrpl.dblClick();
    EXPECT_EQ(msk(1).text(), QStringLiteral("W"));
    EXPECT_EQ(msk(2).text(), QStringLiteral("3"));
    EXPECT_EQ(W().KVLEdit.lblBemerkung.caption(), QStringLiteral("Wiederhole 3 mal."));
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(zeile(4), QString());
}

TEST_F(KvlEditGui, AClickOnAFreeAreaPointsTheHelpAtTheStartPage)
{
    Liste_Waehlen(11);
    EXPECT_EQ(Glob().EdHilfeID, 1070);
    QTest::mouseClick(find<QWidget>("KVLEdit_Client"), Qt::LeftButton, {}, QPoint(595, 300));
    EXPECT_EQ(Glob().EdHilfeID, 1);
    EXPECT_EQ(W().KVLEdit.extra(QStringLiteral("HelpContextID")).toInt(), 1);
}

TEST_F(KvlEditGui, ClickingTheChosenCommandAgainEmptiesTheRow)
{
    auto* liste = find<QListWidget>("lstBefehle");
    const auto klick = [liste](int row) {
        const QRect r = liste->visualItemRect(liste->item(row));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
    };
    klick(12);
    EXPECT_EQ(Glob().Akt_Befehl, 12);
    EXPECT_EQ(msk(1).text(), QStringLiteral("M"));
    msk(2).setText(QStringLiteral("12"));
    W().KVLEdit.txbAnmerk.setText(QStringLiteral("Weiche"));
    klick(12);
    EXPECT_EQ(msk(2).text(), QString());
    EXPECT_EQ(W().KVLEdit.txbAnmerk.text(), QString());
    klick(0); // the heading changes nothing
    EXPECT_EQ(Glob().Akt_Befehl, 12);
    EXPECT_EQ(Glob().EdHilfeID, 960);
}

TEST_F(KvlEditGui, TheAboutBoxOpensModallyAndClosesWithItsButton)
{
    vb::QtUiPort qt;
    Infofenster_Registrieren(qt);
    vb::ScopedUi echt(qt);
    QString titel, version;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("KVLEdit_Info") && w->isVisible()) {
                titel = w->findChild<QLineEdit*>(QStringLiteral("lblText1"))->text();
                version = w->findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
                w->findChild<QPushButton*>(QStringLiteral("sevOK"))->click();
            }
    });
    Hilfe_Info_Click();
    EXPECT_EQ(titel, QString::fromUtf8("Fahrplan-EDITOR für  K V L 2 0 0 1"));
    EXPECT_TRUE(version.startsWith(QStringLiteral("SW-Version")));
}

// The search and replace windows run their Activate each time they become
// the program's active window, not only when the edit menu shows them: back
// from the editor, where the help was pointed elsewhere and the language
// may have changed meanwhile, they show their texts in the language of the
// moment and point the help at their page 110, which F1 in them opens.
TEST_F(KvlEditGui, SearchAndReplaceActivatedAgainShowTheTextsOfNowAndTheirHelpPage)
{
    QTemporaryDir hilfe;
    for (const char* seite : {"KVLEditd/KV2Ed_0110.htm", "KVLEdite/KV2Ee_0110.htm"}) {
        const QString pfad = hilfe.filePath(QString::fromLatin1(seite));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(pfad).path()));
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto& g = Glob();
    g.Prog_Pfad = hilfe.path() + QLatin1Char('/');
    g.EdHilfe_Pfad = g.Prog_Pfad + QStringLiteral("KVLEditd.chm");
    struct Aufzeichnung : kvl::HilfeAnzeige {
        QString seite; // or the message of a missing one
        void zeigen(const QString& s, const QString& m, const QString&) override { seite = s.isEmpty() ? m : s; }
        void schliessen() override {}
    } viewer;
    kvl::installHilfeAnzeige(&viewer);
    struct Abmelden {
        ~Abmelden() { kvl::installHilfeAnzeige(nullptr); }
    } abmelden;

    auto& w = W();
    const QStringList suchenDeutsch = {QStringLiteral("Suchen nach:"), QStringLiteral("(Weiter)Suchen)"),
                                       QStringLiteral("Abbruch")};
    const QStringList suchenEnglisch = {QStringLiteral("Searching for:"), QStringLiteral("Search (cont.)"),
                                        QStringLiteral("Cancel")};
    const QStringList ersetzenEnglisch = {QStringLiteral("Replace of:"), QStringLiteral("Replace to:"),
                                          QStringLiteral("Search (cont.)"), QStringLiteral("Replace"),
                                          QStringLiteral("Cancel")};
    const QStringList ersetzenDeutsch = {QStringLiteral("Ersetzen von:"), QStringLiteral("Ersetzen nach:"),
                                         QStringLiteral("(Weiter)Suchen)"), QStringLiteral("Ersetzen"),
                                         QStringLiteral("Abbruch")};
    const std::vector<vb::Control*> suchenTexte = {&w.KVLEdit_Such.lblSuchen, &w.KVLEdit_Such.sevCmdBef[0],
                                                   &w.KVLEdit_Such.sevCmdBef[1]};
    const std::vector<vb::Control*> ersetzenTexte = {&w.KVLEdit_ZErs.lblErs_von, &w.KVLEdit_ZErs.lblErs_nach,
                                                     &w.KVLEdit_ZErs.sevCmdBef[0], &w.KVLEdit_ZErs.sevCmdBef[1],
                                                     &w.KVLEdit_ZErs.sevCmdBef[2]};
    struct Fall {
        const char* was;
        int16_t befehl;
        bool sprachwechsel; // while the editor is active
        QWidget& view;
        const std::vector<vb::Control*>& controls;
        const QStringList& texte;
        vb::Control& textfeld;
        const char* seite;
        vb::Control& abbruch;
    };
    const Fall faelle[] = {
        {"search window", 1, false, views->suche(), suchenTexte, suchenDeutsch,
         w.KVLEdit_Such.txbSuchtext, "KVLEditd/KV2Ed_0110.htm", w.KVLEdit_Such.sevCmdBef[1]},
        {"search window, the language changed", 1, true, views->suche(), suchenTexte,
         suchenEnglisch, w.KVLEdit_Such.txbSuchtext, "KVLEdite/KV2Ee_0110.htm", w.KVLEdit_Such.sevCmdBef[1]},
        {"replace window", 2, false, views->ersetzen(), ersetzenTexte, ersetzenEnglisch,
         w.KVLEdit_ZErs.txbvon_Text, "KVLEdite/KV2Ee_0110.htm", w.KVLEdit_ZErs.sevCmdBef[2]},
        {"replace window, the language changed", 2, true, views->ersetzen(), ersetzenTexte,
         ersetzenDeutsch, w.KVLEdit_ZErs.txbvon_Text, "KVLEditd/KV2Ed_0110.htm", w.KVLEdit_ZErs.sevCmdBef[2]},
    };
    auto aktivieren = [](QWidget& fenster) {
        fenster.activateWindow();
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == &fenster; }, 5000);
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Opened from the editor's edit menu.
        ASSERT_TRUE(aktivieren(views->haupt()));
        int16_t befehl = f.befehl;
        menSu_Ers_Click(befehl);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.view));
        ASSERT_TRUE(aktivieren(f.view));
        // The user turns to the editor and clicks its free area, which
        // points the help at the start page.
        ASSERT_TRUE(aktivieren(views->haupt()));
        QTest::mouseClick(find<QWidget>("KVLEdit_Client"), Qt::LeftButton, {}, QPoint(595, 300));
        ASSERT_EQ(g.EdHilfeID, 1);
        if (f.sprachwechsel)
            menOpt_Click(1);
        // Back to the window as a window, not by the edit menu.
        ASSERT_TRUE(aktivieren(f.view));
        QStringList texte;
        for (const vb::Control* c : f.controls)
            texte << c->caption();
        EXPECT_EQ(texte.join(QStringLiteral(" | ")).toStdString(), f.texte.join(QStringLiteral(" | ")).toStdString());
        EXPECT_EQ(g.EdHilfeID, 110);
        EXPECT_EQ(w.KVLEdit.extra(QStringLiteral("HelpContextID")).toInt(), 110);
        viewer.seite.clear();
        auto* feld = f.view.findChild<QLineEdit*>(f.textfeld.name());
        ASSERT_NE(feld, nullptr);
        QTest::keyClick(feld, Qt::Key_F1);
        EXPECT_TRUE(viewer.seite.endsWith(QString::fromLatin1(f.seite)))
            << "F1 showed \"" << viewer.seite.toStdString() << '"';
        f.abbruch.click();
    }
}

TEST_F(KvlEditGui, TabFollowsTheEditRow)
{
    QWidget* von = find<QLineEdit>("mskTxt1");
    EXPECT_EQ(von->nextInFocusChain(), find<QLineEdit>("txbTxt2"));
    EXPECT_EQ(find<QLineEdit>("txbTxt2")->nextInFocusChain(), find<QLineEdit>("mskTxt2"));
    EXPECT_EQ(find<QLineEdit>("mskTxt7")->nextInFocusChain(), find<QLineEdit>("txbAnmerk"));
}

// The user's Tab from the code field: parameters 1 to n of the command, then
// the remark.
TEST_F(KvlEditGui, TabFromTheCodeFieldWalksTheParametersThenTheRemark)
{
    views->haupt().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&views->haupt()));
    Liste_Waehlen(11); // L: five parameters
    QLineEdit* code = find<QLineEdit>("mskTxt1");
    QTest::mouseClick(code, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), code);
    QStringList weg;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        weg << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(weg, (QStringList{QStringLiteral("mskTxt2"), QStringLiteral("mskTxt3"), QStringLiteral("mskTxt4"),
                                QStringLiteral("mskTxt5"), QStringLiteral("mskTxt6"), QStringLiteral("txbAnmerk")}))
        << weg.join(u' ').toStdString();
}

TEST_F(KvlEditGui, DoubleClickOnAGridLineFetchesIt)
{
    Glob().Zeilen_Tab[4] = QStringLiteral("W, 3");
    W().KVLEdit.grdFahrpl.setTextMatrix(4, 1, QStringLiteral("W, 3"));
    auto* grid = find<QTableWidget>("grdFahrpl");
    const QRect zeile = grid->visualItemRect(grid->item(4, 1));
    ASSERT_TRUE(grid->viewport()->rect().contains(zeile.center()));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, zeile.center());
    EXPECT_EQ(W().KVLEdit.grdFahrpl.row(), 4);
    EXPECT_EQ(msk(1).text(), QStringLiteral("W"));
    EXPECT_EQ(msk(2).text(), QStringLiteral("3"));
    EXPECT_EQ(W().KVLEdit.lblBemerkung.caption(), QStringLiteral("Wiederhole 3 mal."));
}

TEST_F(KvlEditGui, TheHeadingRowStaysAndTheRemarkRowWaitsForACommand)
{
    auto* grid = find<QTableWidget>("grdFahrpl");
    grid->scrollToBottom();
    QApplication::processEvents();
    EXPECT_GT(grid->rowAt(0), 1);
    ASSERT_TRUE(grid->horizontalHeader()->isVisible());
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("lfd.-Nr."));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Fahrplan-Anweisungen - A u f l i s t u n g"));

    for (const char* name : {"lblAnmerk", "txbStern", "txbAnmerk"}) {
        QWidget* w = find<QWidget>(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(w->isVisible()) << name;
    }
    Liste_Waehlen(11);
    for (const char* name : {"lblAnmerk", "txbStern", "txbAnmerk"})
        EXPECT_TRUE(find<QWidget>(name)->isVisible()) << name;
}

// Each window asks the window system only for the title bar buttons its
// design gives: the side windows have no control box, the main window all.
TEST_F(KvlEditGui, EachWindowAsksForTheButtonsItsDesignGives)
{
    constexpr Qt::WindowFlags knoepfe = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                        | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    vb::QtUiPort qt;
    Infofenster_Registrieren(qt);
    std::unique_ptr<QWidget> info = qt.createModal(QStringLiteral("KVLEdit_Info"));
    ASSERT_NE(info, nullptr);
    menSu_Ers_Click(1);
    menSu_Ers_Click(2);
    QApplication::processEvents();
    struct Fall {
        const char* name;
        Qt::WindowType art;
        Qt::WindowFlags knoepfe;
        bool fest;
    } faelle[] = {
        {"KVLEdit", Qt::Window, knoepfe, false},
        {"KVLEdit_FPL", Qt::Tool, {}, false}, // a sizable tool window
        {"KVLEdit_Such", Qt::Tool, {}, false},
        {"KVLEdit_ZErs", Qt::Tool, {}, false},
        {"KVLEdit_Info", Qt::Dialog, {}, true},
    };
    for (const Fall& f : faelle) {
        QWidget* w = f.name == QLatin1String("KVLEdit_Info") ? info.get() : nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!w && top->objectName() == QLatin1String(f.name))
                w = top;
        ASSERT_NE(w, nullptr) << f.name;
        const Qt::WindowFlags flags = w->windowFlags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, f.art) << f.name;
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << f.name;
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint)) << f.name;
        EXPECT_EQ(flags & knoepfe, f.knoepfe) << f.name;
        if (f.fest) {
            EXPECT_EQ(w->minimumSize(), w->maximumSize()) << f.name;
        }
    }
}
