// The universal counter dialog headless: the input table, the store, OK and
// Cancel, loading an existing counter, the preview and the remembered place.

#include "editors_fixture.h"

#include "kvl2001/core/defaults/accessory_defaults.h"
#include "kvl2001/editors/zaehl_dialog.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_zaehl.h"

namespace kvl::editors_test {
namespace {

// Tests the counter dialog without widgets. The helpers set the shared editor state, load the form
// and activate it as the editor would. While the dialog is open, the inputs go into record 0 of
// the accessory table as a buffer, and only OK carries them to the counter's own number. The tests
// therefore look at record 0 for single fields and at the numbered record after a button.
class Zaehl : public EditorsTest {
protected:
    // A counter symbol just placed (kind 27 at 120, 64).
    static FrmZaehl& neu()
    {
        auto& g = G();
        g.Aufbau_Art = 27;
        g.Sym_Richtung = 3;
        g.Palette_Index = 27;
        ZG().Sym_PosX = 120;
        ZG().Sym_PosY = 64;
        // Zero means a new counter. Magn_OK is cleared as well, so that -1 after closing proves
        // that OK was pressed.
        ED().MagNr = 0;
        ED().Magn_OK = 0;
        return zeigen();
    }

    // Opens a stored counter. The number is handed over in MagNr, and the record must already be
    // in the table.
    static FrmZaehl& bestehend(int16_t n)
    {
        G().Aufbau_Art = 27;
        ED().MagNr = n;
        return zeigen();
    }

    // Loading reads the kind and number set by the callers, so it is called after them. Showing
    // and activating follow, as the focus is checked right after opening.
    static FrmZaehl& zeigen()
    {
        frmZaehl_Laden();
        FrmZaehl& f = frmZaehl();
        f.show();
        f.activate();
        return f;
    }

    // Fills a complete counter whose values differ from the defaults, so that a lost field shows.
    // It returns the table's own record, which lets a test alter one field before opening.
    static Mag_Satz& zaehler(int n)
    {
        Mag_Satz& m = G().Mag_Tab(n);
        m.X = 40;
        m.Y = 80;
        m.Art = 27;
        m.Typ = 27;
        m.Richtung = 3;
        m.Grundstellung = 3;
        m.Stellung = 3;
        m.Schaltdauer = 165;
        m.Zaehlerstand = 42;
        m.ZaehlerStart = 10;
        m.ZaehlerMax = 500;
        m.ZaehlerMin = -20;
        m.AuslKont(1) = 4;
        m.AuslKont(2) = 5;
        m.AuslKont(3) = 6;
        m.AuslKont(4) = 7;
        m.RichtungsLok = 3;
        m.Code = QStringLiteral("ZAE");
        m.Bemerkung = QStringLiteral("Runden");
        // The contacts are stored with gaps on purpose, at places 3, 7 and 15. The dialog must
        // move them together within each group of ten.
        G().Mag_SperrKont(3, n) = 12;
        G().Mag_SperrKont(7, n) = 13;
        G().Mag_SperrKont(15, n) = 14;
        return m;
    }

