// The start order from the splash window to both windows shown, and the
// load's error trap.

#include "mainwindow_fixture.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include "platform/vb_error.h"
#include "support/test_printers.h"

namespace kvl::test {

class StartUpTest : public MainWindowTest {};

TEST_F(StartUpTest, EndsWithBothWindowsShownAndSplashUnloaded)
{
    int hilfeGeschlossen = 0;
    auto schliessen = mainWindowHooks().Hilfe_Schliessen;
    mainWindowHooks().Hilfe_Schliessen = [&] {
        ++hilfeGeschlossen;
        schliessen();
    };
    starten();

    FrmKVL& f = frmKVL();
    FrmAbl& a = frmAbl();
    EXPECT_FALSE(frmStart().loaded());
    EXPECT_FALSE(frmStart().visible());
    EXPECT_EQ(hilfeGeschlossen, 1);
    EXPECT_TRUE(f.loaded() && f.visible());
    EXPECT_TRUE(a.loaded() && a.visible());
    EXPECT_EQ(f.mousePointer(), vbDefault);
    EXPECT_EQ(frmStart().mousePointer(), vbDefault);
    // The start logo stays until the first command; the wait labels are gone.
    EXPECT_TRUE(a.picLogo.visible());
    EXPECT_FALSE(a.picGlBild.visible());
    EXPECT_FALSE(a.lblStart1.visible());
    EXPECT_FALSE(a.lblstart2.visible());
    EXPECT_EQ(a.lblStart1.caption(), QStringLiteral("B i t t e   w a r t e n !"));
    EXPECT_EQ(a.lblstart2.caption(), QStringLiteral("Die Initialisierungsdaten werden gelesen und bearbeitet!"));
    EXPECT_EQ(f.picLicht.tag(), QStringLiteral("0"));
    EXPECT_EQ(G().ToolTip_Ein, -1);
    EXPECT_EQ(HF().Startparameter, QString());
    EXPECT_EQ(HF().Fpl_AusListe, 0);
    EXPECT_EQ(f.trfCom.ctsTimeout(), 5000);
    EXPECT_EQ(f.labBstPos.caption(), QStringLiteral("1280x1024"));
    EXPECT_EQ(f.labBstPos.left(), f.scaleWidth() - f.labBstPos.width() - 60);
    EXPECT_EQ(f.sevBildPos[0].left(), f.labBstPos.left() - 2 * 255 - 50);
    EXPECT_EQ(f.sevBildPos[1].left(), f.sevBildPos[0].left() + 255);
    EXPECT_EQ(f.sevBildPos[2].left(), f.sevBildPos[0].left());
    EXPECT_EQ(f.sevBildPos[3].left(), f.sevBildPos[1].left());
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(G().Tools_Top(i), float(f.picTools[i].top())) << i;
    // The splash window's help id 1 is assigned after the load's 12; id 1 has
    // no page of its own, so the main window leaves with the index (0).
    EXPECT_EQ(G().HilfeID, 0);
    EXPECT_EQ(f.extra(QStringLiteral("HelpContextID")).toInt(), 0);
}

TEST_F(StartUpTest, SizesDiagramWindowPictureAndGridFromTheScreen)
{
    setScreen(1024, 768);
    starten();
    FrmAbl& a = frmAbl();
    // 110 % of the screen in twips.
    EXPECT_EQ(a.width(), 1024 * 15 * 110 / 100);
    EXPECT_EQ(a.height(), 768 * 15 * 110 / 100);
    EXPECT_EQ(a.picGlBild.left(), 0);
    EXPECT_EQ(a.picGlBild.top(), 0);
    EXPECT_EQ(a.picGlBild.width(), a.width());
    EXPECT_EQ(a.picGlBild.height(), a.height());
    EXPECT_EQ(G().Raster_Breite, 1126 - 4);
    EXPECT_EQ(G().Raster_Hoehe, 844 - 4);
    // The picture that is drawn on has the picture box's size in pixels.
    EXPECT_EQ(a.picGlBild.scaleWidth(), G().Raster_Breite + 4);
    EXPECT_EQ(a.picGlBild.scaleHeight(), G().Raster_Hoehe + 4);
}

TEST_F(StartUpTest, PlacesLogoByScreenWidth)
{
    struct Fall { int breite, hoehe; int left, top; bool labelUnterLogo; };
    const Fall faelle[] = {
        {800, 600, 320, 30, false},
        // (12015 - 10995) / 2 and (9000 - 7035) / 2 - 1000, half to even.
        {801, 600, 510, -18, true},
        {1280, 1024, 4102, 3162, true}, // 4102.5 and 3162.5, half to even
    };
    for (const Fall& fall : faelle) {
        SetUp();
        setScreen(fall.breite, fall.hoehe);
        starten();
        FrmAbl& a = frmAbl();
        EXPECT_EQ(a.picLogo.width(), 10995);
        EXPECT_EQ(a.picLogo.height(), 7035);
        EXPECT_EQ(a.picLogo.left(), fall.left) << fall.breite;
        EXPECT_EQ(a.picLogo.top(), fall.top) << fall.breite;
        if (fall.labelUnterLogo)
            EXPECT_EQ(a.lblStart1.top(), a.picLogo.top() + a.picLogo.height());
        else
            EXPECT_EQ(a.lblStart1.top(), 4320);
        EXPECT_EQ(a.lblStart1.left(), a.picLogo.left());
        EXPECT_EQ(a.lblStart1.width(), a.picLogo.width());
        EXPECT_EQ(a.lblstart2.left(), a.lblStart1.left());
        EXPECT_EQ(a.lblstart2.top(), a.lblStart1.top() + a.lblStart1.height());
    }
}

TEST_F(StartUpTest, LocoBarCountsButtonsThatFitTheScreenUpTo72)
{
    // The maximised window spans the screen: its width in pixels over the
    // button width, whatever the window's design width.
    struct Fall { int bildschirm; int knopf; int16_t anzahl; };
    const Fall faelle[] = {
        {1024, 36, 28},
        {2560, 36, 71},
        {1280, 5, 72},
    };
    for (const Fall& fall : faelle) {
        SetUp();
        setScreen(fall.bildschirm, 1024);
        frmKVL().sevLok[0].setWidth(fall.knopf);
        starten();
        EXPECT_EQ(G().AnzLokLeiste, fall.anzahl) << fall.bildschirm;
    }
}

TEST_F(StartUpTest, CommandLineRunsAutomaticStartWithLabelsHidden)
{
    struct Fall { QString zeile; QString startparameter; bool autostart; };
    const Fall faelle[] = {
        {QString(), QString(), false},
        {QStringLiteral("  C:\\Anlagen\\Demo  "), QStringLiteral("C:\\Anlagen\\Demo"), true},
        // Blanks only are a command line: the automatic start still runs.
        {QStringLiteral("   "), QString(), true},
        {QStringLiteral("CHKP"), QStringLiteral("CHKP"), true},
    };
    for (const Fall& fall : faelle) {
        SetUp();
        mainWindowHooks().Kommandozeile = [&] { return fall.zeile; };
        int autostarts = 0;
        bool labelsVerborgen = false;
        mainWindowHooks().AutoStart = [&] {
            ++autostarts;
            labelsVerborgen = !frmAbl().lblStart1.visible() && !frmAbl().lblstart2.visible();
            EXPECT_EQ(HF().Startparameter, fall.startparameter);
        };
        starten();
        EXPECT_EQ(autostarts, fall.autostart ? 1 : 0) << fall.zeile.toStdString();
        EXPECT_EQ(labelsVerborgen, fall.autostart);
        EXPECT_EQ(HF().Startparameter, fall.startparameter);
    }
}

TEST_F(StartUpTest, ScheduleItemsFollowScheduleControl)
{
    // Schedule control off: hidden and disabled whatever the list holds.
    mainWindowHooks().GetRecentSchedules = [] {
        frmKVL().MySchedules[1].setCaption(QStringLiteral("C:\\Fpl\\Eins.sfp"));
    };
    starten();
    FrmKVL& f = frmKVL();
    EXPECT_FALSE(f.EinlMen[2].enabled());
    EXPECT_FALSE(f.SichMen[2].enabled());
    for (int i = 0; i <= 4; ++i)
        EXPECT_FALSE(f.MySchedules[i].visible()) << i;

    // On: items enabled, each list entry shown when it holds a name.
    SetUp();
    mainWindowHooks().GetRecentSchedules = [] {
        G().Fpl_Betrieb = 1;
        frmKVL().MySchedules[0].setCaption(QStringLiteral("-"));
        frmKVL().MySchedules[1].setCaption(QStringLiteral("C:\\Fpl\\Eins.sfp"));
        frmKVL().MySchedules[2].setCaption(QStringLiteral("   "));
    };
    starten();
    EXPECT_TRUE(frmKVL().EinlMen[2].enabled());
    EXPECT_TRUE(frmKVL().SichMen[2].enabled());
    const bool sichtbar[] = {true, true, false, false, false};
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(frmKVL().MySchedules[i].visible(), sichtbar[i]) << i;
}

TEST_F(StartUpTest, PrinterFontIsKeptOnlyWhenAPrinterExists)
{
    starten();
    EXPECT_FALSE(frmKVL().DokMen[1].enabled());
    EXPECT_FALSE(HF().Drucker_Gemerkt);
    EXPECT_TRUE(HF().Drucker_Font.isEmpty());

    SetUp();
    mainWindowHooks().Drucker_Anzahl = [] { return 1; };
    mainWindowHooks().Drucker_Schrift = [] { return DruckerSchrift{QStringLiteral("Arial"), 12.0f}; };
    starten();
    EXPECT_TRUE(frmKVL().DokMen[1].enabled());
    EXPECT_TRUE(HF().Drucker_Gemerkt);
    EXPECT_EQ(HF().Drucker_Font, QStringLiteral("Arial"));
    EXPECT_EQ(HF().Drucker_FontSize, 12.0f);
}

TEST_F(StartUpTest, ProgramAsksTheDefaultPrinterForItsFont)
{
    // The program's own printer lookup, no hook replaced. Without a printer
    // it keeps no font and the print item stays off.
    starten();
    EXPECT_FALSE(HF().Drucker_Gemerkt);
    EXPECT_FALSE(frmKVL().DokMen[1].enabled());

    // With a default printer it keeps the font that printer resolves the
    // system's fixed font to.
    SetUp();
    QTemporaryDir ablage;
    const kvl::testing::PdfDrucker drucker(ablage.filePath(QStringLiteral("drucker.pdf")));
    starten();
    EXPECT_GE(drucker.gefragt(), 1) << "the default printer was asked";
    EXPECT_TRUE(HF().Drucker_Gemerkt);
    EXPECT_TRUE(frmKVL().DokMen[1].enabled());
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    const QFontInfo fest(QFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), &pdf));
    EXPECT_EQ(HF().Drucker_Font, fest.family());
    EXPECT_GT(HF().Drucker_FontSize, 0.0f);
}

