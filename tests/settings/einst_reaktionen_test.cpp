// The settings dialog's live reactions: the station type, the typed limits
// with their beeps, the traced slot and the F11/F12 files.

#include "settings_fixture.h"

namespace kvl::settings_test {

// Each row opens the dialog on one stored station type, moves the type bar to another and checks
// what follows from it: name, baud rate with its range, P50X box, polling, port label and help
// page. Nothing is stored, since every round ends with Cancel.
TEST_F(SettingsTest, TypeChangeAdaptsNameRatesP50xAndPolling)
{
    struct Fall {
        // von and ibSyntax are the stored values the dialog opens with; nach is the type the bar
        // is then moved to.
        int16_t von, ibSyntax, nach;
        float baud;
        QString name, rate;
        // Bounds of the rate bar, whose values are negative. Equal bounds leave a single rate: -6
        // to -6 goes with 57.600, -3 to -3 with 9.600.
        int rateMin, rateMax;
        bool p50xSichtbar;
        QString abfrage, portLabel;
        int16_t hilfe;
    };
    const QString pc = u"PC-Schnittstelle (RS232/COM)"_s;
    // A stored rate inside the new range is kept, one outside it moves to the nearer end. Going
    // from 6 to 7 with 19200 allows only -3 and so shows 9.600, while 1 to 9 with 2400 lands on
    // 19.200, the slow end of -7 to -4.
    const std::vector<Fall> faelle{
        {7, 0, 4, 9600, u"FLEISCHMANN TWIN-CENTER 6802"_s, u"9.600"_s, -4, -1, true, u"alle 100 msek."_s, pc, 38},
        {6, 0, 9, 19200, u"LENZ Digital plus mit LI101F"_s, u"19.200"_s, -7, -4, false, u"0 = automatisch"_s, pc, 38},
        {6, 0, 8, 19200, u"LENZ Digital plus mit LI100F"_s, u"19.200"_s, -4, -3, false, u"0 = automatisch"_s, pc, 38},
        {6, 0, 4, 19200, u"FLEISCHMANN TWIN-CENTER 6802"_s, u"19.200"_s, -4, -1, true, u"alle 150 msek."_s, pc, 38},
        {6, 0, 7, 19200, u"LENZ Digital plus mit LI100 "_s, u"9.600"_s, -3, -3, false, u"0 = automatisch"_s, pc, 38},
        {1, 0, 9, 2400, u"LENZ Digital plus mit LI101F"_s, u"19.200"_s, -7, -4, false, u"0 = automatisch"_s, pc, 38},
        {1, 0, 8, 2400, u"LENZ Digital plus mit LI100F"_s, u"9.600"_s, -4, -3, false, u"0 = automatisch"_s, pc, 38},
        {1, 0, 10, 2400, u"LENZ Digital plus mit LI-USB"_s, u"57.600"_s, -6, -6, false, u"0 = automatisch"_s,
         u"USB-Schnittstelle simuliert als:"_s, 134},
        {1, 0, 3, 2400, u"ARNOLD mit Digital plus 86062"_s, u"9.600"_s, -3, -3, false, u"alle 150 msek."_s, pc, 38},
        {4, -1, 6, 2400, u"Tams EasyControl"_s, u"2.400"_s, -6, -1, true, u"0 = automatisch"_s, pc, 38},
        {1, 0, 11, 2400, u"Massoth DIMAX"_s, u"57.600"_s, -6, -6, false, u"0 = automatisch"_s, pc, 38},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(c.von).arg(c.nach).toStdString());
        // GoogleTest runs SetUp once per test, not once per row, so the loop rebuilds globals,
        // forms and hooks itself. Without this a row would start from what the row before left
        // behind, such as its HilfeID.
        zuruecksetzen();
        SetUp();
        G().DigSysNr = c.von;
        G().IB_Syntax = c.ibSyntax;
        G().Baud_Wert = c.baud;
        FrmEinst& f = oeffnen();
        // The bar holds the type negated, so type 10 is the value -10.
        f.vsbWINI[2].setValue(-c.nach);
        EXPECT_EQ(f.txbWINI[2].text(), c.name);
        EXPECT_EQ(f.txbWINI[16].text(), c.rate);
        EXPECT_EQ(f.vsbWINI[16].min(), c.rateMin);
        EXPECT_EQ(f.vsbWINI[16].max(), c.rateMax);
        EXPECT_EQ(f.chkini[6].visible(), c.p50xSichtbar);
        // The box is ticked only if it is visible and the stored syntax was -1. The row from 4 to
        // 6 is the one that starts that way.
        EXPECT_EQ(f.chkini[6].checked(), c.p50xSichtbar && c.ibSyntax == -1);
        EXPECT_EQ(f.txbWINI[10].text(), c.abfrage);
        EXPECT_EQ(f.lblTINI[3].caption(), c.portLabel);
        EXPECT_EQ(G().HilfeID, c.hilfe);
        if (c.nach == 4) {
            EXPECT_EQ(f.chkini[6].caption(), u"Erweiterter Modus (P50X) für TWIN-CENTER ?"_s);
        }
        sevECanc_Click();
    }
}

