/*
 * Checks how a help id becomes a shown page or a message about what is missing. HilfeID_Zuweisen
 * maps an id and keeps the result in G().HilfeID; Hilfe_Zeigen builds the path from help folder,
 * language and that id and hands page or message to the installed viewer; Hilfe_Taste starts this
 * from F1. D().HilfeOffen carries the open state from showing to Hilfe_Schliessen. A recording
 * viewer serves until the last three tests, which install the real HilfeFenster.
 */
#include "services_fixture.h"

#include "kvl2001/services/help.h"
#include "platform/ui/hilfe_fenster.h"
#include "kvl2001/services/trace_files.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <cstdlib>
#include <vector>

namespace kvl::testing {
namespace {

// Records what the help asks of its viewer.
class RecordingViewer final : public HilfeAnzeige {
public:
    struct Shown {
        QString page;
        QString message;
        QString title;
    };
    std::vector<Shown> shown;
    int closes = 0;
    void zeigen(const QString& seitenPfad, const QString& meldung, const QString& titel) override
    {
        shown.push_back({seitenPfad, meldung, titel});
    }
    void schliessen() override { ++closes; }
};

class Help : public ServicesTest {
protected:
    // The viewer is installed after the base SetUp, whose resetAll takes any viewer out again. The
    // help folder then holds one German page, number 7, with no index page and no English folder;
    // the cases with something missing rely on that. The trailing slash of helpFolder is needed,
    // as the language folder's name is appended directly.
    void SetUp() override
    {
        ServicesTest::SetUp();
        installHilfeAnzeige(&viewer);
        helpFolder = dataHome.path() + QStringLiteral("/prog/");
        G().HilfePfad = helpFolder;
        QDir().mkpath(helpFolder + QStringLiteral("KVL2001d"));
        QFile page(helpFolder + QStringLiteral("KVL2001d/KVL20007.htm"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><body>Seite sieben</body></html>");
    }
    RecordingViewer viewer;
    QString helpFolder;
};

// Ids above 1360 fall back to 1, an id without a page and a negative one give 0, and an id with a
// page stays. The two sample ids are searched in HilfeSeiten rather than fixed here, starting at 2
// because 1 is the index page.
TEST_F(Help, IdsAreMappedToPagesThatExist)
{
    auto& g = G();
    int withPage = -1, withoutPage = -1;
    for (int id = 2; id <= 1360 && (withPage < 0 || withoutPage < 0); ++id) {
        if (g.HilfeSeiten(id) != 0 && withPage < 0)
            withPage = id;
        if (g.HilfeSeiten(id) == 0 && withoutPage < 0)
            withoutPage = id;
    }
    ASSERT_GT(withPage, 0);
    ASSERT_GT(withoutPage, 0);
    const std::pair<int, int> cases[] = {{1361, 1}, {32767, 1}, {withPage, withPage}, {withoutPage, 0}, {-5, 0}};
    for (const auto& [id, mapped] : cases) {
        SCOPED_TRACE(id);
        vb::Control control(QStringLiteral("c"));
        HilfeID_Zuweisen(control, 1, static_cast<int16_t>(id));
        EXPECT_EQ(control.extra(HelpContextID_Eigenschaft).toInt(), mapped);
        EXPECT_EQ(g.HilfeID, mapped);
    }
}

// Four digits follow KVL2, so 7 is padded to KVL20007.htm. 10000 and -3 do not fit into four
// digits and leave the bare KVL2.
TEST_F(Help, PageNames)
{
    const std::pair<int, const char*> cases[] = {{0, "Index.htm"},       {1, "Index.htm"},    {7, "KVL20007.htm"},
                                                 {52, "KVL20052.htm"},   {1234, "KVL21234.htm"}, {9999, "KVL29999.htm"},
                                                 {10000, "KVL2"},        {-3, "KVL2"}};
    for (const auto& [id, page] : cases)
        EXPECT_EQ(Hilfe_Seite(static_cast<int16_t>(id)), QString::fromLatin1(page)) << id;
}

TEST_F(Help, ShowsThePageOfTheCurrentHelpIdOrSaysWhatIsMissing)
{
    auto& g = G();
    Hilfe_Zeigen(0); // below 1: nothing
    EXPECT_TRUE(viewer.shown.empty());
    EXPECT_EQ(D().HilfeOffen, 0);

    g.HilfeID = 7;
    Hilfe_Zeigen(3); // the page follows HilfeID
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].page, helpFolder + QStringLiteral("KVL2001d/KVL20007.htm"));
    EXPECT_EQ(viewer.shown[0].message, QString());
    EXPECT_EQ(viewer.shown[0].title, QStringLiteral("Karvindol 2001 Hilfe"));
    EXPECT_EQ(D().HilfeOffen, -1);

