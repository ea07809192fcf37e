// Contact defaults and the clamped range of KontSatz_Init.

#include "kvl2001/core/defaults/contact_defaults.h"
#include "records_fixture.h"

namespace kvl::test {
namespace {

using KontSatzInit = RecordTables;

// Marks every record so that a reset is visible.
void markContacts()
{
    // Includes contact 0, which is an ordinary row for the reset. Setting Art to 3 is what makes
    // the mark readable, because a reset contact has Art 0.
    for (int i = 0; i <= G().Kont_Tab.ubound(); ++i) {
        Kont_Satz& k = G().Kont_Tab[i];
        k.Art = 3;
        k.X = 100 + i;
        k.Bemerkung = QStringLiteral("K");
    }
}

// One field is enough to tell a marked contact from a reset one; that all the others are reset too
// is checked separately for a single contact.
bool isMarked(int i) { return G().Kont_Tab[i].Art == 3; }

TEST_F(KontSatzInit, ClampsTheRangeAndWritesItBack)
{
    struct Case {
        int16_t first, last;
        int16_t wantFirst, wantLast;
        int resetFrom, resetTo; // resetFrom > resetTo: nothing reset
    };
    // The table ends at 64, so 10..5000 is cut to 10..64 and -5..3 to 0..3. Reversed bounds such
    // as 4..2 come back unchanged and reset nothing, which the pair 1, 0 expresses.
    const Case cases[] = {
        {-5, 3, 0, 3, 0, 3},
        {10, 5000, 10, 64, 10, 64},
        {4, 2, 4, 2, 1, 0},
        {0, 0, 0, 0, 0, 0},       // the editor clears its buffer only
        {64, 64, 64, 64, 64, 64},
    };
    for (const Case& c : cases) {
        // Marked again for each case, because contacts reset by the case before would otherwise
        // look reset by this one.
        markContacts();
        int16_t first = c.first, last = c.last;
        KontSatz_Init(first, last);
        EXPECT_EQ(first, c.wantFirst) << c.first << ".." << c.last;
        EXPECT_EQ(last, c.wantLast) << c.first << ".." << c.last;
        // Looks at the whole table, not just the range, so a reset one row too far on either side
        // is caught.
        for (int i = 0; i <= G().Kont_Tab.ubound(); ++i) {
            const bool reset = i >= c.resetFrom && i <= c.resetTo;
            EXPECT_EQ(isMarked(i), !reset) << "contact " << i << " range " << c.first << ".." << c.last;
        }
    }
}

TEST_F(KontSatzInit, StopsAtTheTableWhenMaxKontNrIsNoMultipleOf16)
{
    sizeForMaxKontNr72();
    markContacts();
    // A copy of Max_KontNr is passed because the routine writes the clamped value back: last drops
    // from 72 to 64 while the global must stay 72.
    int16_t first = 0, last = G().Max_KontNr;
    ASSERT_NO_THROW(KontSatz_Init(first, last));
    EXPECT_EQ(last, 64);
    EXPECT_FALSE(isMarked(64));
    EXPECT_EQ(G().Max_KontNr, 72);
}

TEST_F(KontSatzInit, GivesEveryFieldItsDefault)
{
    // The default lock time is taken from this setting. 7 differs from both the 2 put into the
    // contact below and the 0 of a fresh record, so the result can only come from here.
    G().Sperrzeit_Std = 7;
    Kont_Satz& k = G().Kont_Tab[5];
    k.X = 4; k.Y = 8; k.Typ = 20; k.Art = 4; k.Richtung = 9; k.Laenge = 1; k.I_St = 3; k.Stat = -3;
    k.Gesperrt = -1; k.Sperrzeit = 2; k.KontArt = 3; k.AutoFrei = -1; k.AnzSpezLok = 2;
    k.SpezLok(1) = 4; k.SpezLok(2) = 9; k.WarteKont = 6; k.WarteLok = -2; k.Loco = 12; k.KoppelKont = 7;
    k.SperrEnde = 88888.0f; k.KoppelErledigt = -1; k.OhneVerfolgung = -1; k.Code = QStringLiteral("KG1");
    k.Bemerkung = QStringLiteral("Kontakt 5"); k.Gekoppelt = -1; k.GekoppeltVon = 3; k.FreiAusstehend = -1;
    k.Belegt.WavDatei = QStringLiteral("a.wav"); k.Belegt.Geschw = 1005.0f; k.Frei.Funktion = 3;
    k.Frei.MarkerNr = 4; k.Frei.LokVonKont = 9;

    int16_t first = 5, last = 5;
    KontSatz_Init(first, last);

    const Kont_Satz& d = G().Kont_Tab[5];
    EXPECT_EQ(d.X, 0); EXPECT_EQ(d.Y, 0); EXPECT_EQ(d.Typ, 0); EXPECT_EQ(d.Art, 0);
    EXPECT_EQ(d.Richtung, 0); EXPECT_EQ(d.Laenge, 0); EXPECT_EQ(d.I_St, 0); EXPECT_EQ(d.Stat, 0);
    EXPECT_EQ(d.Gesperrt, 0); EXPECT_EQ(d.Sperrzeit, 7); EXPECT_EQ(d.KontArt, 0); EXPECT_EQ(d.AutoFrei, 0);
    EXPECT_EQ(d.AnzSpezLok, 0);
    // All five entries become -1, although just two were in use. A freshly sized table has 0 here,
    // so sizing alone does not give a contact its defaults.
    for (int s = 1; s <= 5; ++s)
        EXPECT_EQ(d.SpezLok(s), -1) << s;
    EXPECT_EQ(d.WarteKont, 0); EXPECT_EQ(d.WarteLok, 0); EXPECT_EQ(d.Loco, -1); EXPECT_EQ(d.KoppelKont, 0);
    EXPECT_EQ(d.SperrEnde, 0.0f); EXPECT_EQ(d.KoppelErledigt, 0); EXPECT_EQ(d.OhneVerfolgung, 0);
    EXPECT_EQ(d.Code, QStringLiteral("   "));
    EXPECT_TRUE(d.Bemerkung.isEmpty());
    EXPECT_EQ(d.Gekoppelt, 0); EXPECT_EQ(d.GekoppeltVon, 0); EXPECT_EQ(d.FreiAusstehend, 0);

    // Both actions of a contact share one set of defaults. Several are not 0: LokNr, MagArtikel
    // and Licht are -1 and Funktion is -99, so clearing the record to zeros would not do.
    for (const Kont_Aktion* a : {&d.Belegt, &d.Frei}) {
        EXPECT_TRUE(a->WavDatei.isEmpty());
        EXPECT_EQ(a->FStNr1, -1); EXPECT_EQ(a->FStAktion1, 0);
        EXPECT_EQ(a->FStNr2, -1); EXPECT_EQ(a->FStAktion2, 0);
        EXPECT_EQ(a->MarkerFSt, 0); EXPECT_EQ(a->MarkerFStAktion, 0);
        EXPECT_EQ(a->MarkerNr, 0); EXPECT_EQ(a->MarkerWert, 0); EXPECT_EQ(a->MarkerLoeschen, 0);
        EXPECT_EQ(a->MagArtikel, -1); EXPECT_EQ(a->MagStellung, 0);
        EXPECT_EQ(a->LokNr, -1); EXPECT_EQ(a->Geschw, 0.0f); EXPECT_EQ(a->Fahrtrichtung, 0);
        EXPECT_EQ(a->Licht, -1); EXPECT_EQ(a->Funktion, -99); EXPECT_EQ(a->LokVonKont, 0);
    }
    // The default record has to follow Sperrzeit_Std as well, since the contact it is compared
    // with has 7 there.
    EXPECT_EQ(d, defaultContact());
}

} // namespace
} // namespace kvl::test
