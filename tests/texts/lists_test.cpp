// The text lists: names, states, prompts and tool tips.

#include "texts_fixture.h"

using namespace kvl;
using namespace kvl::testing;

namespace {

// Fills the global text lists in German and English and checks picked entries, gaps, padding and
// neighbouring values. A table row names a list through a pointer to member, an index and both
// expected texts, and one loop runs the whole table once per language. The lists are shared state,
// so the English pass runs over the German entries and a text left behind shows up, unless both
// wordings agree. The last test takes the size away from a list and expects the fill to raise an
// error.
struct ListCase {
    Table<QString> Glob::*liste;
    int index;
    const char* de;
    const char* en;
};

// Texts are compared character by character, so blanks at either end, doubled blanks and odd
// spellings belong to the expected value. A change of wording in a fill has to be repeated here.
const ListCase faelle[] = {
    {&Glob::DigSys_Namen, 7, "LENZ Digital plus mit LI100 ", "LENZ Digital plus with LI100 "},
    {&Glob::DigSys_Namen, 11, "Massoth DIMAX", "Massoth DIMAX"},
    {&Glob::COM_Namen, 0, "ohne", "none"},
    {&Glob::COM_Namen, 7, "COM7", "COM7"},
    {&Glob::COM_Namen, 99, "COM99", "COM99"},
    {&Glob::Sym_Namen, 0, "gerades Gleis", "Track straight"},
    {&Glob::Sym_Namen, 31, "Sonderzeichen: Linie", "Special sign: Line"},
    {&Glob::Sym_Namen, 34, "Sonderzeichen: Pfeil mit Linie", "Special sign: Single arrow with Line"},
    {&Glob::Sym_Namen, 36, "Sonderzeichen: Doppelpfeil mit Linie", "Special sign: Double arrow with Line"},
    {&Glob::Sym_Namen, 37, "Sonderzeichen : Quadrat ungefüllt", "Special sign : Square unfilled"},
    {&Glob::Sym_Namen, 41, "Sonderzeichen : Kreis gefüllt", "Special sign : Circle filled"},
    {&Glob::Sym_Namen, 42, "Sonderzeichen : Text", "Special sign : Text"},
    {&Glob::Diagonal_Namen, 6, "nach rechts unten", "down to right"},
    {&Glob::Richtung_Namen, 9, "nach links", "to left"},
    {&Glob::MagStell_Texte, 2, "Geradeaus", "Straight        "},
    {&Glob::MagStell_Texte, 3, "Freie Fahrt / Hp1 ", "Proceed / Hp1"},
    {&Glob::MagStell_Texte, 40, "reserviert", "reserved"},
    {&Glob::Stell_Namen, 29, "belegt inv. 2. ABZW.", "reserved inv. 2. DIVERGING"},
    {&Glob::KontZustand_Namen, 9, "BELEGT reserviert", "OCCUPIED reserved"},
    {&Glob::KontArt_Namen, 3, "Belegtmelder", "Track occupation sensor"},
    {&Glob::Antrieb_Namen, 4, "gekoppelt mit Hauptsignal", "coupled with home signal"},
    {&Glob::FSt_Hinweise, 5, " Bitte nächstes Schalt-Element oder \"Fertig\" wählen!",
     " Please, select next switch element or \"Ready\"!"},
    {&Glob::LokV_Texte, 11, "  Fertig", "  Ready"},
    {&Glob::FktBild_Namen, 26, "Kran", "Faucet"},
    {&Glob::FktBild_Namen, 40, "Verzögerung", "Delaying"},
    {&Glob::Seiten_Titel, 7, "L O K S", "L O C O M O T I  V E S"},
    {&Glob::Seiten_Titel, 11, " M A R K E R", "M A R K E R"},
    {&Glob::Seiten_Namen, 8, "LOKVERFOLGUNG", "Locomotive  TRACKING"},
    {&Glob::SymLeiste_Tipps, 3, "Öffnen KARVINDOL 2001 DATEI", "Open KARVINDOL 2001  FILE"},
    {&Glob::SymLeiste_Tipps, 4, "Speichern KARVINDOL 2001 DATEI", "Save KARVINDOL 2001  FILE"},
    {&Glob::SymLeiste_Tipps, 5, "Speichern KARVINDOL 2001 DATEI als ...", "Save KARVINDOL 2001  FILE as ..."},
    {&Glob::SymLeiste_Tipps, 32, "NOTHALT", "EMERGENCY STOP"},
    {&Glob::SymLeiste_Tipps, 33, "NOTAUS", "ALL OFF"},
};

} // namespace