    // A missing page still reaches the viewer: its path is empty and the message carries the full
    // path that was looked for.
    g.HilfeID = 8;
    Hilfe_Zeigen(8);
    EXPECT_EQ(viewer.shown[1].page, QString());
    EXPECT_EQ(viewer.shown[1].message, QStringLiteral("Die Hilfeseite fehlt: ") + helpFolder + QStringLiteral("KVL2001d/KVL20008.htm"));

    // The folder is looked for before the page, so without KVL2001e the message names the folder
    // and not page 8.
    g.Sprache = QStringLiteral("E");
    Hilfe_Zeigen(8);
    EXPECT_EQ(viewer.shown[2].message, QStringLiteral("The help folder is missing: ") + helpFolder + QStringLiteral("KVL2001e"));
    EXPECT_EQ(viewer.shown[2].title, QStringLiteral("Karvindol 2001 Help"));

    // Folder and page are found in any case.
    QDir().mkpath(helpFolder + QStringLiteral("kvl2001E"));
    QFile index(helpFolder + QStringLiteral("kvl2001E/INDEX.HTM"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.close();
    // The path handed on has the spelling found on disk, which a case-sensitive file system needs.
    g.HilfeID = 1;
    Hilfe_Zeigen(1);
    EXPECT_EQ(viewer.shown[3].page, helpFolder + QStringLiteral("kvl2001E/INDEX.HTM"));
    EXPECT_EQ(viewer.shown[3].message, QString());
}

// The expected line names Index.htm although the folder has no such file: the trace records the
// request, not its success. It is closed before dataFile reads it through a handle of its own.
TEST_F(Help, WritesTheHelpCallIntoTheErrorTrace)
{
    auto& g = G();
    g.TraceError = -1;
    Trace_Start();
    g.HilfeID = 1;
    Hilfe_Zeigen(1);
    vb::files().close(TraceErrorDateiNr);
    EXPECT_TRUE(dataFile(QStringLiteral("KVLERROR.DAT"))
                    .endsWith((QStringLiteral(" Hilfe=") + helpFolder + QStringLiteral("KVL2001d Seite=Index.htm\r\n")).toUtf8()));
}

// The key goes in by reference: F1 comes back as 0, that is used up, and another key unchanged. A
// HilfeID above 1 wins over the window's own id, as 52 does over 7; at 1 the window's id replaces
// it.
TEST_F(Help, F1ShowsTheHelpOfTheWindowInFront)
{
    auto& g = G();
    vb::Control window(QStringLiteral("frmX"));
    window.setExtra(HelpContextID_Eigenschaft, 7);

    int16_t key = 65; // another key passes untouched
    Hilfe_Taste(window, key);
    EXPECT_EQ(key, 65);
    EXPECT_TRUE(viewer.shown.empty());

    g.HilfeID = 1; // not above 1: the window's own id
    key = vbKeyF1;
    Hilfe_Taste(window, key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(g.HilfeID, 7);
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_TRUE(viewer.shown[0].page.endsWith(QStringLiteral("KVL20007.htm")));

    g.HilfeID = 52; // set by a click on a control: that page
    key = vbKeyF1;
    Hilfe_Taste(window, key);
    EXPECT_TRUE(viewer.shown[1].message.endsWith(QStringLiteral("KVL20052.htm")));

    // A window whose id had no page: id 0, nothing is shown.
    window.setExtra(HelpContextID_Eigenschaft, 0);
    g.HilfeID = 0;
    key = vbKeyF1;
    Hilfe_Taste(window, key);
    EXPECT_EQ(viewer.shown.size(), 2u);
}

// HilfeOffen decides, not the language: the -1 from the German showing is enough to close after
// the switch to E, and once it is back at 0 a second call does not reach the viewer.
TEST_F(Help, ClosingClosesOnlyWhatWasOpenedWhateverTheLanguage)
{
    Hilfe_Schliessen(); // nothing opened
    EXPECT_EQ(viewer.closes, 0);

    G().HilfeID = 7;
    Hilfe_Zeigen(7);
    G().Sprache = QStringLiteral("E"); // switched while the German help is open
    Hilfe_Schliessen();
    EXPECT_EQ(viewer.closes, 1);
    EXPECT_EQ(D().HilfeOffen, 0);
    Hilfe_Schliessen();
    EXPECT_EQ(viewer.closes, 1);
}

TEST_F(Help, ViewerWindowShowsPagesAndMessages)
{
    HilfeFenster window;
    installHilfeAnzeige(&window);
    G().HilfeID = 7;
    Hilfe_Zeigen(7);
    ASSERT_NE(window.fenster(), nullptr);
    ASSERT_NE(window.browser(), nullptr);
    EXPECT_EQ(window.fenster()->windowTitle(), QStringLiteral("Karvindol 2001 Hilfe"));
    EXPECT_TRUE(window.fenster()->isVisible());
    EXPECT_TRUE(window.browser()->toPlainText().contains(QStringLiteral("Seite sieben")));

    G().HilfeID = 9;
    Hilfe_Zeigen(9);
    EXPECT_TRUE(window.browser()->toPlainText().startsWith(QStringLiteral("Die Hilfeseite fehlt: ")));

    Hilfe_Schliessen();
    EXPECT_TRUE(window.fenster() == nullptr || !window.fenster()->isVisible());
    // The window is destroyed at the end of this body, before TearDown runs, so it is taken out
    // here; otherwise the installed pointer would dangle in between.
    installHilfeAnzeige(nullptr);
}

// Without a window manager the window has no title bar: it must open on the
// screen, away from its corner, and close with its own button or Esc.
TEST_F(Help, ViewerWindowOpensCentredAndClosesWithoutTitleBar)
{
    HilfeFenster window;
    installHilfeAnzeige(&window);
    const QRect bildschirm = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool mitTaste : {true, false}) {
        G().HilfeID = 7;
        Hilfe_Zeigen(7);
        QWidget* fenster = window.fenster();
        ASSERT_NE(fenster, nullptr);
        ASSERT_TRUE(fenster->isVisible());
        EXPECT_TRUE(bildschirm.contains(fenster->frameGeometry())) << mitTaste;
        EXPECT_LE(std::abs(fenster->frameGeometry().center().x() - bildschirm.center().x()), 2);
        EXPECT_LE(std::abs(fenster->frameGeometry().center().y() - bildschirm.center().y()), 2);
        // Closing may delete the window. A QPointer turns null in that case, so the check below
        // does not touch a deleted object.
        QPointer<QWidget> wache(fenster);
        if (mitTaste) {
            auto* ok = fenster->findChild<QPushButton*>(QStringLiteral("HilfeOK"));
            ASSERT_NE(ok, nullptr);
            ok->click();
        } else {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Esc goes to the text browser inside the window, so the window has to close even when
            // its child gets the key first.
            QCoreApplication::sendEvent(window.browser(), &esc);
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(wache.isNull() || !wache->isVisible()) << mitTaste;
        Hilfe_Schliessen();
    }
    installHilfeAnzeige(nullptr);
}

// Return and the keypad's Enter on the focused OK press it, as on the
// programs' other buttons.
TEST_F(Help, ViewerWindowsFocusedOkIsPressedByReturnAndKeypadEnter)
{
    HilfeFenster window;
    installHilfeAnzeige(&window);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> tasten[] = {{Qt::Key_Return, Qt::NoModifier},
                                                                 {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& [taste, zusatz] : tasten) {
        G().HilfeID = 7;
        Hilfe_Zeigen(7);
        QWidget* fenster = window.fenster();
        ASSERT_NE(fenster, nullptr);
        auto* ok = fenster->findChild<QPushButton*>(QStringLiteral("HilfeOK"));
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(fenster->isVisible());
        ok->setFocus(Qt::TabFocusReason);
        QKeyEvent druck(QEvent::KeyPress, taste, zusatz);
        // sendEvent returns after the key has been handled, so the window must be hidden without a
        // round of the event loop in between.
        QCoreApplication::sendEvent(ok, &druck);
        // Closed at once (it goes later).
        EXPECT_FALSE(fenster->isVisible()) << (taste == Qt::Key_Return ? "Return" : "keypad Enter");
        Hilfe_Schliessen();
        // Carries out a pending deleteLater at once, since no event loop is running here; the old
        // window is then gone before the next key's turn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    installHilfeAnzeige(nullptr);
}

} // namespace
} // namespace kvl::testing
