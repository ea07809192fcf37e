// The train-tracking dialog headless: its start state, the fields' failure
// table in both languages, conditions and alternatives, storing, and the
// decisions about picks, deleting, cancelling and the run-state reset.

#include "editors_fixture.h"

#include "kvl2001/core/records/tracking.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/editors/lokv_dialog.h"

namespace kvl::editors_test {
namespace {

// Contacts 5, 6 and 7 and accessory 17 are placed for every test. Contact 9 is not, and serves as
// a valid number without a contact behind it.
class LokV : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        // A stand-in for the main window's position texts: colour by state.
        diensteHooks().MagStell_Text = [](int16_t, int16_t, int16_t zustand, uint32_t& farbe, QString& text) {
            // Green for position 2, red for 3, dark yellow for 4 and black otherwise, in
            // blue-green-red order.
            farbe = zustand == 2 ? 0x8000u : zustand == 3 ? 0xFFu : zustand == 4 ? 0xC0C0u : 0u;
            text = u"Stellung %1"_qs.arg(zustand);
        };
        kontakt(5);
        kontakt(6);
        kontakt(7);
        magnet(17, 6);
    }

    // Kind and basic position together decide which positions the dialog offers for the accessory.
    static Mag_Satz& magnet(int n, int16_t art, int16_t grund = 2)
    {
        Mag_Satz& m = G().Mag_Tab(n);
        m.Art = art;
        m.Grundstellung = grund;
        m.Richtung = 3;
        return m;
    }

    // LokV_Zeigen() both opens the dialog and, when it is already open, hands it a pick from the
    // diagram.
    static FrmLokV& oeffnen()
    {
        LokV_Zeigen();
        return frmLokV();
    }

    // Reads one cell of the rule table. Alternatives count from 0, though the dialog counts from
    // 1. Slot 0 is the start contact, -1 when empty; slots 1 to 6 are conditions, 0 when empty.
    // Target 0 holds the rules being edited until they are stored under their real target.
    static int16_t regel(int a, int s, int ziel) { return G().LokV_Tab(a, s, ziel); }

    // One condition typed: accessory, position entry, "Bedingung OK".
    static void bedingung(int16_t mag, int eintrag)
    {
        FrmLokV& f = frmLokV();
        // The number has to come first, as it fills the list from which the position is chosen.
        // Entry 0 is position 2, entry 1 position 3 and so on.
        f.txtMagNr.setText(QString::number(mag));
        f.lstBed.setValue(eintrag);
        f.sevBedOk.click();
    }
};

// Nothing has been entered yet, so the buttons that delete or accept something are off.
TEST_F(LokV, FreshDialogEnablesOnlyNextReadyAndCancel)
{
    FrmLokV& f = oeffnen();
    // The mode tells which number is expected next: 1 the target, 2 the start contact, 3 the
    // accessory. After closing it is -2.
    EXPECT_EQ(G().LokV_Modus, 1);
    EXPECT_EQ(f.caption(), u"Definitionen für Lokverfolgung"_qs);
    EXPECT_TRUE(f.extra(vb::OnTopExtra).toBool());
    for (vb::Control* k : {&f.sevAltLoe, &f.sevBedLoe, &f.sevAltOk, &f.sevBedOk, &f.sevLoesch})
        EXPECT_FALSE(k->enabled()) << k->name().toStdString();
    for (vb::Control* k : {&f.sevNext, &f.sevLVOK, &f.sevLVCanc})
        EXPECT_TRUE(k->enabled()) << k->name().toStdString();
    EXPECT_EQ(f.lblBem.caption(), G().LokV_Texte(12));
    EXPECT_EQ(f.sevfraBed.caption(), u"Definierte Bedingungen für Alternative Nr. 1"_qs);
    EXPECT_EQ(f.lblUND[5].caption(), u"UND"_qs);
    EXPECT_EQ(f.sevLVCanc.caption(), u"Abbruch"_qs);
    EXPECT_EQ(f.slbMag.caption(), u"Magnet-Nr.:"_qs);
    // Positions are in twips, 15 to a pixel, on a screen 1280 pixels wide.
    EXPECT_EQ(f.left(), (1280 * 15 - f.width()) / 2) << "centred on the first activation";
}

