// The special-sign dialog: what a new and an existing sign open with, the
// rules of each type, the limits of stored values, OK and Cancel.

#include "editor_fixture.h"

#include "kvl2001/diagram/special_sign_dialog.h"
#include "kvl2001/drawing/special_symbols.h"

namespace kvl::editor_test {
namespace {

// Drives the special-sign dialog as a user would and checks the working record, the controls and
// the diagram. oeffnen() queues a callback as the answer to the modal form and then shows it, so
// clicks and checks on the open form belong inside the callback, results of OK or Cancel after it.
// Sign number 0 opens a new sign, 3 the one that zeichen() has put in the symbol table. The
// controls write to the shared record behind s() while the form is still open.
class SignDialogTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        frmSonderZ_Verbinden();
        G().Sym_X = 200;
        G().Sym_Y = 100;
    }
    FrmSonderZ& d() { return frmSonderZ(); }
    SonderZ_Daten& s() { return PZ().SonderZ_Satz; }
    // Opens the dialog; `benutzer` does what the user does in it.
    void oeffnen(int16_t symNr, std::function<void()> benutzer)
    {
        ED().SonderZ_SymNr = symNr;
        // Queued before the form is shown, because a modal form returns control only once it has
        // closed.
        port.answerModal(QStringLiteral("frmSonderZ"), std::move(benutzer));
        SonderZ_Dialog_Zeigen();
    }
    Sym_Satz& zeichen(int16_t art, int16_t richtung, int16_t farbe, int16_t groesse, int16_t breite)
    {
        Sym_Satz& r = symbol(3, art, 104, 96, richtung, groesse);
        // Width and colour sit in the symbol's two general parameters; direction and size go in
        // through symbol().
        r.Param1 = breite;
        r.Param2 = farbe;
        r.CodeNr = 152;
        return r;
    }
    bool sichtbar(int d) { return frmSonderZ().picRicht[d].visible(); }
};

TEST_F(SignDialogTest, NewSignOpensWithTheLine)
{
    oeffnen(0, [this] {
        EXPECT_EQ(d().caption(), QStringLiteral(" Definitionen für Sonderzeichen und Text"));
        EXPECT_EQ(d().lblRichtung.caption(), QStringLiteral(" Richtung:"));
        EXPECT_EQ(s().Art, 31);
        EXPECT_EQ(s().Richtung, 2);
        EXPECT_EQ(s().Farbe, 0);
        EXPECT_EQ(s().Groesse, 1);
        EXPECT_EQ(s().Breite, 1);
        EXPECT_EQ(d().sevText.caption(), QStringLiteral("gewählt: Sonderzeichen: Linie"));
        EXPECT_EQ(d().picTyp[1].picture(), QStringLiteral("SoZTyp_1_on"));
        EXPECT_EQ(d().picTyp[2].picture(), QStringLiteral("SoZTyp_2_off"));
        EXPECT_EQ(d().picRicht[2].picture(), QStringLiteral("SoZRicht_2_on"));
        EXPECT_EQ(d().picFarbe[0].picture(), QStringLiteral("SoZFarbe_0_on"));
        EXPECT_FALSE(d().txtSoZei.visible());
        // Colour 0 draws in black, so the black points of the 65 by 65 preview tell whether the
        // default line was drawn.
        int gezeichnet = 0;
        for (int y = 0; y < 65; ++y)
            for (int x = 0; x < 65; ++x)
                gezeichnet += d().picGlBild.point(x, y) == 0x000000;
        EXPECT_GT(gezeichnet, 0) << "the preview shows the line";
        d().sevSoZ_Canc.click();
    });
    EXPECT_EQ(ED().SonderZ_OK, 0);
}

