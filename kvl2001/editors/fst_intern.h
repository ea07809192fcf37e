#pragma once
// Small helpers the parts of the route dialog share.

#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/editors/fst_dialog.h"

#include <QString>

#include <algorithm>
#include <cstdlib>

namespace kvl::fst {

inline bool deutsch() { return G().Sprache == QLatin1String("D"); }
inline QString T(const char16_t* de, const char16_t* en)
{
    return QString::fromUtf16(deutsch() ? de : en);
}

inline FSt_Satz& kopf(int n = 0) { return G().FSt_Kopf(n); }
inline FSt_El_Satz& element(int e, int route = 0) { return G().FSt_Elemente(e, route); }
// The last element index the tables and the limit both allow.
inline int letztesElement()
{
    return std::min<int>(G().MaxFstEl, G().FSt_Elemente.ubound(1));
}

inline int aktuellesElement() { return std::abs(frmFSt().vsbSchNr.value()); }
inline int aktuelleRoute() { return std::abs(frmFSt().vsbFSTNr.value()); }

inline bool schaltArt(int16_t a) { return (a >= 5 && a <= 14) || a == 27 || a == 28; }
inline bool anzeigeArt(int16_t a) { return a == 21 || a == 22; }
inline bool fstSymbolArt(int16_t a) { return a >= 17 && a <= 19; }

inline int16_t magArt(int n)
{
    auto& g = G();
    if (n < 0 || n > g.Mag_Tab.ubound())
        return 0;
    return g.Mag_Tab(n).Art;
}

inline QString schaltElementTitel() { return T(u"Element (zum Schalten)", u"Element (for switching)"); }
inline QString anzeigeElementTitel() { return T(u"Element (zur Anzeige)", u"Element (for displaying)"); }
inline QString freigabeText()
{
    return T(u"Fahrstraße freigeben = Grundstellung ?", u"Switch route releasing = Init status ?");
}
inline QString loeschText() { return T(u"Löschen Fahrstr.-Nr.", u"Erase switch route no."); }
inline QString neueFStText() { return T(u"Neue Fahrstraße definieren", u"Define new switch route"); }
inline QString aendernFStText() { return T(u"Fahrstraße ändern oder löschen", u"Modify or delete switch route"); }

// Kind name, length and direction of a shown route element.
QString anzeigeBeschreibung(int16_t Art, int16_t Laenge, int16_t Richtung);

// The positions of an accessory kind in lstStel (the list emptied first).
void stellungenFuellen(int16_t Art);
// Draws accessory MagNr in position Stellung into the preview.
void magnetVorschau(int16_t Stellung);

// Whether the number the dialog holds may be accepted: a free number was
// proposed or a defined route was loaded.
bool& nummerNutzbar();
void annehmenFreigeben();

} // namespace kvl::fst