struct Fehlerfall {
    const char* feld;
    QString text;
    // What is left in the field: some wrong entries are kept, others emptied.
    QString bleibt;
    int beeps;
    int hinweis; // LokV_Texte index, -1: unchanged
    int16_t modus;
};

// The same wrong entry can be treated differently by field. As a target, "0" stays without a beep
// and "00" is emptied with one; as a start contact, "0" beeps and "00" does not, and both stay.
TEST_F(LokV, FieldFailuresInBothLanguages)
{
    const std::vector<Fehlerfall> faelle = {
        {"ziel", u"0"_qs, u"0"_qs, 0, 15, 2},       {"ziel", u"00"_qs, QString(), 1, 12, 1},
        {"ziel", u"70"_qs, QString(), 1, 12, 1},     {"ziel", u"a"_qs, QString(), 1, 12, 1},
        {"ziel", u"9"_qs, u"9"_qs, 0, 12, 2},        {"start", u"0"_qs, u"0"_qs, 1, 14, 3},
        {"start", u"00"_qs, u"00"_qs, 0, 15, 3},     {"start", u"70"_qs, QString(), 1, 13, 2},
        {"magnet", u"300"_qs, QString(), 1, 14, 3},
    };
    // Going through both languages shows that the reactions do not depend on the texts; just the
    // hint does.
    for (const bool deutsch : {true, false}) {
        for (const Fehlerfall& fall : faelle) {
            if (deutsch)
                Texte_Deutsch();
            else
                Texte_Englisch();
            FrmLokV& f = oeffnen();
            // The other two fields need a valid target and start contact first, or the dialog
            // would not have reached their mode.
            if (QLatin1String(fall.feld) != QLatin1String("ziel")) {
                f.txtZNr.setText(u"5"_qs);
                f.txtStNr.setText(u"6"_qs);
            }
            vb::Control& feld = QLatin1String(fall.feld) == QLatin1String("ziel")    ? f.txtZNr
                                : QLatin1String(fall.feld) == QLatin1String("start") ? f.txtStNr
                                                                                     : f.txtMagNr;
            // The count runs on through all cases, so each one is measured by its difference.
            const int vorher = port.beeps();
            feld.setText(fall.text);
            const std::string name = std::string(fall.feld) + " " + fall.text.toStdString();
            EXPECT_EQ(feld.text(), fall.bleibt) << name;
            EXPECT_EQ(port.beeps() - vorher, fall.beeps) << name;
            EXPECT_EQ(f.lblBem.caption(), G().LokV_Texte(fall.hinweis)) << name;
            EXPECT_EQ(G().LokV_Modus, fall.modus) << name;
            // The start contact is emptied here, and without one neither a condition nor an
            // alternative can be accepted.
            if (QLatin1String(fall.feld) == QLatin1String("start") && fall.text == u"70"_qs) {
                EXPECT_FALSE(f.sevBedOk.enabled());
                EXPECT_FALSE(f.sevAltOk.enabled());
            }
            if (QLatin1String(fall.feld) == QLatin1String("magnet")) {
                EXPECT_TRUE(f.lstBed.items().isEmpty());
                EXPECT_FALSE(f.sevBedLoe.enabled());
            }
            // Cancelling closes the dialog, so the next case opens it in its first mode again.
            f.sevLVCanc.click();
        }
    }
    EXPECT_EQ(G().LokV_Texte(15), u"Input of contact numbers only beetwen 1 and 64"_qs);
}

// A condition is stored as position times 1000 plus accessory number, which leaves three digits
// for the number. Position 2 with accessory 1000 would give 3000 and read as position 3 of
// accessory 0.
TEST_F(LokV, AccessoryNumbersBeyondTheConditionCodeAreRefused)
{
    // Raises the table limit above 1000, so the refusal below cannot come from there.
    G().MaxMag = 1024;
    G().Mag_Tab.redimPreserve(1024);
    FrmLokV& f = oeffnen();
    f.txtMagNr.setText(u"999"_qs);
    EXPECT_EQ(f.txtMagNr.text(), u"999"_qs);
    f.txtMagNr.setText(u"1000"_qs);
    EXPECT_EQ(f.txtMagNr.text(), QString());
    EXPECT_EQ(port.beeps(), 1);
}