TEST_F(SignDialogTest, TypesSetTheirDirectionsAndControls)
{
    struct Fall {
        int typ;
        int16_t richtung; // -1: unchanged (the 5 chosen before)
        QString sichtbar; // direction buttons shown
        bool breite;
        bool text;
    };
    const Fall faelle[] = {
        {1, -1, "01234567", true, false},  {6, -1, "01234567", true, false},
        {7, 0, "0", true, false},          {8, 2, "02", true, false},
        {9, 0, "0", false, false},         {10, 0, "0", true, false},
        {11, 0, "0", false, false},        {12, 2, "2", false, true},
    };
    oeffnen(0, [&] {
        for (const Fall& f : faelle) {
            // The rows share one open dialog, so direction 5 is chosen anew before the type. Types
            // 1 and 6 must keep it; type 8, which shows only buttons 0 and 2, must replace it by
            // 2.
            d().picRicht[5].click();
            d().picTyp[f.typ].click();
            EXPECT_EQ(s().Art, 30 + f.typ);
            EXPECT_EQ(s().Richtung, f.richtung < 0 ? 5 : f.richtung) << f.typ;
            QString gezeigt;
            for (int i = 0; i <= 7; ++i)
                if (sichtbar(i))
                    gezeigt += QString::number(i);
            EXPECT_EQ(gezeigt, f.sichtbar) << f.typ;
            EXPECT_EQ(d().hsbSoZBr.visible(), f.breite) << f.typ;
            EXPECT_EQ(d().lblSoZBr.visible(), f.breite) << f.typ;
            EXPECT_EQ(d().txtSoZei.visible(), f.text) << f.typ;
            // Shown and enabled are separate states: types 7, 9, 10 and 11 show button 0 but lock
            // it, while type 12 hides it and leaves it enabled.
            EXPECT_EQ(d().picRicht[0].enabled(), !(f.typ == 7 || (f.typ >= 9 && f.typ <= 11))) << f.typ;
            EXPECT_EQ(d().sevText.caption(), QStringLiteral("gewählt: ") + G().Sym_Namen(30 + f.typ));
        }
        d().sevSoZ_Canc.click();
    });
}

// Type, direction, size and width go to the nearest limit, so size 20 becomes 16 and width 9
// becomes 5. A colour that is not accepted, such as 5, -2 or 20, falls to 0 instead. The corrected
// type can then force the direction: 50 becomes 42, whose only direction is 2, so the stored 1 is
// replaced.
TEST_F(SignDialogTest, StoredValuesAreLimitedWhenAnExistingSignOpens)
{
    struct Fall {
        int16_t art, richtung, farbe, groesse, breite;
        int16_t art_, richtung_, farbe_, groesse_, breite_;
    };
    const Fall faelle[] = {
        {31, 3, 5, 20, 0, 31, 3, 0, 16, 1},
        {33, 9, -2, 0, 9, 33, 7, 0, 1, 5},
        {38, 0, 12, 4, 2, 38, 2, 12, 4, 2}, // the rectangle forces direction 2
        {50, 1, 20, 3, 3, 42, 2, 0, 3, 3},
        {20, 4, 9, 3, 3, 31, 4, 9, 3, 3},
    };
    for (const Fall& f : faelle) {
        // SetUp has already run once for the test; a row needs a fresh start too, or the previous
        // row's dialog would leave its values behind.
        SignDialogTest::SetUp();
        zeichen(f.art, f.richtung, f.farbe, f.groesse, f.breite);
        oeffnen(3, [&] {
            EXPECT_EQ(s().Art, f.art_);
            EXPECT_EQ(s().Richtung, f.richtung_) << f.art;
            EXPECT_EQ(s().Farbe, f.farbe_) << f.art;
            EXPECT_EQ(s().Groesse, f.groesse_) << f.art;
            EXPECT_EQ(s().Breite, f.breite_) << f.art;
            EXPECT_EQ(d().hsbSoZGr.value(), f.groesse_);
            EXPECT_EQ(d().lblSoZGr.caption(), QString::number(f.groesse_));
            EXPECT_EQ(d().lblSoZBr.caption(), QStringLiteral(" ") + QString::number(f.breite_));
            // Already -1 while an existing sign is open; Cancel is what sets it to 0.
            EXPECT_EQ(ED().SonderZ_OK, -1);
            d().sevSoZ_Canc.click();
        });
    }
}

