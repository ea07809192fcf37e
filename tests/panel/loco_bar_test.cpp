// The loco bar: building, captions and tips, the name line, and what each
// mouse action sends to a 6050 station.

#include "panel_fixture.h"

#include "kvl2001/core/jobs.h"
#include "kvl2001/panel/loco_bar.h"
#include "kvl2001/texts/texts.h"

#include <QFile>
#include <QTemporaryDir>

namespace kvl::testing {
namespace {

// Exercises the loco bar by marking locos in Lok_Tab, building the bar and then calling its mouse
// handlers directly, without real mouse events. Marking only sets flags in the table, so it has to
// come before the build; the handlers then take the zero-based bar index, not the loco number.
// Results are read back from the main form's controls, from the loco record and job table in the
// shared globals, and from the frames the simulated station received.
class LocoBarTest : public PanelTest {
protected:
    void markieren(std::initializer_list<int> loks)
    {
        for (int n : loks) {
            G().Lok_Tab(n).Definiert = -1;
            G().Lok_Tab(n).InLeiste = -1;
        }
    }
    // Lokleiste_Aufbau takes the wanted count by reference and writes back how many places it
    // really built. Returning the local copy makes that visible: aufbauen(100) yields 72.
    int16_t aufbauen(int16_t n)
    {
        Lokleiste_Aufbau(n);
        return n;
    }
};

TEST_F(LocoBarTest, MoreMarkedThanRoomGivesTheLowestNumbersInOrder)
{
    auto& g = G();
    // 80 marked locos against room for 25 forces a choice; index 0 must then hold loco 1 and index
    // 24 loco 25.
    for (int n = 1; n <= 80; ++n)
        markieren({n});
    // The tip keeps the first 15 characters in upper case, so this name ends in the middle of
    // "langem".
    g.Lok_Tab(3).Kurzname = QStringLiteral("br 50 mit langem namen");
    g.Lok_Tab(4).Kurzname = QStringLiteral("große lok");
    EXPECT_EQ(aufbauen(25), 25);
    FrmKVL& f = frmKVL();
    EXPECT_EQ(f.sevLok.count(), 25);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(f.sevLok[i].caption(), QString::number(i + 1));
        EXPECT_TRUE(f.prbLok[i].visible());
        EXPECT_EQ(f.slbGSLok[i].caption(), QStringLiteral(">"));
    }
    // Buttons stand edge to edge: the left of one is the left plus the width of the one before.
    EXPECT_EQ(f.sevLok[1].left(), f.sevLok[0].left() + f.sevLok[0].width());
    EXPECT_EQ(f.sevLok[2].toolTip(), QStringLiteral("BR 50 MIT LANGE"));
    EXPECT_EQ(f.sevLok[3].toolTip(), QStringLiteral("GROßE LOK")); // upper case keeps "ß"
    EXPECT_EQ(f.mousePointer(), 0);
    // A rebuild with fewer leaves no element behind; the count is capped.
    EXPECT_EQ(aufbauen(3), 3);
    EXPECT_EQ(f.sevLok.count(), 3);
    EXPECT_EQ(f.imgLDummy.count(), 3);
    // 80 locos are still marked, so 72 is the bar's own limit and not a shortage of locos.
    EXPECT_EQ(aufbauen(100), 72);
    EXPECT_EQ(g.AnzLokLeiste, 72);
}

TEST_F(LocoBarTest, CaptionSizeFollowsTheNumberOfDigits)
{
    auto& g = G();
    g.MaxLok = 1300;
    // The fixture's table ends at loco 120, so it has to grow before loco 1200 can be marked.
    g.Lok_Tab.redimPreserve(g.MaxLok);
    markieren({5, 150, 1200});
    aufbauen(25);
    // Loco 5 has one digit and gets 14, loco 150 has three and gets 11, loco 1200 has four and
    // gets 8.
    const double groesse[] = {14, 11, 8};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(frmKVL().sevLok[i].fontSize(), groesse[i]) << i;
}

TEST_F(LocoBarTest, NameLineShowsTheDoubleTractionPartner)
{
    struct Fall {
        const char* sprache;
        int16_t lok0, partner;
        const char* text;
    };
    // A partner of 0 is shown under the number in Lok0_Nr, here 80, and a negative partner without
    // its sign, so -12 reads 12. DoppelLok_Keine leaves the bracket out, which is why 0 cannot
    // stand for "no partner".
    const Fall faelle[] = {
        {"D", 0, DoppelLok_Keine, "Dampflok"},
        {"D", 0, 12, "Dampflok    (DT mit: 12)"},
        {"D", 80, 0, "Dampflok    (DT mit: 80)"},
        {"E", 0, -12, "Dampflok    (DH with: 12)"},
    };
    for (const Fall& f : faelle) {
        if (QLatin1String(f.sprache) == QLatin1String("E"))
            Texte_Englisch();
        else
            Texte_Deutsch();
        auto& g = G();
        g.Lok0_Nr = f.lok0;
        g.AktLokNr = 7;
        // The blanks on both sides must be gone from the caption, or the bracket would not line up
        // with the expected text.
        g.Lok_Tab(7).Langname = QStringLiteral("  Dampflok ");
        g.Lok_Tab(7).DoppelLok = f.partner;
        // A colour other than 0 beforehand proves that Lokbez_anzeigen sets the line back to
        // black.
        frmKVL().slbLokBez.setForeColor(255);
        Lokbez_anzeigen();
        EXPECT_EQ(frmKVL().slbLokBez.caption(), QString::fromLatin1(f.text));
        EXPECT_EQ(frmKVL().slbLokBez.foreColor(), 0u);
    }
}

TEST_F(LocoBarTest, HoverTipNamesSpeedAndDirection)
{
    auto& g = G();
    markieren({20});
    g.Lok_Tab(20).Kurzname = QStringLiteral("br 50");
    g.Lok_Tab(20).Fahrstufe = 12;
    aufbauen(25);
    g.ToolTip_Ein = -1;
    frmKVL_sevLok_MouseMove(0);
    EXPECT_EQ(frmKVL().sevLok[0].toolTip(), QStringLiteral("BR 50 /Gs=12==>"));
    // The fixture starts locos with direction 1, shown as "==>"; -1 turns the arrow round while
    // the speed stays 12.
    g.Lok_Tab(20).Fahrtrichtung = -1;
    frmKVL_sevLok_MouseMove(0);
    EXPECT_EQ(frmKVL().sevLok[0].toolTip(), QStringLiteral("BR 50 /Gs=12<=="));
    EXPECT_FALSE(frmAbl().imgLokBildTT.visible());
    // With tips switched off the handler clears the text, so the tip of the previous move does not
    // linger.
    g.ToolTip_Ein = 0;
    frmKVL_sevLok_MouseMove(0);
    EXPECT_EQ(frmKVL().sevLok[0].toolTip(), QString());
}

TEST_F(LocoBarTest, PictureWrittenWithWindowsSeparatorsIsFoundForTheTip)
{
    auto& g = G();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bild = dir.filePath(QStringLiteral("br50.bmp"));
    QFile datei(bild);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    // Two bytes are enough, as the picture property holds a file name and the check is whether
    // that file exists.
    datei.write("BM");
    datei.close();
    markieren({20, 21});
    // The path is stored with backslashes and must still be found on a system that uses slashes;
    // the picture property keeps the stored spelling.
    g.Lok_Tab(20).Bilddatei = QString(bild).replace(QLatin1Char('/'), QLatin1Char('\\'));
    g.Lok_Tab(21).Bilddatei = dir.filePath(QStringLiteral("fehlt.bmp"));
    aufbauen(25);
    EXPECT_EQ(frmKVL().imgLDummy[0].picture(), g.Lok_Tab(20).Bilddatei);
    EXPECT_EQ(frmKVL().imgLDummy[1].picture(), QString());
    g.ToolTip_Ein = -1;
    frmKVL_sevLok_MouseMove(0);
    EXPECT_TRUE(frmAbl().imgLokBildTT.visible());
    // Moving on to a loco whose file is missing must hide the picture left by its neighbour.
    frmKVL_sevLok_MouseMove(1);
    EXPECT_FALSE(frmAbl().imgLokBildTT.visible());
}

TEST_F(LocoBarTest, MouseTableSendsAndRecords)
{
    // Picks the handler to call. Klick passes no mouse button, so maus has no effect in those
    // rows.
    enum Wo { Knopf, Klick, Balken };
    struct Fall {
        const char* was;
        Wo wo;
        int16_t maus, vorher, nothalt;
        std::vector<QString> frames;
        int16_t geschw, ziel;
        bool rampe;
    };
    // A frame is the speed byte followed by the loco address: "05 14" is speed 5 for loco 20, hex
    // 14. With MinStufe 3 a step down from 3 goes straight to 0 and a step up from 0 straight to
    // 3, so speeds 1 and 2 are skipped. At 14 the step up is held, but the frame still goes out.
    const Fall faelle[] = {
        {"click at MinFS stops", Klick, 1, 3, 0, hexList({"00 14"}), 0, 0, false},
        {"click one slower", Klick, 1, 6, 0, hexList({"05 14"}), 5, 0, false},
        {"right from 0 starts at MinFS", Knopf, 2, 0, 0, hexList({"03 14"}), 3, 0, false},
        {"right at MaxFS sends MaxFS again", Knopf, 2, 14, 0, hexList({"0E 14"}), 14, 0, false},
        {"bar right during NOTHALT", Balken, 2, 4, -1, hexList({"05 14"}), 5, 5, false},
        {"bar left one slower", Balken, 1, 6, 0, hexList({"05 14"}), 5, 0, false},
        {"left press sends nothing", Knopf, 1, 6, -1, {}, 6, 6, false},
        {"middle files a ramp", Knopf, 4, 6, 0, {}, 6, 6, true},
    };
    markieren({20});
    aufbauen(25);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        station6050();
        auto& g = G();
        Lok_Satz& l = g.Lok_Tab(20);
        l.MinStufe = 3;
        l.Fahrstufe = f.vorher;
        // Starting from 0 shows which actions write the target: the bar during NOTHALT, the left
        // press and the middle button do, the other rows end with 0.
        l.Zielstufe = 0;
        l.Reglerstufe = 99;
        g.Nothalt_aktiv = f.nothalt;
        LokAuftrag_Init();
        // Drops what setting up the station put on the line, so the comparison sees the frames of
        // this action alone.
        sim->clear();
        if (f.wo == Klick)
            frmKVL_sevLok_Click(0);
        else if (f.wo == Knopf)
            frmKVL_sevLok_MouseDown(0, f.maus);
        else
            frmKVL_prbLok_MouseDown(0, f.maus);
        EXPECT_EQ(gesendet(), f.frames);
        EXPECT_EQ(g.AktLokNr, 20);
        EXPECT_EQ(g.Lok_Tab(20).Fahrstufe, f.geschw);
        EXPECT_EQ(g.Lok_Tab(20).Zielstufe, f.ziel);
        bool auftrag = false;
        // Rows count from 1, and the bound is the smaller of the job count and the table's upper
        // index, so no row outside the table is read. A row counts if it is still pending and
        // belongs to loco 20.
        for (int i = 1; i <= std::min<int>(g.AnzLokAuftrag, g.Lok_Auftrag_Tab.ubound()); ++i)
            auftrag = auftrag || (jobRowPending(g.Lok_Auftrag_Tab(i).Zeit) && g.Lok_Auftrag_Tab(i).LokNr == 20);
        EXPECT_EQ(auftrag, f.rampe);
        g.Nothalt_aktiv = 0;
        // The next row opens a new station on the same port, so the simulator and the port must be
        // released first.
        sim.reset();
        frmKVL().trfCom.setPortOpen(false);
    }
}