struct Stellfall {
    int16_t art;
    // The sign matters as well as the value: kind 6 offers texts 2 and 8 for 2, but 11 and 13 for
    // -2.
    int16_t grund;
    int eintrag;
    // List entry plus 2, times 1000, plus 17: entry 1 gives 3017.
    int16_t code;
    QStringList liste;
    uint32_t farbe;
    // Not necessarily the name of the same kind: kind 11 goes by the name of 10 and kind 27 by
    // that of 5.
    QString name;
};

TEST_F(LokV, ConditionOkByKindAndPosition)
{
    auto& g = G();
    // Turns text numbers into the list the dialog should show, in the given order.
    auto t = [&g](std::initializer_list<int> i) {
        QStringList l;
        for (int n : i)
            l << g.MagStell_Texte(n);
        return l;
    };
    const std::vector<Stellfall> faelle = {
        {6, 2, 1, 3017, t({2, 8}), 0xFF, g.Sym_Namen(6)},
        {6, -2, 1, 3017, t({11, 13}), 0xFF, g.Sym_Namen(6)},
        {8, 2, 2, 4017, t({2, 12, 14}), 0, g.Sym_Namen(8)},
        {8, -3, 1, 3017, t({2, 18, 19}), 0xFF, g.Sym_Namen(8)},
        {11, 2, 0, 2017, t({3, 9, 15}), 0x8000, g.Sym_Namen(10)},
        {12, 2, 1, 3017, t({21, 20}), 0xFF, g.Sym_Namen(12)},
        {13, 2, 2, 4017, t({6, 16, 17}), 0, g.Sym_Namen(13)},
        {14, 2, 0, 2017, t({4, 10}), 0x8000, g.Sym_Namen(14)},
        {27, 2, 1, 3017, t({4, 10}), 0xFF, g.Sym_Namen(5)},
    };
    for (const Stellfall& fall : faelle) {
        magnet(17, fall.art, fall.grund);
        FrmLokV& f = oeffnen();
        f.txtZNr.setText(u"5"_qs);
        f.txtStNr.setText(u"6"_qs);
        // Slot 2 is used while slot 1 stays empty. The gap is allowed during editing and is closed
        // when the alternative is accepted.
        f.vsbBed.setValue(-2);
        f.txtMagNr.setText(u"17"_qs);
        EXPECT_EQ(f.lstBed.items(), fall.liste) << fall.art;
        EXPECT_EQ(f.slbMag.caption(), fall.name + u" Nr.:"_qs) << fall.art;
        // An accessory alone is no condition; the button waits for a position from the list.
        EXPECT_FALSE(f.sevBedOk.enabled());
        f.lstBed.setValue(fall.eintrag);
        EXPECT_TRUE(f.sevBedOk.enabled());
        f.sevBedOk.click();
        EXPECT_EQ(regel(0, 2, 0), fall.code) << fall.art;
        // The current alternative is also kept in LokV_Bed, with the same slot numbers as the
        // table.
        EXPECT_EQ(g.LokV_Bed(2), fall.code);
        EXPECT_EQ(regel(0, 0, 0), 6) << "the start contact goes with every condition";
        EXPECT_EQ(f.lblBed[2].caption(), fall.name + u" Nr. 17 = Stellung %1"_qs.arg(fall.code / 1000)) << fall.art;
        // For position 4 the hook supplies dark yellow, but the label is expected in black.
        EXPECT_EQ(f.lblBed[2].foreColor(), fall.farbe) << fall.art;
        EXPECT_EQ(f.vsbBed.value(), -3) << "on to the next slot";
        f.sevLVCanc.click();
    }
}

// Accessory 40 has no record here. The code 2040 is kept, while the label is written in its own
// background colour and so cannot be seen.
TEST_F(LokV, ConditionOnAnUndefinedAccessoryIsStoredButShowsNothing)
{
    FrmLokV& f = oeffnen();
    f.txtZNr.setText(u"5"_qs);
    f.txtStNr.setText(u"6"_qs);
    bedingung(40, 0);
    EXPECT_EQ(regel(0, 1, 0), 2040);
    EXPECT_EQ(f.lblBed[1].foreColor(), f.lblBed[1].backColor());
    EXPECT_TRUE(f.lblBed[1].caption().endsWith(u" =   "_qs));
}