// Ticking the P50X box forces automatic polling and unticking brings back 100 msek. Ticking leaves
// IB_Syntax alone. Because the detour over type 1 clears the box, OK ends with 0.
TEST_F(SettingsTest, P50xBoxSwitchesPollingAndOnlyOkStoresIt)
{
    G().DigSysNr = 5;
    G().IB_Syntax = 0;
    FrmEinst& f = oeffnen();
    f.vsbWINI[10].setValue(-5);
    f.chkini[6].setChecked(true);
    EXPECT_EQ(f.txbWINI[10].text(), u"0 = automatisch"_s);
    EXPECT_EQ(G().IB_Syntax, 0);
    f.chkini[6].setChecked(false);
    EXPECT_EQ(f.txbWINI[10].text(), u"alle 100 msek."_s);
    f.chkini[6].setChecked(true);
    // Type 1 and back clears the box.
    f.vsbWINI[2].setValue(-1);
    f.vsbWINI[2].setValue(-5);
    EXPECT_FALSE(f.chkini[6].checked());
    sevEOK_Click();
    EXPECT_EQ(G().IB_Syntax, 0);
}

// Choosing type 3 puts 150 msek. in the box and leaves it there. The jump back to automatic is a
// reaction to the polling bar itself: the value -4 is not kept but replaced by 0.
TEST_F(SettingsTest, PollingOfType3ReturnsToAutomaticOnlyWhenMoved)
{
    FrmEinst& f = oeffnen();
    f.vsbWINI[2].setValue(-3);
    EXPECT_EQ(f.txbWINI[10].text(), u"alle 150 msek."_s);
    f.vsbWINI[10].setValue(-4);
    EXPECT_EQ(f.vsbWINI[10].value(), 0);
    EXPECT_EQ(f.txbWINI[10].text(), u"0 = automatisch"_s);
}

// The limits react after each key, not at the end of the entry. For "2000" in box 14 the steps 2,
// 20 and 200 pass, and only the fourth key exceeds 1024, which gives one correction and one beep.
// Box 17 behaves differently: it empties on 0 and cuts 300 to 256, both times silently.
TEST_F(SettingsTest, TypedBoxesKeepTheirLimitsKeyByKey)
{
    struct Fall {
        int box;
        QString tasten, ergebnis;
        int beeps;
    };
    const std::vector<Fall> faelle{
        {14, u"0"_s, u"1"_s, 1},        {14, u"2000"_s, u"1024"_s, 1}, {0, u"600"_s, u"500"_s, 1},
        {0, u"abc"_s, u"abc"_s, 0},     {6, u"0"_s, u"1"_s, 1},        {9, u"x"_s, u"1"_s, 1},
        {8, u"1100"_s, u"1056"_s, 1},   {13, u"0"_s, u"1"_s, 1},       {13, u"250"_s, u"250"_s, 0},
        {17, u"0"_s, QString(), 0},     {17, u"300"_s, u"256"_s, 0},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(QStringLiteral("box %1 \"%2\"").arg(c.box).arg(c.tasten).toStdString());
        FrmEinst& f = oeffnen();
        Option_Waehlen(f.optINI[1]);
        // The port keeps counting across the rows, so each row compares with the count taken just
        // before typing.
        const int vorher = port.beeps();
        tippen(f.txbWINI[c.box], c.tasten);
        EXPECT_EQ(f.txbWINI[c.box].text(), c.ergebnis);
        EXPECT_EQ(port.beeps() - vorher, c.beeps);
        // An accepted number also moves the scroll bar that belongs to the box, negated as usual.
        if (c.box == 13 && c.ergebnis == u"250"_s) {
            EXPECT_EQ(f.vsbWINI[13].value(), -250);
        }
        sevECanc_Click();
    }
}

