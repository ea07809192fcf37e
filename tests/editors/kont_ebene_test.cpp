// The contact-level handlers of the contact dialog, as the user types.

#include "editors_fixture.h"

#include "kvl2001/services/apply_settings.h"

namespace kvl::editors_test {
namespace {

using KontEbene = EditorsTest;

// The blue byte is the highest one, as in Visual Basic colours, so 0xFF0000 is blue and not red.
constexpr uint32_t kBlau = 0xFF0000;
constexpr uint32_t kGrau = 0x808080;

// One typing sequence for the contact's own number: each entry of getippt replaces the whole text
// in turn, and the remaining fields are the state after the last one. The mark is "True" only for
// a number that can be given to a new contact.
struct NummerFall {
    const char* name;
    std::vector<QString> getippt;
    QString text;
    QString marke;
    uint32_t farbe;
    int beeps;
};

TEST_F(KontEbene, ContactNumberIsCheckedAsTyped)
{
    // A number above 64 is cut to 64 with one beep and then checked like a typed one, so 70 ends
    // free or placed depending on contact 64. A letter empties the box with a beep; 0 stays in the
    // box but is refused silently, by colour and mark.
    const std::vector<NummerFall> faelle = {
        {"free number", {u"9"_qs}, u"9"_qs, u"True"_qs, kBlau, 0},
        {"placed number", {u"5"_qs}, u"5"_qs, u"False"_qs, kGrau, 0},
        {"placed then free", {u"5"_qs, u"51"_qs}, u"51"_qs, u"True"_qs, kBlau, 0},
        {"above the highest", {u"7"_qs, u"70"_qs}, u"64"_qs, u"True"_qs, kBlau, 1},
        {"above, onto a placed one", {u"99"_qs}, u"64"_qs, u"False"_qs, kGrau, 1},
        {"letter", {u"a"_qs}, QString(), u"False"_qs, kBlau, 1},
        {"zero is no contact", {u"9"_qs, u"0"_qs}, u"0"_qs, u"False"_qs, kGrau, 0},
        {"emptied", {u"9"_qs, QString()}, QString(), u"False"_qs, kBlau, 0},
    };
    for (const NummerFall& fall : faelle) {
        // Each row starts from fresh tables, so contacts placed for one row cannot make a number
        // taken in the next.
        resetGlobals();
        int16_t modus = 0;
        Initialize(modus);
        Texte_Deutsch();
        kontakt(5);
        // The record exists but has type 0, which counts as not placed.
        kontakt(64).Art = 0;
        // The row's name decides the setup: a row whose name contains "onto" finds contact 64
        // placed. Renaming it changes what is tested.
        if (QString::fromLatin1(fall.name).contains(u"onto"_qs))
            kontakt(64);
        FrmKont& f = neuOeffnen();
        // The counter is compared with its value before typing, since beeps of earlier rows may
        // still be in it.
        const int vorher = port.beeps();
        for (const QString& t : fall.getippt)
            f.txbKNr.setText(t);
        EXPECT_EQ(f.txbKNr.text(), fall.text) << fall.name;
        EXPECT_EQ(f.txbKNr.tag(), fall.marke) << fall.name;
        EXPECT_EQ(f.txbKNr.foreColor(), fall.farbe) << fall.name;
        EXPECT_EQ(port.beeps() - vorher, fall.beeps) << fall.name;
    }
}

TEST_F(KontEbene, InitialStateAndTypeWriteTheBufferAndMarkTheLists)
{
    FrmKont& f = neuOeffnen();
    f.lstGrSt.setValue(1);
    // Record 0 is the buffer the open dialog writes to. The list position is not the stored value:
    // position 1 means state 3 here, while the types below are stored as position plus one.
    EXPECT_EQ(G().Kont_Tab(0).I_St, 3);
    EXPECT_EQ(f.lstGrSt.tag(), u"True"_qs);
    EXPECT_NE(f.picKont.image().pixel(16, 16), f.picKont.image().pixel(1, 1)) << "the preview is drawn";
    f.lstKArt.setValue(0);
    EXPECT_EQ(G().Kont_Tab(0).KontArt, 1);
    f.lstKArt.setValue(3);
    EXPECT_EQ(G().Kont_Tab(0).KontArt, 4);
    EXPECT_EQ(f.lstKArt.tag(), u"True"_qs);
}

TEST_F(KontEbene, BlockTimeCouplingAndAutomaticFree)
{
    FrmKont& f = neuOeffnen();
    Kont_Satz& p = G().Kont_Tab(0);
    f.txbSpZ.setText(u"12"_qs);
    EXPECT_EQ(p.Sperrzeit, 12);
    f.txbSpZ.setText(u"1x"_qs);
    // Text that is not a number puts 5 into both the box and the buffer, whereas an emptied box
    // means 0.
    EXPECT_EQ(f.txbSpZ.text(), u"5"_qs);
    EXPECT_EQ(p.Sperrzeit, 5);
    f.txbSpZ.setText(QString());
    EXPECT_EQ(p.Sperrzeit, 0);

    f.txbZKNr.setText(u"12"_qs);
    EXPECT_EQ(p.KoppelKont, 12);
    // Unlike the contact's own number, a coupled one above the highest is not cut to 64: the box
    // is emptied and the coupling goes to 0.
    f.txbZKNr.setText(u"120"_qs);
    EXPECT_EQ(f.txbZKNr.text(), QString());
    EXPECT_EQ(p.KoppelKont, 0);
    f.txbZKNr.setText(u"b"_qs);
    EXPECT_EQ(f.txbZKNr.text(), QString());

    f.chkAutofr.setChecked(false);
    EXPECT_EQ(p.AutoFrei, 0);
    f.chkAutofr.setChecked(true);
    // True is stored as -1, so a comparison with 1 would miss it.
    EXPECT_EQ(p.AutoFrei, -1);
}

TEST_F(KontEbene, WaitFieldsShowCheckAndEmpty)
{
    FrmKont& f = neuOeffnen();
    f.chkCheckKont.setChecked(true);
    EXPECT_TRUE(f.txtCheckKNr.visible());
    EXPECT_TRUE(f.labCheckLNr.visible());
    EXPECT_EQ(Fokus_Letzter(), &f.txtCheckKNr);
    f.txtCheckKNr.setText(u"70"_qs);
    EXPECT_EQ(f.txtCheckKNr.text(), QString());
    f.txtCheckKNr.setText(u"8"_qs);
    f.txtCheckLNr.setText(u"abc"_qs);
    EXPECT_EQ(f.txtCheckLNr.text(), u"abc"_qs) << "the loco of the wait is not checked while typing";
    // Unchecking also empties the boxes, so a hidden wait condition keeps no numbers.
    f.chkCheckKont.setChecked(false);
    EXPECT_FALSE(f.txtCheckKNr.visible());
    EXPECT_EQ(f.txtCheckKNr.text(), QString());
    EXPECT_EQ(f.txtCheckLNr.text(), QString());
}

// A layout file may carry a highest contact number that is not a multiple
// of 16: with 72 the tables hold contacts up to 64, and every contact field
// refuses what lies above as it refuses a number above the highest.
TEST_F(KontEbene, ContactFieldsRefuseNumbersAboveTheTablesOfALayoutOf72)
{
    struct Fall {
        const char* name;
        // The form is opened anew for each row, so the row holds a function that picks the control
        // from the current form instead of a pointer to it.
        vb::Control& (*feld)(FrmKont&);
        QString getippt;
        QString danach;
        int beeps;
    };
    // 70 lies below the setting of 72 but above the tables' end, so it is refused only if the
    // tables set the limit. 64 is the last number that must pass.
    const Fall faelle[] = {
        {"own number 70", [](FrmKont& f) -> vb::Control& { return f.txbKNr; }, u"70"_qs, u"64"_qs, 1},
        {"own number 64", [](FrmKont& f) -> vb::Control& { return f.txbKNr; }, u"64"_qs, u"64"_qs, 0},
        {"coupled 70", [](FrmKont& f) -> vb::Control& { return f.txbZKNr; }, u"70"_qs, QString(), 1},
        {"coupled 64", [](FrmKont& f) -> vb::Control& { return f.txbZKNr; }, u"64"_qs, u"64"_qs, 0},
        {"waits for 70", [](FrmKont& f) -> vb::Control& { return f.txtCheckKNr; }, u"70"_qs, QString(), 1},
        {"waits for 64", [](FrmKont& f) -> vb::Control& { return f.txtCheckKNr; }, u"64"_qs, u"64"_qs, 0},
    };
    for (const Fall& fall : faelle) {
        resetGlobals();
        int16_t start = 0;
        Initialize(start);
        Texte_Deutsch();
        G().Max_KontNr = 72;
        int16_t geaendert = 1;
        // Applying the settings sizes the tables in whole groups of 16: 72 holds four of them,
        // which gives 64.
        Einstellungen_Anwenden(geaendert, 0);
        ASSERT_EQ(G().Kont_Tab.ubound(), 64);
        FrmKont& f = neuOeffnen();
        // This comes before the beep count, so only the typed number is measured.
        f.chkCheckKont.setChecked(true);
        const int vorher = port.beeps();
        fall.feld(f).setText(fall.getippt);
        EXPECT_EQ(fall.feld(f).text(), fall.danach) << fall.name;
        EXPECT_EQ(port.beeps() - vorher, fall.beeps) << fall.name;
        EXPECT_EQ(G().Max_KontNr, 72) << "the setting itself stays";
    }
}

TEST_F(KontEbene, SpecialLocoNumbers)
{
    FrmKont& f = neuOeffnen();
    Kont_Satz& p = G().Kont_Tab(0);
    f.chkPLokNr.setChecked(true);
    EXPECT_TRUE(f.txtPLokNr[4].visible());
    f.txtPLokNr[0].setText(u"  "_qs);
    EXPECT_EQ(p.SpezLok(1), 0) << "blanks pass the digit check and mean loco 0";
    f.txtPLokNr[1].setText(u"81"_qs);
    EXPECT_EQ(f.txtPLokNr[1].text(), QString());
    // -1 marks an entry without a loco, because 0 is a valid loco number. 81 is above the highest
    // loco 80 and leaves the entry at -1.
    EXPECT_EQ(p.SpezLok(2), -1);
    f.txtPLokNr[2].setText(u"7"_qs);
    EXPECT_EQ(p.SpezLok(3), 7);
    f.chkPLokNr.setChecked(false);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(p.SpezLok(i), -1) << i;
    EXPECT_FALSE(f.txtPLokNr[0].visible());
    // Checking the box again must not bring back the 7 typed before.
    f.chkPLokNr.setChecked(true);
    EXPECT_EQ(f.txtPLokNr[2].text(), QString());
}

} // namespace
} // namespace kvl::editors_test