TEST_F(LokV, LastSlotAndLastAlternativeStay)
{
    FrmLokV& f = oeffnen();
    f.txtZNr.setText(u"5"_qs);
    f.txtStNr.setText(u"6"_qs);
    // Slot 6 is the last, so accepting its condition has nowhere to move on to.
    f.vsbBed.setValue(-6);
    bedingung(17, 0);
    EXPECT_EQ(f.vsbBed.value(), -6);
    f.vsbAlt.setValue(-9);
    f.txtStNr.setText(u"7"_qs);
    f.sevAltOk.click();
    EXPECT_EQ(f.vsbAlt.value(), -9);
    // Accepting an alternative returns to its first condition slot, even where the alternative
    // itself cannot advance.
    EXPECT_EQ(f.vsbBed.value(), -1);
    EXPECT_EQ(regel(8, 0, 0), 7);
}

// Gaps are closed in two stages: between conditions when an alternative is accepted, between
// alternatives when the target is stored with Ready.
TEST_F(LokV, AlternativesAreCompactedOnStoreAndConditionsCloseTheirGaps)
{
    FrmLokV& f = oeffnen();
    f.txtZNr.setText(u"5"_qs);
    EXPECT_EQ(G().LokV_Modus, 2);
    f.txtStNr.setText(u"6"_qs);
    EXPECT_EQ(G().LokV_Modus, 3);
    // Each accepted condition moves on by one slot, so these three fill slots 1 to 3 with 2017,
    // 3018 and 2019.
    bedingung(17, 0);
    bedingung(18, 1);
    bedingung(19, 0);
    // Goes back to the middle condition, so that deleting it leaves a gap in front of 2019.
    f.vsbBed.setValue(-2);
    f.sevBedLoe.click();
    f.sevAltOk.click();
    EXPECT_EQ(f.vsbAlt.value(), -2);
    EXPECT_EQ(regel(0, 1, 0), 2017);
    EXPECT_EQ(regel(0, 2, 0), 2019) << "condition 3 moves to slot 2";
    EXPECT_EQ(regel(0, 3, 0), 0);
    // Alternative 2: a start contact, then deleted.
    f.txtStNr.setText(u"7"_qs);
    f.sevAltOk.click();
    // Accepting alternative 2 moved on to 3, so the bar has to go back before the deletion.
    f.vsbAlt.setValue(-2);
    f.sevAltLoe.click();
    // Alternative 3: a start contact without conditions.
    f.vsbAlt.setValue(-3);
    f.txtStNr.setText(u"7"_qs);
    // Alternative 3 was not accepted on its own. Ready takes over the one still being edited
    // before it stores the target.
    f.sevLVOK.click();
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(regel(0, 0, 5), 6);
    EXPECT_EQ(regel(0, 2, 5), 2019);
    EXPECT_EQ(regel(1, 0, 5), 7) << "the old alternative 3 is alternative 2 now";
    EXPECT_EQ(regel(1, 1, 5), 0);
    // The unused alternatives are written as empty as well, so nothing is left from earlier rules.
    for (int a = 2; a <= 8; ++a) {
        EXPECT_EQ(regel(a, 0, 5), -1) << a;
        for (int s = 1; s <= 6; ++s)
            EXPECT_EQ(regel(a, s, 5), 0) << a << " " << s;
    }
    EXPECT_EQ(G().LNV, -1);
    EXPECT_EQ(G().Daten_Geaendert, -1);
    EXPECT_EQ(G().LokV_Modus, -2);
}

// Conditions without a start contact have no meaning, so emptying the contact drops the condition
// with it when the target is stored.
TEST_F(LokV, AnAlternativeWithoutStartContactVanishes)
{
    FrmLokV& f = oeffnen();
    f.txtZNr.setText(u"5"_qs);
    f.txtStNr.setText(u"6"_qs);
    bedingung(17, 0);
    f.txtStNr.setText(QString());
    EXPECT_EQ(G().LokV_Bed(0), -1);
    f.sevLVOK.click();
    EXPECT_EQ(regel(0, 0, 5), -1);
    EXPECT_EQ(regel(0, 1, 5), 0);
}

