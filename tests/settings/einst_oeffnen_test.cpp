// The settings dialog opened, stored by OK and left by Cancel.

#include "settings_fixture.h"

#include "kvl2001/core/function_panel.h"
#include "kvl2001/forms/frm_abl.h"

namespace kvl::settings_test {

namespace {

// Every setting the dialog edits, for comparing before and after.
struct Stand {
    // stand() fills these fields by position, so their order has to match its list. A field added
    // here but left off the end of that list is zero in both snapshots, and its setting goes
    // uncompared without any error.
    int32_t breite, hoehe;
    int16_t kontNr, magNr, maxMag, virtVon, virtBis, pause, typ, ib, port, fplNr, betrieb, anzFpl, fplBef, fplAdr,
        alleBef, maxLok, kontArt, maxKont, autofr, abfrage, traceIO, traceErr;
    float baud, timeout;
    QString baudZahl, f11, f12, pfadFpl;
    // Defaulted, so a newly added field joins the comparison by itself. The floats are compared
    // exactly, which holds because an untouched setting has to come back as the same value.
    bool operator==(const Stand&) const = default;
};

// Returns a copy of the global settings, so a snapshot taken before the dialog opens is unaffected
// by what OK writes later.
Stand stand()
{
    const auto& g = G();
    return {g.Abl_Breite_Proz, g.Abl_Hoehe_Proz, g.Anz_KontNr, g.Anz_MagNr, g.MaxMag, g.VirtMag_Von, g.VirtMag_Bis,
            g.Magn_Pause, g.DigSysNr, g.IB_Syntax, g.ComPortNr, g.Trace_FplNr, g.Fpl_Betrieb, g.AnzFpl, g.MaxFplBef,
            g.MaxFplAdr, g.Fpl_AlleBef, g.MaxLok, g.Std_KontArt, g.Max_KontNr, g.KontAutofr, g.RMAbfr,
            g.TraceInOut, g.TraceError, g.Baud_Wert, g.Com_Timeout, g.BaudZahl, g.Fpl_F11, g.Fpl_F12, g.PfadFpl};
}

} // namespace

TEST_F(SettingsTest, OpeningWithStartValuesShowsEverySettingInBothLanguages)
{
    struct Fall {
        bool deutsch;
        QString titel, typ, port, abfrage, kontaktart, pause;
    };
    for (const Fall& c : {Fall{true, u" G e n e r e l l e   E i n s t e l l u n g e n   "_s, u"MÄRKLIN mit 6050/6051"_s,
                               u"ohne"_s, u"alle 150 msek."_s, u"Reed-Kontakt"_s, u"Pause zwischen Schaltungen (msek):"_s},
                          Fall{false, u" G e n e r a l   S e t t i n g s   "_s, u"MÄRKLIN with 6050/6051"_s, u"none"_s,
                               u"every 150 msec."_s, u"Reed contact"_s, u"Pause between switching (msec):"_s}}) {
        SCOPED_TRACE(c.deutsch);
        // The language is switched before opening, so the texts checked below are those the dialog
        // puts up as it opens.
        if (c.deutsch)
            Texte_Deutsch();
        else
            Texte_Englisch();
        FrmEinst& f = oeffnen();
        EXPECT_EQ(f.caption(), c.titel + G().ProgName);
        EXPECT_EQ(f.txbWINI[0].text(), u"110"_s);
        EXPECT_EQ(f.txbWINI[1].text(), u"110"_s);
        EXPECT_EQ(f.txbWINI[14].text(), u"256"_s);
        EXPECT_EQ(f.txbWINI[15].text(), u"55"_s);
        EXPECT_EQ(f.lblTINI[15].caption(), c.pause);
        EXPECT_EQ(f.txbWINI[2].text(), c.typ);
        EXPECT_EQ(f.txbWINI[3].text(), c.port);
        EXPECT_EQ(f.txbWINI[16].text(), u"2.400"_s);
        EXPECT_EQ(f.txbWINI[4].text(), u"5"_s);
        // A null QString equals an empty one, so this accepts either kind of blank box.
        EXPECT_EQ(f.txbWINI[17].text(), QString());
        EXPECT_EQ(f.txbWINI[18].text(), QString());
        for (int i = 0; i <= 2; ++i)
            EXPECT_FALSE(f.chkTest[i].checked());
        EXPECT_TRUE(f.optINI[0].checked());
        // These controls belong to schedule control and stay hidden while optINI[0] is chosen.
        // Their contents are filled in all the same: box 5 is hidden here, yet is expected to hold
        // 3 further down.
        for (vb::Control* c2 : {&f.txbWINI[5], &f.txbWINI[6], &f.txbWINI[9], &f.chkini[2], &f.chkini[5], &f.chkTest[2]})
            EXPECT_FALSE(c2->visible()) << c2->name().toStdString();
        EXPECT_EQ(f.txbWINI[13].text(), u"80"_s);
        EXPECT_EQ(f.txbWINI[7].text(), c.kontaktart);
        EXPECT_TRUE(f.chkini[4].visible());
        EXPECT_TRUE(f.chkini[4].checked());
        EXPECT_EQ(f.txbWINI[8].text(), u"64"_s);
        EXPECT_EQ(f.txbWINI[10].text(), c.abfrage);
        EXPECT_FALSE(f.lblKBem.visible());
        EXPECT_FALSE(f.chkini[6].visible());
        EXPECT_EQ(f.txbWINI[5].text(), u"3"_s);
        // No traced slot: the selector stands at slot 1.
        EXPECT_EQ(f.txbTFNr.text(), u"1"_s);
        // Leaving by Cancel unloads the form, so the second round opens it afresh in the other
        // language.
        sevECanc_Click();
    }
}

// Opening and storing have to be exact inverses for values within the dialog's range. If a box
// showed a rounded or shifted value, OK would write that back and the snapshots would differ.
TEST_F(SettingsTest, OkRightAfterOpeningChangesNoSetting)
{
    for (int16_t betrieb : {int16_t{0}, int16_t{1}}) {
        G().Fpl_Betrieb = betrieb;
        G().Fpl_F11 = u"C:\\Fpl\\Tag.sfp"_s;
        // The traced slot has to suit the mode, or OK would rightly change it: contact control
        // stores -1, while schedule control keeps a slot such as 2.
        G().Trace_FplNr = betrieb == 1 ? 2 : -1;
        const Stand vorher = stand();
        oeffnen();
        sevEOK_Click();
        EXPECT_FALSE(frmEinst().loaded());
        EXPECT_TRUE(stand() == vorher) << betrieb;
        EXPECT_EQ(frmKVL().trmTimer1.interval(), 150);
        // A beep is how the dialog refuses an entry, so none may sound for values it filled in
        // itself.
        EXPECT_EQ(port.beeps(), 0);
    }
}

TEST_F(SettingsTest, OkStoresEditedValues)
{
    struct Fall {
        const char* was;
        std::function<void(FrmEinst&)> aendern;
        std::function<void()> pruefen;
    };
    // Each row edits the open dialog, and its checks run after OK. The scroll bars count in
    // negative numbers: -5 stands for position 5. Contact counts are rounded up to full modules of
    // 16, so 500 becomes 32 * 16 = 512 and 1 becomes 16, while 496 = 31 * 16 stays.
    const std::vector<Fall> faelle{
        {"width 50 gives 100", [](FrmEinst& f) { tippen(f.txbWINI[0], u"50"_s); },
         [] { EXPECT_EQ(G().Abl_Breite_Proz, 100); }},
        {"contacts 500 give 512", [](FrmEinst& f) { tippen(f.txbWINI[8], u"500"_s); },
         [] { EXPECT_EQ(G().Max_KontNr, 512); }},
        {"contacts 1 give 16", [](FrmEinst& f) { tippen(f.txbWINI[8], u"1"_s); },
         [] { EXPECT_EQ(G().Max_KontNr, 16); }},
        {"contacts 496 stay", [](FrmEinst& f) { tippen(f.txbWINI[8], u"496"_s); },
         [] { EXPECT_EQ(G().Max_KontNr, 496); }},
        {"polling 19", [](FrmEinst& f) { f.vsbWINI[10].setValue(-19); },
         [] {
             // Position 19 gives 1000 ms and position 1 gives 100 ms, which fits steps of 50 ms:
             // 100 + 18 * 50 = 1000. The running timer has to take the new interval along with the
             // setting.
             EXPECT_EQ(G().RMAbfr, 1000);
             EXPECT_EQ(frmKVL().trmTimer1.interval(), 1000);
         }},
        {"polling 1", [](FrmEinst& f) { f.vsbWINI[10].setValue(-1); },
         [] { EXPECT_EQ(G().RMAbfr, 100); }},
        {"type 2", [](FrmEinst& f) { f.vsbWINI[2].setValue(-2); },
         [] {
             EXPECT_EQ(FktPult_Ein(), 0);
             EXPECT_FALSE(frmKVL().OptMen[10].visible());
         }},
        {"type 11", [](FrmEinst& f) { f.vsbWINI[2].setValue(-11); },
         [] {
             EXPECT_EQ(G().DigSysNr, 11);
             EXPECT_EQ(FktPult_Ein(), -1);
             EXPECT_TRUE(frmKVL().OptMen[10].visible());
             // The row touches only the type, so the baud rate and the polling value 0, meaning
             // automatic, have to follow from that choice.
             EXPECT_EQ(G().Baud_Wert, 57600.0f);
             EXPECT_EQ(G().BaudZahl, u"57600"_s);
             EXPECT_EQ(G().RMAbfr, 0);
         }},
        {"type 5 with P50X", [](FrmEinst& f) {
             // The type comes first because chkini[6] is hidden under the start type. Baud
             // position 4 then stands for 19200.
             f.vsbWINI[2].setValue(-5);
             f.chkini[6].setChecked(true);
             f.vsbWINI[16].setValue(-4);
         },
         [] {
             EXPECT_EQ(G().IB_Syntax, -1);
             EXPECT_EQ(G().Baud_Wert, 19200.0f);
             EXPECT_EQ(G().RMAbfr, 0);
         }},
        {"schedule control", [](FrmEinst& f) {
             // Schedule control is chosen before the edits because the boxes for its limits are
             // hidden until then.
             Option_Waehlen(f.optINI[1]);
             f.vsbWINI[5].setValue(-5);
             tippen(f.txbWINI[6], u"1234"_s);
             tippen(f.txbWINI[9], u"77"_s);
             f.chkTest[2].setChecked(true);
             f.vsbTFNr.setValue(-4);
         },
         [] {
             EXPECT_EQ(G().Fpl_Betrieb, 1);
             EXPECT_EQ(G().AnzFpl, 5);
             EXPECT_EQ(G().MaxFplBef, 1234);
             EXPECT_EQ(G().MaxFplAdr, 77);
             EXPECT_EQ(G().Trace_FplNr, 4);
             // The schedule selector in the main window also counts downwards, so five schedules
             // put its lower end at -5.
             EXPECT_EQ(frmKVL().vsbFplName.min(), -5);
             EXPECT_TRUE(frmKVL().EinlMen[2].enabled());
         }},
        {"contact control leaves the schedule limits", [](FrmEinst& f) {
             Option_Waehlen(f.optINI[1]);
             f.vsbWINI[5].setValue(-7);
             f.chkTest[2].setChecked(true);
             // Going back to contact control before OK discards the limits edited meanwhile: the
             // count stays 3 instead of 7, and the ticked trace box still gives -1.
             Option_Waehlen(f.optINI[0]);
         },
         [] {
             EXPECT_EQ(G().AnzFpl, 3);
             EXPECT_EQ(G().Trace_FplNr, -1);
             EXPECT_FALSE(frmKVL().EinlMen[2].enabled());
         }},
        {"contact type 3 keeps auto free", [](FrmEinst& f) {
             f.vsbWINI[7].setValue(-3);
             // The box is hidden for this contact type but keeps its tick, and OK is expected to
             // store that tick as -1.
             EXPECT_FALSE(f.chkini[4].visible());
         },
         [] {
             EXPECT_EQ(G().Std_KontArt, 3);
             EXPECT_EQ(G().KontAutofr, -1);
         }},
        {"type 9 at 38400: the serial control's settings", [](FrmEinst& f) {
             f.vsbWINI[2].setValue(-9);
             f.vsbWINI[16].setValue(-5);
         },
         [] {
             EXPECT_EQ(G().BaudZahl, u"38400"_s);
             // The parts are baud rate, parity, data bits and stop bits. The next row differs in
             // the last one, as the 6050 line runs with two stop bits.
             EXPECT_EQ(frmKVL().trfCom.settings(), u"38400,n,8,1"_s);
         }},
        {"type 4 without P50X: the 6050 line", [](FrmEinst& f) { f.vsbWINI[2].setValue(-4); },
         [] { EXPECT_EQ(frmKVL().trfCom.settings(), u"2400,n,8,2"_s); }},
        {"contacts 300: modules and the contact table with its records", [](FrmEinst& f) {
             // The record is planted before OK at an index below the old limit of 64, so it shows
             // whether enlarging the table keeps its contents.
             G().Kont_Tab(20).Art = 3;
             G().Kont_Tab(20).X = 96;
             tippen(f.txbWINI[8], u"300"_s);
         },
         [] {
             // 300 / 16 = 18.75 is rounded up to 19 modules, and 19 * 16 = 304 is the new upper
             // bound of the table.
             EXPECT_EQ(G().MaxRM, 19);
             EXPECT_EQ(G().Kont_Tab.ubound(), 304);
             EXPECT_EQ(G().Kont_Tab(20).Art, 3);
             EXPECT_EQ(G().Kont_Tab(20).X, 96);
         }},
        {"port and time-out", [](FrmEinst& f) {
             f.vsbWINI[3].setValue(-4);
             f.vsbWINI[4].setValue(-9);
         },
         [] {
             EXPECT_EQ(G().ComPortNr, 4);
             // The bar counts seconds and the setting holds milliseconds, so 9 becomes 9000.
             EXPECT_EQ(G().Com_Timeout, 9000.0f);
         }},
        // Types 1 and 2 know locos up to 80 only.
        {"highest loco and tables resized", [](FrmEinst& f) {
             f.vsbWINI[2].setValue(-5);
             tippen(f.txbWINI[13], u"250"_s);
         },
         [] {
             EXPECT_EQ(G().MaxLok, 250);
             EXPECT_EQ(G().Lok_Tab.ubound(), 250);
         }},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.was);
        // All rows run inside one test, for which the framework calls SetUp only once. Without
        // this reset, a type or limit stored by one row would leak into the next.
        zuruecksetzen();
        SetUp();
        frmKVL().trmTimer1.setInterval(150);
        FrmEinst& f = oeffnen();
        c.aendern(f);
        sevEOK_Click();
        // A refused OK would leave the dialog loaded and the settings old, so this is checked
        // before the row's own results.
        EXPECT_FALSE(frmEinst().loaded());
        c.pruefen();
    }
}

