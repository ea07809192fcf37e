/*
 * Resets the symbol table and builds records for special symbols. A record takes its code from
 * specialSymbolCode, so a kind outside the range raises the error there and no record is returned.
 */
#include "kvl2001/core/defaults/symbol_defaults.h"

#include "kvl2001/core/defaults/range.h"
#include "kvl2001/core/globals.h"
#include "platform/vb_error.h"

namespace kvl {

void Sym_Init()
{
    Glob& g = G();
    const int last = boundedLast(g.MaxSym, g.Sym_Tab.ubound());
    for (int i = 0; i <= last; ++i)
        g.Sym_Tab[i] = Sym_Satz{};
}

QString specialSymbolCode(int16_t art)
{
    if (art < SymArt_SonderErst || art > SymArt_SonderLetzt)
        vb::raise(vb::errIllegalCall);
    // The two-digit padding keeps the code three characters long: kind 35 gives 5 and so "Z05".
    return QStringLiteral("Z%1").arg(art - SymArt_Sonder, 2, 10, QLatin1Char('0'));
}

Sym_Satz specialSymbol(int32_t x, int32_t y, int16_t art, int16_t groesse, int16_t breite,
                       int16_t farbe, int16_t richtung, const QString& text)
{
    Sym_Satz s;
    s.X = x;
    s.Y = y;
    s.CodeNr = SpecialSymbolButton;
    s.Laenge = groesse;
    s.Richtung = richtung;
    s.Art = art;
    s.Code = specialSymbolCode(art);
    s.Param1 = breite;
    s.Param2 = farbe;
    s.Text = text;
    return s;
}

} // namespace kvl