TEST_F(LokV, LoadingATargetFillsStartAccessoryAndLabels)
{
    // The rules are put straight into the table, as if they had been defined earlier.
    G().LokV_Tab(0, 0, 5) = 6;
    G().LokV_Tab(0, 1, 5) = 3017;
    G().LokV_Tab(0, 2, 5) = 2017;
    G().LokV_Tab(1, 0, 5) = 7;
    FrmLokV& f = oeffnen();
    f.txtZNr.setText(u"9"_qs);
    EXPECT_EQ(f.txtStNr.text(), QString()) << "a number without placed contact loads nothing";
    EXPECT_EQ(G().LokV_Modus, 2);
    f.txtZNr.setText(u"5"_qs);
    EXPECT_EQ(f.txtStNr.text(), u"6"_qs);
    // Taken from the first condition: 3017 splits into accessory 17 and position 3, which is entry
    // 1 of the list.
    EXPECT_EQ(f.txtMagNr.text(), u"17"_qs);
    EXPECT_EQ(f.lstBed.value(), 1);
    EXPECT_FALSE(f.lblBed[2].caption().isEmpty());
    EXPECT_EQ(f.lblBem.caption(), G().LokV_Texte(14));
    EXPECT_EQ(G().LokV_Modus, 3);
    // Alternative 2 has a start contact but no conditions, so the labels of alternative 1 must not
    // remain.
    f.vsbAlt.setValue(-2);
    EXPECT_EQ(f.txtStNr.text(), u"7"_qs);
    EXPECT_TRUE(f.lblBed[1].caption().isEmpty());
    EXPECT_EQ(f.sevfraBed.caption(), u"Definierte Bedingungen für Alternative Nr. 2"_qs);
}

// Deleting the target empties just the dialog; the table changes with Ready. Cancel runs first,
// and both rounds write the same rules beforehand.
TEST_F(LokV, TotalDeleteThenCancelKeepsThenReadyEmpties)
{
    for (const bool fertig : {false, true}) {
        G().LokV_Tab(0, 0, 5) = 6;
        G().LokV_Tab(0, 1, 5) = 3017;
        FrmLokV& f = oeffnen();
        f.txtZNr.setText(u"5"_qs);
        ASSERT_TRUE(f.sevLoesch.enabled());
        f.sevLoesch.click();
        // The tag of the target field marks the deletion until the dialog is left.
        EXPECT_EQ(f.txtZNr.tag(), u"True"_qs);
        EXPECT_EQ(f.txtStNr.text(), QString());
        if (fertig)
            f.sevLVOK.click();
        else
            f.sevLVCanc.click();
        EXPECT_EQ(regel(0, 0, 5), fertig ? -1 : 6);
        EXPECT_EQ(regel(0, 1, 5), fertig ? 0 : 3017);
    }
}

// The deletion belongs to target 5 alone. If the mark lasted beyond the change of number, Ready
// would empty target 7 instead of keeping its rules.
TEST_F(LokV, AfterTotalDeleteAnotherPlacedTargetLoadsItsOwnRules)
{
    G().LokV_Tab(0, 0, 5) = 6;
    G().LokV_Tab(0, 0, 7) = 5;
    FrmLokV& f = oeffnen();
    f.txtZNr.setText(u"5"_qs);
    f.sevLoesch.click();
    // A number without a placed contact loads no rules, so the dialog reaches target 7 with the
    // emptied fields still in place.
    f.txtZNr.setText(u"9"_qs);
    f.txtZNr.setText(u"7"_qs);
    EXPECT_EQ(f.txtStNr.text(), u"5"_qs);
    f.sevLVOK.click();
    EXPECT_EQ(regel(0, 0, 7), 5);
    EXPECT_EQ(regel(0, 0, 5), 6) << "the deleted target was not stored";
}

// Going on to the next target writes to the table at once, so Cancel cannot simply leave the table
// alone: it has to restore the state from before the dialog was opened.
TEST_F(LokV, NextTargetStoresMeanwhileAndCancelPutsEverythingBack)
{
    FrmLokV& f = oeffnen();
    f.txtZNr.setText(u"5"_qs);
    f.txtStNr.setText(u"6"_qs);
    bedingung(17, 1);
    f.sevNext.click();
    EXPECT_EQ(regel(0, 0, 5), 6) << "stored meanwhile";
    EXPECT_EQ(f.txtZNr.text(), QString());
    EXPECT_EQ(G().LokV_Modus, 1);
    f.txtZNr.setText(u"5"_qs);
    EXPECT_EQ(f.txtStNr.text(), u"6"_qs) << "the target shows its new rules";
    // The tracking mark waits for Ready, although rules have already been written.
    EXPECT_EQ(G().LNV, 0);
    f.sevLVCanc.click();
    EXPECT_EQ(regel(0, 0, 5), -1) << "Abbruch leaves the rules as before the dialog";
    EXPECT_EQ(G().LNV, 0);
    EXPECT_EQ(G().Daten_Geaendert, 0);
}