TEST_F(StartUpTest, HelpIdIsAssignedAfterTheLoad)
{
    std::vector<int16_t> ids;
    mainWindowHooks().HilfeID_Zuweisen = [&](FormState& form, int16_t modus, int16_t& id) {
        EXPECT_EQ(&form, &frmKVL());
        EXPECT_EQ(modus, 1);
        EXPECT_TRUE(frmKVL().loaded());
        ids.push_back(id);
        if (id == 1)
            id = 0; // id 1 has no page of its own
    };
    starten();
    // B25 and B32 inside the load, then the splash window's assignment of 1.
    EXPECT_EQ(ids, (std::vector<int16_t>{12, 12, 1}));
    EXPECT_EQ(G().HilfeID, 0);
}

TEST_F(StartUpTest, LoadErrorAnswersRetryIgnoreAndCancel)
{
    // A loco button of width 0 makes the loco-bar count fail (step B17).
    struct Fall { int16_t antwort; int16_t anzLokLeiste; bool gezeigt; int enden; };
    const Fall faelle[] = {
        {vb::vbIgnore, 25, true, 0},
        {vb::vbCancel, 25, false, 1},
        {vb::vbAbort, 25, false, 1},
    };
    for (const Fall& fall : faelle) {
        SetUp();
        std::vector<QString> texte;
        coreHooks().Fehler_Melden = [&](int16_t code, int16_t ort, int16_t knoepfe, const QString& text,
                                        int16_t& antwort) {
            EXPECT_EQ(code, 11);
            EXPECT_EQ(ort, 0);
            EXPECT_EQ(knoepfe, 5);
            texte.push_back(text);
            antwort = fall.antwort;
        };
        frmKVL().sevLok[0].setWidth(0);
        starten();
        EXPECT_EQ(texte, (std::vector<QString>{QStringLiteral("Start/Load")}));
        EXPECT_EQ(G().AnzLokLeiste, fall.anzLokLeiste);
        EXPECT_EQ(frmKVL().visible(), fall.gezeigt);
        EXPECT_EQ(programmEnden, fall.enden);
    }

    // Retry runs the failing step again.
    SetUp();
    int gemeldet = 0;
    coreHooks().Fehler_Melden = [&](int16_t, int16_t, int16_t, const QString&, int16_t& antwort) {
        ++gemeldet;
        frmKVL().sevLok[0].setWidth(36);
        antwort = vb::vbRetry;
    };
    frmKVL().sevLok[0].setWidth(0);
    starten();
    EXPECT_EQ(gemeldet, 1);
    EXPECT_EQ(G().AnzLokLeiste, 1280 / 36);
    EXPECT_TRUE(frmKVL().visible());
}

TEST_F(StartUpTest, FailedCommandLineTestSkipsTheAutomaticStart)
{
    mainWindowHooks().Kommandozeile = []() -> QString { vb::raise(vb::errOutOfStringSpace); };
    int autostarts = 0;
    mainWindowHooks().AutoStart = [&] { ++autostarts; };
    coreHooks().Fehler_Melden = [](int16_t, int16_t, int16_t, const QString&, int16_t& antwort) {
        antwort = vb::vbIgnore;
    };
    HF().Startparameter = QStringLiteral("alt");
    starten();
    EXPECT_EQ(autostarts, 0);
    EXPECT_EQ(HF().Startparameter, QString());
    EXPECT_TRUE(frmKVL().visible());
}

} // namespace kvl::test