// The stored end of 300 already shows as 256 on opening. Typing 250 passes through 2, and at that
// moment both ends of the virtual range are cut to 2. The later steps 25 and 250 raise the count
// again but do not bring 200 and 256 back.
TEST_F(SettingsTest, AccessoryCountCutsTheVirtualRangeAtTheFirstKey)
{
    G().VirtMag_Von = 200;
    G().VirtMag_Bis = 300;
    FrmEinst& f = oeffnen();
    EXPECT_EQ(f.txbWINI[17].text(), u"200"_s);
    EXPECT_EQ(f.txbWINI[18].text(), u"256"_s);
    tippen(f.txbWINI[14], u"250"_s);
    EXPECT_EQ(f.txbWINI[17].text(), u"2"_s);
    EXPECT_EQ(f.txbWINI[18].text(), u"2"_s);
}

// On the starting type the hint appears from contact 497 on; 496 is the last number without it.
// With type 7 it stays hidden, even for 900.
TEST_F(SettingsTest, ContactHintFollowsTypeAndNumber)
{
    FrmEinst& f = oeffnen();
    tippen(f.txbWINI[8], u"496"_s);
    EXPECT_FALSE(f.lblKBem.visible());
    tippen(f.txbWINI[8], u"497"_s);
    EXPECT_TRUE(f.lblKBem.visible());
    f.vsbWINI[2].setValue(-7);
    EXPECT_FALSE(f.lblKBem.visible());
    tippen(f.txbWINI[8], u"900"_s);
    EXPECT_FALSE(f.lblKBem.visible());
}

// The bar can reach 0, but 0 is no valid highest loco. The reaction puts it on -1, the box on 1,
// and beeps once.
TEST_F(SettingsTest, HighestLocoScrollBarAtZeroBeepsBackToOne)
{
    FrmEinst& f = oeffnen();
    f.vsbWINI[13].setValue(0);
    EXPECT_EQ(f.vsbWINI[13].value(), -1);
    EXPECT_EQ(f.txbWINI[13].text(), u"1"_s);
    EXPECT_EQ(port.beeps(), 1);
}

// The number of parallel schedules bounds the traced slot. Lowering it from 9 to 3 raises the slot
// bar's minimum to -3 and pulls the value -9 along with it. Value 0 is shown as the letter A
// instead of a number.
TEST_F(SettingsTest, ParallelSchedulesLimitTheTracedSlot)
{
    FrmEinst& f = oeffnen();
    Option_Waehlen(f.optINI[1]);
    f.chkTest[2].setChecked(true);
    EXPECT_TRUE(f.txbTFNr.visible());
    // The count has to go up first, because the slot bar's range follows it and slot 9 would
    // otherwise be out of reach.
    f.vsbWINI[5].setValue(-9);
    f.vsbTFNr.setValue(-9);
    EXPECT_EQ(f.txbTFNr.text(), u"9"_s);
    f.vsbWINI[5].setValue(-3);
    EXPECT_EQ(f.vsbTFNr.min(), -3);
    EXPECT_EQ(f.vsbTFNr.value(), -3);
    EXPECT_EQ(f.txbTFNr.text(), u"3"_s);
    f.vsbTFNr.setValue(0);
    EXPECT_EQ(f.txbTFNr.text(), u"A"_s);
}

