// The text lists in the global tables, in the order the fill has always
// written them. Only the listed indexes are written; the others keep the
// empty text that sizing gave them. An unsized list raises run-time error 9
// to the caller, as the fill has no trap of its own.

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/records/fixed_text.h"
#include "kvl2001/texts/fill_steps.h"
#include "kvl2001/texts/texts.h"

#include <span>

using namespace Qt::StringLiterals;

namespace kvl {

namespace {

struct ListenEintrag {
    int index;
    const char16_t* de;
    const char16_t* en;
};

#include "kvl2001/texts/table_lists.inc"

constexpr int Zustand_Laenge = 18;

void schreiben(Table<QString>& liste, std::span<const ListenEintrag> tabelle, Sprachwahl s,
               int laenge = 0)
{
    for (const ListenEintrag& e : tabelle) {
        QString wert = QString::fromUtf16(wort(s, e.de, e.en));
        liste[e.index] = laenge > 0 ? fixedText(wert, laenge) : wert;
    }
}

// The name fields of the record lists; the other fields stay as they are.
template <class Satz>
void namenSchreiben(Table<Satz>& liste, std::span<const ListenEintrag> tabelle, Sprachwahl s)
{
    for (const ListenEintrag& e : tabelle)
        liste[e.index].Name = QString::fromUtf16(wort(s, e.de, e.en));
}

// Kinds 31 to 42 are built from the special-sign name and the drawing words
// of this fill; 34 and 36 extend 33 and 35.
void symbolNamen(Sprachwahl s)
{
    const Texte& t = Txt();
    Table<QString>& n = G().Sym_Namen;
    schreiben(n, Sym_Namen_Tabelle, s);
    n[31] = n[30] + u": "_s + t.Linie;
    n[32] = n[30] + u": "_s + t.Punkte;
    n[33] = n[30] + u": "_s + t.Pfeil;
    n[34] = n[33] + u" "_s + t.mit + u" "_s + t.Linie;
    n[35] = n[30] + u": "_s + t.Doppelpfeil;
    n[36] = n[35] + u" "_s + t.mit + u" "_s + t.Linie;
    n[37] = n[30] + u" : "_s + t.Quadrat + u" "_s + t.ungefuellt;
    n[38] = n[30] + u" : "_s + t.Rechteck + u" "_s + t.ungefuellt;
    n[39] = n[30] + u" : "_s + t.Quadrat + u" "_s + t.gefuellt;
    n[40] = n[30] + u" : "_s + t.Kreis + u" "_s + t.ungefuellt;
    n[41] = n[30] + u" : "_s + t.Kreis + u" "_s + t.gefuellt;
    n[42] = n[30] + u" : Text"_s; // the same word in both languages
}

} // namespace

void Textlisten_Fuellen(Sprachwahl s)
{
    Glob& g = G();
    const Texte& t = Txt();
    const bool de = s == Sprachwahl::Deutsch;

    schreiben(g.Seiten_Titel, Seiten_Titel_Tabelle, s);
    schreiben(g.Seiten_Namen, Seiten_Namen_Tabelle, s);
    schreiben(g.DateiFehler_Texte, DateiFehler_Texte_Tabelle, s);
    schreiben(g.FktBild_Namen, FktBild_Namen_Tabelle, s);
    schreiben(g.KontZustand_Namen, KontZustand_Namen_Tabelle, s);

    schreiben(g.LokV_Texte, LokV_Texte_Tabelle, s);
    // Composed now: shows the contact limits in force at this fill.
    g.LokV_Texte[15] = (de ? u"Eingabe der Kontaktnummern nur zwischen "_s
                           : u"Input of contact numbers only beetwen "_s)
        + QString::number(g.MinKont) + (de ? u" und "_s : u" and "_s)
        + QString::number(highestContact());

    schreiben(g.Stell_Namen, Stell_Namen_Tabelle, s);

    schreiben(g.COM_Namen, COM_Namen_Tabelle, s);
    for (int i = 1; i <= 99; ++i)
        g.COM_Namen[i] = u"COM"_s + QString::number(i);

    schreiben(g.Diagonal_Namen, Diagonal_Namen_Tabelle, s);
    schreiben(g.DigSys_Namen, DigSys_Namen_Tabelle, s);
    schreiben(g.FehlerTexte, FehlerTexte_Tabelle, s);
    schreiben(g.FehlerTexte_Zentrale, FehlerTexte_Zentrale_Tabelle, s);
    schreiben(g.FSt_Hinweise, FSt_Hinweise_Tabelle, s);
    schreiben(g.KontArt_Namen, KontArt_Namen_Tabelle, s);
    schreiben(g.Antrieb_Namen, Antrieb_Namen_Tabelle, s);
    schreiben(g.Interface_Antworten, Interface_Antworten_Tabelle, s);
    schreiben(g.MagStell_Texte, MagStell_Texte_Tabelle, s);
    schreiben(g.Zustand_Texte, Zustand_Texte_Tabelle, s, Zustand_Laenge);
    schreiben(g.Richtung_Namen, Richtung_Namen_Tabelle, s);
    symbolNamen(s);
    namenSchreiben(g.Farbpalette, Farbpalette_Tabelle, s);
    namenSchreiben(g.FarbParam_Namen, FarbParam_Namen_Tabelle, s);

    schreiben(g.SymLeiste_Tipps, SymLeiste_Tipps_Tabelle, s);
    // Button 4 saves, button 5 saves under another name.
    g.SymLeiste_Tipps[3] = (de ? u"Öffnen "_s : u"Open "_s) + t.KARVINDOL_2001_DATEI;
    g.SymLeiste_Tipps[4] = (de ? u"Speichern "_s : u"Save "_s) + t.KARVINDOL_2001_DATEI;
    g.SymLeiste_Tipps[5] = (de ? u"Speichern "_s : u"Save "_s) + t.KARVINDOL_2001_DATEI
        + (de ? u" als ..."_s : u" as ..."_s);
    g.SymLeiste_Tipps[32] = t.NOTHALT;
    g.SymLeiste_Tipps[33] = t.NOTAUS;
}

} // namespace kvl
