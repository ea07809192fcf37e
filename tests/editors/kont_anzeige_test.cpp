// Showing a stored contact in the dialog: every control is set from the
// record, and the handlers it runs leave the pages as typing would.

#include "editors_fixture.h"

namespace kvl::editors_test {
namespace {

using KontAnzeige = EditorsTest;

// One stored speed code and what the page must show for it: the index of the checked speed kind (0
// absolute, 1 percent), the sign text and the scroll value. Speeds scroll downwards from 0, so
// 0.25 in the record is 25 percent and stands at -25, while the positive scroll values 1 to 5 are
// special codes, such as 999 at 1.
struct GeschwFall {
    float geschw;
    int option;
    QString vz;
    int wert;
};

TEST_F(KontAnzeige, SpeedCodesSelectKindSignAndScrollValue)
{
    // Loco 7 has 14 steps: the absolute kind runs from -14.
    const std::vector<GeschwFall> faelle = {
        {0.0f, 0, {}, 0},          {0.25f, 1, {}, -25},        {0.05f, 1, {}, -5},
        {12.0f, 0, {}, -12},       {28.0f, 0, {}, -14},        {991.0f, 0, {}, 3},
        {992.0f, 0, {}, 4},        {993.0f, 0, {}, 5},         {997.0f, 0, {}, 2},
        {999.0f, 0, {}, 1},        {1000.0f, 0, {}, 1},        {1000.5f, 1, u"+"_qs, -50},
        {1005.0f, 0, u"+"_qs, -5}, {1040.0f, 0, u"+"_qs, -14}, {-1000.0f, 0, {}, 1},
        {-1000.4f, 1, u"-"_qs, -40}, {-1003.0f, 0, u"-"_qs, -3}, {-1.0f, 0, {}, 0},
    };
    for (const GeschwFall& fall : faelle) {
        lok(7);
        // Only the FREE half of the record is filled, which is page 1 of the form; page 0 shows
        // the OCCUPIED half.
        Kont_Satz& k = kontakt(5);
        k.Frei.LokNr = 7;
        k.Frei.Geschw = fall.geschw;
        FrmKont& f = oeffnen(5);
        KontSeite& s = f.seite[1];
        EXPECT_TRUE(s.optGsArt[fall.option].checked()) << fall.geschw;
        EXPECT_EQ(s.txbVz.text(), fall.vz) << fall.geschw;
        EXPECT_EQ(s.vsbGeschw.value(), fall.wert) << fall.geschw;
        // Cancelling closes the form without storing, so the next row opens the same contact with
        // its own code.
        f.sevKCanc.click();
    }
}

// One stored function code and the text, on/off option and scroll value it must produce.
struct FunktionFall {
    int16_t funktion;
    QString text;
    int option; // -1: as the preparation left it
    int wert;
};

TEST_F(KontAnzeige, FunctionCodesSetTextOptionAndScrollValue)
{
    // The sign selects the option: 3 checks option 0 and -3 option 1, both at scroll value -3.
    // Codes 105 and 140 lose 100 and scroll to 5 and 40 with " ? " as text. 99 is the value 0,
    // while -99 and the codes 13 and 101 end at 1 with an empty text.
    const std::vector<FunktionFall> faelle = {
        {-99, QString(), 0, 1}, {99, u"0"_qs, 0, 0},     {3, u"3"_qs, 0, -3},  {-3, u"3"_qs, 1, -3},
        {12, u"12"_qs, 0, -12}, {105, u" ? "_qs, 0, 5}, {-105, u" ? "_qs, 1, 5}, {140, u" ? "_qs, 0, 40},
        {13, QString(), 0, 1},  {101, QString(), 0, 1},
    };
    for (const FunktionFall& fall : faelle) {
        lok(7);
        Kont_Satz& k = kontakt(5);
        k.Belegt.LokNr = 7;
        // 999 is the speed code that shows as scroll value 1, so the row is about the function
        // alone.
        k.Belegt.Geschw = 999.0f;
        k.Belegt.Funktion = fall.funktion;
        FrmKont& f = oeffnen(5);
        KontSeite& s = f.seite[0];
        EXPECT_EQ(s.txbFunkt.text(), fall.text) << fall.funktion;
        EXPECT_TRUE(s.optFunkt[fall.option].checked()) << fall.funktion;
        EXPECT_EQ(s.vsbFunkt.value(), fall.wert) << fall.funktion;
        f.sevKCanc.click();
    }
}

TEST_F(KontAnzeige, LinesOfBothPagesFromTheRecord)
{
    Kont_Satz& k = kontakt(5);
    // The blanks around the path are there to be trimmed: the caption below must show it without
    // them.
    k.Belegt.WavDatei = u"  C:\\Wav\\pfiff.wav "_qs;
    k.Belegt.FStNr1 = 12;
    k.Belegt.FStAktion1 = 3;
    k.Belegt.FStNr2 = 14;
    k.Belegt.FStAktion2 = 2;
    k.Belegt.MarkerLoeschen = 7;
    k.Frei.MarkerNr = 4;
    k.Frei.MarkerWert = 33;
    k.Frei.MarkerFSt = 9;
    k.Frei.MarkerFStAktion = 2;
    k.Frei.MagArtikel = 21;
    k.Frei.MagStellung = 4;
    // -2 stands for the loco that is on a contact and shows as "?"; LokVonKont then names the
    // contact, here 8.
    k.Frei.LokNr = -2;
    k.Frei.LokVonKont = 8;
    k.Frei.Fahrtrichtung = 9;
    k.Frei.Licht = 2;
    k.Frei.Geschw = 999.0f;
    k.WarteKont = 11;
    k.WarteLok = -2;
    k.AnzSpezLok = 2;
    // SpezLok counts from 1 and the boxes from 0, so entry 1 shows in txtPLokNr[0].
    k.SpezLok(1) = 5;
    k.SpezLok(2) = 7;
    // An initial state of 8 has no place in the list, so the list goes to -1 and its mark stays
    // "False".
    k.I_St = 8;
    k.KontArt = 0;
    k.AutoFrei = 0;
    FrmKont& f = oeffnen(5);
    KontSeite& b = f.seite[0];
    KontSeite& r = f.seite[1];
    EXPECT_EQ(f.txbKNr.text(), u"5"_qs);
    EXPECT_FALSE(f.txbKNr.enabled());
    EXPECT_EQ(f.txbKNr.tag(), u"True"_qs);
    EXPECT_EQ(f.lstGrSt.value(), -1);
    EXPECT_EQ(f.lstGrSt.tag(), u"False"_qs);
    EXPECT_EQ(f.lstKArt.tag(), u"False"_qs) << "type 0 leaves the form's mark";
    EXPECT_FALSE(f.sevKOK.enabled());

    EXPECT_EQ(b.labWAV.caption(), u"C:\\Wav\\pfiff.wav"_qs);
    EXPECT_TRUE(b.chkStell[0].checked());
    EXPECT_TRUE(b.sevTon.enabled());
    EXPECT_EQ(r.labWAV.caption(), u"*.WAV"_qs);
    EXPECT_TRUE(r.sevTon.enabled()) << "the page FREE follows only a click on its label";
    EXPECT_EQ(b.txbStell[1].text(), u"12"_qs);
    EXPECT_TRUE(b.sevoptFSt[1].checked());
    EXPECT_TRUE(b.sevfraRahm1.visible());
    EXPECT_TRUE(b.sevoptFSt[2].checked());
    EXPECT_FALSE(r.chkStell[1].checked());
    EXPECT_TRUE(r.sevoptFSt[1].checked());
    EXPECT_EQ(b.txbMark[0].text(), QString());
    EXPECT_EQ(b.txbMarkFst[0].text(), QString());
    EXPECT_EQ(b.txbMark[1].text(), u"7"_qs);
    EXPECT_EQ(r.txbMark[0].text(), u"4"_qs);
    EXPECT_EQ(r.txbMarkFst[0].text(), u"33"_qs);
    EXPECT_TRUE(r.chkStell[5].checked());
    EXPECT_TRUE(r.optFSt[4].checked());
    EXPECT_EQ(r.txbStell[3].text(), u"21"_qs);
    EXPECT_TRUE(r.sevoptMag[2].checked());
    EXPECT_EQ(r.txbStell[4].text(), u"?"_qs);
    EXPECT_EQ(r.txbK2.text(), u"8"_qs);
    EXPECT_TRUE(r.labK2T.visible());
    EXPECT_TRUE(r.optRicht[1].checked());
    EXPECT_TRUE(r.optLicht[3].checked());
    EXPECT_FALSE(b.chkStell[4].checked()) << "no loco action leaves the page OCCUPIED's loco line";
    EXPECT_FALSE(b.txbStell[4].visible());
    // Checking the loco line by hand moves the focus to its box, so a focus there would show that
    // the line had been switched on.
    EXPECT_NE(Fokus_Letzter(), &b.txbStell[4]);

    EXPECT_TRUE(f.chkCheckKont.checked());
    EXPECT_EQ(f.txtCheckKNr.text(), u"11"_qs);
    EXPECT_EQ(f.txtCheckLNr.text(), u"?"_qs);
    EXPECT_TRUE(f.chkPLokNr.checked());
    EXPECT_EQ(f.txtPLokNr[0].text(), u"5"_qs);
    EXPECT_EQ(f.txtPLokNr[1].text(), u"7"_qs);
    EXPECT_EQ(f.txtPLokNr[2].text(), QString());
    EXPECT_FALSE(f.chkAutofr.checked());
}

} // namespace
} // namespace kvl::editors_test

namespace kvl::editors_test {
namespace {

TEST_F(KontAnzeige, HighSpeedForTheLocoOnTheContactSurvivesOpenAndOk)
{
    // The absolute kind is selected on a fresh form; selecting it again
    // still sets the range for "?" (126 steps), so 28 is not cut to 14.
    Kont_Satz& k = kontakt(5);
    k.Belegt.LokNr = -2;
    k.Belegt.LokVonKont = 5;
    k.Belegt.Geschw = 28.0f;
    FrmKont& f = oeffnen(5);
    EXPECT_EQ(f.seite[0].vsbGeschw.value(), -28);
    // OK writes the page back to the record, so a range set too small on opening would be stored
    // as a lower speed.
    f.sevKOK.click();
    EXPECT_EQ(G().Kont_Tab(5).Belegt.Geschw, 28.0f);
}

} // namespace
} // namespace kvl::editors_test
