// The accessory dialog headless: layout per kind, drive options, the list,
// the number rules, OK per kind with part, companion and lock contacts,
// loading each source, and OK unchanged / Cancel leaving the tables alone.

#include "editors_fixture.h"

#include "kvl2001/core/defaults/accessory_defaults.h"
#include "kvl2001/editors/magn_dialog.h"
#include "kvl2001/forms/frm_magn.h"

namespace kvl::editors_test {
namespace {

// Drives the accessory dialog through the same globals the diagram sets: neu() and bestehend()
// fill in kind, symbol, position and number, and zeigen() then loads the form from them. While the
// dialog is open, the tests find its edits in record 0 of Mag_Tab; OK carries them to the chosen
// number. stand() and gleich() bracket an action that must leave the stored tables as they were.
class Magn : public EditorsTest {
protected:
    // A symbol of the kind just placed (palette symbol nr, at 120, 64).
    static FrmMagn& neu(int16_t art, int16_t symbol, int32_t x = 120)
    {
        // These globals have to be set before zeigen(), because the form lays itself out from them
        // while it loads. MagNr 0 stands for a symbol that has no number yet.
        auto& g = G();
        g.Aufbau_Art = art;
        g.Palette_Index = symbol;
        g.Sym_Richtung = 3;
        ZG().Sym_PosX = x;
        ZG().Sym_PosY = 64;
        ED().MagNr = 0;
        ED().Magn_OK = 0;
        return zeigen();
    }

    // A right click on a stored accessory at (x, y).
    static FrmMagn& bestehend(int16_t n, int32_t x, int32_t y, int16_t art = 0)
    {
        auto& g = G();
        ED().MagNr = n;
        g.Palette_Index = g.Mag_Tab(n).Typ;
        // With art 0 the stored kind is used. A companion signal shares the number of its home
        // signal, so it is opened by passing its own kind, as in bestehend(9, 300, 64, 13).
        g.Aufbau_Art = art != 0 ? art : g.Mag_Tab(n).Art;
        ZG().Sym_PosX = x;
        ZG().Sym_PosY = y;
        return zeigen();
    }

    static FrmMagn& zeigen()
    {
        frmMagn_Laden();
        FrmMagn& f = frmMagn();
        f.show();
        f.activate();
        return f;
    }

