// The loco editor on its state: records shown and stored, the step count on
// stations with and without 27 steps, the loco number, the limits and
// standard speeds, function keys, names and pictures.

#include "lok_fixture.h"

#include "kvl2001/forms/frm_abl.h"
#include "platform/vb_strings.h"

#include <functional>

namespace kvl::editors_test {
namespace {

// ---- Loading a record ------------------------------------------------------

struct LadeFall {
    const char* name;
    // Changes the record after the common setup, so a case can overwrite what definieren() and the
    // test body put there.
    std::function<void(Lok_Satz&)> satz; // on a defined 28-step loco 5
    int16_t digSys;
    // The ten numbers are, in order: step count, minimum, maximum, low, middle and high standard
    // speed, turnaround time, acceleration and braking delay, number of function keys.
    QString gezeigt;                      // werte()
    // Loading corrects these two in the record itself, before anything is stored. The other values
    // are corrected in the fields, so the shown maximum and the record's maximum can differ.
    int16_t maxStufe, fahrstufe;          // written back
};

class LokLaden : public LokTest, public ::testing::WithParamInterface<LadeFall> {};

// One record is opened per case and compared twice: what the fields show and what loading changed
// in the table. No store is called, so a changed record can come from loading alone.
TEST_P(LokLaden, ShowsTheRecordWithinItsLimits)
{
    const LadeFall& c = GetParam();
    G().DigSysNr = c.digSys;
    G().LokDef_Nr = 5;
    Lok_Satz& l = definieren(5);
    // A speed within the usual limits. It comes back as 10 unless the case lowers the maximum
    // below it or sets its own speed.
    l.Fahrstufe = 10;
    c.satz(l);
    oeffnen();
    EXPECT_EQ(frmLok().txtLokNr.text(), u"5"_s);
    EXPECT_EQ(werte(), c.gezeigt);
    EXPECT_EQ(G().Lok_Tab(5).MaxStufe, c.maxStufe);
    EXPECT_EQ(G().Lok_Tab(5).Fahrstufe, c.fahrstufe);
}

// A low speed may equal the minimum but not the maximum: with limits 1 to 28, 1 stays and 28
// becomes 2. With limits 5 to 20, the speeds 4, 5 and 21 become 6, 10 and 19: minimum plus one,
// half the maximum, maximum minus one. With both limits 0 the fields show 1 and 28, but the record
// keeps maximum 0 and its speed 10 falls to 0. With count 20 the fields show 14 and the record
// keeps its maximum of 20.
INSTANTIATE_TEST_SUITE_P(
    Records, LokLaden,
    ::testing::Values(
        LadeFall{"Plain", [](Lok_Satz&) {}, 7, u"28 1 28 3 14 26 330 3 4 4"_s, 28, 10},
        LadeFall{"Steps128", [](Lok_Satz& l) { l.Fahrstufen = 126; l.MaxStufe = 126; l.StdHoch = 120; },
                 7, u"128 1 126 3 14 120 330 3 4 4"_s, 126, 10},
        LadeFall{"MaxAboveCountWrittenBack", [](Lok_Satz& l) { l.MaxStufe = 40; l.Fahrstufe = 35; },
                 7, u"28 1 28 3 14 26 330 3 4 4"_s, 28, 28},
        LadeFall{"Turnaround55IsDefault", [](Lok_Satz& l) { l.Wendezeit = 55; }, 7,
                 u"28 1 28 3 14 26 220 3 4 4"_s, 28, 10},
        LadeFall{"Turnaround110Kept", [](Lok_Satz& l) { l.Wendezeit = 110; }, 7, u"28 1 28 3 14 26 110 3 4 4"_s,
                 28, 10},
        LadeFall{"StandardAtTheLimitsKept",
                 [](Lok_Satz& l) { l.StdLangsam = 1; l.StdMittel = 14; l.StdHoch = 28; }, 7,
                 u"28 1 28 1 14 28 330 3 4 4"_s, 28, 10},
        LadeFall{"LowAtTheTopIsDefault", [](Lok_Satz& l) { l.StdLangsam = 28; }, 7, u"28 1 28 2 14 26 330 3 4 4"_s,
                 28, 10},
        LadeFall{"OutOfRangeStandardsAreDefaults",
                 [](Lok_Satz& l) { l.MinStufe = 5; l.MaxStufe = 20; l.StdLangsam = 4; l.StdMittel = 5; l.StdHoch = 21; },
                 7, u"28 5 20 6 10 19 330 3 4 4"_s, 20, 10},
        LadeFall{"NegativeDelaysShowZero", [](Lok_Satz& l) { l.VerzBeschl = -3; l.VerzBrems = -1; }, 7,
                 u"28 1 28 3 14 26 330 0 0 4"_s, 28, 10},
        LadeFall{"ValuesBeyondTheBarsAtTheirLimit",
                 [](Lok_Satz& l) { l.VerzBeschl = 20; l.Wendezeit = 2000; l.AnzFkt = 30; }, 7,
                 u"28 1 28 3 14 26 990 15 4 16"_s, 28, 10},
        LadeFall{"MinimumAboveTheCount", [](Lok_Satz& l) { l.MinStufe = 40; }, 7, u"28 28 28 28 28 28 330 3 4 4"_s,
                 28, 10},
        LadeFall{"ZeroLimitsTakeTheCount", [](Lok_Satz& l) { l.MinStufe = 0; l.MaxStufe = 0; }, 7,
                 u"28 1 28 3 14 26 330 3 4 4"_s, 0, 0},
        LadeFall{"OtherCountShows14", [](Lok_Satz& l) { l.Fahrstufen = 20; l.MaxStufe = 20; l.StdHoch = 12; }, 7,
                 u"14 1 14 3 14 12 330 3 4 4"_s, 20, 10},
        LadeFall{"Count27", [](Lok_Satz& l) { l.Fahrstufen = 27; l.MaxStufe = 27; }, 7,
                 u"27 1 27 3 14 26 330 3 4 4"_s, 27, 10},
        LadeFall{"Count27WithoutThemShows28", [](Lok_Satz& l) { l.Fahrstufen = 27; l.MaxStufe = 27; }, 1,
                 u"28 1 27 3 14 26 330 3 4 4"_s, 27, 10},
        LadeFall{"DefinedFlagOtherThanMinusOneIsNew", [](Lok_Satz& l) { l.Definiert = 5; }, 7,
                 u"14 1 14 2 7 13 220 1 1 0"_s, 28, 10}),
    [](const ::testing::TestParamInfo<LadeFall>& i) { return std::string(i.param.name); });

// Loco 9 has no defined record, so the fields come from the editor's defaults. Storing then has to
// write a complete record, including the icons of keys that were not shown.
TEST_F(LokTest, NewLocoShowsTheDefaultsAndStoresThemAsDefined)
{
    // Chooses the loco the editor opens on, and has to be set before oeffnen().
    G().LokDef_Nr = 9;
    FrmLok& f = oeffnen();
    EXPECT_EQ(f.txtLokNr.text(), u"9"_s);
    EXPECT_EQ(werte(), u"14 1 14 2 7 13 220 1 1 0"_s);
    EXPECT_FALSE(f.chkLokUeb[0].checked());
    EXPECT_FALSE(f.chkLokUeb[1].checked());
    EXPECT_TRUE(f.optFkt_ps[0].checked());
    EXPECT_FALSE(f.sevfraFunkt.visible());
    // The key count is 0, yet this field starts at 16, the full number of keys.
    EXPECT_EQ(f.AnzFkt_Alt, 16);
    EXPECT_EQ(G().HilfeID, 76);

    // Called directly instead of through the Continue button, so the editor stays open and the
    // record can be checked on its own.
    Lokwerte_Aus(9);
    const Lok_Satz& l = G().Lok_Tab(9);
    // The flags in these records are numbers with -1 for true. Another nonzero value does not
    // count: a record with Definiert 5 is loaded as new.
    EXPECT_EQ(l.Definiert, -1);
    EXPECT_EQ(l.Fahrstufen, 14);
    EXPECT_EQ(l.StufenCode, -1) << "the selection reset it";
    EXPECT_EQ(std::tuple(l.MinStufe, l.MaxStufe, l.StdLangsam, l.StdMittel, l.StdHoch, l.Wendezeit),
              std::tuple(1, 14, 2, 7, 13, 220));
    EXPECT_EQ(std::tuple(l.VerzBeschl, l.VerzBrems, l.AnzFkt, l.Soforthalt, l.SeriellFkt, l.InLeiste),
              std::tuple(1, 1, 0, 0, 0, 0));
    // Icon 1 stands for the key's plain number, so a new loco gets it on all 16 keys although it
    // has none in use.
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(G().Lok_FktBild(k, 9), 1) << k;
    EXPECT_EQ(G().Daten_Geaendert, -1);
    EXPECT_EQ(FD().LokVorhanden, -1);
}

TEST_F(LokTest, TextsInEnglish)
{
    // Switched before the editor is opened, so the captions are checked as they stand after
    // loading.
    Texte_Englisch();
    definieren(5);
    FrmLok& f = oeffnen();
    EXPECT_EQ(f.caption(), u" Definition and modification of locomotive data"_s);
    // The upper number is the size of the loco table, 80 in this fixture, and is put into the
    // text.
    EXPECT_EQ(f.labNrmax.caption(), u"(from 0 up to 80)"_s);
    EXPECT_EQ(f.labLkurz.caption(), u"Short name: (max. 15)"_s);
    EXPECT_EQ(f.labLEinst[3].caption(), u"Loco turnaround time (msec.):"_s);
    EXPECT_EQ(f.labStndGS[2].caption(), u"middle:"_s);
    EXPECT_EQ(f.chkLokUeb[1].caption(), u"Insert locomotive number into loco bar ?"_s);
    EXPECT_EQ(f.sevLok_OK.caption(), u"Continue"_s);
    // value() returns an empty string when the list is too short, so a missing entry fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(f.lbxFunkt.items().value(1), vb::Trim(G().FktBild_Namen(1)));
}

// ---- Storing ---------------------------------------------------------------

TEST_F(LokTest, StoreTakesTheTextsAndKeepsANegativeStepCode)
{
    Lok_Satz& l = definieren(5, 126);
    l.Kurzname = u"e 94"_s;
    l.SeriellFkt = -1;
    l.Soforthalt = -1;
    l.InLeiste = -1;
    FrmLok& f = oeffnen();
    // The record holds 126 and the field shows 128. The two differ for this count alone among 14,
    // 27, 28 and 126.
    EXPECT_EQ(f.txtLEinst[0].text(), u"128"_s);
    EXPECT_EQ(f.txtLokKBez.text(), u"E 94"_s);
    EXPECT_TRUE(f.optFkt_ps[1].checked());
    // Colours are in blue-green-red order: 0x008000 is green and marks the chosen option, black
    // the other one.
    EXPECT_EQ(f.optFkt_ps[1].foreColor(), 0x008000u);
    EXPECT_EQ(f.optFkt_ps[0].foreColor(), 0x000000u);
    // Opening the loco sets both step codes to -1, which means that no station has reported them
    // yet.
    EXPECT_EQ(G().Lok_Tab(5).StufenCode, -1);
    EXPECT_EQ(G().Lok_Tab(5).StufenCodeZentrale, -1);
    // The two leading blanks count towards the 15 characters. The cut falls after "seh", and
    // trimming then leaves 13 characters.
    f.txtLokKBez.setText(u"  br 94 mit sehr langem namen "_s);
    f.txtLokBez.setText(u"  Güterzuglok  "_s);
    Lokwerte_Aus(5);
    EXPECT_EQ(l.Fahrstufen, 126) << "\"128\" stores 126";
    // A negative code survives the store. Were it worked out from the step count here, the editor
    // would pretend to know what the station has not reported.
    EXPECT_EQ(l.StufenCode, -1);
    EXPECT_EQ(l.Kurzname, u"BR 94 MIT SEH"_s) << "15 characters, then trimmed";
    EXPECT_EQ(l.Langname, u"Güterzuglok"_s);
    EXPECT_EQ(std::tuple(l.SeriellFkt, l.Soforthalt, l.InLeiste), std::tuple(-1, -1, -1));

    // A station reports the step code while the loco is shown.
    l.StufenCode = 0;
    // One position down from 128. The new count takes effect in the record with the next store.
    runter(f.vsbLEinst[0]);
    EXPECT_EQ(f.txtLEinst[0].text(), u"28"_s);
    Lokwerte_Aus(5);
    EXPECT_EQ(l.Fahrstufen, 28);
    // The code was 0 and so no longer negative, and now the store derives it from the count: 28
    // steps give 2.
    EXPECT_EQ(l.StufenCode, 2);

    // Upper case keeps "ß" (letter by letter), on the way in and out.
    f.txtLokKBez.setText(u"straßenbahn äöü und mehr"_s);
    // The name up to "äöü" is exactly 15 characters long. If "ß" grew to two letters, the last one
    // would be cut off.
    Lokwerte_Aus(5);
    EXPECT_EQ(l.Kurzname, u"STRAßENBAHN ÄÖÜ"_s);
    l.Kurzname = u"große lok"_s;
    Lokwerte_Ein(5);
    EXPECT_EQ(f.txtLokKBez.text(), u"GROßE LOK"_s);
}

// Key icons are held in a buffer while the editor is open and reach the table with the store. The
// test changes the key count up and down to show that the buffer outlives hidden keys.
TEST_F(LokTest, FunctionKeysAddedShowTheirNumberAndStoreIconOne)
{
    definieren(5);
    auto& g = G();
    // Clears all 16 keys, including those beyond the four in use, to tell loaded icons from those
    // the editor fills in.
    for (int k = 1; k <= 16; ++k)
        g.Lok_FktBild(k, 5) = 0;
    g.Lok_FktBild(1, 5) = 7;
    g.Lok_FktBild(2, 5) = 1;
    FrmLok& f = oeffnen();
    EXPECT_TRUE(f.sevfraFunkt.visible());
    // Icon 7 has its own picture in the panel's set. Icon 1 on key 2 instead shows the number
    // picture of that key, so its picture depends on the key.
    EXPECT_EQ(f.picFunkt[1].picture(), frmAbl().sevFunkt[7].picture());
    EXPECT_EQ(f.picFunkt[2].picture(), frmAbl().sevFunktZ[2].picture());
    EXPECT_EQ(f.picFunkt[3].picture(), frmAbl().sevFunkt[0].picture()) << "icon 0: the empty icon";
    EXPECT_FALSE(f.picFunkt[5].visible());

    // From 4 keys to 6.
    hoch(f.vsbLEinst[6], 2);
    EXPECT_EQ(einst(6), u"6"_s);
    EXPECT_TRUE(f.picFunkt[6].visible());
    // The table holds icon 0 for key 5, but a key added in the editor starts with icon 1 and shows
    // its number.
    EXPECT_EQ(f.picFunkt[5].picture(), frmAbl().sevFunktZ[5].picture());
    EXPECT_EQ(f.picFunkt[3].picture(), frmAbl().sevFunkt[0].picture()) << "loaded keys keep icon 0";
    EXPECT_EQ(f.labFktNr.caption(), u"6"_s) << "the last key is the one edited";

    // A key clicked and an icon chosen from the list.
    f.picFunkt[3].click();
    EXPECT_EQ(f.labFktNr.caption(), u"3"_s);
    // The list position is the icon number, so the empty icon is entry 0 and differs from -1,
    // which means no choice.
    EXPECT_EQ(f.lbxFunkt.value(), 0);
    f.lbxFunkt.setValue(12);
    EXPECT_EQ(f.picFunkt[3].picture(), frmAbl().sevFunkt[12].picture());
    EXPECT_EQ(f.lbxFunkt.items().at(12), vb::Trim(g.FktBild_Namen(12)) + u"  [12]"_s);

    // Lowering hides the keys; the buffered icons come back.
    runter(f.vsbLEinst[6], 5);
    EXPECT_FALSE(f.picFunkt[3].visible());
    EXPECT_EQ(f.labFktNr.caption(), u"1"_s);
    // Back to 4 keys. Key 3 still has icon 12, which had not been stored.
    hoch(f.vsbLEinst[6], 3);
    EXPECT_EQ(f.picFunkt[3].picture(), frmAbl().sevFunkt[12].picture());
    // From 4 keys to none: without a key to edit, the list disappears and loses its choice.
    runter(f.vsbLEinst[6], 4);
    EXPECT_FALSE(f.lbxFunkt.visible());
    EXPECT_EQ(f.lbxFunkt.value(), -1);
    hoch(f.vsbLEinst[6], 4);

    Lokwerte_Aus(5);
    // Keys 1 and 2 keep their icons, key 3 has the chosen 12 and key 4 its loaded 0. Keys 5 to 16
    // get 1, although the loco ends with 4 keys and 7 to 16 were not shown at all.
    const int16_t erwartet[] = {7, 1, 12, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(g.Lok_FktBild(k, 5), erwartet[k - 1]) << k;
}

// Loco 0 is a record that can be edited like others, but clicking one of its keys leaves the icon
// list without a choice.
TEST_F(LokTest, KeysOfLocoZeroTakeNoIcon)
{
    definieren(0);
    FrmLok& f = oeffnen();
    f.picFunkt[2].click();
    EXPECT_EQ(f.labFktNr.caption(), u"2"_s);
    EXPECT_EQ(f.lbxFunkt.value(), -1);
}

// ---- Step count, limits and standard speeds --------------------------------

struct StufenFall {
    const char* name;
    // The station alone does not decide: number 4 offers 27 steps when IB_Syntax is -1 and leaves
    // them out when it is 0.
    int16_t digSys, ibSyntax;
    QStringList aufwaerts; // counts shown stepping up from "14"
};

class LokStufen : public LokTest, public ::testing::WithParamInterface<StufenFall> {};

// Steps through the whole range and back, because 27 has to be skipped in both directions.
TEST_P(LokStufen, StepCountSkips27WhereTheStationHasNone)
{
    const StufenFall& c = GetParam();
    // Both settings are made before the editor opens, so the first step already follows the
    // station under test.
    G().DigSysNr = c.digSys;
    G().IB_Syntax = c.ibSyntax;
    definieren(5, 14);
    FrmLok& f = oeffnen();
    // The underscore keeps the list apart from the helper hoch(), which the loop below calls.
    QStringList hoch_;
    QStringList runter_;
    for (int i = 0; i < c.aufwaerts.size(); ++i) {
        hoch(f.vsbLEinst[0]);
        hoch_ << einst(0);
    }
    for (int i = 0; i < c.aufwaerts.size(); ++i) {
        runter(f.vsbLEinst[0]);
        runter_ << einst(0);
    }
    EXPECT_EQ(hoch_, c.aufwaerts);
    // The way down is the way up reversed, without its top and with the start added: 27, 28, 128
    // becomes 28, 27, 14.
    QStringList zurueck = c.aufwaerts;
    std::reverse(zurueck.begin(), zurueck.end());
    zurueck.removeFirst();
    zurueck << u"14"_s;
    EXPECT_EQ(runter_, zurueck);
    // A new count resets the limits and the standard speeds.
    EXPECT_EQ(werte(), u"14 1 14 2 7 13 330 3 4 4"_s);
}

INSTANTIATE_TEST_SUITE_P(
    Stations, LokStufen,
    ::testing::Values(StufenFall{"Lenz", 7, -1, {u"27"_s, u"28"_s, u"128"_s}},
                      StufenFall{"M6050", 1, 0, {u"28"_s, u"128"_s}},
                      StufenFall{"Dimax", 11, 0, {u"28"_s, u"128"_s}},
                      StufenFall{"IntelliboxIn6050Mode", 4, 0, {u"28"_s, u"128"_s}},
                      StufenFall{"IntelliboxP50X", 4, -1, {u"27"_s, u"28"_s, u"128"_s}}),
    [](const ::testing::TestParamInfo<StufenFall>& i) { return std::string(i.param.name); });

// The bar has four positions for 14, 27, 28 and 128 steps. Position 0 comes last, as the editor
// starts there and setting it first would change nothing.
TEST_F(LokTest, NewCountGivesItsDefaults)
{
    definieren(5, 14);
    FrmLok& f = oeffnen();
    // Low is 2, high is one below the maximum and middle half the count, rounded down: 27 gives
    // 13. For 128 the middle is half of the shown 128, but the high speed is 125 because the
    // maximum is 126.
    const struct {
        int position;
        const char* werte;
    } faelle[] = {{1, "27 1 27 2 13 26"}, {2, "28 1 28 2 14 27"}, {3, "128 1 126 2 64 125"}, {0, "14 1 14 2 7 13"}};
    for (const auto& c : faelle) {
        // The bars hold negated values, so that moving up raises the number.
        f.vsbLEinst[0].setValue(-c.position);
        // Compares the first six values; the turnaround time, delays and key count do not depend
        // on the step count.
        EXPECT_TRUE(werte().startsWith(QString::fromLatin1(c.werte))) << werte().toStdString();
    }
}

// A drag jumps from position 3 to 1 without passing 2. The missing 27 is then replaced by 28,
// whereas a single step down from 28 goes on to 14.
TEST_F(LokTest, DragFrom128To27WithoutThemEndsOn28)
{
    G().DigSysNr = 1;
    definieren(5, 126);
    FrmLok& f = oeffnen();
    EXPECT_EQ(einst(0), u"128"_s);
    f.vsbLEinst[0].setValue(-1);
    EXPECT_EQ(einst(0), u"28"_s);
    // The bar moves along with the text. If it stayed on -1, the next step would start from the
    // wrong position.
    EXPECT_EQ(f.vsbLEinst[0].value(), -2);
}

// The limits do not push each other: the one being moved stops at the other. The standard speeds
// give way to both.
TEST_F(LokTest, MinimumAndMaximumHoldEachOtherAndTheStandardSpeeds)
{
    definieren(5, 28);
    FrmLok& f = oeffnen();
    // With the maximum at 10, middle 14 and high 26 drop to 10, while low 3 already fits and
    // stays.
    f.vsbLEinst[2].setValue(-10);
    EXPECT_EQ(werte(), u"28 1 10 3 10 10 330 3 4 4"_s) << "standard speeds follow the new upper limit";
    f.vsbLEinst[1].setValue(-20);
    EXPECT_EQ(einst(1), u"10"_s) << "a minimum above the maximum goes back to it";
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(stnd(i), u"10"_s);
        // Minimum and maximum are both 10, so the bars of the standard speeds have no room left.
        EXPECT_EQ(f.vsbStndGS[i].min(), f.vsbStndGS[i].max()) << "a single value";
    }
    f.vsbLEinst[2].setValue(-5);
    EXPECT_EQ(einst(2), u"10"_s) << "a maximum below the minimum goes back to it";
}

// ---- The loco number -------------------------------------------------------

TEST_F(LokTest, NumberBeyondTheTableOrNotADigitIsRefused)
{
    definieren(5);
    // Loco 0 is given a record of its own, so that the emptied number box below can be told from a
    // box that shows nothing.
    definieren(0);
    FrmLok& f = oeffnen();
    nummer(u"5"_s);
    port.clearRecord();
    // A number that is too high is replaced by the last loco, 80, and the editor moves there. Text
    // with a letter is emptied instead.
    nummer(u"150"_s);
    EXPECT_EQ(port.beeps(), 1);
    EXPECT_EQ(f.txtLokNr.text(), u"80"_s);
    EXPECT_EQ(f.Lok_Marke, 80);
    EXPECT_EQ(f.vsbLokNr.value(), -80);
    nummer(u"8x"_s);
    EXPECT_EQ(port.beeps(), 2);
    EXPECT_EQ(f.txtLokNr.text(), QString());
    EXPECT_EQ(f.Lok_Marke, 0) << "an emptied box shows loco 0";
    EXPECT_EQ(f.txtLokKBez.text(), u"BR0"_s);
}

// Loco numbers above 99 cannot have 14 steps, so loading shows 28 with the defaults of that count.
// The turnaround time, delays and keys stay as recorded.
TEST_F(LokTest, NumberAbove99Moves14StepsTo28)
{
    auto& g = G();
    g.MaxLok = 200;
    // Both tables are resized along with MaxLok, as loading loco 120 reads its record and its key
    // icons.
    g.Lok_Tab.redim(200);
    g.Lok_FktBild.redim(g.FktBild_Anzahl, 200);
    definieren(120, 14);
    FrmLok& f = oeffnen();
    EXPECT_EQ(f.Lok_Marke, 120);
    EXPECT_EQ(werte(), u"28 1 28 2 14 27 330 3 4 4"_s);
}

TEST_F(LokTest, LeavingALocoStoresItAndTheBarFollowsTheNumber)
{
    definieren(3).Langname = u"Erste"_s;
    FrmLok& f = oeffnen();
    f.txtLokBez.setText(u"Geändert"_s);
    // Moving to another number stores the loco being left, here without the Continue button.
    hoch(f.vsbLokNr);
    EXPECT_EQ(f.txtLokNr.text(), u"4"_s);
    EXPECT_EQ(G().Lok_Tab(3).Langname, u"Geändert"_s);
    EXPECT_EQ(werte(), u"14 1 14 2 7 13 220 1 1 0"_s) << "loco 4 is new";
    // A loco not in the list is not stored when left.
    f.txtLokBez.setText(u"Nie"_s);
    // Going back leaves loco 4, which is undefined, and its typed name is dropped. Loco 3 is
    // loaded from its record.
    nummer(u"3"_s);
    EXPECT_EQ(f.vsbLokNr.value(), -3);
    EXPECT_NE(G().Lok_Tab(4).Definiert, -1);
    EXPECT_EQ(f.txtLokBez.text(), u"Geändert"_s);
}

// ---- Names and pictures ----------------------------------------------------

TEST_F(LokTest, QuotesInNamesBecomeApostrophesWithABeepEach)
{
    definieren(5);
    FrmLok& f = oeffnen();
    port.clearRecord();
    f.txtLokKBez.setText(u"\"BR\" 1"_s);
    EXPECT_EQ(f.txtLokKBez.text(), u"'BR' 1"_s);
    f.txtLokBez.setText(u"Die \"Blaue\""_s);
    EXPECT_EQ(f.txtLokBez.text(), u"Die 'Blaue'"_s);
    EXPECT_EQ(port.beeps(), 4);
}

// A name starting with "#" and a number picks an entry of the article table. The picture is then
// looked for under that article's number in the loco picture folder.
TEST_F(LokTest, NumberSignNamesFindTheArticlePicture)
{
    auto& g = G();
    definieren(5);
    const QString artikel = g.LGB_Nummern(1);
    ASSERT_FALSE(artikel.isEmpty());
    bild(artikel + u".bmp"_s);
    // Set with a trailing backslash on purpose: the path must come out with one separator, not
    // two.
    g.PfadLoco = ordner.path() + u"\\"_s;
    FrmLok& f = oeffnen();
    const QString pfad = ordner.path() + u"\\"_s + artikel + u".bmp"_s;
    f.txtLokBez.setText(u"#001 Mogul"_s);
    EXPECT_EQ(f.txtLDatei.text(), pfad);
    EXPECT_EQ(f.imgLBild.picture(), pfad);
    EXPECT_EQ(f.LokBild_Datei, pfad);
    EXPECT_EQ(g.PfadLoco, ordner.path()) << "the folder loses its backslash";
    f.txtLokBez.setText(u"#999 Mogul"_s);
    EXPECT_EQ(f.txtLDatei.text(), pfad) << "beyond the article table nothing happens";
    // Article 2 is within the table but has no bitmap, so the old picture is cleared. The number
    // 999 left it alone.
    f.txtLokBez.setText(u"#002 Anderer"_s);
    EXPECT_EQ(f.txtLDatei.text(), QString()) << "no file for article 2";
    EXPECT_EQ(f.imgLBild.picture(), QString());
}

TEST_F(LokTest, NumberSignRuleIsOffWhileTheBarChoosesTheLoco)
{
    auto& g = G();
    // The bitmap exists, so the empty file field below cannot be explained by a missing file.
    const QString pfad = bild(g.LGB_Nummern(1) + u".bmp"_s);
    definieren(5).Langname = u"#001 Mogul"_s;
    definieren(6).Langname = u"#001 Mogul"_s;
    FrmLok& f = oeffnen();
    EXPECT_EQ(f.txtLDatei.text(), QString()) << "loaded by the bar: no picture looked for";
    nummer(u"6"_s);
    EXPECT_EQ(f.txtLDatei.text(), QString()) << "the record's empty picture wins";
    Q_UNUSED(pfad);
}

// A missing bitmap and a wrong file type are handled differently: the first beeps and leaves the
// old image on show, the second clears the image.
TEST_F(LokTest, PictureFileMustBeAnExistingBitmap)
{
    const QString pfad = bild(u"Lok.bmp"_s);
    definieren(5).Bilddatei = pfad;
    FrmLok& f = oeffnen();
    EXPECT_EQ(f.imgLBild.picture(), pfad);
    EXPECT_EQ(f.LokBild_Datei, pfad);
    port.clearRecord();
    // The extension in capitals counts as a bitmap too; the file is refused because it does not
    // exist.
    f.txtLDatei.setText(ordner.filePath(u"Fehlt.BMP"_s));
    EXPECT_EQ(port.beeps(), 1);
    EXPECT_EQ(f.LokBild_Datei, QString());
    EXPECT_EQ(f.imgLBild.picture(), pfad) << "the picture stays";
    f.txtLDatei.setText(ordner.filePath(u"Lok.txt"_s));
    EXPECT_EQ(f.imgLBild.picture(), QString());
}

TEST_F(LokTest, PictureChosenInTheFileDialog)
{
    const QString pfad = bild(u"Wahl.bmp"_s);
    definieren(5);
    FrmLok& f = oeffnen();
    // An empty answer stands for a cancelled dialog, which must leave the file field as it was.
    port.answerFileOpen(std::nullopt);
    f.sevLBild.click();
    EXPECT_EQ(f.txtLDatei.text(), QString());
    EXPECT_EQ(port.last().file.title, u"Laden Bilddatei für Lok Nr.5"_s);
    port.answerFileOpen(pfad);
    f.sevLBild.click();
    EXPECT_EQ(f.txtLDatei.text(), pfad);
    EXPECT_EQ(f.imgLBild.picture(), pfad);
    // The folder of the chosen file is remembered for the next search; cancelling is not checked
    // for this.
    EXPECT_EQ(G().PfadLoco, ordner.path());
    EXPECT_EQ(G().HilfeID, 82);
}

} // namespace
} // namespace kvl::editors_test