    // The first pixel of row y from the left that is not the surface's own.
    static int32_t rand(const FrmZaehl& f, int y = 20)
    {
        // The leftmost pixel is taken as the surface's own colour. A row of one colour gives -1.
        const int32_t grund = f.Flaeche.point(0, y);
        for (int x = 0; x < f.Flaeche.scaleWidth(); ++x)
            if (f.Flaeche.point(x, y) != grund)
                return f.Flaeche.point(x, y);
        return -1;
    }
};

TEST_F(Zaehl, NewCounterNeedsAFreeNumberAndADirection)
{
    auto& g = G();
    // The kind alone is enough to mark a number as used.
    g.Mag_Tab(3).Art = 5; // a turnout
    g.Mag_Tab(4).Art = 27;
    FrmZaehl& f = neu();
    EXPECT_EQ(f.caption(), u" Magnetartikel Definitionen für Universalzähler"_s);
    EXPECT_TRUE(f.txbMNr.enabled());
    EXPECT_FALSE(f.sevMOK.enabled());
    EXPECT_EQ(f.lstGrSt.items(), (QStringList{u"Vorwärts-Zählen"_s, u"Rückwärts-Zählen"_s}));
    EXPECT_EQ(Fokus_Letzter(), &f.txbMNr);

    // One row: the number typed, the beeps it costs and whether it may be taken.
    struct Fall {
        const char* nr;
        int beeps;
        bool frei;
    };
    // Numbers in use are refused silently, whether they hold a turnout or a counter. 0 and 257 lie
    // outside 1 to 256 and beep. The free 9 comes last, so the direction chosen below is all that
    // is still needed.
    for (const Fall& fall : {Fall{"3", 0, false}, Fall{"4", 0, false}, Fall{"0", 1, false}, Fall{"257", 1, false},
                             Fall{"", 0, false}, Fall{"9", 0, true}}) {
        const int vorher = port.beeps();
        f.txbMNr.setText(QString::fromLatin1(fall.nr));
        EXPECT_EQ(port.beeps() - vorher, fall.beeps) << fall.nr;
        // The tag keeps the result of the check as text, and the colour shows the same result to
        // the user.
        EXPECT_EQ(f.txbMNr.tag(), fall.frei ? u"True"_s : u"False"_s) << fall.nr;
        EXPECT_EQ(f.txbMNr.foreColor(), fall.frei ? 0xFF0000u : 0x808080u) << fall.nr;
        EXPECT_FALSE(f.sevMOK.enabled()) << "no direction yet";
    }
    f.lstGrSt.setValue(1);
    EXPECT_TRUE(f.sevMOK.enabled());
    // The check runs again on each change: with a direction already chosen, a used number still
    // closes OK.
    f.txbMNr.setText(u"3"_s);
    EXPECT_FALSE(f.sevMOK.enabled());
    f.txbMNr.setText(u"9"_s);
    EXPECT_TRUE(f.sevMOK.enabled());
}

TEST_F(Zaehl, OkStoresANewCounterStartingAtItsStartValue)
{
    // The second pass differs only in the language, which shows in the default description.
    for (const bool englisch : {false, true}) {
        if (englisch)
            Texte_Englisch();
        FrmZaehl& f = neu();
        f.txbMNr.setText(u"12"_s);
        f.lstGrSt.setValue(0);
        // The sign is allowed in the box, and the stored value is plain 5.
        f.txbZWert[0].setText(u"+5"_s);
        f.txbZWert[1].setText(u"80"_s);
        // Boxes 2, 5 and 7 belong to the first group of ten and 13 to the second. They are stored
        // at places 0, 1, 2 and 10.
        f.txbKNr[2].setText(u"7"_s);
        f.txbKNr[5].setText(u"8"_s);
        f.txbKNr[7].setText(u"9"_s);
        f.txbKNr[13].setText(u"11"_s);
        f.txbSnr[2].setText(u"3"_s);
        // The scroll bar runs in negative steps of 55, so -4 stands for a switching time of 220.
        f.vsbMagD.setValue(-4);
        f.chkMagn[2].setChecked(true);
        f.sevMOK.click();
        EXPECT_FALSE(f.loaded());
        EXPECT_EQ(ED().Magn_OK, -1);
        // The number typed in the dialog is handed back to the editor here.
        EXPECT_EQ(ED().MagNr, 12);
        const Mag_Satz& m = G().Mag_Tab(12);
        EXPECT_EQ(m.Art, 27);
        EXPECT_EQ(m.Code, u"ZAE"_s);
        EXPECT_EQ(m.X, 120);
        EXPECT_EQ(m.Y, 64);
        EXPECT_EQ(m.Typ, 27);
        EXPECT_EQ(m.Grundstellung, 2);
        EXPECT_EQ(m.Stellung, 2);
        EXPECT_EQ(m.Schaltdauer, 220);
        EXPECT_EQ(m.Getauscht, -1);
        EXPECT_EQ(m.ZaehlerStart, 5);
        EXPECT_EQ(m.Zaehlerstand, 5);
        EXPECT_EQ(m.ZaehlerMax, 80);
        // The third value box was not touched, so the lower limit stays 0.
        EXPECT_EQ(m.ZaehlerMin, 0);
        EXPECT_EQ(m.AuslKont(2), 3);
        EXPECT_EQ(m.Bemerkung, englisch ? u"No. 12: All-purpose Counter"_s : u"Nr. 12: Universalzähler"_s);
        EXPECT_EQ(G().Mag_SperrKont(0, 12), 7);
        EXPECT_EQ(G().Mag_SperrKont(1, 12), 8);
        EXPECT_EQ(G().Mag_SperrKont(2, 12), 9);
        // The place after the last contact of the first group must be empty, which shows that
        // nothing was left behind by the move.
        EXPECT_EQ(G().Mag_SperrKont(3, 12), 0);
        EXPECT_EQ(G().Mag_SperrKont(10, 12), 11);
        EXPECT_EQ(G().AnlageVorhanden, -1);
        EXPECT_EQ(G().Daten_Geaendert, -1);
        EXPECT_EQ(G().Mag_Tab(0), defaultAccessory()) << "the buffer is cleared";
        // Frees number 12, since the English pass could not take a used number.
        G().Mag_Tab(12) = defaultAccessory();
    }
}

TEST_F(Zaehl, ExistingCounterLoadsAndOkUnchangedKeepsEverything)
{
    // A copy of the record as it was, for the comparison at the end.
    const Mag_Satz vorher = zaehler(6);
    FrmZaehl& f = bestehend(6);
    EXPECT_FALSE(f.txbMNr.enabled());
    EXPECT_EQ(f.txbMNr.text(), u"6"_s);
    EXPECT_TRUE(f.sevMOK.enabled());
    EXPECT_EQ(f.lstGrSt.value(), 1);
    EXPECT_EQ(f.txbKNr[0].text(), u"12"_s);
    EXPECT_EQ(f.txbKNr[1].text(), u"13"_s);
    // Place 15 is in the second group, so its contact appears in box 10 and not right behind the
    // first two.
    EXPECT_EQ(f.txbKNr[10].text(), u"14"_s);
    EXPECT_EQ(f.txbSnr[3].text(), u"6"_s);
    EXPECT_EQ(f.txbZWert[0].text(), u"10"_s);
    EXPECT_EQ(f.txbZWert[2].text(), u"-20"_s);
    EXPECT_EQ(f.txbMagD.text(), u"165"_s);
    EXPECT_EQ(f.txbMagBez.text(), u"Runden"_s);

    f.txbZWert[0].setText(u"1"_s);
    f.sevMOK.click();
    const Mag_Satz& m = G().Mag_Tab(6);
    // Unlike for a new counter, a changed start value does not set the current count back.
    EXPECT_EQ(m.Zaehlerstand, 42) << "the count is kept";
    EXPECT_EQ(m.ZaehlerStart, 1);
    EXPECT_EQ(m.AuslKont(4), 7);
    EXPECT_EQ(m.RichtungsLok, 3);
    EXPECT_EQ(G().Mag_SperrKont(0, 6), 12);
    EXPECT_EQ(G().Mag_SperrKont(1, 6), 13);
    // After OK the contacts lie in the table as the boxes showed them, without the gaps.
    EXPECT_EQ(G().Mag_SperrKont(10, 6), 14);

    // A second opening without input may change nothing more. The switching time of 165 is 3 * 55,
    // so fitting it to the scale leaves it as it is.
    Mag_Satz erwartet = vorher;
    erwartet.ZaehlerStart = 1;
    bestehend(6).sevMOK.click();
    EXPECT_EQ(G().Mag_Tab(6), erwartet);
}

TEST_F(Zaehl, CancelAfterEditsLeavesTablesAsTheyWere)
{
    zaehler(6);
    // Both tables are copied whole before the dialog opens, so a change to any other counter would
    // be found too.
    const auto tab = G().Mag_Tab;
    const auto sperr = G().Mag_SperrKont;
    FrmZaehl& f = bestehend(6);
    f.txbZWert[1].setText(u"7"_s);
    f.txbKNr[4].setText(u"30"_s);
    f.chkMagn[1].setChecked(true);
    f.chkMagn[0].setChecked(true);
    f.txbZNr.setText(u"9"_s);
    f.lstGrSt.setValue(0);
    f.sevMCanc.click();
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(ED().Magn_OK, 0);
    // Record 0 is left out because it is the dialog's buffer. It is checked on its own below.
    for (int n = 1; n <= G().MaxMag; ++n)
        ASSERT_EQ(G().Mag_Tab(n), tab(n)) << n;
    for (int n = 1; n <= G().MaxMag; ++n)
        for (int s = 0; s <= 19; ++s)
            ASSERT_EQ(G().Mag_SperrKont(s, n), sperr(s, n));
    EXPECT_EQ(G().Mag_Tab(0), defaultAccessory());
}

TEST_F(Zaehl, ValueBoxes)
{
    // One row: the text typed, the text left in the box, the value in the buffer and the beeps.
    struct Fall {
        const char* text;
        const char* box;
        int32_t wert;
        int beeps;
    };
    // Text that is no number beeps and becomes 0. Values beyond 99999 on either side are cut to
    // that limit without a beep. A lone minus stays and counts as 0, so a negative number can be
    // typed key by key.
    const Fall faelle[] = {
        {"12a", "0", 0, 1},      {"999999", "99999", 99999, 0}, {"-999999", "-99999", -99999, 0},
        {"+5", "+5", 5, 0},      {"-", "-", 0, 0},              {"5-", "0", 0, 1},
        {" 77 ", " 77 ", 77, 0},
    };
    FrmZaehl& f = neu();
    for (const Fall& fall : faelle) {
        const int vorher = port.beeps();
        f.txbZWert[2].setText(QString::fromLatin1(fall.text));
        EXPECT_EQ(f.txbZWert[2].text(), QString::fromLatin1(fall.box)) << fall.text;
        // The box writes to the buffer at each change, so the value is there before OK.
        EXPECT_EQ(G().Mag_Tab(0).ZaehlerMin, fall.wert) << fall.text;
        EXPECT_EQ(port.beeps() - vorher, fall.beeps) << fall.text;
    }
}

TEST_F(Zaehl, ContactBoxes)
{
    FrmZaehl& f = neu();
    int vorher = port.beeps();
    f.txbKNr[3].setText(u"65"_s); // above Max_KontNr 64
    EXPECT_EQ(port.beeps() - vorher, 1);
    EXPECT_EQ(f.txbKNr[3].text(), QString());

    f.txbKNr[1].setText(u"20"_s);
    vorher = port.beeps();
    // Box 1 is in the first group and box 12 in the second. The repeated contact gives a beep as a
    // warning, but both entries stay.
    f.txbKNr[12].setText(u"20"_s);
    EXPECT_EQ(port.beeps() - vorher, 1);
    EXPECT_EQ(f.txbKNr[12].text(), u"20"_s) << "kept in both rows";

    vorher = port.beeps();
    f.txbKNr[2].setText(u"x"_s);
    EXPECT_EQ(port.beeps() - vorher, 1);
    EXPECT_EQ(f.txbKNr[2].text(), QString());

    vorher = port.beeps();
    // Too high a number is cut to 64 here, while the contact boxes above are emptied instead.
    f.txbSnr[1].setText(u"100"_s);
    EXPECT_EQ(port.beeps() - vorher, 1);
    EXPECT_EQ(f.txbSnr[1].text(), u"64"_s);
    EXPECT_EQ(G().Mag_Tab(0).AuslKont(1), 64);
    f.txbSnr[1].setText(u"0"_s);
    // Zero means no contact and is shown as an empty box.
    EXPECT_EQ(f.txbSnr[1].text(), QString());
    EXPECT_EQ(G().Mag_Tab(0).AuslKont(1), 0);
}

TEST_F(Zaehl, CoupledAccessory)
{
    FrmZaehl& f = neu();
    EXPECT_FALSE(f.txbZNr.visible());
    // The check box brings up the number field and the swap box, which are of no use without a
    // coupled accessory.
    f.chkMagn[0].setChecked(true);
    EXPECT_TRUE(f.txbZNr.visible());
    EXPECT_TRUE(f.chkVert.visible());
    f.txbZNr.setText(u"17"_s);
    f.chkVert.setChecked(true);
    EXPECT_EQ(G().Mag_Tab(0).KoppelMag, 17);
    EXPECT_EQ(G().Mag_Tab(0).KoppelGetauscht, -1);
    int vorher = port.beeps();
    f.txbZNr.setText(u"999"_s); // above MaxMag 256
    EXPECT_EQ(port.beeps() - vorher, 1);
    EXPECT_EQ(f.txbZNr.text(), QString());
    // The refused 999 emptied the field, so 17 is put back to give the unchecking something to
    // clear.
    f.txbZNr.setText(u"17"_s);
    f.chkMagn[0].setChecked(false);
    EXPECT_FALSE(f.txbZNr.visible());
    EXPECT_FALSE(f.chkVert.checked());
    // Unchecking clears the buffer as well as hiding the fields, so no hidden coupling would be
    // stored by OK.
    EXPECT_EQ(G().Mag_Tab(0).KoppelMag, 0);
    EXPECT_EQ(G().Mag_Tab(0).KoppelGetauscht, 0);
}

TEST_F(Zaehl, StoredSwitchingTimesTakeTheScale)
{
    // The switching time in the record and the one that the dialog shows and stores for it.
    struct Fall {
        int16_t gespeichert;
        int16_t gezeigt;
    };
    // Times are cut down to a multiple of 55: 100 gives 55 and 120 gives 110. 30 would give 0 and
    // is raised to 55, the smallest step. 5555 is 101 steps and is held at 100, that is 5500. Zero
    // and negative times take the default of 220.
    for (const Fall& fall : {Fall{0, 220}, Fall{-5, 220}, Fall{30, 55}, Fall{100, 55}, Fall{120, 110},
                             Fall{110, 110}, Fall{5555, 5500}, Fall{30000, 5500}}) {
        // Fills the whole record anew, so the time stored by the OK of the row before has no
        // effect.
        zaehler(6).Schaltdauer = fall.gespeichert;
        FrmZaehl& f = bestehend(6);
        EXPECT_EQ(f.txbMagD.text(), QString::number(fall.gezeigt)) << fall.gespeichert;
        // The time is already fitted when the record is loaded, not only when OK stores it.
        EXPECT_EQ(G().Mag_Tab(0).Schaltdauer, fall.gezeigt) << fall.gespeichert;
        f.sevMOK.click();
        EXPECT_EQ(G().Mag_Tab(6).Schaltdauer, fall.gezeigt) << fall.gespeichert;
    }
}

TEST_F(Zaehl, DirectionTheListDoesNotOfferWaitsForAChoice)
{
    // The list knows only 2 and 3, in rows 0 and 1. With 4 no row is selected and OK waits,
    // although the number is valid.
    zaehler(6).Grundstellung = 4;
    FrmZaehl& f = bestehend(6);
    EXPECT_EQ(f.lstGrSt.value(), -1);
    EXPECT_EQ(f.lstGrSt.tag(), u"False"_s);
    EXPECT_FALSE(f.sevMOK.enabled());
    // The key handler is called directly. With no row selected, a letter key picks the first one,
    // which is stored as 2 below.
    int16_t taste = 'A';
    Zae_lstGrSt_KeyPress(taste);
    EXPECT_EQ(f.lstGrSt.value(), 0);
    EXPECT_TRUE(f.sevMOK.enabled());
    f.sevMOK.click();
    EXPECT_EQ(G().Mag_Tab(6).Grundstellung, 2);
}

TEST_F(Zaehl, PreviewFrameFollowsTheDirection)
{
    FrmZaehl& f = neu();
    EXPECT_EQ(rand(f), 0x000000) << "black before a direction";
    f.lstGrSt.setValue(0);
    const auto gruen = static_cast<uint32_t>(rand(f));
    // The colours hold red in the lowest byte and green in the next. Only which of the two is
    // stronger is compared, not the exact shade. If no frame were found, -1 would give equal bytes
    // and the check would fail.
    EXPECT_GT((gruen >> 8) & 0xFF, gruen & 0xFF);
    f.lstGrSt.setValue(1);
    const auto rot = static_cast<uint32_t>(rand(f));
    EXPECT_GT(rot & 0xFF, (rot >> 8) & 0xFF);
    // Start value changes redraw the frame in the chosen colour.
    f.txbZWert[0].setText(u"3"_s);
    EXPECT_EQ(static_cast<uint32_t>(rand(f)), rot);
}

TEST_F(Zaehl, PlaceIsRememberedFromTheFirstLoad)
{
    FrmZaehl& f = neu();
    const int links = f.left();
    const int oben = f.top();
    // The place is stored on loading, before anything has been moved.
    EXPECT_EQ(G().Zae_PosLinks, links);
    // Moving the form and closing it must not change the stored place, so the next opening comes
    // back to the first one.
    f.setLeft(links + 400);
    f.sevMCanc.click();
    FrmZaehl& g = neu();
    EXPECT_EQ(g.left(), links);
    EXPECT_EQ(g.top(), oben);
}

TEST_F(Zaehl, DescriptionQuotesBecomeApostrophes)
{
    FrmZaehl& f = neu();
    f.txbMNr.setText(u"2"_s);
    f.lstGrSt.setValue(0);
    // The blanks at both ends are removed and the one inside stays. Each double quote becomes an
    // apostrophe.
    f.txbMagBez.setText(u"  \"Tor\" 1 "_s);
    f.sevMOK.click();
    EXPECT_EQ(G().Mag_Tab(2).Bemerkung, u"'Tor' 1"_s);
}

} // namespace
} // namespace kvl::editors_test