TEST_F(SettingsTest, PollingAutomaticKeepsTheCycleInterval)
{
    // With this type the dialog shows polling as automatic, and OK stores 0. That is no usable
    // interval, so the timer has to keep its own; the odd value 333 would reveal any overwriting.
    G().DigSysNr = 7;
    frmKVL().trmTimer1.setInterval(333);
    FrmEinst& f = oeffnen();
    EXPECT_EQ(f.txbWINI[10].text(), u"0 = automatisch"_s);
    sevEOK_Click();
    EXPECT_EQ(G().RMAbfr, 0);
    EXPECT_EQ(frmKVL().trmTimer1.interval(), 333);
}

TEST_F(SettingsTest, OkAppliesAndRedrawsWithTheBackground)
{
    G().Farb_Tab(0, 0) = 0x123456;
    oeffnen();
    tippen(frmEinst().txbWINI[8], u"100"_s);
    sevEOK_Click();
    // 100 / 16 = 6.25, rounded up to 7 modules.
    EXPECT_EQ(G().MaxRM, 7);
    EXPECT_EQ(frmAbl().picGlBild.backColor(), 0x123456u);
}

TEST_F(SettingsTest, CancelLeavesEverySettingAsOpened)
{
    // Half a second is below what the dialog can show, so its box reads 1. Cancel must still leave
    // 500 in place.
    G().Com_Timeout = 500;
    G().IB_Syntax = 0;
    G().DigSysNr = 4;
    const Stand vorher = stand();
    FrmEinst& f = oeffnen();
    EXPECT_EQ(f.txbWINI[4].text(), u"1"_s);
    f.chkini[6].setChecked(true);
    f.vsbWINI[2].setValue(-9);
    Option_Waehlen(f.optINI[1]);
    f.chkini[5].setChecked(true);
    // The file dialog's answer is queued first because ticking chkini[2] asks for the file at
    // once.
    port.answerFileOpen(u"D:\\Fahrplan\\Tag.sfp"_s);
    f.chkini[2].setChecked(true);
    EXPECT_EQ(f.txbWINI[11].text(), u"D:\\Fahrplan\\Tag.sfp"_s);
    sevECanc_Click();
    EXPECT_FALSE(frmEinst().loaded());
    EXPECT_TRUE(stand() == vorher);
    EXPECT_FALSE(frmKVL().MySchedules[0].visible());
}