TEST_F(LocoBarTest, LockedPanelSelectsAndSendsNothing)
{
    station6050();
    markieren({20});
    aufbauen(25);
    // Loco 5 is current while the button belongs to loco 20, so a selection that slipped through
    // the lock would show.
    G().AktLokNr = 5;
    G().Lok_Tab(20).Fahrstufe = 6;
    frmKVL().picLokWahl.setEnabled(false);
    frmKVL_sevLok_Click(0);
    frmKVL_sevLok_MouseDown(0, 2);
    frmKVL_prbLok_MouseDown(0, 1);
    EXPECT_TRUE(gesendet().empty());
    EXPECT_EQ(G().AktLokNr, 5);
    EXPECT_EQ(G().Lok_Tab(20).Fahrstufe, 6);
}

TEST_F(LocoBarTest, ButtonEightySelectsLocoZeroOnTypeTwo)
{
    auto& g = G();
    g.DigSysNr = 2;
    // On this system the bar's loco 80 stands for address 0, so pressing its button must make 0
    // the current loco and not 80.
    g.Lok0_Nr = 80;
    markieren({80});
    aufbauen(25);
    frmKVL_sevLok_MouseDown(0, 1);
    EXPECT_EQ(g.AktLokNr, 0);
}

} // namespace
} // namespace kvl::testing
