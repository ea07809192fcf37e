// The colour dialog: opening reads each parameter's first cell, Standard
// and OK write the standard colours into every listed cell.

#include "settings_fixture.h"

#include "kvl2001/core/colours.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/settings/farben_dialog.h"

namespace kvl::settings_test {

namespace {

// Loading comes before show, and the form returned is the shared one, so the tests can ask
// frmFarben() afterwards whether it is still loaded.
FrmFarben& farbenOeffnen()
{
    frmFarben_Laden();
    frmFarben().show();
    return frmFarben();
}

// One changed cell per parameter: its first cell takes the palette colour
// one index above the standard.
void jeParameterEineZelleAendern()
{
    for (int i = 0; i < AnzFarbParam; ++i) {
        const auto z = FarbParam_Zellen(i).front();
        // The remainder keeps the index inside the palette: a standard colour at the last place,
        // AnzFarben - 1, becomes index 0.
        G().Farb_Tab(z.first, z.second) = Palettenfarbe((G().FarbParam_Namen(i).StdIndex + 1) % AnzFarben);
    }
}

} // namespace

TEST_F(SettingsTest, ColourDialogOpensWithEachFirstCell)
{
    jeParameterEineZelleAendern();
    // Has to follow the helper, which writes this cell too and would put a palette colour back.
    G().Farb_Tab(1, 1) = 0x123456; // parameter 5's first cell: no palette colour
    FrmFarben& f = farbenOeffnen();
    EXPECT_EQ(f.caption(), u" F a r b d e f i n i t i o n e n   "_s + G().ProgName);
    for (int i = 0; i < AnzFarbParam; ++i) {
        SCOPED_TRACE(i);
        // A colour the palette does not contain opens as index 0, schwarz; every other parameter
        // shows the index one above its standard.
        const int erwartet = i == 5 ? 0 : (G().FarbParam_Namen(i).StdIndex + 1) % AnzFarben;
        EXPECT_EQ(f.vsbFarbe[i].value(), -erwartet);
        EXPECT_EQ(f.lblFBez[i].caption(), G().Farbpalette(erwartet).Name);
        EXPECT_EQ(f.lblFCol[i].backColor(), Palettenfarbe(erwartet));
    }
    EXPECT_EQ(f.lblFBez[5].caption(), u"schwarz"_s);
    EXPECT_EQ(f.Frame[2].caption(), u"Kontaktgleise"_s);
    EXPECT_EQ(G().HilfeID, 39);
}

TEST_F(SettingsTest, ColourStandardThenOkWritesEveryListedCell)
{
    jeParameterEineZelleAendern();
    // Gives every parameter the same index beforehand, so the check further down shows that OK
    // sets Index as well as the colour cells.
    for (int i = 0; i < AnzFarbParam; ++i)
        G().FarbParam_Namen(i).Index = 1;
    FrmFarben& f = farbenOeffnen();
    f.sevStand.click();
    f.sevOK.click();
    EXPECT_FALSE(frmFarben().loaded());
    for (int i = 0; i < AnzFarbParam; ++i) {
        const int k = G().FarbParam_Namen(i).StdIndex;
        EXPECT_EQ(G().FarbParam_Namen(i).Index, k);
        for (const auto& z : FarbParam_Zellen(i))
            EXPECT_EQ(G().Farb_Tab(z.first, z.second), Palettenfarbe(k)) << i << " " << z.first << "," << z.second;
    }
    EXPECT_EQ(G().Farb_Tab(0, 0), 0xC0C0C0u);
    EXPECT_EQ(G().Farb_Tab(7, 2), 0x00FF00u);
    // The background of the diagram picture follows cell 0, 0.
    EXPECT_EQ(frmAbl().picGlBild.backColor(), 0xC0C0C0u);
}

// Standard works on the dialog's own controls. The complete table is compared, not just the listed
// cells, so a stray write elsewhere would show up too.
TEST_F(SettingsTest, ColourStandardThenCancelChangesNothing)
{
    jeParameterEineZelleAendern();
    const auto matrix = G().Farb_Tab;
    FrmFarben& f = farbenOeffnen();
    f.sevStand.click();
    f.sevCanc.click();
    EXPECT_FALSE(frmFarben().loaded());
    for (int r = 0; r <= matrix.ubound(1); ++r)
        for (int s = 0; s <= matrix.ubound(2); ++s)
            EXPECT_EQ(G().Farb_Tab(r, s), matrix(r, s));
}

// OK without any change still evens out the table, because each parameter is read from its first
// cell and written to all of its cells. Cell 2, 1 therefore loses its own colour to cell 1, 1. The
// unknown colour in 11, 4 opens as index 0, so OK writes black there and into 12, 4.
TEST_F(SettingsTest, ColourOkWritesTheFirstCellIntoAllCellsOfItsParameter)
{
    G().Farb_Tab(2, 1) = Palettenfarbe(12); // parameter 5's second cell differs
    G().Farb_Tab(11, 4) = 0x123456;         // parameter 17: not a palette colour
    farbenOeffnen().sevOK.click();
    EXPECT_EQ(G().Farb_Tab(2, 1), G().Farb_Tab(1, 1));
    EXPECT_EQ(G().Farb_Tab(11, 4), 0u);
    EXPECT_EQ(G().Farb_Tab(12, 4), 0u);
    EXPECT_EQ(G().Farb_Tab(14, 3), Palettenfarbe(14));
}

} // namespace kvl::settings_test