    // Holds the tables themselves and not references, so that later changes to the globals do not
    // show up in the snapshot.
    struct Stand {
        Table<Mag_Satz> mag;
        Table<Mag_Teil_Satz> teil;
        Table<VS_Satz> vs;
        Table<int16_t, 2> sperr;
    };
    static Stand stand()
    {
        auto& g = G();
        return {g.Mag_Tab, g.Mag_Teil_Tab, g.VS_Tab, g.Mag_SperrKont};
    }
    // Leaves out record 0, the dialog's working record, which may differ after a run. A failed
    // ASSERT ends this helper but not the test that called it.
    static void gleich(const Stand& a)
    {
        auto& g = G();
        for (int n = 1; n <= g.MaxMag; ++n) {
            ASSERT_EQ(g.Mag_Tab(n), a.mag(n)) << n;
            ASSERT_EQ(g.VS_Tab(n), a.vs(n)) << n;
            // Each number has 20 lock slots, 0 to 9 for the first group of fields and 10 to 19 for
            // the second.
            for (int s = 0; s <= 19; ++s)
                ASSERT_EQ(g.Mag_SperrKont(s, n), a.sperr(s, n)) << n << " " << s;
        }
        for (int j = 1; j <= g.Mag_Teil_Tab.ubound(); ++j)
            ASSERT_EQ(g.Mag_Teil_Tab(j), a.teil(j)) << j;
    }
};

TEST_F(Magn, LayoutPerKind)
{
    struct Fall {
        int16_t art;
        int16_t symbol;
        int optionen; // options shown: (0)..(n), -1 none
        bool vierter;
        QStringList liste;
        const char* sperre0;
    };
    const Fall faelle[] = {
        {5, 32, 1, false, {u"Ein / Grün"_s, u"Aus / Rot "_s}, "Folgende Kontakte sperren (bei GRÜN / EIN):"},
        {6, 41, -1, false, {u"Geradeaus"_s, u"Abzweigung"_s, u"Geradeaus in Diagonale"_s, u"Invertierte Abzweigung"_s},
         "Folgende Kontakte sperren (bei GRÜN / GERADEAUS):"},
        {8, 48, -1, true,
         {u"Geradeaus"_s, u"Abzweigung links / Rot"_s, u"Abzweigung rechts / Gelb"_s, u"Abzweigung rechts / Rot"_s,
          u"Abzweigung links / Gelb"_s},
         "Folgende Kontakte sperren (bei GRÜN / GERADEAUS):"},
        {10, 57, 3, true, {u"Freie Fahrt / Hp1 "_s, u"Zughalt / Hp0 "_s, u"Langsamfahrt / Hp2"_s},
         "Folgende Kontakte sperren (bei GRÜN / Hp1):"},
        {12, 100, -1, false, {u"Fahrverbot aufgehoben / Sh1"_s, u"Halt! Fahrverbot / Sh0"_s},
         "Folgende Kontakte sperren (bei GRÜN / Sh1):"},
        {13, 104, 4, true,
         {u"Freie Fahrt erwarten / Vr1"_s, u"Zughalt erwarten / Vr0"_s, u"Langsamfahrt erwarten / Vr2"_s},
         "Folgende Kontakte sperren (bei GRÜN / Vr1):"},
        {14, 120, -1, false, {u"Ein / Grün"_s, u"Aus / Rot "_s}, "Folgende Kontakte sperren (bei GRÜN / EIN):"},
        {28, 154, -1, false, {u"Ein / Grün"_s, u"Aus / Rot "_s}, "Folgende Kontakte sperren (bei GRÜN / EIN):"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.art);
        FrmMagn& f = neu(fall.art, fall.symbol);
        // With optionen 1 the buttons 0 and 1 must show and 2 to 4 must not; -1 hides all five.
        for (int i = 0; i <= 4; ++i)
            EXPECT_EQ(f.optMagTyp[i].visible(), i <= fall.optionen) << i;
        EXPECT_EQ(f.txbSnr[4].visible(), fall.vierter);
        EXPECT_EQ(f.lstGrSt.items(), fall.liste);
        EXPECT_EQ(f.lblMBem[4].caption(), QString::fromUtf8(fall.sperre0));
        EXPECT_EQ(f.txbMNr[1].visible(), fall.art == 8);
        EXPECT_EQ(f.txbRiWLNr.visible(), fall.art == 14);
        EXPECT_EQ(G().Mag_Tab(0).Typ, fall.symbol);
        // Kind 28 carries the fixed code KRS; the other kinds take the code of their symbol.
        EXPECT_EQ(G().Mag_Tab(0).Code, fall.art == 28 ? u"KRS"_s : G().SymCode(fall.symbol));
        // Neither a number nor a list entry has been given yet, so OK stays off. Tag 0 marks a new
        // accessory; a stored one shows 1.
        EXPECT_FALSE(f.sevMOK.enabled());
        EXPECT_EQ(f.tag(), u"0"_s);
        EXPECT_EQ(f.txbMagD.text(), u"110"_s);
        // Closes the form so that the next kind is laid out by a fresh load.
        f.sevMCanc.click();
    }
    FrmMagn& f = neu(5, 32);
    EXPECT_EQ(f.optMagTyp[1].caption(), u"Einzel-Magnet mit 1 Eingang"_s);
    EXPECT_EQ(f.caption(), u" Magnetartikel Definitionen für "_s + G().Sym_Namen(5));
    f.sevMCanc.click();
    FrmMagn& pfeil = neu(14, 120);
    EXPECT_EQ(pfeil.lblTyp.caption(), u"Besonderheit für Richtungspfeil:"_s);
    EXPECT_EQ(G().HilfeID, 53);
}

TEST_F(Magn, LayoutInEnglish)
{
    // The language is switched before the form is loaded, since its captions are filled in at that
    // time.
    Texte_Englisch();
    FrmMagn& f = neu(13, 104);
    EXPECT_EQ(f.optMagTyp[4].caption(), u"Connected with same Home signal no.:"_s);
    EXPECT_EQ(f.lblMBem[5].caption(), u"Lock the following contacts (at RED / Vr0):"_s);
    EXPECT_EQ(f.lstGrSt.items().at(1), u"Stop exspecting / Vr0"_s);
    EXPECT_EQ(f.lblMBem[0].caption(), u"1 up to max.  256"_s);
}

TEST_F(Magn, HomeSignalDriveOptions)
{
    FrmMagn& f = neu(10, 57);
    // Option k adds 4 * k to the symbol's type: 57 with option 2 gives 57 + 8 = 65.
    const int erwartet[] = {57, 61, 65, 69};
    // Option 0 comes last so that the way back from another drive is checked too: type 57 again
    // and the second number hidden.
    for (int k : {1, 2, 3, 0}) {
        Option_Waehlen(f.optMagTyp[k]);
        EXPECT_EQ(G().Mag_Tab(0).Typ, erwartet[k]) << k;
        EXPECT_EQ(G().Mag_Tab(0).Code, G().SymCode(erwartet[k])) << k;
        EXPECT_EQ(f.txbMNr[1].visible(), k != 0) << k;
    }
    f.txbMNr[0].setText(u"3"_s);
    Option_Waehlen(f.optMagTyp[2]);
    f.txbMNr[1].setText(u"4"_s);
    EXPECT_EQ(G().Mag_Tab(0).Adresse2, 4);
    // Going back to the drive with one number must drop the second one entirely. Its field gets
    // the tag True, as an empty field must not hold up OK when no second number is needed.
    Option_Waehlen(f.optMagTyp[0]);
    EXPECT_EQ(G().Mag_Tab(0).Adresse2, 0);
    EXPECT_EQ(f.txbMNr[1].text(), QString());
    EXPECT_EQ(f.txbMNr[1].tag(), u"True"_s);
}

TEST_F(Magn, SingleMagnetWithOneInput)
{
    FrmMagn& f = neu(5, 33);
    // The one-input variant lies four types above the symbol, 33 + 4 = 37, and option 0 has to
    // lead back to 33. Its list no longer sets an initial position but picks the half that
    // triggers, and the lock fields of the first group disappear.
    Option_Waehlen(f.optMagTyp[1]);
    EXPECT_EQ(G().Mag_Tab(0).Typ, 37);
    EXPECT_EQ(G().Mag_Tab(0).Code, u"ME "_s);
    EXPECT_EQ(f.lblMBem[6].caption(), u"auslösen mit:"_s);
    EXPECT_FALSE(f.txbKNr[0].visible());
    EXPECT_TRUE(f.lblME.visible());
    f.lstGrSt.setValue(1);
    EXPECT_EQ(f.lblME.caption(), u"r"_s);
    Option_Waehlen(f.optMagTyp[0]);
    EXPECT_EQ(G().Mag_Tab(0).Typ, 33);
    EXPECT_EQ(f.lblMBem[6].caption(), u"Grundstellung:"_s);
    EXPECT_TRUE(f.txbKNr[0].visible());
}

TEST_F(Magn, ListEntriesGiveInitialPositionAndVariant)
{
    struct Fall {
        int16_t art, symbol;
        int eintrag;
        int16_t gs;
    };
    // A negative position is a drawing variant and goes to Sym_Variante as well: entry 3 of a
    // turnout gives -3 in both. A positive one, such as 4 for entry 2 of kind 8, leaves the
    // variant at 0.
    for (const Fall& fall : {Fall{6, 41, 3, -3}, Fall{6, 41, 2, -2}, Fall{8, 48, 4, -4}, Fall{8, 48, 2, 4},
                             Fall{10, 57, 2, 4}, Fall{12, 100, 1, 3}}) {
        FrmMagn& f = neu(fall.art, fall.symbol);
        f.lstGrSt.setValue(fall.eintrag);
        EXPECT_EQ(G().Mag_Tab(0).Grundstellung, fall.gs) << fall.art << " " << fall.eintrag;
        EXPECT_EQ(ZG().Sym_Variante, fall.gs < 0 ? fall.gs : 0);
        EXPECT_EQ(f.lstGrSt.tag(), u"True"_s);
        f.sevMCanc.click();
    }
}

TEST_F(Magn, NumberFieldRules)
{
    G().Mag_Tab(3).Art = 6;
    FrmMagn& f = neu(6, 41);
    // The list entry is chosen first, so that from here on the number alone decides whether OK is
    // enabled.
    f.lstGrSt.setValue(0);
    struct Fall {
        const char* text;
        int beeps;
        bool gueltig;
    };
    // Numbers out of range (0, -3, 300) beep. The taken number 3 and an empty field are refused
    // without a sound, and 7 is free.
    for (const Fall& fall : {Fall{"0", 1, false}, Fall{"-3", 1, false}, Fall{"300", 1, false}, Fall{"3", 0, false},
                             Fall{"", 0, false}, Fall{"7", 0, true}}) {
        // The beep counter keeps running, so each case is judged by the difference.
        const int vorher = port.beeps();
        f.txbMNr[0].setText(QString::fromLatin1(fall.text));
        EXPECT_EQ(port.beeps() - vorher, fall.beeps) << fall.text;
        // A refused text stays in the field; the refusal shows in the colour and in OK.
        EXPECT_EQ(f.txbMNr[0].text(), QString::fromLatin1(fall.text));
        EXPECT_EQ(f.txbMNr[0].foreColor(), fall.gueltig ? 0xFF0000u : 0x808080u) << fall.text;
        EXPECT_EQ(f.sevMOK.enabled(), fall.gueltig) << fall.text;
    }
    EXPECT_EQ(ED().MagNr, 7);
}

TEST_F(Magn, ThreeWayTurnoutNeedsTwoDifferentFreeNumbers)
{
    G().Mag_Tab(9).Art = 6;
    FrmMagn& f = neu(8, 48);
    // For this kind the second number is required, so its empty field starts out as invalid.
    EXPECT_EQ(f.txbMNr[1].tag(), u"False"_s);
    f.lstGrSt.setValue(0);
    f.txbMNr[0].setText(u"5"_s);
    EXPECT_FALSE(f.sevMOK.enabled()) << "no second number";
    f.txbMNr[1].setText(u"5"_s);
    // The clash is marked on the first field although the second was edited, so each change has to
    // check both fields again. Changing the second to 6 lifts the mark.
    EXPECT_EQ(f.txbMNr[0].tag(), u"False"_s) << "one number cannot serve twice";
    EXPECT_FALSE(f.sevMOK.enabled());
    f.txbMNr[1].setText(u"6"_s);
    EXPECT_TRUE(f.sevMOK.enabled());
    // A first number taken stays refused whatever the second does.
    f.txbMNr[0].setText(u"9"_s);
    f.txbMNr[1].setText(u"7"_s);
    EXPECT_EQ(f.txbMNr[0].tag(), u"False"_s);
    EXPECT_FALSE(f.sevMOK.enabled());
    // With 5 free and different from 7, both fields hold and the record is stored under the first
    // number.
    f.txbMNr[0].setText(u"5"_s);
    f.sevMOK.click();
    EXPECT_EQ(G().Mag_Tab(5).Adresse2, 7);
    EXPECT_EQ(G().Mag_Tab(5).Art, 8);
}

TEST_F(Magn, OtherFields)
{
    FrmMagn& f = neu(14, 120);
    int vorher = port.beeps();
    // A loco number that is too high empties the field without a beep, unlike the contact fields
    // below.
    f.txbRiWLNr.setText(u"81"_s);
    EXPECT_EQ(port.beeps(), vorher);
    EXPECT_EQ(f.txbRiWLNr.text(), QString());
    EXPECT_EQ(G().Mag_Tab(0).RichtungsLok, 0);
    f.txbRiWLNr.setText(u"0"_s);
    EXPECT_EQ(f.txbRiWLNr.text(), u"0"_s);

    // Too high a trigger contact is cut to 64 with one beep and stored as such, not emptied.
    f.txbSnr[2].setText(u"999"_s);
    EXPECT_EQ(f.txbSnr[2].text(), u"64"_s);
    EXPECT_EQ(port.beeps() - vorher, 1);
    EXPECT_EQ(G().Mag_Tab(0).AuslKont(2), 64);
    // The leading digits count, so 12a is stored as 12.
    f.txbSnr[3].setText(u"12a"_s);
    EXPECT_EQ(G().Mag_Tab(0).AuslKont(3), 12);

    vorher = port.beeps();
    // A lock contact out of range beeps and is emptied, whereas a contact already named in the
    // other group, 12 in fields 1 and 11, beeps but stays.
    f.txbKNr[0].setText(u"999"_s);
    EXPECT_EQ(port.beeps() - vorher, 1);
    EXPECT_EQ(f.txbKNr[0].text(), QString());
    f.txbKNr[1].setText(u"12"_s);
    vorher = port.beeps();
    f.txbKNr[11].setText(u"12"_s);
    EXPECT_EQ(port.beeps() - vorher, 1);
    EXPECT_EQ(f.txbKNr[11].text(), u"12"_s);

    f.chkMagn[0].setChecked(true);
    vorher = port.beeps();
    f.txbZNr.setText(u"0"_s);
    EXPECT_EQ(port.beeps() - vorher, 1);
    EXPECT_EQ(f.txbZNr.text(), QString());
    EXPECT_EQ(G().Mag_Tab(0).KoppelMag, 0);

    // The scroll bar runs in steps of 55 with the sign reversed: -100 gives 100 * 55 = 5500.
    f.vsbMagD.setValue(-100);
    EXPECT_EQ(f.txbMagD.text(), u"5500"_s);
    EXPECT_EQ(G().Mag_Tab(0).Schaltdauer, 5500);
    // A description of blanks counts as none.
    f.txbMagBez.setText(u"   "_s);
    EXPECT_EQ(G().Mag_Tab(0).Bemerkung, QString());
}

TEST_F(Magn, OkStoresATurnoutWithDefaultDescriptionAndLocks)
{
    // German runs first because Texte_Englisch() stays in force once it is called.
    for (const bool englisch : {false, true}) {
        if (englisch)
            Texte_Englisch();
        FrmMagn& f = neu(6, 41);
        f.txbMNr[0].setText(u"5"_s);
        f.lstGrSt.setValue(3);
        // The transfer packs the locks: field 0 goes to slot 0, the zero in field 2 is dropped,
        // and field 3 moves up to slot 1. Field 14 belongs to the second group and lands in its
        // first slot, 10.
        f.txbKNr[0].setText(u"12"_s);
        f.txbKNr[2].setText(u"0"_s);
        f.txbKNr[3].setText(u"15"_s);
        f.txbKNr[14].setText(u"20"_s);
        // An old lock of number 5, planted after loading, shows that OK empties the slots it does
        // not fill.
        G().Mag_SperrKont(5, 5) = 44;
        ASSERT_TRUE(f.sevMOK.enabled());
        f.sevMOK.click();
        EXPECT_FALSE(f.loaded());
        const Mag_Satz& m = G().Mag_Tab(5);
        EXPECT_EQ(m.Art, 6);
        EXPECT_EQ(m.Typ, 41);
        EXPECT_EQ(m.X, 120);
        // Entry 3 gives the negative position -3 for the inverted turnout, while Stellung takes
        // the value without its sign, 3.
        EXPECT_EQ(m.Grundstellung, -3);
        EXPECT_EQ(m.Stellung, 3);
        EXPECT_EQ(m.Schaltdauer, 110);
        EXPECT_EQ(m.Code, G().SymCode(41));
        // The user left the description empty, so OK makes one up from number, symbol name and
        // variant, in the language in use.
        EXPECT_EQ(m.Bemerkung, (englisch ? u"No. 5: "_s : u"Nr. 5: "_s) + G().Sym_Namen(6) + u" "_s + Txt().invertiert);
        EXPECT_EQ(G().Mag_SperrKont(0, 5), 12);
        EXPECT_EQ(G().Mag_SperrKont(1, 5), 15);
        EXPECT_EQ(G().Mag_SperrKont(5, 5), 0) << "the transfer clears the group";
        EXPECT_EQ(G().Mag_SperrKont(10, 5), 20);
        EXPECT_EQ(ZG().Sym_Variante, -3);
        EXPECT_EQ(ED().Magn_OK, -1);
        EXPECT_EQ(G().AnlageVorhanden, -1);
        EXPECT_EQ(G().Daten_Geaendert, -1);
        // OK also puts the working record back to its defaults, so nothing carries over to the
        // next symbol.
        EXPECT_EQ(G().Mag_Tab(0), defaultAccessory());
        // Frees number 5 again; the English pass would otherwise find it taken and OK would stay
        // off.
        G().Mag_Tab(5) = defaultAccessory();
    }
}

TEST_F(Magn, BothHalvesOfAOneInputSingleMagnet)
{
    FrmMagn& f = neu(5, 32);
    Option_Waehlen(f.optMagTyp[1]);
    f.lstGrSt.setValue(0);
    f.txbMNr[0].setText(u"4"_s);
    ASSERT_TRUE(f.sevMOK.enabled());
    f.sevMOK.click();
    // Number n owns the parts 2n - 1 and 2n. For number 4 these are 7, the red half, and 8, the
    // green one.
    EXPECT_EQ(G().Mag_Teil_Tab(8).Art, 5);
    EXPECT_EQ(G().Mag_Teil_Tab(8).Grundstellung, 2);
    EXPECT_EQ(G().Mag_Tab(4).Bemerkung, u"Nr. 4: Einzel-Magnet mit 1 Eingang Nr. 4g"_s);

    // A second magnet at another place tries the same number; whether it may have it depends on
    // the half, not on the number alone.
    FrmMagn& g = neu(5, 32, 200);
    Option_Waehlen(g.optMagTyp[1]);
    g.lstGrSt.setValue(0);
    g.txbMNr[0].setText(u"4"_s);
    EXPECT_FALSE(g.sevMOK.enabled()) << "the green half is taken";
    g.lstGrSt.setValue(1);
    // The number is entered once more after the switch to the red half, so the check is made
    // against part 7.
    g.txbMNr[0].setText(u"4"_s);
    EXPECT_EQ(g.lblME.caption(), u"r"_s);
    EXPECT_TRUE(g.sevMOK.enabled()) << "the red half of the same number";
    g.sevMOK.click();
    EXPECT_EQ(G().Mag_Teil_Tab(7).Art, 5);
    EXPECT_EQ(G().Mag_Teil_Tab(7).Grundstellung, 3);
    EXPECT_EQ(G().Mag_Teil_Tab(8).Grundstellung, 2) << "the green half stays";

    // A turnout's number never takes a half.
    G().Mag_Tab(6).Art = 6;
    FrmMagn& h = neu(5, 32);
    Option_Waehlen(h.optMagTyp[1]);
    h.lstGrSt.setValue(0);
    h.txbMNr[0].setText(u"6"_s);
    EXPECT_FALSE(h.sevMOK.enabled());
}

TEST_F(Magn, CompanionTakesOnlyAHomeSignalsNumber)
{
    G().Mag_Tab(3).Art = 6;
    FrmMagn& f = neu(13, 104);
    // Option 4 ties the distant signal to a home signal of the same number. This turns the number
    // check round: the number must be in use, and by a home signal, which the turnout on 3 is not.
    Option_Waehlen(f.optMagTyp[4]);
    f.lstGrSt.setValue(0);
    f.txbMNr[0].setText(u"3"_s);
    EXPECT_EQ(f.txbMNr[0].tag(), u"False"_s);
    EXPECT_FALSE(f.sevMOK.enabled());
    f.txbMNr[0].setText(u""_s);
    EXPECT_FALSE(f.sevMOK.enabled());
}

TEST_F(Magn, HomeSignalWithCompanionRoundTrip)
{
    // Home signal 9, four inputs, second number 10.
    FrmMagn& h = neu(10, 57);
    h.txbMNr[0].setText(u"9"_s);
    // The drive is chosen before the second number is entered, since that field appears with the
    // option.
    Option_Waehlen(h.optMagTyp[2]);
    h.txbMNr[1].setText(u"10"_s);
    h.lstGrSt.setValue(1);
    h.chkMagn[1].setChecked(true);
    h.txbKNr[0].setText(u"5"_s);
    ASSERT_TRUE(h.sevMOK.enabled());
    h.sevMOK.click();
    EXPECT_EQ(G().Mag_Tab(9).Typ, 65);
    EXPECT_EQ(G().Mag_Tab(9).Adresse2, 10);
    EXPECT_EQ(G().Mag_Tab(9).Bemerkung, u"Nr. 9: "_s + G().Sym_Namen(10) + u" "_s + G().Antrieb_Namen(2));

    // Its distant signal drawn apart.
    FrmMagn& v = neu(13, 105, 300);
    Option_Waehlen(v.optMagTyp[4]);
    v.txbMNr[0].setText(u"9"_s);
    v.lstGrSt.setValue(0);
    ASSERT_TRUE(v.sevMOK.enabled());
    v.sevMOK.click();
    const VS_Satz& vs = G().VS_Tab(9);
    EXPECT_EQ(vs.Art, 13);
    EXPECT_EQ(vs.Typ, 105);
    EXPECT_EQ(vs.X, 300);
    EXPECT_EQ(vs.Bemerkung, G().Sym_Namen(13) + u" "_s + G().Antrieb_Namen(4));
    // The negated own number marks a home signal that has a companion: -9 for number 9. A positive
    // value, such as 20 for the turnout further down, names a coupled accessory.
    EXPECT_EQ(G().Mag_Tab(9).KoppelMag, -9);
    EXPECT_EQ(G().Mag_Tab(9).Typ, 65) << "nothing else of the home signal";

    // The companion's two flags follow its home signal.
    EXPECT_EQ(vs.AuchReserviert, 0);
    // The flag reaches the companion when the home signal is confirmed again, because the
    // companion did not exist at the first OK.
    bestehend(9, 120, 64).sevMOK.click();
    EXPECT_EQ(G().VS_Tab(9).AuchReserviert, -1);

    // Opened by right click and closed unchanged: nothing moves.
    const Stand vorher = stand();
    bestehend(9, 120, 64).sevMOK.click();
    gleich(vorher);
    // Kind 13 at x 300 opens the companion and not home signal 9 itself. Its number is fixed by
    // then, and its lock fields are hidden.
    FrmMagn& c = bestehend(9, 300, 64, 13);
    EXPECT_TRUE(c.optMagTyp[4].checked());
    EXPECT_EQ(c.txbMNr[0].text(), u"9"_s);
    EXPECT_FALSE(c.txbMNr[0].enabled());
    EXPECT_FALSE(c.txbKNr[0].visible());
    EXPECT_TRUE(c.sevMOK.enabled());
    c.sevMOK.click();
    gleich(vorher);

    // Cancel after edits, the two check boxes included.
    FrmMagn& e = bestehend(9, 120, 64);
    e.chkMagn[1].setChecked(false);
    e.chkMagn[2].setChecked(true);
    e.txbKNr[3].setText(u"33"_s);
    e.txbMagBez.setText(u"anders"_s);
    e.sevMCanc.click();
    gleich(vorher);
    EXPECT_EQ(ED().Magn_OK, 0);
}

TEST_F(Magn, TurnoutAndArrowRoundTrip)
{
    FrmMagn& w = neu(6, 41);
    w.txbMNr[0].setText(u"2"_s);
    w.lstGrSt.setValue(1);
    w.txbKNr[0].setText(u"7"_s);
    w.txbSnr[1].setText(u"8"_s);
    // The check box is set before the number is typed, since txbZNr belongs to this coupling.
    w.chkMagn[0].setChecked(true);
    w.txbZNr.setText(u"20"_s);
    w.chkVert.setChecked(true);
    w.sevMOK.click();
    EXPECT_EQ(G().Mag_Tab(2).KoppelMag, 20);
    EXPECT_EQ(G().Mag_Tab(2).KoppelGetauscht, -1);

    FrmMagn& p = neu(14, 121);
    p.txbMNr[0].setText(u"3"_s);
    p.lstGrSt.setValue(0);
    p.sevMOK.click();
    // The empty loco field is stored as -1, not as 0.
    EXPECT_EQ(G().Mag_Tab(3).RichtungsLok, -1) << "no loco";
    FrmMagn& q = neu(14, 121);
    q.txbMNr[0].setText(u"4"_s);
    q.lstGrSt.setValue(0);
    q.txbRiWLNr.setText(u"12"_s);
    q.sevMOK.click();
    EXPECT_EQ(G().Mag_Tab(4).RichtungsLok, 12);

    const Stand vorher = stand();
    // All three were placed at the same spot, so it is the number passed in that selects the
    // record.
    for (int16_t n : {2, 3, 4}) {
        FrmMagn& f = bestehend(n, 120, 64);
        EXPECT_TRUE(f.sevMOK.enabled()) << n;
        EXPECT_EQ(f.tag(), u"1"_s);
        f.sevMOK.click();
        gleich(vorher);
    }
    FrmMagn& f = bestehend(2, 120, 64);
    EXPECT_EQ(f.txbZNr.text(), u"20"_s);
    EXPECT_TRUE(f.chkVert.checked());
    EXPECT_EQ(f.txbKNr[0].text(), u"7"_s);
    EXPECT_EQ(f.txbSnr[1].text(), u"8"_s);
    f.txbSnr[1].setText(u"9"_s);
    f.chkMagn[0].setChecked(false);
    f.sevMCanc.click();
    gleich(vorher);
}

TEST_F(Magn, LoadingSources)
{
    // Lock packing of a home signal, none for a turnout.
    auto& g = G();
    // Both records get the same locks, in slots 0 and 2 with a gap between them, so that the
    // difference in loading comes from the kind alone.
    for (int16_t n : {5, 6}) {
        Mag_Satz& m = g.Mag_Tab(n);
        m = defaultAccessory();
        m.Art = n == 5 ? 10 : 6;
        m.Typ = n == 5 ? 57 : 41;
        m.Grundstellung = 2;
        m.Schaltdauer = 100;
        g.Mag_SperrKont(0, n) = 21;
        g.Mag_SperrKont(2, n) = 33;
    }
    FrmMagn& s = bestehend(5, 0, 0);
    // For the home signal the 33 from slot 2 also appears in field 1, closing the gap. The turnout
    // below keeps field 1 empty and shows it in field 2.
    EXPECT_EQ(s.txbKNr[0].text(), u"21"_s);
    EXPECT_EQ(s.txbKNr[1].text(), u"33"_s);
    EXPECT_EQ(s.txbKNr[2].text(), u"33"_s);
    // The stored 100 is brought down to the 55 grid: one whole step fits, so 55 is shown.
    EXPECT_EQ(s.txbMagD.text(), u"55"_s);
    s.sevMCanc.click();
    FrmMagn& w = bestehend(6, 0, 0);
    EXPECT_EQ(w.txbKNr[1].text(), QString());
    EXPECT_EQ(w.txbKNr[2].text(), u"33"_s);
    w.sevMCanc.click();

    // Home signal 62 with no second number waits for one.
    g.Mag_Tab(5).Typ = 62;
    // Type 62 is 58 + 4, so the form recognises option 1 from it. That drive requires a second
    // number, and the record has none.
    FrmMagn& h = bestehend(5, 0, 0);
    EXPECT_TRUE(h.optMagTyp[1].checked());
    EXPECT_EQ(h.txbMNr[1].tag(), u"False"_s);
    EXPECT_FALSE(h.sevMOK.enabled());
    h.sevMCanc.click();

    // Switching times: 0, off the grid, off the scale.
    struct Fall {
        int16_t gespeichert, gezeigt;
    };
    // Times are cut to whole steps of 55 and kept between 55 and 5500: 120 becomes 110, 30 is
    // raised to 55 and 9999 is lowered to 5500. A stored 0 is replaced by 220.
    for (const Fall& fall : {Fall{0, 220}, Fall{30, 55}, Fall{120, 110}, Fall{9999, 5500}}) {
        g.Mag_Tab(6).Schaltdauer = fall.gespeichert;
        FrmMagn& f = bestehend(6, 0, 0);
        EXPECT_EQ(g.Mag_Tab(0).Schaltdauer, fall.gezeigt) << fall.gespeichert;
        f.sevMOK.click();
        // OK without any edit still writes the corrected time back, so such a record does change.
        EXPECT_EQ(g.Mag_Tab(6).Schaltdauer, fall.gezeigt) << fall.gespeichert;
    }

    // A stored position the list does not offer waits for a choice.
    g.Mag_Tab(6).Grundstellung = 7;
    // No entry matches position 7, so nothing is selected and OK waits, although the number is
    // valid.
    FrmMagn& x = bestehend(6, 0, 0);
    EXPECT_EQ(x.lstGrSt.value(), -1);
    EXPECT_FALSE(x.sevMOK.enabled());
    x.sevMCanc.click();

    // A click on the second part of two-part magnet 7.
    Mag_Teil_Satz& p = g.Mag_Teil_Tab(14);
    p.Art = 5;
    p.Typ = 36;
    p.X = 50;
    p.Y = 60;
    p.Grundstellung = 2;
    p.Bemerkung = u"zweite"_s;
    g.Mag_Tab(7).Art = 5;
    g.Mag_Tab(7).Typ = 36;
    g.Mag_Tab(7).Bemerkung = u"satz"_s;
    // The position decides the source: at exactly (50, 60) the part's text is loaded and its list
    // is locked, while one unit further right the text of the main record appears.
    FrmMagn& t = bestehend(7, 50, 60);
    EXPECT_EQ(t.txbMagBez.text(), u"zweite"_s);
    EXPECT_FALSE(t.lstGrSt.enabled());
    t.sevMCanc.click();
    FrmMagn& r = bestehend(7, 51, 60);
    EXPECT_EQ(r.txbMagBez.text(), u"satz"_s);
}

TEST_F(Magn, OkRefusesANumberAboveTheTable)
{
    FrmMagn& f = neu(6, 41);
    f.txbMNr[0].setText(u"300"_s);
    // The click comes although the number was refused. The form must stay loaded and keep the text
    // so that it can be corrected.
    f.sevMOK.click();
    EXPECT_TRUE(f.loaded());
    EXPECT_EQ(f.txbMNr[0].text(), u"300"_s);
}

} // namespace
} // namespace kvl::editors_test
