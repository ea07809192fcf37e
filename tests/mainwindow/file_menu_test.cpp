// The file menu's New, the general tool bar's choices and the options
// menu's redraw.

#include "mainwindow_fixture.h"

#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/mainwindow/file_menu.h"
#include "kvl2001/mainwindow/general_toolbar.h"
#include "kvl2001/mainwindow/dialog_views.h"
#include "kvl2001/mainwindow/help_menu.h"
#include "kvl2001/mainwindow/icons.h"
#include "platform/ui/control_binder.h"
#include "platform/vb_font.h"

#include <QImage>
#include <QLabel>
#include <QSet>
#include "platform/vb_clock.h"

namespace kvl::test {

// Drives the main window's menu and tool bar handlers directly and checks what they leave behind.
// The tests preset shared state such as G(), FD() and the form's controls, call a handler and then
// read the same state back. Questions and modal windows are answered by the scripted port, so an
// answer has to be queued before the call that asks for it. Afterwards the port's record shows
// what was asked and whether an answer was left unused.
class FileMenuTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The clock and the port are members, so they are in place before the program is started
        // here.
        MainWindowTest::SetUp();
        starten();
    }
    vb::ScopedManualClock uhr;
    vb::ScriptedUiPort port;
    // Holds a reference to port, so it must be declared after it; it is then also destroyed before
    // it.
    vb::ScopedUi usePort{port};
};

TEST_F(FileMenuTest, NewRefusedStillEmptiesTheLocoBar)
{
    // Both ways of refusing are tried. The loco button is loaded anew in each round because the
    // handler removes it even when the answer is a refusal.
    for (int antwort : {vb::vbNo, vb::vbCancel}) {
        auto& g = G();
        g.AnlageVorhanden = -1;
        FD().AnlagePfad = QStringLiteral("/a.kvl");
        frmKVL().sevLok.load(1);
        port.answerMsgBox(antwort);
        frmKVL_DatMen_Click(0);
        EXPECT_EQ(port.unmet(), QString());
        EXPECT_FALSE(frmKVL().sevLok.exists(1)) << antwort;
        // The path is still there, so the refusal kept the layout although the loco bar was
        // emptied.
        EXPECT_EQ(FD().AnlagePfad, QStringLiteral("/a.kvl")) << antwort;
    }
}

TEST_F(FileMenuTest, NewWithNothingToLoseAsksNothingAndShowsTheBuildBars)
{
    FrmKVL& f = frmKVL();
    f.picTools[4].setVisible(true);
    f.AblMen[0].setEnabled(true);
    // A value other than 0, so that the reset by New can be seen.
    FL().Fpl_AktZeile[1] = -1;
    frmKVL_DatMen_Click(0);
    EXPECT_TRUE(port.asked().empty());
    EXPECT_EQ(FL().Fpl_AktZeile[1], 0);
    EXPECT_TRUE(f.picTools[1].visible());
    EXPECT_TRUE(f.picTools[2].visible());
    EXPECT_FALSE(f.picTools[4].visible());
    EXPECT_FALSE(f.AblMen[0].enabled());
    EXPECT_FALSE(f.DatMen[5].visible());
    EXPECT_FALSE(f.DatMen[6].enabled());
    EXPECT_TRUE(f.EinlMen[4].enabled());
    EXPECT_EQ(G().Fpl_Betrieb, 0);
    EXPECT_EQ(f.caption(), QStringLiteral(" ") + G().ProgTitel);
}

TEST_F(FileMenuTest, ToolBarRunButtonFollowsTheFirstStartItem)
{
    // Without a layout the run commands do nothing but their common steps;
    // which one ran shows in the help id they leave.
    FrmKVL& f = frmKVL();
    f.AblMen[0].setEnabled(true);
    tbAllg_ButtonClick(8);
    EXPECT_EQ(G().HilfeID, 19);
    EXPECT_TRUE(f.chkpMen[2].enabled());
    // Both start items are set explicitly, so the second click does not depend on what the first
    // one left. The help id then changes from 19 to 18.
    f.AblMen[0].setEnabled(false);
    f.AblMen[1].setEnabled(false);
    tbAllg_ButtonClick(8);
    EXPECT_EQ(G().HilfeID, 18);
}

TEST_F(FileMenuTest, ToolBarNewKeepsTheLocos)
{
    auto& g = G();
    g.Lok_Tab(3).Definiert = -1;
    // A symbol gives New something to lose, so that it asks. The count is set again before the
    // second New for the same reason.
    g.Sym_Anzahl = 1;
    port.answerMsgBox(vb::vbYes);
    tbAllg_ButtonClick(1);
    EXPECT_EQ(g.Lok_Tab(3).Definiert, -1);
    // The request to keep the locos holds for one New only: with the flag back at 0, the menu's
    // New below clears loco 3 from -1 to 0.
    EXPECT_EQ(g.Loks_Behalten, 0);
    g.Sym_Anzahl = 1;
    port.answerMsgBox(vb::vbYes);
    frmKVL_DatMen_Click(0);
    EXPECT_EQ(g.Lok_Tab(3).Definiert, 0);
}

