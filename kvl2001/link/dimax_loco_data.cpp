// Loco data the DIMAX central holds (641 long, 1330 short form): speed
// steps with the clamped limits, the function triggering, the mode word and
// the picture named by the central's symbol number.

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/dimax_data.h"
#include "kvl2001/link/dimax_intern.h"
#include "kvl2001/link/link_hooks.h"
#include "platform/rare32.h"
#include "platform/vb_strings.h"

namespace kvl::dimax {

namespace {

// The loco of the message, or nullptr when it is beyond the table or (with
// streng) not defined as -1.
Lok_Satz* lokDerMeldung(bool streng)
{
    auto& g = G();
    const int adr = (Byte(1) & 0x7F) * 256 + Byte(2);
    DX().Dimax_LokAdr = static_cast<int16_t>(adr);
    if (adr > g.MaxLok || adr > g.Lok_Tab.ubound())
        return nullptr;
    Lok_Satz& lok = g.Lok_Tab(adr);
    if (streng ? lok.Definiert != -1 : lok.Definiert == 0)
        return nullptr;
    return &lok;
}

// The speed-step mode, then the limits and standard speeds into its range.
void stufenUebernehmen(Lok_Satz& lok)
{
    switch (Byte(3) & 3) {
    case 0: lok.Fahrstufen = 14; lok.StufenCode = lok.StufenCodeZentrale = 0; break;
    case 1: lok.Fahrstufen = 28; lok.StufenCode = lok.StufenCodeZentrale = 2; break;
    case 2: lok.Fahrstufen = 126; lok.StufenCode = lok.StufenCodeZentrale = 3; break;
    default: break;
    }
    if (lok.Fahrstufen < lok.MaxStufe)
        lok.MaxStufe = lok.Fahrstufen;
    if (lok.MaxStufe < lok.MinStufe)
        lok.MinStufe = lok.MaxStufe;
    for (int16_t* std : {&lok.StdLangsam, &lok.StdMittel, &lok.StdHoch})
        if (*std < lok.MinStufe)
            *std = lok.MinStufe;
    for (int16_t* std : {&lok.StdLangsam, &lok.StdMittel, &lok.StdHoch})
        if (lok.MaxStufe < *std)
            *std = lok.MaxStufe;
}

// The stored path, mapped to this system when the file is looked for.
bool dateiDa(const QString& pfad)
{
    QString hier = pfad;
    hier.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return vb::Exist(hier) != 0;
}

// PfadLoco without its closing backslash (the setting itself loses it),
// then the picture file of the article.
QString artikelBild(int symbol)
{
    auto& g = G();
    if (g.PfadLoco.endsWith(QLatin1Char('\\')))
        g.PfadLoco.chop(1);
    return g.PfadLoco + QStringLiteral("\\") + g.LGB_Nummern(symbol) + QStringLiteral(".bmp");
}

// "#005": a number sign and three digits.
QString symbolPraefix(int symbol)
{
    const QString ziffern = QString::number(symbol);
    return (symbol < 10 ? QStringLiteral("#00") : symbol < 100 ? QStringLiteral("#0") : QStringLiteral("#")) + ziffern;
}

// The panel's loco: its loco-bar button, the panel and the name prefix.
void amFahrpult(Lok_Satz& lok, int adr, int symbol)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    for (int i : f.sevLok.indexes()) {
        if (i < 0 || vb::Val(f.sevLok[i].caption()) != adr)
            continue;
        f.sevLok[i].setFontSize(adr < 100 ? 14 : adr < 1000 ? 11 : 8);
        if (f.imgLDummy.exists(i))
            f.imgLDummy[i].setPicture(lok.Bilddatei);
        if (auto& h = linkHooks().Fahrpult_Anzeigen) {
            int16_t stufe = g.AktGeschw;
            h(stufe);
        }
        break;
    }
    const QString p = symbolPraefix(symbol);
    if (lok.Langname.trimmed().isEmpty())
        lok.Langname = p + QStringLiteral(" ");
    else if (lok.Langname.startsWith(QLatin1Char('#')))
        lok.Langname = p + lok.Langname.mid(4);
    else
        lok.Langname = p + QStringLiteral(" ") + lok.Langname;
}

} // namespace

void Lokdaten_641()
{
    if (Byte(8) != 100)
        return;
    Lok_Satz* l = lokDerMeldung(false);
    if (!l)
        return;
    Lok_Satz& lok = *l;
    const int adr = DX().Dimax_LokAdr;
    stufenUebernehmen(lok);
    lok.SeriellFkt = static_cast<int16_t>((Byte(3) & 4) ? 0 : -1);
    lok.Datenformat = static_cast<int16_t>((Byte(3) & 8) ? 0 : 2);
    lok.DimaxFlag = 0;
    const int symbol = Byte(4);
    lok.DimaxByte = static_cast<int16_t>(symbol);
    if (symbol >= 190 || dateiDa(lok.Bilddatei))
        return;
    const QString bild = artikelBild(symbol);
    if (dateiDa(bild))
        lok.Bilddatei = bild;
    FrmKVL& f = frmKVL();
    if (Am_Fahrpult(adr)) {
        amFahrpult(lok, adr, symbol);
    } else if (auto& h = linkHooks().Lokleiste_Stand) {
        int16_t nr = static_cast<int16_t>(adr);
        int16_t stufe = lok.Fahrstufe;
        int16_t richtung = lok.Fahrtrichtung;
        h(nr, stufe, richtung);
    }
    if (f.imgLDummy.exists(0))
        f.imgLokBild.setPicture(f.imgLDummy[0].picture());
}

void Lokdaten_1330()
{
    Lok_Satz* l = lokDerMeldung(true);
    if (!l)
        return;
    Lok_Satz& lok = *l;
    const int adr = DX().Dimax_LokAdr;
    stufenUebernehmen(lok);
    lok.SeriellFkt = static_cast<int16_t>(Byte(3) != 0 ? -1 : 0);
    lok.Datenformat = 0;
    const int symbol = Byte(4);
    if (symbol != 0 && symbol <= 200 && !lok.Bilddatei.isEmpty()) {
        const QString bild = artikelBild(symbol);
        // The central's article picture replaces the loco's only when it
        // exists; a picture the user chose is kept otherwise.
        if (dateiDa(bild))
            lok.Bilddatei = bild;
    }
    if (Am_Fahrpult(adr))
        if (auto& h = linkHooks().Lokbez_anzeigen)
            h();
}

} // namespace kvl::dimax