TEST_F(SettingsTest, F11FileChosenOrCancelledThenStoredByOk)
{
    G().PfadFpl = u"C:\\KVL2001\\Fahrplan\\"_s;
    FrmEinst& f = oeffnen();
    Option_Waehlen(f.optINI[1]);
    // The answer must be waiting before the tick, since setChecked itself asks for the file. On a
    // cancelled request the box unticks itself again.
    port.answerFileOpen(std::nullopt);
    f.chkini[2].setChecked(true);
    EXPECT_FALSE(f.chkini[2].checked());
    EXPECT_EQ(f.txbWINI[11].text(), QString());
    const auto& anfrage = port.last().file;
    EXPECT_EQ(anfrage.title, u"  Ö f f n e n  >> Fahrplan-Datei <<"_s);
    EXPECT_EQ(anfrage.filter, u"Fahrpläne 2001 (*.Sfp) | *.Sfp"_s);
    EXPECT_EQ(anfrage.initDir, u"C:\\KVL2001\\Fahrplan\\"_s);
    EXPECT_EQ(anfrage.filterIndex, 2);

    port.answerFileOpen(u"D:\\Fahrplan\\Tag.sfp"_s);
    frmKVL().cmdDialog.FilterIndex = 1; // set afresh by each of the two boxes
    f.chkini[3].setChecked(true);
    EXPECT_EQ(port.last().file.filterIndex, 2);
    EXPECT_EQ(f.txbWINI[12].text(), u"D:\\Fahrplan\\Tag.sfp"_s);
    // Until OK the chosen name stands only in the text box; the global is still empty.
    EXPECT_EQ(G().Fpl_F12, QString());
    sevEOK_Click();
    EXPECT_EQ(G().Fpl_F11, QString());
    EXPECT_EQ(G().Fpl_F12, u"D:\\Fahrplan\\Tag.sfp"_s);
    // OK also takes over the folder of the chosen file, including its closing backslash, as the
    // new schedule folder.
    EXPECT_EQ(G().PfadFpl, u"D:\\Fahrplan\\"_s);
}

// A name already stored ticks the box during opening. No file answer is scripted here, so that
// tick must not lead to a request.
TEST_F(SettingsTest, StoredFilesOpenWithoutTheFileDialog)
{
    G().Fpl_Betrieb = 1;
    G().Fpl_F11 = u"C:\\a.sfp"_s;
    FrmEinst& f = oeffnen();
    EXPECT_TRUE(f.chkini[2].checked());
    EXPECT_EQ(f.txbWINI[11].text(), u"C:\\a.sfp"_s);
    EXPECT_EQ(f.chkini[2].tag(), u"0"_s);
    f.chkini[2].setChecked(false);
    EXPECT_EQ(f.txbWINI[11].text(), QString());
}

// An entry needs a caption with more than blanks to appear. Choosing the option alone changes
// nothing on the main window; the entries appear with OK.
TEST_F(SettingsTest, ScheduleControlShowsOnlyNamedRecentEntriesOnOk)
{
    frmKVL().MySchedules[0].setCaption(u"&1 a.sfp"_s);
    frmKVL().MySchedules[1].setCaption(u"  "_s);
    FrmEinst& f = oeffnen();
    Option_Waehlen(f.optINI[1]);
    EXPECT_FALSE(frmKVL().MySchedules[0].visible());
    sevEOK_Click();
    EXPECT_TRUE(frmKVL().MySchedules[0].visible());
    EXPECT_FALSE(frmKVL().MySchedules[1].visible());
}

// Opening leaves the help page as it was, here 96. Only a change of type sets it: 134 for type 10,
// 38 for type 9.
TEST_F(SettingsTest, F1ShowsTheHelpOfTheLastTypeChosen)
{
    G().HilfeID = 96;
    FrmEinst& f = oeffnen();
    EXPECT_EQ(G().HilfeID, 96);
    f.vsbWINI[2].setValue(-10);
    EXPECT_EQ(G().HilfeID, 134);
    f.vsbWINI[2].setValue(-9);
    EXPECT_EQ(G().HilfeID, 38);
}

} // namespace kvl::settings_test
