// The fill after the start-up initialisation, as the main window's load
// handler and the layout opening run it.

#include "texts_fixture.h"

#include "kvl2001/core/initialize.h"

using namespace kvl;
using namespace kvl::testing;

TEST_F(TextsTest, FillAfterInitializeUsesTheResetLimits)
{
    int16_t modus = 0;
    Initialize(modus);
    Texte_Sprache_Fuellen();
    EXPECT_EQ(G().FehlerTexte[13], QStringLiteral("Fehlerhafte Eingabedaten"));
    EXPECT_EQ(G().LokV_Texte[15], QStringLiteral("Eingabe der Kontaktnummern nur zwischen 1 und 64"));
    EXPECT_EQ(Txt().Lok_Nr_0_bis_MaxLok, QStringLiteral("Lok-Nr. 0 bis80 oder ein ?"));

    // Opening a layout after a switch to English: the reset keeps the
    // language, the limits go back to their start values before the fill.
    Sprache_Umschalten();
    G().Max_KontNr = 496;
    modus = 1;
    Initialize(modus);
    EXPECT_EQ(G().Sprache, QStringLiteral("E"));
    EXPECT_TRUE(G().FehlerTexte[13].isEmpty());
    Texte_Sprache_Fuellen();
    EXPECT_EQ(G().FehlerTexte[13], QStringLiteral("Incorrect input data"));
    EXPECT_EQ(G().LokV_Texte[15], QStringLiteral("Input of contact numbers only beetwen 1 and 64"));
    EXPECT_EQ(G().Farbpalette[0].Name, QStringLiteral("black"));
}