TEST_F(SignDialogTest, CancelOnAnExistingSignRestoresEverything)
{
    // A copy and not a reference, so the last check compares the table with the record as it was
    // before the dialog.
    const Sym_Satz r = zeichen(35, 6, 10, 4, 2);
    ED().Such_X = 104;
    ED().Such_Y = 96;
    s().Text = QStringLiteral("vorher");
    oeffnen(3, [this] {
        d().picTyp[2].click();
        d().picRicht[1].click();
        d().picFarbe[13].click();
        d().hsbSoZGr.setValue(9);
        d().hsbSoZBr.setValue(4);
        d().sevSoZ_Canc.click();
    });
    EXPECT_EQ(ED().SonderZ_OK, 0);
    EXPECT_EQ(s().Art, 35);
    EXPECT_EQ(s().Richtung, 6);
    EXPECT_EQ(s().Farbe, 10);
    EXPECT_EQ(s().Groesse, 4);
    EXPECT_EQ(s().Breite, 2);
    EXPECT_EQ(ZG().SonderZ_X, 104);
    EXPECT_EQ(G().Sym_Tab(3), r);
}

// OK reads the text box and the width bar as they stand, even if the chosen type hides them. In
// the second run type 9 hides both, yet the record gets the text and the width 3.
TEST_F(SignDialogTest, OkTakesTheTypedTextWhateverTheType)
{
    oeffnen(0, [this] {
        d().picTyp[12].click();
        d().txtSoZei.setCaption(QStringLiteral("Bahnhof"));
        d().sevSoZ_OK.click();
    });
    EXPECT_EQ(ED().SonderZ_OK, -1);
    EXPECT_EQ(s().Art, 42);
    EXPECT_EQ(s().Text, QStringLiteral("Bahnhof"));
    EXPECT_EQ(G().Aufbau_Art, 42);
    EXPECT_FALSE(d().loaded());

    oeffnen(0, [this] {
        d().picTyp[12].click();
        d().txtSoZei.setCaption(QStringLiteral("Alt"));
        d().picTyp[9].click(); // the typed text stays in the hidden box
        d().hsbSoZBr.setValue(3);
        d().sevSoZ_OK.click();
    });
    EXPECT_EQ(s().Art, 39);
    EXPECT_EQ(s().Text, QStringLiteral("Alt"));
    EXPECT_EQ(s().Breite, 3) << "the hidden width is kept";

    oeffnen(0, [this] { d().sevSoZ_OK.click(); });
    EXPECT_EQ(s().Text, QString());
}

TEST_F(SignDialogTest, OkOnAnExistingSignErasesItsOldPicture)
{
    zeichen(37, 0, 0, 6, 1);
    ED().Such_X = 104;
    ED().Such_Y = 96;
    G().Sym_X = 104;
    G().Sym_Y = 96;
    s() = SonderZ_Daten{37, 0, 0, 6, 1, {}};
    // The old square is drawn first, in black and at size 6, so that OK has a picture to erase.
    // The assertion on it keeps the test from passing on an empty diagram.
    SonderZ_Ziel ziel = SonderZ_Diagramm();
    int16_t art = 37, r = 0, g = 6, b = 1;
    SonderZ_Zeichnen(ziel, art, 0, r, g, b, QString());
    ASSERT_GT(gezeichnet(104, 96, 30), 0);
    oeffnen(3, [this] {
        d().picTyp[10].click();
        // The new sign is smaller and not black, so it can neither cover remains of the old square
        // nor be mistaken for them.
        d().hsbSoZGr.setValue(1);
        d().picFarbe[12].click();
        d().sevSoZ_OK.click();
    });
    EXPECT_EQ(s().Art, 40);
    EXPECT_EQ(gezeichnet(104, 96, 30) > 0, true);
    int schwarz = 0;
    for (int y = 60; y <= 130; ++y)
        for (int x = 60; x <= 150; ++x)
            schwarz += bild->point(x, y) == 0x000000;
    EXPECT_EQ(schwarz, 0) << "the black square is gone";
}

} // namespace
} // namespace kvl::editor_test