// The counterpart to the Cancel test: the box shows 1 for 500 ms, and OK writes back what is
// shown, so here even an unedited dialog changes a setting.
TEST_F(SettingsTest, TimeoutBelowOneSecondIsStoredByOk)
{
    G().Com_Timeout = 500;
    oeffnen();
    sevEOK_Click();
    EXPECT_EQ(G().Com_Timeout, 1000.0f);
}

TEST_F(SettingsTest, EmptyLimitBoxIsRefusedWithABeep)
{
    for (int box : {14, 8, 6, 9}) {
        SCOPED_TRACE(box);
        zuruecksetzen();
        SetUp();
        FrmEinst& f = oeffnen();
        // Boxes 6 and 9 count only under schedule control, so that mode is chosen for every round.
        Option_Waehlen(f.optINI[1]);
        const int vorher = port.beeps();
        f.txbWINI[box].setText(QString());
        // Read before OK to show that a refusal stores nothing, not even the limits whose boxes
        // are filled.
        const int16_t maxMag = G().MaxMag, maxKont = G().Max_KontNr;
        sevEOK_Click();
        EXPECT_TRUE(frmEinst().loaded());
        EXPECT_EQ(port.beeps(), vorher + 1);
        EXPECT_EQ(Fokus_Letzter(), &f.txbWINI[box]);
        EXPECT_EQ(G().MaxMag, maxMag);
        EXPECT_EQ(G().Max_KontNr, maxKont);
        // The refusal left the dialog open, so it is closed here before the next round resets
        // everything.
        sevECanc_Click();
    }
}