TEST_F(TextsTest, ListEntriesInBothLanguages)
{
    for (bool german : {true, false}) {
        german ? Texte_Deutsch() : Texte_Englisch();
        // A failure reports index and language but not the list, and index 7, for one, occurs in
        // several rows.
        for (const ListCase& c : faelle)
            EXPECT_EQ((G().*c.liste)[c.index], QString::fromUtf8(german ? c.de : c.en))
                << "index " << c.index << (german ? " German" : " English");
    }
}

TEST_F(TextsTest, ListGapsStayEmpty)
{
    Texte_Deutsch();
    const Glob& g = G();
    // The positions must exist and hold no text; an entry written to a wrong index can show up
    // here.
    for (int kind : {15, 16, 20, 23, 24, 29})
        EXPECT_TRUE(g.Sym_Namen[kind].isEmpty()) << kind;
    for (int i : {0, 2, 6, 11, 13, 17, 20, 23, 30})
        EXPECT_TRUE(g.SymLeiste_Tipps[i].isEmpty()) << i;
    for (int i : {0, 1, 14, 17, 30})
        EXPECT_TRUE(g.Stell_Namen[i].isEmpty()) << i;
    for (int i : {1, 2, 4, 5, 7, 8})
        EXPECT_TRUE(g.Richtung_Namen[i].isEmpty()) << i;
    EXPECT_TRUE(g.MagStell_Texte[0].isEmpty());
    EXPECT_TRUE(g.LokV_Texte[16].isEmpty());
    EXPECT_TRUE(g.DigSys_Namen[0].isEmpty());
}

TEST_F(TextsTest, StateTextsAreEighteenCharactersLong)
{
    for (bool german : {true, false}) {
        german ? Texte_Deutsch() : Texte_Englisch();
        // Shorter words are padded with blanks: Frei has 4 letters and 14 blanks, Red/Diverging 13
        // characters and 5 blanks.
        for (int i = 0; i <= 17; ++i)
            EXPECT_EQ(G().Zustand_Texte[i].size(), 18) << i;
    }
    Texte_Deutsch();
    EXPECT_EQ(G().Zustand_Texte[0], QStringLiteral("Frei              "));
    Texte_Englisch();
    EXPECT_EQ(G().Zustand_Texte[3], QStringLiteral("Red/Diverging     "));
    EXPECT_EQ(G().Zustand_Texte[15], QStringLiteral("Count backwards   "));
}

TEST_F(TextsTest, ColourNamesLeaveTheColourValuesAlone)
{
    Glob& g = G();
    // Marker values set before the fills. Names and numbers share one entry, so a fill that
    // replaced whole entries instead of their names would wipe them.
    g.Farbpalette[12].Farbe = 255;
    g.FarbParam_Namen[4].Index = 12;
    g.FarbParam_Namen[4].StdIndex = 12;
    Texte_Deutsch();
    EXPECT_EQ(g.Farbpalette[0].Name, QStringLiteral("schwarz"));
    EXPECT_EQ(g.Farbpalette[10].Name, QStringLiteral("grün"));
    EXPECT_EQ(g.Farbpalette[15].Name, QStringLiteral("weiss"));
    // Index 16 is a valid position that gets no name.
    EXPECT_TRUE(g.Farbpalette[16].Name.isEmpty());
    EXPECT_EQ(g.FarbParam_Namen[3].Name, QStringLiteral("Ziffern Magnetartikel-Nr.'n."));
    Texte_Englisch();
    EXPECT_EQ(g.Farbpalette[7].Name, QStringLiteral("dark gray"));
    EXPECT_EQ(g.FarbParam_Namen[18].Name, QStringLiteral("Free for shunting /Sh1"));
    // Read after both fills, so neither language may touch them.
    EXPECT_EQ(g.Farbpalette[12].Farbe, 255);
    EXPECT_EQ(g.FarbParam_Namen[4].Index, 12);
    EXPECT_EQ(g.FarbParam_Namen[4].StdIndex, 12);
}

TEST_F(TextsTest, FillIntoUnsizedListsRaisesSubscriptError)
{
    // Leaves the list without elements, so the first write into it has no valid index and raises
    // error 9, subscript out of range. The error must come out of the fill unhandled.
    G().FehlerTexte.erase();
    try {
        Texte_Deutsch();
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), 9);
    }
}