TEST_F(FileMenuTest, RedrawWaitsForAPlacedSymbol)
{
    Erstaufruf(); // the first command's own clearing is done
    vb::PictureBox& bild = frmAbl().picGlBild;
    // A red marker pixel: it survives a click that does not redraw and is gone after one that
    // does.
    bild.pset(5, 5, 0x0000FF);
    frmKVL().picZeiOK.setVisible(true);
    frmKVL().OptMen[1].click();
    EXPECT_EQ(static_cast<uint32_t>(bild.point(5, 5)), 0x0000FFu);
    frmKVL().picZeiOK.setVisible(false);
    frmKVL().OptMen[1].click();
    EXPECT_NE(static_cast<uint32_t>(bild.point(5, 5)), 0x0000FFu);
    EXPECT_EQ(G().HilfeID, 36);
}

TEST_F(FileMenuTest, SystemDataWindowByStation)
{
    struct Fall { int16_t system; const char* fenster; };
    // Several stations share a window: 3 and 9 give frmLenzInf, 4 and 5 give frmIBinf.
    const Fall faelle[] = {{1, ""}, {2, ""}, {3, "frmLenzInf"}, {4, "frmIBinf"}, {5, "frmIBinf"},
                           {6, "frmECInf"}, {9, "frmLenzInf"}, {11, "frmDxInf"}};
    for (const Fall& fall : faelle) {
        G().DigSysNr = fall.system;
        EXPECT_EQ(Systemdaten_Fenster(), QString::fromLatin1(fall.fenster)) << fall.system;
    }
}

TEST_F(FileMenuTest, FirstHelpIndexShowsTheInformationWindowOnce)
{
    // The checks run inside the handler's call, while the window is open; the click on sevIOK then
    // ends it.
    port.answerModal(QStringLiteral("frmInfo"), [] {
        EXPECT_EQ(frmInfo().caption(), QStringLiteral("  P R O G R A M M - I N F O R M A T I O N E N"));
        EXPECT_EQ(frmInfo().sevIOK.caption(), QStringLiteral("Fortsetzung"));
        frmInfo().sevIOK.click();
    });
    frmKVL_HilfeMen_Click(0);
    EXPECT_EQ(port.unmet(), QString());
    EXPECT_EQ(HF().Info_Offen, 0);
    EXPECT_EQ(G().Vorgang_aktiv, 0);
    // No answer is queued for this call; the record staying at one entry shows that the window did
    // not open again.
    frmKVL_HilfeMen_Click(0);
    EXPECT_EQ(port.asked().size(), 1u);
}

TEST_F(FileMenuTest, TheInformationWindowShowsItsPictureAndItsTitleBoldItalic)
{
    // The provider must be set before the view is built. It is taken away before the first
    // assertion, so an early exit cannot leave it set for other tests.
    vb::setPictureProvider(Bild_Malen);
    const std::unique_ptr<QWidget> fenster = Dialog_View(QStringLiteral("frmInfo"));
    vb::setPictureProvider({});
    ASSERT_NE(fenster, nullptr);
    auto* titel = fenster->findChild<QLabel*>(QStringLiteral("lblTitel"));
    ASSERT_NE(titel, nullptr);
    EXPECT_TRUE(titel->font().bold());
    EXPECT_TRUE(titel->font().italic());
    // Fonts are set in pixels of the design's 96 dpi: 13.5 pt.
    EXPECT_EQ(titel->font().pixelSize(), vb::fontPixelSize(13.5));
    auto* bild = fenster->findChild<QLabel*>(QStringLiteral("picInfo"));
    ASSERT_NE(bild, nullptr);
    ASSERT_FALSE(bild->pixmap().isNull());
    EXPECT_EQ(bild->pixmap().size(), bild->size());
    // A drawing, not an empty rectangle of one colour.
    const QImage inhalt = bild->pixmap().toImage();
    // Every third pixel in each direction is sampled, which is enough to tell a drawing from a
    // plain area.
    QSet<QRgb> farben;
    for (int y = 0; y < inhalt.height(); y += 3)
        for (int x = 0; x < inhalt.width(); x += 3)
            farben.insert(inhalt.pixel(x, y));
    EXPECT_GT(farben.size(), 2);
}

} // namespace kvl::test

namespace kvl::test {

TEST_F(FileMenuTest, CheckPointItemsRunTheirStepsAndReportAFailureWithTheStep)
{
    std::vector<QString> schritte;
    // Each hook notes the step name that is current when it is called, so the list shows both the
    // order and the names.
    mainWindowHooks().Checkpoint_Lesen = [&] { schritte.push_back(HF().Chkp_Vorgang); };
    mainWindowHooks().Checkpoint_Update = [&] {
        schritte.push_back(HF().Chkp_Vorgang);
        // The entry is added first, so size 2 means the first Update after Einlesen. It fails with
        // error 53, file not found; the retry makes the size 3 and passes.
        if (schritte.size() == 2)
            throw vb::VbError(53);
    };
    port.answerMsgBox(vb::vbRetry);
    frmKVL().chkpMen[0].setEnabled(true);
    frmKVL_chkpMen_Click(0);
    EXPECT_EQ(port.unmet(), QString());
    EXPECT_TRUE(port.last().prompt.contains(QStringLiteral("KARVINDOL 2001 allgemeiner Fehler\r\nbei Update\r\n")));
    EXPECT_TRUE(port.last().prompt.endsWith(QStringLiteral("KVL2001.CHK")));
    // Retry repeats only the failed step: Einlesen appears once, Update twice.
    EXPECT_EQ(schritte, (std::vector<QString>{QStringLiteral("Einlesen"), QStringLiteral("Update"),
                                              QStringLiteral("Update")}));
    EXPECT_FALSE(frmKVL().chkpMen[0].enabled());
    EXPECT_EQ(G().Vorgang_aktiv, 0);
}

} // namespace kvl::test