TEST_F(SettingsTest, LoweringTheAccessoryLimitBelowAPlacedAccessoryAsks)
{
    G().Mag_Tab(200).Art = 1;
    // No has to come first: it leaves the limit at 256 and accessory 200 in the table, which the
    // Yes round needs to be asked again.
    for (int antwort : {vb::vbNo, vb::vbYes}) {
        FrmEinst& f = oeffnen();
        tippen(f.txbWINI[14], u"100"_s);
        port.answerMsgBox(antwort);
        sevEOK_Click();
        const auto& frage = port.last();
        // The range starts just above the new limit and ends at the highest number in use, 200,
        // rather than at the old limit of 256.
        EXPECT_EQ(frage.prompt, u"Max. Zahl von Magnetartikeln 100: belegte Nummern 101 bis 200 gehen verloren. Trotzdem übernehmen?"_s);
        EXPECT_EQ(frage.style, vb::vbYesNo + vb::vbQuestion);
        if (antwort == vb::vbNo) {
            EXPECT_TRUE(frmEinst().loaded());
            EXPECT_EQ(G().MaxMag, 256);
            sevECanc_Click();
        } else {
            EXPECT_FALSE(frmEinst().loaded());
            EXPECT_EQ(G().MaxMag, 100);
            EXPECT_EQ(G().Mag_Tab.ubound(), 100);
        }
    }
}

} // namespace kvl::settings_test
