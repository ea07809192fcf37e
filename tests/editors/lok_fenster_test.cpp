// The loco editor's OK and Cancel with the operating panel and the loco bar,
// and its openers.

#include "lok_fixture.h"

#include "kvl2001/diagram/run_clicks.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/mainwindow/file_menu.h"
#include "kvl2001/mainwindow/general_toolbar.h"
#include "kvl2001/panel/panel_data.h"

namespace kvl::editors_test {
namespace {

// Tests what the loco editor changes outside its own window: the loco table, the throttle and
// picture of the operating panel, the buttons of the loco bar and the flags for changed data. The
// editor writes a loco into the table as soon as the user moves on to another, so OK keeps what is
// there, while Cancel or a plain unload has to put the old state back. The later tests go through
// the openers, modal when the panel is hidden and modeless beside it.
class LokFenster : public LokTest {
public:
    void SetUp() override
    {
        LokTest::SetUp();
        FrmKVL& k = frmKVL();
        // The bar is shown and made 36 * 15 * 8 = 4320 wide, so there is room for the buttons of
        // the few locos used here.
        k.picTools[3].setVisible(true);
        k.picTools[3].setWidth(36 * 15 * 8);
    }
    // The captions of the loco bar's buttons.
    static QStringList leiste()
    {
        QStringList c;
        const FrmKVL& k = frmKVL();
        for (int i : k.sevLok.indexes())
            if (k.sevLok[i].visible())
                c << k.sevLok[i].caption();
        return c;
    }
    // Finds the button by its caption, visible or not, and returns its index, or -1 when no button
    // has that number. Callers use the index directly, so the loco must be in the bar.
    static int knopf(const QString& nr)
    {
        const FrmKVL& k = frmKVL();
        for (int i : k.sevLok.indexes())
            if (k.sevLok[i].caption() == nr)
                return i;
        return -1;
    }
    // The panel shows loco n.
    static void pult(int n)
    {
        frmKVL().picTools[4].setVisible(true);
        frmKVL().lblLokNr.setCaption(QString::number(n));
    }
};

TEST_F(LokFenster, OkOnThePanelsLocoRefreshesTheThrottleAndTheBar)
{
    auto& g = G();
    definieren(2).InLeiste = -1;
    Lok_Satz& l = definieren(6);
    // Speed 20 is valid with 28 steps but not with the 14 chosen below, so OK has to bring it down
    // to 14 in the table, in AktGeschw and on the throttle.
    l.Fahrstufe = 20;
    g.AktGeschw = 20;
    const QString pfad = bild(u"Sechs.bmp"_s);
    pult(6);
    FrmLok& f = oeffnen();
    EXPECT_EQ(f.Lok_Marke, 6) << "the panel's loco";
    // Position 0 of this bar stands for 14 steps.
    f.vsbLEinst[0].setValue(0);
    // Loco 6 was not in the bar before; this flag gives it the button whose picture is checked
    // below.
    f.chkLokUeb[1].setChecked(true);
    f.txtLDatei.setText(pfad);
    f.sevLok_OK.click();
    EXPECT_FALSE(frmLok().loaded());
    EXPECT_EQ(l.Fahrstufen, 14);
    EXPECT_EQ(l.Fahrstufe, 14) << "the running speed above the count comes down";
    EXPECT_EQ(g.AktGeschw, 14);
    EXPECT_EQ(g.AktLokNr, 6);
    EXPECT_EQ(l.Bilddatei, pfad);
    const FrmKVL& k = frmKVL();
    EXPECT_EQ(k.sliGSHebel.max(), 14);
    EXPECT_EQ(k.sliGSHebel.value(), 14);
    EXPECT_EQ(leiste(), QStringList({u"2"_s, u"6"_s}));
    EXPECT_EQ(k.imgLDummy[knopf(u"6"_s)].picture(), pfad);
    EXPECT_EQ(k.imgLokBild.picture(), pfad) << "the panel's picture from its bar button";
    EXPECT_EQ(k.picLokTB.picture(), u"LokTB_off"_s);
    EXPECT_EQ(g.Daten_Geaendert, -1);
    EXPECT_EQ(FD().LokVorhanden, -1);
}

TEST_F(LokFenster, OkOnAnotherLocoRefreshesItsBarButton)
{
    auto& g = G();
    definieren(2).InLeiste = -1;
    definieren(6, 14).InLeiste = -1;
    g.AktGeschw = 5;
    pult(2);
    FrmLok& f = oeffnen();
    // The window opens on loco 2 from the panel and is moved to loco 6, so the loco edited and the
    // loco on the throttle differ.
    nummer(u"6"_s);
    // Three steps up from 14 lead past the two middle counts to 128. The window shows 128, but the
    // table holds 126.
    hoch(f.vsbLEinst[0], 3);
    EXPECT_EQ(einst(0), u"128"_s);
    f.sevLok_OK.click();
    EXPECT_EQ(g.Lok_Tab(6).Fahrstufen, 126);
    EXPECT_EQ(frmKVL().prbLok[knopf(u"6"_s)].max(), 126);
    EXPECT_EQ(frmKVL().sliGSHebel.max(), 28) << "the throttle belongs to loco 2";
    EXPECT_EQ(g.AktLokNr, 6);
}

TEST_F(LokFenster, OkWithTheListFlagClearedDeletesButKeepsTheSettings)
{
    definieren(4).InLeiste = -1;
    FrmLok& f = oeffnen();
    // Index 0 is the list flag and index 1 the bar flag. Clearing the first also takes the loco
    // out of the bar, but its name and values stay in the record.
    f.chkLokUeb[0].setChecked(false);
    f.sevLok_OK.click();
    const Lok_Satz& l = G().Lok_Tab(4);
    EXPECT_EQ(l.Definiert, 0);
    EXPECT_EQ(l.InLeiste, 0);
    EXPECT_EQ(l.Langname, u"Lok 4"_s);
    EXPECT_TRUE(leiste().isEmpty());
}

TEST_F(LokFenster, BarFlagAlsoSetsTheListFlag)
{
    // No loco is defined and the panel shows none, so the window takes its number from LokDef_Nr.
    G().LokDef_Nr = 7;
    FrmLok& f = oeffnen();
    f.chkLokUeb[1].setChecked(true);
    EXPECT_TRUE(f.chkLokUeb[0].checked());
    f.sevLok_OK.click();
    EXPECT_EQ(G().Lok_Tab(7).Definiert, -1);
    EXPECT_EQ(leiste(), QStringList({u"7"_s}));
}

// Three locos visited and changed; meanwhile the engine drives loco 1 and a
// station reports the step code of loco 2. Cancel puts back everything the
// window wrote and keeps what the others wrote.
TEST_F(LokFenster, CancelAfterThreeLocosLeavesTheTablesButTheReports)
{
    auto& g = G();
    for (int n = 1; n <= 3; ++n) {
        definieren(n).InLeiste = -1;
        // Gives every function of every loco an icon of its own pattern, so a restore into the
        // wrong loco is noticed. Function 7 of loco 2, for example, gets 7 % 5 + 2 = 4.
        for (int k = 1; k <= 16; ++k)
            g.Lok_FktBild(k, n) = static_cast<int16_t>(k % 5 + n);
    }
    g.Lok_Tab(2).StufenCode = 0;
    g.Lok_Tab(2).StufenCodeZentrale = 2;
    g.Lok_Tab(1).MaxStufe = 40; // the load writes 28 back
    // Taken after MaxStufe was set to 40, so Cancel must bring back the 40 even though the load
    // itself replaced it with 28.
    const auto vorher = g.Lok_Tab;
    const auto iconsVorher = g.Lok_FktBild;

    FrmLok& f = oeffnen();
    EXPECT_EQ(f.Lok_Marke, 1);
    f.txtLokBez.setText(u"Umbenannt"_s);
    f.picFunkt[2].click();
    f.lbxFunkt.setValue(9);
    // Moving to loco 2 stores loco 1 in the table, which is what makes the restore necessary.
    hoch(f.vsbLokNr);
    EXPECT_EQ(g.Lok_Tab(1).Langname, u"Umbenannt"_s) << "stored on leaving";
    g.Lok_Tab(1).Fahrstufe = 9; // the engine drives loco 1
    // Four steps up raise the lowest speed from 1 to 5, which is checked after the window has
    // moved on to loco 3.
    hoch(f.vsbLEinst[1], 4);
    g.Lok_Tab(2).StufenCode = 2; // the station reports loco 2
    g.Lok_Tab(2).StufenCodeZentrale = 0;
    hoch(f.vsbLokNr);
    EXPECT_EQ(g.Lok_Tab(2).MinStufe, 5);
    f.chkmitNothalt.setChecked(true);
    f.vsbLEinst[0].setValue(0);
    EXPECT_EQ(g.Daten_Geaendert, -1);
    f.sevLok_Abr.click();

    EXPECT_FALSE(frmLok().loaded());
    for (int n = 1; n <= 3; ++n) {
        // The expected record is the old one plus the fields written by others: the speed of loco
        // 1 and the two step codes of loco 2. Everything else must be as before the window opened.
        Lok_Satz erwartet = vorher(n);
        if (n == 1)
            erwartet.Fahrstufe = 9;
        if (n == 2) {
            erwartet.StufenCode = 2;
            erwartet.StufenCodeZentrale = 0;
        }
        EXPECT_EQ(g.Lok_Tab(n), erwartet) << n;
        for (int k = 0; k <= g.FktBild_Anzahl; ++k)
            EXPECT_EQ(g.Lok_FktBild(k, n), iconsVorher(k, n)) << n << "/" << k;
    }
    // The change flag was set while editing and has to be taken back too, as nothing remains
    // changed.
    EXPECT_EQ(g.Daten_Geaendert, 0);
    EXPECT_EQ(FD().LokVorhanden, 0);
    EXPECT_EQ(leiste(), QStringList({u"1"_s, u"2"_s, u"3"_s}));
}

TEST_F(LokFenster, UnloadWithoutOkRestoresAndAResetKeepsTheNewTables)
{
    auto& g = G();
    definieren(1);
    definieren(2);
    FrmLok& f = oeffnen();
    f.txtLokBez.setText(u"Weg"_s);
    hoch(f.vsbLokNr);
    // Leaving without OK counts as Cancel, so the name already stored on moving to loco 2 is
    // withdrawn.
    frmLok().unload();
    EXPECT_EQ(g.Lok_Tab(1).Langname, u"Lok 1"_s);

    oeffnen();
    frmLok().txtLokBez.setText(u"Bleibt"_s);
    hoch(frmLok().vsbLokNr);
    // The reset also closes the window, but here the tables as they stand are kept and the old
    // state is not put back over them.
    Lok_Laufzustand_Ruecksetzen();
    EXPECT_FALSE(frmLok().loaded());
    EXPECT_EQ(g.Lok_Tab(1).Langname, u"Bleibt"_s);
}

TEST_F(LokFenster, ActivationHidesTheFunctionPanelAndReloadsTheLoco)
{
    auto& g = G();
    definieren(3);
    FrmAbl& a = frmAbl();
    a.picSonderf.setVisible(true);
    P().Fkt_Anzeige = -1;
    FrmLok& f = oeffnen();
    EXPECT_FALSE(a.picSonderf.visible());
    EXPECT_EQ(frmKVL().picF1_F16.picture(), a.imgF1_F16_off.picture());
    EXPECT_EQ(P().Fkt_Anzeige, 0);
    // The list counts from icon 0 to FktBild_Anzahl, hence one entry more.
    EXPECT_EQ(f.lbxFunkt.items().size(), g.FktBild_Anzahl + 1);
    f.txtLokBez.setText(u"Nicht gespeichert"_s);
    // A second activation reads the loco from the table again, so text typed but not yet stored is
    // lost.
    f.activate();
    EXPECT_EQ(f.txtLokBez.text(), u"Lok 3"_s) << "activation drops the changes of the loco shown";
    EXPECT_EQ(g.Lok_Tab(3).Langname, u"Lok 3"_s);
}

// ---- Openers -----------------------------------------------------------------

TEST_F(LokFenster, DataMenuIsModalWithoutThePanelAndModelessBesideIt)
{
    definieren(3);
    frmKVL().picTools[4].setVisible(false);
    // Set only inside the modal answer, so the check after the menu click also proves that the
    // answer ran.
    bool offen = false;
    port.answerModal(u"frmLok"_s, [&] {
        offen = frmLok().visible();
        EXPECT_EQ(frmLok().Lok_Marke, 3);
        frmLok().sevLok_Abr.click();
    });
    frmKVL_DatMen_Click(2);
    EXPECT_TRUE(offen);
    EXPECT_FALSE(frmLok().loaded());

    pult(3);
    // With the panel visible the call returns at once and the window stays open, so no modal
    // answer is registered here.
    tbAllg_ButtonClick(14);
    EXPECT_TRUE(frmLok().visible()) << "beside the panel it stays open";
    EXPECT_EQ(frmLok().Lok_Marke, 3);
    // A click on the diagram in run mode hides it.
    G().AnlageVorhanden = -1;
    int16_t knopf = 1, shift = 0;
    float x = 400, y = 300;
    Klick_Ablauf(knopf, shift, x, y);
    // The window is only hidden and remains loaded, so the next menu call can show it again.
    EXPECT_FALSE(frmLok().visible());
    EXPECT_TRUE(frmLok().loaded());
    // The menu again shows it; modal opening first closes it.
    frmKVL_DatMen_Click(2);
    EXPECT_TRUE(frmLok().visible());
    frmKVL().picTools[4].setVisible(false);
    // The modeless window is still open at this point; the modal opening has to close it before it
    // can start.
    port.answerModal(u"frmLok"_s, [&] { frmLok().sevLok_OK.click(); });
    frmKVL_DatMen_Click(2);
    EXPECT_FALSE(frmLok().loaded());
}

TEST_F(LokFenster, PanelButtonOpensModallyOnThePanelsLoco)
{
    definieren(3);
    definieren(8);
    pult(8);
    port.answerModal(u"frmLok"_s, [&] {
        EXPECT_EQ(frmLok().Lok_Marke, 8);
        // The button shows its pressed picture while the window is open and must be back to
        // LokTB_off once the modal call returns.
        EXPECT_EQ(frmKVL().picLokTB.picture(), u"LokTB_on"_s);
        frmLok().sevLok_Abr.click();
    });
    frmKVL().picLokTB.click();
    EXPECT_EQ(G().LokDef_Nr, 8);
    EXPECT_EQ(G().AktLokNr, 8);
    EXPECT_EQ(frmKVL().picLokTB.picture(), u"LokTB_off"_s);
}

TEST_F(LokFenster, ClosedByTheWindowSystemActsAsCancel)
{
    definieren(3);
    port.answerModal(u"frmLok"_s, [&] {
        frmLok().txtLokBez.setText(u"Weg"_s);
        // Hiding the form ends the modal wait without OK or Cancel. The opener then has to unload
        // it, which restores the old name.
        frmLok().hide();
    });
    Lok_Zeigen(true);
    EXPECT_FALSE(frmLok().loaded());
    EXPECT_EQ(G().Lok_Tab(3).Langname, u"Lok 3"_s);
}

} // namespace
} // namespace kvl::editors_test
