// The decoder window: opening texts by station and language, the main rows
// with the address, the single-CV panel with its number and value boxes,
// Anz_CVs and the range captions.

#include "lodec_fixture.h"

#include "platform/vb_clock.h"

namespace kvl::lodec_test {
namespace {

// ---- Opening ------------------------------------------------------------------

struct Oeffnung {
    const char* name;
    bool englisch;
    // Also the index into the system names when the expected text contains "%1".
    int digSys;
    // Matters in the case of system 5, which is refused with 0 here.
    int16_t ibSyntax;
    // 0 means that no COM port is set.
    int16_t port;
    const char* hinweis;  // the message line; "%1" is the system's name
};

class Oeffnen : public LoDecTest, public ::testing::WithParamInterface<Oeffnung> {};

// Language, station and port are set before the window opens, because opening is what chooses the
// message. That is why the fixture does not open the window itself.
TEST_P(Oeffnen, MessageLineSaysWhetherTheStationCanReadAndProgram)
{
    const Oeffnung& o = GetParam();
    auto& g = G();
    if (o.englisch) {
        g.Sprache = u"E"_s;
        Texte_Englisch();
    }
    g.DigSysNr = static_cast<int16_t>(o.digSys);
    g.IB_Syntax = o.ibSyntax;
    g.ComPortNr = o.port;
    // Keeps the clock under manual control from before the opening until the test ends.
    vb::ScopedManualClock uhr;
    oeffnen();
    QString erwartet = QString::fromUtf8(o.hinweis);
    // Not every text has the place marker, and QString::arg prints a warning when there is none to
    // fill.
    if (erwartet.contains(u"%1"_s))
        erwartet = erwartet.arg(g.DigSys_Namen(o.digSys));
    EXPECT_EQ(F().slbHinweis.caption(), erwartet);
    EXPECT_EQ(F().slbHinweis.foreColor(), g.Farb_Tab(0, 1));
    EXPECT_EQ(L().LoDec_Aktiv, -1);
    EXPECT_EQ(g.HilfeID, 43);
    EXPECT_TRUE(static_cast<bool>(F().Anz_CVs));
}

// The checks have an order: system 2 without a port reports the system, not the port, so an
// unsuitable system wins over COM=0. Systems 4 and 8 with a port get the start hint, and system 5
// with syntax 0 is treated as unsuitable.
INSTANTIATE_TEST_SUITE_P(
    Stationen, Oeffnen,
    ::testing::Values(
        Oeffnung{"LenzDe", false, 8, -1, 7,
                 "Angezeigte Standard-Werte gelten für z.B. Lenz LE-Typen, bitte mit 'Auslesen angezeigte CV's bis 29' "
                 "starten !"},
        Oeffnung{"LenzEn", true, 8, -1, 7,
                 "Displayed default data are used for e.g. Lenz LE types, please start with ' displayed CV's up to 29' !"},
        Oeffnung{"NoPortDe", false, 8, -1, 0,
                 "Auslesen/Programmieren nicht möglich, da COM=0! Änderbar über Menüpunkt 'Optionen' !"},
        Oeffnung{"NoPortEn", true, 11, -1, 0,
                 "Reading/Programming not possible, because COM=0! Changeable by menu item 'Options' !"},
        Oeffnung{"M6050De", false, 1, -1, 7, "Auslesen/Programmieren nicht möglich mit System: %1 !"},
        Oeffnung{"M6050NoPortEn", true, 2, -1, 0, "Reading/Programming not possible with system: %1 !"},
        Oeffnung{"IntelliboxIn6050ModeDe", false, 5, 0, 7, "Auslesen/Programmieren nicht möglich mit System: %1 !"},
        Oeffnung{"P50XEn", true, 4, -1, 7,
                 "Displayed default data are used for e.g. Lenz LE types, please start with ' displayed CV's up to 29' !"}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins what a fresh window shows. Other tests count on these defaults, above all CV1 = 3, CV2 to
// CV4 = 4, 4, 1, CV5 = 10 and CV29 = 4.
TEST_F(LoDecTest, OpeningCaptionsAndDefaults)
{
    oeffnen();
    FrmLoDec& f = F();
    EXPECT_EQ(f.caption(),
              u" Programmierung  Lokdecoder           ==> Haupt-Definitionen und Fahrstufen-Kennlinie <=="_s);
    EXPECT_EQ(f.sevEprom[0].caption(), u" Abbruch / Ende"_s);
    EXPECT_EQ(f.sevEprom[1].caption(), u"   Auslesen  angezeigte CV's bis 29"_s);
    EXPECT_EQ(f.sevEprom[2].caption(), u"Programmieren  Reg1 bis Reg4"_s);
    EXPECT_EQ(f.lblEprom[1].caption(), u" CV1: Lok-Empfänger-Adresse"_s);
    EXPECT_EQ(f.lblEprom[9].caption(), u" CV9: Motor-Ansteuerung -PWM- "_s);
    EXPECT_EQ(f.lblCV29[4].caption(), u"Lokadresse:"_s);
    EXPECT_EQ(f.sevInout[0].tag(), u"0"_s);
    EXPECT_EQ(f.imgBild.picture(), f.picDecoder[0].picture());

    // Init_CV: the defaults in the store and in the rows.
    auto& g = G();
    // Each default must appear in three places that are kept in step: the store, the row's scroll
    // bar and its text box.
    const std::pair<int, int> standard[] = {{1, 3}, {2, 4}, {3, 4}, {4, 1}, {5, 10}, {9, 4}};
    for (auto [cv, wert] : standard) {
        EXPECT_EQ(g.CV_Werte(cv), wert) << cv;
        EXPECT_EQ(zahl(f.vscEWert[cv]), wert) << cv;
        EXPECT_EQ(f.txbEWert[cv].text(), QString::number(wert)) << cv;
    }
    // 4 is bit 2 alone, so the second option pair is on and the address pair stands on short.
    EXPECT_EQ(g.CV_Werte(29), 4);
    EXPECT_TRUE(f.optCV29_2[1].checked());
    EXPECT_TRUE(f.optCV29_5[0].checked());
    for (int cv : {6, 7, 8, 17, 18, 67, 94, 255})
        EXPECT_EQ(g.CV_Werte(cv), 0) << cv;
    EXPECT_EQ(LD().KurzAdresse, 3);
    // The panel stands on CV1.
    EXPECT_EQ(zahl(f.vscEWert[0]), 1);
    EXPECT_EQ(f.txbEWert[0].text(), u"1"_s);
    EXPECT_EQ(f.txbCV_AWert.text(), u"3"_s);
}

// The window is dirtied in the store, on a bar and in a colour, then closed and opened again.
// Whatever a run leaves behind must not reach the next one.
TEST_F(LoDecTest, EveryOpeningStartsFromTheDesignState)
{
    oeffnen();
    antwort(67, 100);
    F().sroEprom[0].setBackColor(0x808080);
    // Button 0 is the one for cancel and end; it unloads the window.
    frmLoDec_sevEprom_Click(0);
    EXPECT_FALSE(F().loaded());
    oeffnen();
    EXPECT_EQ(G().CV_Werte(67), 0);
    EXPECT_EQ(zahl(F().vscEprom[0]), 0);
    EXPECT_NE(F().sroEprom[0].backColor(), 0x808080u);
}

// ---- Main rows and the panel ------------------------------------------------------

TEST_F(LoDecTest, MovingAMainRowTakesThePanelAlongAndStoresTheValue)
{
    oeffnen();
    // Moves the row's bar. Its handler stores the value, updates the row's box and selects the CV
    // in the panel.
    schieben(3, 7);
    EXPECT_EQ(G().CV_Werte(3), 7);
    EXPECT_EQ(F().txbEWert[3].text(), u"7"_s);
    // Bar 0 is not a main row: it holds the CV number of the panel, and txbCV_AWert shows that
    // CV's value.
    EXPECT_EQ(zahl(F().vscEWert[0]), 3);
    EXPECT_EQ(F().txbCV_AWert.text(), u"7"_s);
    schieben(9, 200);
    EXPECT_EQ(G().CV_Werte(9), 200);
    EXPECT_EQ(F().lblEprom[9].caption(), u" CV9: Motor-Ansteuerung -PWM- "_s);
    EXPECT_EQ(zahl(F().vscEWert[0]), 9);
}

// One entry in the panel's value box. Store and bar have separate expectations because a rejected
// text can set the store to 0 while the bar stays where it was.
struct Eingabe {
    const char* name;
    int cv;
    const char* text;
    int cvDanach;
    int balkenDanach;  // the CV's scroll bar afterwards
    const char* boxDanach;
    int beeps;
};

class WertBox : public LoDecTest, public ::testing::WithParamInterface<Eingabe> {};

// Types into the value box for the given CV and checks the store, the row's bar, the box itself
// and the beeps.
TEST_P(WertBox, TypedValueGoesToTheStoreAndTheRow)
{
    const Eingabe& e = GetParam();
    oeffnen();
    tippen(e.cv, QString::fromUtf8(e.text));
    EXPECT_EQ(G().CV_Werte(e.cv), e.cvDanach);
    EXPECT_EQ(zahl(F().vscEWert[e.cv]), e.balkenDanach);
    EXPECT_EQ(F().txbCV_AWert.text(), QString::fromUtf8(e.boxDanach));
    EXPECT_EQ(port.beeps(), e.beeps);
}

// "-" and "300" beep and store 0, but the bar of CV2 keeps its default 4 and the box is emptied.
// "3a" does move that bar to 0, since 0 is in range for CV2; CV3 starts at 1, so its bar stays at
// 4. An empty box stores 0 without a beep.
INSTANTIATE_TEST_SUITE_P(
    Faelle, WertBox,
    ::testing::Values(Eingabe{"Plain", 2, "12", 12, 12, "12", 0},
                      Eingabe{"BlanksTrimmed", 5, " 60 ", 60, 60, "60", 0},
                      Eingabe{"MinusBeepsLeavesBar", 2, "-", 0, 4, "", 1},
                      Eingabe{"AboveByteBeeps", 2, "300", 0, 4, "", 1},
                      Eingabe{"LetterAfterDigitMovesBarToZero", 2, "3a", 0, 0, "0", 1},
                      Eingabe{"LetterWhereZeroIsOutOfRange", 3, "3a", 0, 4, "", 1},
                      Eingabe{"EmptySetsZero", 9, "", 0, 4, "", 0},
                      Eingabe{"ShortAddress", 1, "12", 12, 12, "12", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// An address above 127 does not fit CV1. It is split over CV17 and CV18, bit 5 of CV29 is switched
// on, and CV1 keeps its 3.
TEST_F(LoDecTest, AddressAbove127InTheValueBoxBecomesTheLongAddress)
{
    oeffnen();
    auto& g = G();
    tippen(1, u"200"_s);
    EXPECT_EQ(zahl(F().vscEWert[1]), 200);
    // 200 / 256 is 0, so CV17 is the bare offset 192 and CV18 takes the whole 200.
    EXPECT_EQ(g.CV_Werte(17), 192);
    EXPECT_EQ(g.CV_Werte(18), 200);
    EXPECT_EQ(g.CV_Werte(29) & 32, 32);
    EXPECT_TRUE(F().optCV29_5[1].checked());
    EXPECT_EQ(g.CV_Werte(1), 3);
    EXPECT_EQ(F().txbCV_AWert.text(), QString());
    EXPECT_EQ(F().slbHinweis.caption(), u"Adressen >127 werden über CV17/18 definiert, Werte werden errechnet!"_s);
    EXPECT_EQ(F().txbEWert[1].text(), u"200"_s);
    EXPECT_EQ(F().lblEprom[1].caption(), u" CV17/18: Lok-Empfänger-Adresse"_s);

    // Selecting CV1 again leaves the box empty and the long address alone.
    F().vscEWert[0].setValue(-5);
    // The bars hold negated numbers, so -1 selects CV1. Going to CV5 first makes this a real
    // change of selection; the empty box it brings up must not be taken as a new address.
    F().vscEWert[0].setValue(-1);
    EXPECT_EQ(F().txbCV_AWert.text(), QString());
    EXPECT_EQ(zahl(F().vscEWert[1]), 200);
}

// On CV1 an empty box is what a long address looks like, so clearing it must bring up the hint
// instead of storing 0 as it does for CV9.
TEST_F(LoDecTest, ClearingTheValueBoxOnCvOneChangesNoCv)
{
    oeffnen();
    const auto vorher = G().CV_Werte;
    // Emptied first, so the hint checked below must come from clearing the box.
    F().slbHinweis.setCaption(QString());
    F().txbCV_AWert.setText(QString());
    EXPECT_EQ(F().slbHinweis.caption(), u"Adressen >127 werden über CV17/18 definiert, Werte werden errechnet!"_s);
    for (int cv = 1; cv <= 255; ++cv)
        EXPECT_EQ(G().CV_Werte(cv), vorher(cv)) << cv;
}

// Walks one window through the limits of the address box. The steps build on each other: the long
// address of 2500 is what later leaves bit 5 set under the short address 45.
TEST_F(LoDecTest, AddressBoxCases)
{
    oeffnen();
    auto& g = G();
    vb::Control& box = F().txbEWert[1];
    // Too large an address beeps once and is cut to 9999, in the box as well as on the bar.
    box.setText(u"12000"_s);
    EXPECT_EQ(port.beeps(), 1);
    EXPECT_EQ(box.text(), u"9999"_s);
    EXPECT_EQ(zahl(F().vscEWert[1]), 9999);
    box.setText(u"2500"_s);
    EXPECT_EQ(zahl(F().vscEWert[1]), 2500);
    // 2500 is 9 * 256 + 196, and 192 + 9 = 201.
    EXPECT_EQ(g.CV_Werte(17), 201);
    EXPECT_EQ(g.CV_Werte(18), 196);
    EXPECT_EQ(LD().CV17_Wert, 201);
    EXPECT_EQ(F().lblEprom[1].caption(), u" CV17/18: Lok-Empfänger-Adresse"_s);
    box.setText(u"0"_s);
    EXPECT_EQ(zahl(F().vscEWert[1]), 1);
    box.setText(u"  "_s);
    EXPECT_EQ(zahl(F().vscEWert[1]), 1);
    // Back below 128: the number goes to CV1 again and the label changes with it.
    box.setText(u"45"_s);
    EXPECT_EQ(g.CV_Werte(1), 45);
    EXPECT_EQ(F().lblEprom[1].caption(), u" CV1: Lok-Empfänger-Adresse"_s);
    // Bit 5 stays until "<128" is chosen.
    EXPECT_EQ(g.CV_Werte(29) & 32, 32);
    EXPECT_TRUE(F().optCV29_5[1].checked());
}

// The limit lies at 128, not at 127 where long addresses begin. Both tested addresses are
// therefore long ones, and just the smaller lets the buttons come back.
TEST_F(LoDecTest, CvNumberChangeEnablesTheSingleAndFileButtonsUpToAddress128)
{
    for (int adresse : {128, 129}) {
        oeffnen();
        F().txbEWert[1].setText(QString::number(adresse));
        for (int i : {3, 4})
            F().sevEprom[i].setEnabled(false);
        F().sevInout[0].setEnabled(false);
        F().sevInout[1].setEnabled(false);
        // Selecting CV6 is the trigger. The buttons were switched off by hand before, so an
        // enabled one has been switched on by this change.
        F().vscEWert[0].setValue(-6);
        const bool an = adresse == 128;
        EXPECT_EQ(F().sevEprom[3].enabled(), an) << adresse;
        EXPECT_EQ(F().sevEprom[4].enabled(), an) << adresse;
        EXPECT_EQ(F().sevInout[0].enabled(), an) << adresse;
        EXPECT_EQ(F().sevInout[1].enabled(), an) << adresse;
    }
}

// Focus moves the panel to the row's CV, with two exceptions tested below.
TEST_F(LoDecTest, FocusOnAMainRowSelectsItsCvInThePanel)
{
    oeffnen();
    frmLoDec_vscEWert_GotFocus(5);
    EXPECT_EQ(zahl(F().vscEWert[0]), 5);
    EXPECT_EQ(F().txbCV_AWert.text(), u"10"_s);
    // Index 0 is the panel's own bar, which has no row to select, so CV5 stays.
    frmLoDec_vscEWert_GotFocus(0);
    EXPECT_EQ(zahl(F().vscEWert[0]), 5);
    // While a file is being loaded, focus must not move the panel.
    LD().CV_DateiLaden = -1;
    frmLoDec_vscEWert_GotFocus(2);
    EXPECT_EQ(zahl(F().vscEWert[0]), 5);
}

// ---- Anz_CVs --------------------------------------------------------------------

TEST_F(LoDecTest, NothingIsShownBeforeTheDecoderAnswered)
{
    oeffnen();
    // The store and the row differ on purpose. Had the value been processed, CV3 would have been
    // raised to 1 and the box would no longer show 4.
    G().CV_Werte(3) = 0;
    // With both flags at 0 there is no answer to show, and Anz_CVs must leave store and screen
    // alone.
    L().CV_Antwort = 0;
    L().CV_Gelesen = 0;
    int16_t drei = 3;
    F().Anz_CVs(drei);
    EXPECT_EQ(G().CV_Werte(3), 0);
    EXPECT_EQ(F().txbEWert[3].text(), u"4"_s);
}

// A value from the decoder is brought into range before it is shown, and the corrected number goes
// to the store, the box and the bar alike. CV1, CV3 and CV4 start at 1, so 0 becomes 1; CV2 may be
// 0.
TEST_F(LoDecTest, MainRowValuesAreHeldToTheirRange)
{
    oeffnen();
    auto& g = G();
    const struct { int cv, wert, gezeigt; } faelle[] = {{3, 0, 1}, {4, 0, 1}, {1, 0, 1}, {2, 0, 0}, {5, 200, 200}};
    for (const auto& c : faelle) {
        antwort(c.cv, c.wert);
        EXPECT_EQ(g.CV_Werte(c.cv), c.gezeigt) << c.cv;
        EXPECT_EQ(F().txbEWert[c.cv].text(), QString::number(c.gezeigt)) << c.cv;
        EXPECT_EQ(zahl(F().vscEWert[c.cv]), c.gezeigt) << c.cv;
    }
    // The short address follows the corrected CV1, not the 0 that was received.
    EXPECT_EQ(LD().KurzAdresse, 1);
}

// The order of the answers matters: the caption and the picture depend on CV7, CV8 and CV106
// together and are checked after each new value.
TEST_F(LoDecTest, MakerVersionAndTheirPictures)
{
    oeffnen();
    auto& g = G();
    // 255 in CV7 is stored as 0, and the version becomes 0 with it.
    antwort(7, 255);
    EXPECT_EQ(g.CV_Werte(7), 0);
    EXPECT_EQ(LD().Dec_Version, 0);
    antwort(7, 32);
    EXPECT_EQ(zahl(F().vscEWert[0]), 7);
    antwort(8, 99);
    EXPECT_EQ(F().lblBem[1].caption(), u"Firmen-Code: 99 / Vers.: 3.2"_s);
    EXPECT_EQ(F().imgBild.picture(), F().picDecoder[2].picture());
    EXPECT_EQ(zahl(F().vscEWert[0]), 8);
    antwort(7, 5);
    // The caption shows the first and the last digit of CV7: 32 gives 3.2, a single 5 gives 5.5
    // and 123 gives 1.3.
    EXPECT_EQ(F().lblBem[1].caption(), u"Firmen-Code: 99 / Vers.: 5.5"_s);
    antwort(7, 123);
    antwort(8, 123);
    EXPECT_EQ(F().lblBem[1].caption(), u"Firmen-Code: 123 / Vers.: 1.3"_s);
    EXPECT_EQ(F().imgBild.picture(), F().picDecoder[5].picture());
    // 193 is C1 in hexadecimal. For maker 123 this value is added to the caption and also selects
    // another picture.
    antwort(106, 193);
    EXPECT_EQ(F().lblBem[1].caption(), u"Firmen-Code: 123 / Vers.: 1.3 (X'C1')"_s);
    EXPECT_EQ(F().imgBild.picture(), F().picDecoder[3].picture());
    antwort(8, 150);
    EXPECT_EQ(F().imgBild.picture(), F().picDecoder[1].picture());
}

// CV6 and CV30 have no control of their own, so their answers are stored silently and the panel
// stays on CV1. The 77 becomes visible once CV6 is selected there.
TEST_F(LoDecTest, CvsWithoutAControlChangeNothingOnTheScreen)
{
    oeffnen();
    const QString box = F().txbCV_AWert.text();
    antwort(6, 77);
    antwort(30, 5);
    EXPECT_EQ(F().txbCV_AWert.text(), box);
    EXPECT_EQ(zahl(F().vscEWert[0]), 1);
    F().vscEWert[0].setValue(-6);
    EXPECT_EQ(F().txbCV_AWert.text(), u"77"_s);
    // Below 192, so it is no high part of a long address and CV17_Wert keeps its 0. The 201 that
    // follows is accepted.
    antwort(17, 150);
    EXPECT_EQ(LD().CV17_Wert, 0);
    antwort(17, 201);
    antwort(18, 196);
    EXPECT_EQ(LD().CV17_Wert, 201);
    EXPECT_EQ(LD().CV18_Wert, 196);
}

TEST_F(LoDecTest, CvTwentyNineAndTheSpeedTableAreShownInTheirControls)
{
    oeffnen();
    // 32 + 16 + 4 + 2 + 1 = 55, with bit 3 clear because no option pair stands for it.
    antwort(29, 0x37 & ~8);  // bits 0, 1, 2, 4, 5
    EXPECT_TRUE(F().optCV29_1[1].checked());
    EXPECT_TRUE(F().optCV29_2[1].checked());
    EXPECT_TRUE(F().optCV29_3[1].checked());
    EXPECT_TRUE(F().optCV29_4[1].checked());
    EXPECT_TRUE(F().optCV29_5[1].checked());
    // Five options are set in turn while the value is shown; the store must still hold the
    // complete number afterwards, not one composed halfway.
    EXPECT_EQ(G().CV_Werte(29), 0x37 & ~8);
    EXPECT_EQ(F().lblCV[0].tag(), u"0"_s);
    antwort(70, 120);
    EXPECT_EQ(zahl(F().vscEprom[3]), 120);
    EXPECT_EQ(F().lblEprW[3].caption(), u"120"_s);
    // Ten units of height for each step of the value on the full scale.
    EXPECT_EQ(F().sroEprom[3].height(), 1200);
}

// ---- Range captions ----------------------------------------------------------------

TEST_F(LoDecTest, RangeChoicesNameTheirButtons)
{
    oeffnen();
    // The index is the position of the range bar. Reading starts at 1, so entry 0 is a filler; for
    // programming, 0 is a choice of its own.
    const char* const lesen[] = {"",
                                 "   Auslesen angezeigte CV's bis 29",
                                 "Auslesen Fahrstufen-Kennlinie",
                                 "Auslesen alle angezeigte CV's",
                                 "Auslesen alle CV's bis CV29",
                                 "Auslesen alle CV's bis CV66",
                                 "Auslesen alle CV's bis CV255"};
    const char* const schreiben[] = {"Programmieren Reg1 bis Reg4",
                                     "Programmieren angezeigte CV's bis 29",
                                     "Programmieren Fahrstufen-Kennlinie",
                                     "Programmieren alle angezeigte CV's",
                                     "Programmieren alle CV's bis CV29",
                                     "Programmieren alle CV's bis CV66",
                                     "Programmieren alle CV's bis CV255"};
    // Runs downwards because the window opens with the caption of choice 1. Starting at 6 makes
    // each step a change that the handler notices.
    for (int r : {6, 5, 4, 3, 2, 1}) {
        F().vscAusl.setValue(-r);
        EXPECT_EQ(F().sevEprom[1].caption(), QString::fromUtf8(lesen[r])) << r;
    }
    // Here the opening caption is that of choice 0, so 0 comes last.
    for (int p : {6, 5, 4, 3, 2, 1, 0}) {
        F().vscProgr.setValue(-p);
        EXPECT_EQ(F().sevEprom[2].caption(), QString::fromUtf8(schreiben[p])) << p;
    }
}

// The handler sets the key code to 0, which marks F1 as used up. A left click moves the window up
// by 200 and a right click brings it back.
TEST_F(LoDecTest, F1OpensTheWindowsHelpAndMouseButtonsMoveIt)
{
    oeffnen();
    int16_t taste = 112, shift = 0;
    F().keyDown(taste, shift);
    EXPECT_EQ(taste, 0);
    const int oben = F().top();
    F().mouseDown(vb::vbLeftButton, 0, 10, 10);
    EXPECT_EQ(F().top(), oben - 200);
    F().mouseDown(vb::vbRightButton, 0, 10, 10);
    EXPECT_EQ(F().top(), oben);
}

} // namespace
} // namespace kvl::lodec_test
