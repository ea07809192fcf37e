// OK of the contact dialog: what it stores from the buffer and the pages,
// the coupling back links, the default remark, and that a contact opened and
// closed unchanged stays as it was.

#include "editors_fixture.h"

#include "kvl2001/core/defaults/contact_defaults.h"

namespace kvl::editors_test {
namespace {

using KontSpeichern = EditorsTest;

// A new contact 9 with state and type chosen, ready for OK.
FrmKont& neuBereit()
{
    // This is a free function outside the fixture class, so the opener has to be called by its
    // qualified name.
    FrmKont& f = EditorsTest::neuOeffnen();
    f.txbKNr.setText(u"9"_qs);
    // The first entry of the list is state 2 in the record, as the check of Stat after a save
    // shows.
    f.lstGrSt.setValue(0);
    f.lstKArt.setValue(2);
    return f;
}

struct GeschwSpeicherFall {
    // A negative value is a speed, so -40 means 40. Values from 0 upwards select special codes.
    int wert;
    int option;
    QString vz;
    float geschw;
};

TEST_F(KontSpeichern, SpeedFromScrollKindAndSign)
{
    // The typed sign moves the speed by 1000: 40 becomes 1040 with "+" and -1040 with "-". With
    // the percent option the value is first divided by 100, so -40 gives 0.4, and 1000.4 with "+".
    // The scroll values 0 to 5 store fixed codes such as 999 for 1.
    const std::vector<GeschwSpeicherFall> faelle = {
        {0, 0, {}, 0.0f},           {1, 0, {}, 999.0f},          {2, 0, {}, 997.0f},
        {3, 0, {}, 991.0f},         {4, 0, {}, 992.0f},          {5, 0, {}, 993.0f},
        {-40, 0, {}, 40.0f},        {-40, 0, u"+"_qs, 1040.0f},  {-40, 0, u"-"_qs, -1040.0f},
        {-40, 1, {}, 0.4f},         {-40, 1, u"+"_qs, 1000.4f},  {-40, 1, u"-"_qs, -1000.4f},
    };
    for (const GeschwSpeicherFall& fall : faelle) {
        lok(7, 126, 126);
        FrmKont& f = neuBereit();
        KontSeite& s = f.seite[0];
        s.chkStell[4].setChecked(true);
        s.txbStell[4].setText(u"7"_qs);
        Option_Waehlen(s.optGsArt[fall.option]);
        s.vsbGeschw.setValue(fall.wert);
        s.txbVz.setText(fall.vz);
        f.sevKOK.click();
        // The comparison is exact, so 0.4 and 1000.4 have to be stored as the very same float as
        // the literals in the table.
        EXPECT_EQ(G().Kont_Tab(9).Belegt.Geschw, fall.geschw) << fall.wert << " " << fall.option << " "
                                                              << fall.vz.toStdString();
        EXPECT_EQ(G().Kont_Tab(9).Belegt.LokNr, 7);
        // Contact 9 is emptied after each case, so the next one again starts as a new contact
        // without leftovers.
        G().Kont_Tab(9) = Kont_Satz{};
    }
}

struct FunktionSpeicherFall {
    int wert;
    int option;
    int16_t funktion;
};

TEST_F(KontSpeichern, FunctionFromScrollAndOnOff)
{
    // Scroll -3 stands for function 3, while a positive scroll adds 100, so 7 gives 107. OFF turns
    // the sign: -3 and -107. Scroll 1 means no function and stores -99.
    const std::vector<FunktionSpeicherFall> faelle = {
        {1, 0, -99}, {-3, 0, 3}, {-3, 1, -3}, {-12, 0, 12}, {7, 0, 107}, {7, 1, -107}, {40, 0, 140},
    };
    for (const FunktionSpeicherFall& fall : faelle) {
        lok(7);
        FrmKont& f = neuBereit();
        KontSeite& s = f.seite[1];
        s.chkStell[4].setChecked(true);
        s.txbStell[4].setText(u"7"_qs);
        s.vsbFunkt.setValue(fall.wert);
        Option_Waehlen(s.optFunkt[fall.option]);
        f.sevKOK.click();
        EXPECT_EQ(G().Kont_Tab(9).Frei.Funktion, fall.funktion) << fall.wert << " " << fall.option;
        // The speed scroll was not touched, and the result is the same 999 that scroll value 1
        // stores.
        EXPECT_EQ(G().Kont_Tab(9).Frei.Geschw, 999.0f);
        G().Kont_Tab(9) = Kont_Satz{};
    }
}

TEST_F(KontSpeichern, EmergencyHaltOverwritesTheSpeed)
{
    lok(7);
    FrmKont& f = neuBereit();
    KontSeite& s = f.seite[0];
    s.chkStell[4].setChecked(true);
    s.txbStell[4].setText(u"7"_qs);
    // On its own this speed would be stored as 9. The halt chosen on the function scroll has to
    // replace it with -1.
    s.vsbGeschw.setValue(-9);
    // Position 0 of the function scroll is the emergency halt. It is stored as function 99.
    s.vsbFunkt.setValue(0);
    EXPECT_EQ(s.labTxt4.caption(), u"NOTHALT"_qs);
    f.sevKOK.click();
    EXPECT_EQ(G().Kont_Tab(9).Belegt.Funktion, 99);
    EXPECT_EQ(G().Kont_Tab(9).Belegt.Geschw, -1.0f);
}

TEST_F(KontSpeichern, DirectionLightAndLocoEntries)
{
    struct Fall {
        QString lok;
        int richtung;
        int licht;
        int16_t lokNr;
        int16_t fahrtrichtung;
        int16_t lichtCode;
    };
    // The direction options 0 to 3 are stored as 0, 9, 1 and -1, and the light options as their
    // index less one, so 0 gives -1 and 3 gives 2. The loco entry "?" becomes -2, while "x" and
    // "0" both become 0.
    const std::vector<Fall> faelle = {
        {u"?"_qs, 0, 0, -2, 0, -1}, {u"7"_qs, 1, 1, 7, 9, 0}, {u"x"_qs, 2, 2, 0, 1, 1}, {u"0"_qs, 3, 3, 0, -1, 2},
    };
    for (const Fall& fall : faelle) {
        lok(7);
        FrmKont& f = neuBereit();
        KontSeite& s = f.seite[0];
        s.chkStell[4].setChecked(true);
        s.txbStell[4].setText(fall.lok);
        Option_Waehlen(s.optRicht[fall.richtung]);
        Option_Waehlen(s.optLicht[fall.licht]);
        f.sevKOK.click();
        const Kont_Aktion& a = G().Kont_Tab(9).Belegt;
        EXPECT_EQ(a.LokNr, fall.lokNr) << fall.lok.toStdString();
        EXPECT_EQ(a.Fahrtrichtung, fall.fahrtrichtung) << fall.richtung;
        EXPECT_EQ(a.Licht, fall.lichtCode) << fall.licht;
        // A typed "x" and a typed "0" both have LokNr 0. Only LokVonKont tells them apart: it
        // holds the contact's own number 9 for "x" and 0 for "0".
        EXPECT_EQ(a.LokVonKont, fall.lok == u"?"_qs || fall.lok == u"x"_qs ? 9 : 0) << "the contact whose loco is meant";
        G().Kont_Tab(9) = Kont_Satz{};
    }
}

TEST_F(KontSpeichern, LinesOfBothPagesAndUncheckedLines)
{
    FrmKont& f = neuBereit();
    KontSeite& b = f.seite[0];
    KontSeite& r = f.seite[1];
    b.chkStell[1].setChecked(true);
    // Too large a route number is cut to the highest one, 512, as soon as it is typed and not only
    // at OK.
    b.txbStell[1].setText(u"700"_qs);
    EXPECT_EQ(b.txbStell[1].text(), u"512"_qs);
    EXPECT_FALSE(b.sevfraRahm1.visible());
    Option_Waehlen(b.sevoptFSt[0]);
    r.chkStell[2].setChecked(true);
    r.txbStell[2].setText(u"33"_qs);
    r.chkStell[3].setChecked(true);
    // The lower end works the same way: accessory 0 becomes 1.
    r.txbStell[3].setText(u"0"_qs);
    EXPECT_EQ(r.txbStell[3].text(), u"1"_qs);
    Option_Waehlen(r.sevoptMag[1]);
    // A marker number out of range is not cut to a limit but emptied. The 5 typed as its value is
    // therefore dropped at OK.
    b.txbMark[0].setText(u"150"_qs);
    EXPECT_EQ(b.txbMark[0].text(), QString());
    b.txbMarkFst[0].setText(u"5"_qs);
    r.txbMark[0].setText(u"3"_qs);
    // Zero is a proper marker value and must not be taken for an empty field.
    r.txbMarkFst[0].setText(u"0"_qs);
    EXPECT_EQ(r.txbMarkFst[0].text(), u"0"_qs);
    // The second marker field names the marker to be erased, so it ends in MarkerLoeschen and
    // leaves MarkerNr alone.
    r.txbMark[1].setText(u"4"_qs);
    b.chkStell[5].setChecked(true);
    b.txbMarkFst[1].setText(u"8"_qs);
    f.sevKOK.click();
    const Kont_Satz& k = G().Kont_Tab(9);
    EXPECT_EQ(k.Belegt.FStNr1, 512);
    EXPECT_EQ(k.Belegt.FStAktion1, 2);
    EXPECT_EQ(k.Belegt.FStNr2, -1);
    EXPECT_EQ(k.Belegt.FStAktion2, 0);
    EXPECT_EQ(k.Frei.FStNr2, 33);
    // No option was chosen for this route, so the 3 is the default action that a new contact
    // starts with.
    EXPECT_EQ(k.Frei.FStAktion2, 3);
    EXPECT_EQ(k.Frei.MagArtikel, 1);
    EXPECT_EQ(k.Frei.MagStellung, 3);
    EXPECT_EQ(k.Belegt.MagArtikel, -1);
    EXPECT_EQ(k.Belegt.MagStellung, 0) << "an unchecked accessory line keeps the record's position";
    EXPECT_EQ(k.Belegt.MarkerNr, 0);
    EXPECT_EQ(k.Belegt.MarkerWert, 0) << "no marker, no value";
    EXPECT_EQ(k.Frei.MarkerNr, 3);
    EXPECT_EQ(k.Frei.MarkerWert, 0);
    EXPECT_EQ(k.Frei.MarkerLoeschen, 4);
    EXPECT_EQ(k.Belegt.MarkerFSt, 8);
    EXPECT_EQ(k.Belegt.MarkerFStAktion, 3);
    EXPECT_EQ(k.Frei.MarkerFSt, 0);
    EXPECT_EQ(k.Frei.LokNr, -1);
    EXPECT_EQ(k.Frei.Funktion, -99);
    EXPECT_EQ(k.Stat, 2) << "a new contact starts in its initial state";
    // Flags follow Visual Basic, where True is -1. Cancel leaves a 0 here.
    EXPECT_EQ(ED().Kont_OK, -1);
    EXPECT_EQ(ED().Akt_KontNr, 9);
    EXPECT_EQ(G().AnlageVorhanden, -1);
    EXPECT_EQ(G().Daten_Geaendert, -1);
    EXPECT_EQ(G().Kont_Tab(0), defaultContact()) << "the buffer is reset";
    EXPECT_FALSE(f.loaded());
}

TEST_F(KontSpeichern, SpecialLocosAreCompactedAndCounted)
{
    FrmKont& f = neuBereit();
    f.chkPLokNr.setChecked(true);
    // Entries are left out on purpose: fields 2 and 4 have to move up to places 1 and 2, with -1
    // filling the rest.
    f.txtPLokNr[2].setText(u"7"_qs);
    f.txtPLokNr[4].setText(u"12"_qs);
    f.sevKOK.click();
    const Kont_Satz& k = G().Kont_Tab(9);
    EXPECT_EQ(k.AnzSpezLok, 2);
    const std::vector<int16_t> erwartet{7, 12, -1, -1, -1};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(k.SpezLok(i), erwartet[static_cast<size_t>(i - 1)]) << i;
}

TEST_F(KontSpeichern, WaitForAnotherContact)
{
    // An empty loco field stores -3 and "?" stores -2. The blank before 17 must not keep the
    // number from being read.
    for (const auto& [lok, code] : std::vector<std::pair<QString, int16_t>>{
             {QString(), -3}, {u"?"_qs, -2}, {u" 17"_qs, 17}}) {
        G().Kont_Tab(9) = Kont_Satz{};
        FrmKont& f = neuBereit();
        f.chkCheckKont.setChecked(true);
        f.txtCheckKNr.setText(u"11"_qs);
        f.txtCheckLNr.setText(lok);
        f.sevKOK.click();
        EXPECT_EQ(G().Kont_Tab(9).WarteKont, 11);
        EXPECT_EQ(G().Kont_Tab(9).WarteLok, code) << lok.toStdString();
    }
    // Without the check box the loco code is -1, which differs from the -3 of a checked box with
    // an empty loco field. The record is emptied first so that no case above shows through.
    G().Kont_Tab(9) = Kont_Satz{};
    FrmKont& f = neuBereit();
    f.sevKOK.click();
    EXPECT_EQ(G().Kont_Tab(9).WarteKont, 0);
    EXPECT_EQ(G().Kont_Tab(9).WarteLok, -1);
}

struct Kopplung {
    int nr;
    int16_t koppelKont;
    int16_t gekoppelt;
    int16_t gekoppeltVon;
};

TEST_F(KontSpeichern, CouplingChainsAndSelfCoupling)
{
    // 9 couples 12; contact 5 then couples 9: 9 stops coupling.
    kontakt(5);
    // The chain is built by hand in both directions: the coupling contact names its partner, and
    // the partner carries the mark and the number of the contact that coupled it.
    kontakt(9).KoppelKont = 12;
    kontakt(12).Gekoppelt = -1;
    G().Kont_Tab(12).GekoppeltVon = 9;
    FrmKont& f = oeffnen(5);
    f.txbZKNr.setText(u"9"_qs);
    f.sevKOK.click();
    // Contact 9 may not couple once it is coupled itself, so its KoppelKont goes to 0 and contact
    // 12 loses its mark. GekoppeltVon of 12 still says 9, so that number means something only
    // while Gekoppelt is set.
    for (const Kopplung& k : {Kopplung{5, 9, 0, 0}, Kopplung{9, 0, -1, 5}, Kopplung{12, 0, 0, 9}}) {
        const Kont_Satz& s = G().Kont_Tab(k.nr);
        EXPECT_EQ(s.KoppelKont, k.koppelKont) << k.nr;
        EXPECT_EQ(s.Gekoppelt, k.gekoppelt) << k.nr;
        EXPECT_EQ(s.GekoppeltVon, k.gekoppeltVon) << k.nr;
    }

    // Uncoupling: the former partner loses its mark.
    oeffnen(5).txbZKNr.setText(u"0"_qs);
    // This goes on from the state reached above, where 5 couples 9, so the steps of this test
    // cannot be reordered.
    frmKont().sevKOK.click();
    EXPECT_EQ(G().Kont_Tab(5).KoppelKont, 0);
    EXPECT_EQ(G().Kont_Tab(9).Gekoppelt, 0);

    // Coupling with itself ends uncoupled.
    oeffnen(5).txbZKNr.setText(u"5"_qs);
    // Had the number been stored, contact 5 would be both the coupling and the coupled one.
    // Neither field may be set.
    frmKont().sevKOK.click();
    EXPECT_EQ(G().Kont_Tab(5).KoppelKont, 0);
    EXPECT_EQ(G().Kont_Tab(5).Gekoppelt, 0);
}

TEST_F(KontSpeichern, DefaultRemarkByTypeKindOrientationInBothLanguages)
{
    struct Fall {
        int16_t art;
        int16_t richtung;
        int16_t kontArt;
        bool deutsch;
        QString bem;
    };
    // The same Richtung reads differently by Art: 3 is "nach rechts" for the straight piece of Art
    // 3 but "nach rechts oben" for the diagonal one of Art 4.
    const std::vector<Fall> faelle = {
        {3, 3, 3, true, u"Nr. 5: Kontaktgleis Länge 2 (gerade nach rechts)"_qs},
        {3, 3, 3, false, u"No. 5: Contact track length 2 (straight to right)"_qs},
        {4, 3, 1, true, u"Nr. 5: Reed-Kontakt Länge 2 (diagonal nach rechts oben)"_qs},
        {4, 9, 4, false, u"No. 5: Track occupation sensor length 2 (diagonal down to left)"_qs},
        {3, 0, 2, true, u"Nr. 5: Schaltgleis (Märklin) Länge 2 (gerade nach oben)"_qs},
    };
    for (const Fall& fall : faelle) {
        if (fall.deutsch)
            Texte_Deutsch();
        else
            Texte_Englisch();
        Kont_Satz& k = kontakt(5, fall.art);
        k.Richtung = fall.richtung;
        k.KontArt = fall.kontArt;
        FrmKont& f = oeffnen(5);
        // An empty remark is what makes OK build the default text, in the language set before the
        // dialog was opened.
        f.txbKBem.setText(QString());
        f.sevKOK.click();
        EXPECT_EQ(G().Kont_Tab(5).Bemerkung, fall.bem);
    }
}

TEST_F(KontSpeichern, TypedRemarksAreTrimmedWithQuotesReplacedAndTheDefaultGetsItsNumber)
{
    kontakt(5);
    // The outer blanks go, and double quotes become single ones.
    oeffnen(5).txbKBem.setText(u"  Bahnhof \"Nord\" "_qs);
    frmKont().sevKOK.click();
    EXPECT_EQ(G().Kont_Tab(5).Bemerkung, u"Bahnhof 'Nord'"_qs);
    // This is the default text without its number. OK recognises it and puts "Nr. 5: " in front,
    // whereas the free text above got no number.
    oeffnen(5).txbKBem.setText(u"Kontaktgleis Länge 2 (gerade nach rechts)"_qs);
    frmKont().sevKOK.click();
    EXPECT_EQ(G().Kont_Tab(5).Bemerkung, u"Nr. 5: Kontaktgleis Länge 2 (gerade nach rechts)"_qs);
}

TEST_F(KontSpeichern, OpenedAndClosedUnchangedLeavesTheTableIdentical)
{
    lok(7);
    Kont_Satz& k = kontakt(5);
    k.Bemerkung = u"Einfahrt"_qs;
    // A state other than the initial one shows that OK sets the state only for a new contact and
    // keeps that of an existing one.
    k.Stat = 3;
    k.Sperrzeit = 7;
    k.Belegt.WavDatei = u"C:\\Wav\\a.wav"_qs;
    k.Belegt.FStNr1 = 3;
    k.Belegt.FStAktion1 = 3;
    k.Belegt.MagArtikel = 17;
    k.Belegt.MagStellung = 3;
    k.Belegt.MarkerNr = 2;
    k.Belegt.MarkerWert = 44;
    k.Frei.LokNr = 7;
    // These values need the way back through the controls to be exact: 1005 has to be shown as "+"
    // with speed 5, and the function -4 below as function 4 switched off.
    k.Frei.Geschw = 1005.0f;
    k.Frei.Fahrtrichtung = -1;
    k.Frei.Licht = 1;
    k.Frei.Funktion = -4;
    k.Frei.FStNr2 = 6;
    k.Frei.FStAktion2 = 2;
    k.Frei.MarkerFSt = 5;
    k.Frei.MarkerFStAktion = 3;
    k.WarteKont = 6;
    k.WarteLok = 4;
    k.AnzSpezLok = 1;
    k.SpezLok(1) = 3;
    // Contacts 6 and 7 are coupled with each other and not with 5, so saving 5 must not touch
    // their links.
    kontakt(6).KoppelKont = 7;
    kontakt(7);
    G().Kont_Tab(7).Gekoppelt = -1;
    G().Kont_Tab(7).GekoppeltVon = 6;
    // Taken once all the records are set up, so the loop at the end also finds changes in contacts
    // other than 5.
    const auto vorher = G().Kont_Tab;
    oeffnen(5);
    frmKont().sevKOK.click();
    for (int i = 1; i <= G().Max_KontNr; ++i)
        EXPECT_EQ(G().Kont_Tab(i), vorher(i)) << i;
}

} // namespace
} // namespace kvl::editors_test

namespace kvl::editors_test {
namespace {

TEST_F(KontSpeichern, AnOrientationFromADamagedFileLeavesItsNameOutOfTheRemark)
{
    // No direction name belongs to 12. The remark is still built, with nothing but a blank left
    // between "gerade" and the bracket.
    kontakt(5).Richtung = 12;
    oeffnen(5);
    frmKont().sevKOK.click();
    EXPECT_EQ(G().Kont_Tab(5).Bemerkung, u"Nr. 5: Kontaktgleis Länge 2 (gerade )"_qs);
}

} // namespace
} // namespace kvl::editors_test