// Changing the target number abandons the rules entered for the old one. Ready then finds no rules
// for contact 9, yet still sets both marks.
TEST_F(LokV, ReadyWithAnotherOrNoTargetStoresNothingButMarksTracking)
{
    FrmLokV& f = oeffnen();
    f.txtZNr.setText(u"5"_qs);
    f.txtStNr.setText(u"6"_qs);
    bedingung(17, 1);
    f.txtZNr.setText(u"9"_qs);
    f.sevLVOK.click();
    EXPECT_EQ(regel(0, 0, 9), -1) << "contact 9 has no rules loaded";
    EXPECT_EQ(regel(0, 0, 5), -1);
    EXPECT_EQ(G().LNV, -1);
    EXPECT_EQ(G().Daten_Geaendert, -1);
}

// The dialog takes a number clicked in the diagram into the field its mode is waiting for,
// provided the kind fits.
TEST_F(LokV, APickIsTakenOnceAndOnlyOfTheModesKind)
{
    oeffnen();
    // Plays a click on the diagram: number, kind and the flag for a new pick, then the dialog is
    // shown again to take it.
    auto waehle = [](int16_t nr, int16_t art) {
        PZ().Such_Nr = nr;
        PZ().Such_Art = art;
        ED().Such_Gewaehlt = -1;
        LokV_Zeigen();
    };
    waehle(17, 6);
    EXPECT_EQ(frmLokV().txtZNr.text(), QString()) << "an accessory is no target";
    waehle(5, 3);
    EXPECT_EQ(frmLokV().txtZNr.text(), u"5"_qs);
    // The flag is cleared once the pick is used. Otherwise the next showing would enter contact 5
    // as the start contact too.
    EXPECT_EQ(ED().Such_Gewaehlt, 0);
    LokV_Zeigen();
    EXPECT_EQ(frmLokV().txtStNr.text(), QString()) << "showing it again takes the pick not twice";
    // Kind 4 is accepted as a contact just like kind 3.
    waehle(6, 4);
    EXPECT_EQ(frmLokV().txtStNr.text(), u"6"_qs);
    waehle(7, 3);
    EXPECT_EQ(frmLokV().txtMagNr.text(), QString()) << "a contact is no accessory";
    waehle(17, 6);
    EXPECT_EQ(frmLokV().txtMagNr.text(), u"17"_qs);
    // With this set, showing the dialog ignores the pick, even though its kind would fit.
    ED().LokV_OhneWahl = -1;
    waehle(18, 6);
    EXPECT_EQ(frmLokV().txtMagNr.text(), u"17"_qs) << "brought to the front only";
}

// A reset of the running state must not leave the dialog open over rules it may change, so the
// form is unloaded and the mode goes to -2.
TEST_F(LokV, RunStateResetClosesTheDialog)
{
    oeffnen().txtZNr.setText(u"5"_qs);
    int16_t modus = 1;
    Initialize(modus);
    EXPECT_FALSE(frmLokV().loaded());
    EXPECT_EQ(G().LokV_Modus, -2);
}

TEST_F(LokV, ButtonKeysAndHelp)
{
    FrmLokV& f = oeffnen();
    // The key and shift state are passed as variables, and the same ones are reused for the later
    // keys.
    int16_t taste = 'Q', shift = 0;
    f.sevNext.keyDown(taste, shift);
    EXPECT_EQ(port.beeps(), 1);
    G().HilfeID = 0;
    // The key code of F1, sent to the form instead of a button.
    taste = 112;
    f.keyDown(taste, shift);
    EXPECT_EQ(G().HilfeID, 41);
    // Return on the Cancel button acts as a click and closes the dialog.
    taste = 13;
    f.sevLVCanc.keyDown(taste, shift);
    EXPECT_FALSE(f.loaded());
}

} // namespace
} // namespace kvl::editors_test
