// The hover search's element names in build and run wording, both
// languages, and what it leaves alone.

#include "editor_fixture.h"

#include "kvl2001/diagram/hover_search.h"

namespace kvl::editor_test {
namespace {

// Calls SymSuch on elements placed by the tests and compares the text it builds for the element
// under the pointer. The wording depends on the visible tool pictures, the language and the
// element's record, so the tests change one of these and search again. Most expected names are
// taken from the global name tables rather than spelled out, which ties them to the language
// loaded at that moment. Other checks cover what the search must leave as it was, above all the
// loaded accessory part.
class HoverTest : public EditorTest {
protected:
    // The starting values differ from what the tests expect of a search, so an output still
    // holding one was not written. found, for instance, is 0 or -1 after a search and 7 if none
    // took place.
    struct Fund {
        int16_t found = 7;
        int32_t y = -5, x = -5;
        int16_t nummer = -5, art = -5;
        QString text = QStringLiteral("alt");
    };
    Fund suche(float x, float y)
    {
        Fund f;
        SymSuch(x, y, f.found, f.y, f.x, f.nummer, f.art, f.text);
        return f;
    }
    // Switches to the run wording. Both pictures matter: the route test shows that picTools[4]
    // alone shortens the route tip, while symbols are still found until picTools[2] is hidden as
    // well.
    void lauf()
    {
        frmKVL().picTools[2].setVisible(false);
        frmKVL().picTools[4].setVisible(true);
    }
    // Only routes with Definiert set get a start tip; the route test clears the flag again to drop
    // two of them from the list.
    FSt_Satz& definierteRoute(int k, int32_t sx, int32_t sy, int32_t zx, int32_t zy)
    {
        FSt_Satz& r = route(k, sx, sy, zx, zy);
        r.Definiert = -1;
        return r;
    }
};

TEST_F(HoverTest, AccessoryTextsInBothWordings)
{
    struct Fall {
        const char* name;
        int16_t art;
        QString bemerkung; // "=" the kind name
        int16_t grund, stellung, reserviert;
        bool englisch;
        bool laufend;
        QString erwartet;
    };
    // Stands for the kind name, which is looked up only inside the loop. A name stored in the
    // table would be the one from before Texte_Englisch and would no longer match in the English
    // case.
    const QString gleich = QStringLiteral("=");
    const Fall faelle[] = {
        {"described as its kind", 6, gleich, 2, 2, 0, false, false, "Linksweiche Nr. 5 (nach rechts)"},
        {"own description", 6, "Einfahrt Ost", 2, 2, 0, false, false, "Einfahrt Ost"},
        {"own description, run", 6, "Einfahrt Ost", 2, 2, 0, false, true, "Nr. 5 GRÜN"},
        {"inverted and reserved", 6, gleich, -2, 3, -1, false, true, "Nr. 5 inv. ROT (res.)"},
        {"inverted and reserved, English", 6, gleich, -2, 3, -1, true, true, "No. 5 inv. RED (res.)"},
        {"direction arrow", 14, gleich, 2, 2, 0, false, false, " Nr. 5 (nach rechts)"},
        {"empty description", 6, "", 2, 2, 0, false, false, "5: Linksweiche (nach rechts)"},
        {"diagonal home signal", 11, gleich, 2, 4, 0, false, false, ""},
    };
    for (const Fall& f : faelle) {
        // Sets the fixture up again for each case, since the language and run wording of one case
        // must not reach the next: the German build cases at the end follow an English run case.
        HoverTest::SetUp();
        if (f.englisch)
            Texte_Englisch();
        if (f.laufend)
            lauf();
        Mag_Satz& m = magnet(5, f.art, 104, 96, 0, f.grund);
        m.Stellung = f.stellung;
        m.Reserviert = f.reserviert;
        m.Bemerkung = f.bemerkung == gleich ? G().Sym_Namen(f.art) : f.bemerkung;
        const Fund r = suche(100, 100);
        EXPECT_EQ(r.found, -1) << f.name;
        // A diagonal kind takes its direction from Diagonal_Namen, so the expected text is put
        // together here and the table's empty one is not used.
        if (f.art == 11) {
            EXPECT_EQ(r.text, G().Sym_Namen(11) + QStringLiteral(" Nr. 5 (") + G().Diagonal_Namen(3) + ")");
            continue;
        }
        EXPECT_EQ(r.text, f.erwartet) << f.name;
        EXPECT_EQ(r.nummer, 5);
        EXPECT_EQ(r.art, f.art);
        EXPECT_EQ(r.x, 104);
    }
}

TEST_F(HoverTest, HoveredPartIsNamedButNotLoaded)
{
    Mag_Satz& m = magnet(3, 5, 104, 96, 37, 3);
    m.Bemerkung = G().Sym_Namen(5);
    Mag_Teil_Satz& t = G().Mag_Teil_Tab(6);
    t.X = 200;
    t.Y = 96;
    t.Art = 5;
    t.Typ = 39;
    t.Richtung = 9;
    t.Grundstellung = 2;
    t.Stellung = 2;
    t.Code = QStringLiteral("ME9");
    t.Bemerkung = G().Sym_Namen(5);
    // Part 5 is the first part of accessory 3 and counts as loaded, while the pointer will be on
    // part 6. Unlike a click search, hovering must not swap the parts, or the record being edited
    // would change under the mouse.
    ED().Teil_Geladen = 5;
    ZG().Akt_Teil = 3;
    const Glob vorher = G();
    const Fund r = suche(200, 96);
    EXPECT_EQ(r.text, QStringLiteral("Einzel-Magnet mit 1 Eingang Nr. 3g (") + G().Richtung_Namen(9) + ")");
    EXPECT_EQ(r.x, 200);
    EXPECT_TRUE(G() == vorher);
    EXPECT_EQ(ED().Teil_Geladen, 5);
    EXPECT_EQ(ZG().Akt_Teil, 3);
}

TEST_F(HoverTest, RouteStartPointsAreListedTogether)
{
    symbol(1, 17, 104, 96).Text = G().Sym_Namen(17);
    // The tip gives the target in units of 4 pixels: (160, 100) becomes (40,25) and (48, 120)
    // becomes (12,30).
    definierteRoute(3, 104, 96, 160, 100);
    definierteRoute(7, 104, 96, 48, 120);
    frmKVL().picTools[4].setVisible(false);
    Fund r = suche(104, 96);
    EXPECT_EQ(r.text, QStringLiteral(" Fahrstraßen-Nr. 3->(40,25); 7->(12,30)"));
    EXPECT_EQ(r.nummer, 3);
    EXPECT_EQ(r.art, -5) << "the kind is not written";

    // A third route at the same start adds a second leading space; with two routes there was one.
    definierteRoute(9, 104, 96, 8, 8);
    EXPECT_TRUE(suche(104, 96).text.startsWith(QStringLiteral("  Fahrstraßen-Nr. 3->(40,25);")));

    G().FSt_Kopf(7).Definiert = 0;
    G().FSt_Kopf(9).Definiert = 0;
    frmKVL().picTools[4].setVisible(true);
    EXPECT_EQ(suche(104, 96).text, QStringLiteral(" 3->(40,25)"));

    // An end point gives no route tip; the symbol there is found instead,
    // in the build view only.
    symbol(2, 17, 160, 100).Text = QStringLiteral("Ausfahrt");
    EXPECT_EQ(suche(160, 100).text, QStringLiteral("Ausfahrt"));
    // In the run view the symbol is no longer found, and the text is emptied rather than left at
    // its starting value.
    lauf();
    EXPECT_EQ(suche(160, 100).found, 0);
    EXPECT_EQ(suche(160, 100).text, QString());
}

TEST_F(HoverTest, ContactsSoundsAndCompanions)
{
    Kont_Satz& k = kontakt(12, 4, 104, 96);
    k.KontArt = 3;
    k.Bemerkung = G().Sym_Namen(4);
    k.Gekoppelt = -1;
    EXPECT_EQ(suche(104, 96).text,
              QStringLiteral("virt. Kontaktgleis Nr. 12 (") + G().Diagonal_Namen(3) + QStringLiteral(")"));
    Wav_Satz& w = G().Wav_Tab(3);
    w.Nr = 3;
    w.X = 200;
    w.Y = 96;
    // A file name of blanks counts as none, so the kind name is shown; a real name is trimmed
    // before it is shown.
    w.WavDatei = QStringLiteral("   ");
    EXPECT_EQ(suche(200, 96).text, G().Sym_Namen(25) + QStringLiteral(" Nr. 3"));
    w.WavDatei = QStringLiteral(" pfiff.wav ");
    EXPECT_EQ(suche(200, 96).text, QStringLiteral("Nr. 3: pfiff.wav"));
    VS_Satz& vs = G().VS_Tab(8);
    vs.X = 300;
    vs.Y = 96;
    vs.Code = QStringLiteral("VS3");
    vs.Richtung = 3;
    // The companion takes its state from the accessory with the same index: 3 gives ROT in the run
    // wording below, although the VS_Tab record has no Stellung set here.
    G().Mag_Tab(8).Stellung = 3;
    EXPECT_EQ(suche(300, 96).text, G().Sym_Namen(13) + QStringLiteral(" gekoppelt Nr. 8 (") + G().Richtung_Namen(3) + ")");

    lauf();
    k.Stat = -9;
    k.Gesperrt = -1;
    EXPECT_EQ(suche(104, 96).text, QStringLiteral("Nr. 12 BELEGT reserviert blockiert"));
    EXPECT_EQ(suche(300, 96).text, QStringLiteral("Nr. 8 ROT"));
}

TEST_F(HoverTest, LocoOnAContactShowsItsPictureWhenItHasAButton)
{
    lauf();
    FrmKVL& f = frmKVL();
    f.sevLok[0].setVisible(true);
    f.sevLok[0].setValue(4);
    f.imgLDummy[0].setPicture(QStringLiteral("lok4.bmp"));
    G().Lok_Tab(4).Definiert = -1;
    G().Lok_Tab(6).Definiert = -1;
    // Being defined is not enough: the picture comes from the imgLDummy with the same index as the
    // visible sevLok button whose value is the loco number. Button 0 holds 4, so loco 6 finds
    // none.
    kontakt(12, 3, 104, 96).Loco = 6;
    suche(101, 98);
    EXPECT_FALSE(frmAbl().imgLokBildKo.visible()) << "loco 6 has no button";
    G().Kont_Tab(12).Loco = 4;
    suche(101, 98);
    const vb::Control& bild = frmAbl().imgLokBildKo;
    EXPECT_TRUE(bild.visible());
    EXPECT_EQ(bild.picture(), QStringLiteral("lok4.bmp"));
    EXPECT_EQ(bild.left(), 101);
    EXPECT_EQ(bild.top(), 100);
}

TEST_F(HoverTest, SpecialSignsNameTheirDirectionOrColour)
{
    // Direction 5 is named by entry 9 of Diagonal_Namen, while direction 9 adds no name at all.
    Sym_Satz& pfeil = symbol(1, 33, 104, 96, 5);
    pfeil.CodeNr = 152;
    EXPECT_EQ(suche(104, 96).text, G().Sym_Namen(33) + " (" + G().Diagonal_Namen(9) + ")");
    EXPECT_EQ(suche(104, 96).art, 30);
    pfeil.Richtung = 9;
    EXPECT_EQ(suche(104, 96).text, G().Sym_Namen(33));
    Sym_Satz& text = symbol(2, 42, 200, 96, 2);
    text.Param2 = 12;
    text.Text = QStringLiteral("Bahnhof");
    EXPECT_EQ(suche(200, 96).text, G().Sym_Namen(42) + " (" + G().Farbpalette(12).Name.trimmed() + ")");
    // Hovering does fill SonderZ_Satz, in contrast to accessory parts, which it leaves unloaded.
    EXPECT_EQ(PZ().SonderZ_Satz.Text, QStringLiteral("Bahnhof"));
}

TEST_F(HoverTest, NothingIsSearchedWhileAWindowCoversTheDiagram)
{
    magnet(5, 6, 104, 96);
    frmUhr().show();
    Fund r = suche(104, 96);
    EXPECT_EQ(r.found, 7);
    EXPECT_EQ(r.text, QStringLiteral("alt"));
    frmUhr().hide();
    frmKVL().picZeiOK.setVisible(true);
    EXPECT_EQ(suche(104, 96).text, QStringLiteral("alt"));
    frmKVL().picZeiOK.setVisible(false);
    r = suche(300, 200);
    EXPECT_EQ(r.found, 0);
    EXPECT_EQ(r.text, QString());
    EXPECT_EQ(r.x, -5) << "nothing found writes no position";
}

} // namespace
} // namespace kvl::editor_test
