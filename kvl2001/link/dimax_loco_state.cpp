// Loco states the DIMAX central reports by itself: speed and direction
// (970), a function or the light (980), and a loco taken or released at
// another throttle (1000).

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/dimax_data.h"
#include "kvl2001/link/dimax_intern.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/texts/texts.h"

namespace kvl::dimax {

namespace {

// The top bit of data byte 1 is masked off, so bytes 0x84 and 0x10 give 4 * 256 + 16 = 1040. The
// address is also kept in Dimax_LokAdr, from which Anmeldung_320 takes the number for its refusal
// text.
int adresse()
{
    const int adr = (Byte(1) & 0x7F) * 256 + Byte(2);
    DX().Dimax_LokAdr = static_cast<int16_t>(adr);
    return adr;
}

Lok_Satz* lokDerMeldung(int adr)
{
    auto& g = G();
    // Both limits are tested before the table is indexed, because the address comes straight from
    // the frame.
    if (adr > g.MaxLok || adr > g.Lok_Tab.ubound() || g.Lok_Tab(adr).Definiert == 0)
        return nullptr;
    return &g.Lok_Tab(adr);
}

void fahrpultZeigen()
{
    if (auto& h = linkHooks().Fahrpult_Anzeigen) {
        int16_t stufe = G().AktGeschw;
        h(stufe);
    }
}

void lokleiste(int adr, const Lok_Satz& lok)
{
    if (auto& h = linkHooks().Lokleiste_Stand) {
        int16_t nr = static_cast<int16_t>(adr);
        int16_t stufe = lok.Fahrstufe;
        int16_t richtung = lok.Fahrtrichtung;
        h(nr, stufe, richtung);
    }
}

QString belegtText(int adr)
{
    return Lok_Belegt_Text(adr, Txt().oder_bereits_angemeldet);
}

} // namespace

void Lok_Fahrt()
{
    auto& g = G();
    const int adr = adresse();
    Lok_Satz* l = lokDerMeldung(adr);
    if (!l)
        return;
    Lok_Satz& lok = *l;
    const int d3 = Byte(3);
    // Bit 7 carries the direction, the lower seven bits the raw speed.
    const int16_t richtung = (d3 & 0x80) ? 1 : -1;
    // The arrows follow only a change of direction, before it is stored.
    if (lok.Fahrtrichtung == -richtung)
        if (auto& h = linkHooks().Richtungspfeile_Lok) {
            int16_t nr = static_cast<int16_t>(adr);
            int16_t r = richtung;
            h(nr, r);
        }
    lok.Fahrtrichtung = richtung;
    lok.FahrtrichtungAlt = richtung;
    int s = d3 & 0x7F;
    // With StufenCode 0, raw values 0 and 1 both mean standstill and 15 becomes step 14.
    if (lok.StufenCode == 0)
        s = s > 0 ? s - 1 : 0;
    else
        s = s <= 2 ? 0 : s - 3;
    lok.Fahrstufe = static_cast<int16_t>(s);
    // A raw value beyond the loco's range is held at its top step: with 14 steps, raw 20 gives 19
    // and is stored as 14.
    if (lok.Fahrstufen < lok.Fahrstufe)
        lok.Fahrstufe = lok.Fahrstufen;
    if (adr == g.LokNr_Gewaehlt) {
        // AktGeschw must be set first, since fahrpultZeigen passes it to the panel hook.
        g.AktGeschw = lok.Fahrstufe;
        g.AktLokNr = static_cast<int16_t>(adr);
        fahrpultZeigen();
        Alarm(frmKVL().slbLokBez, belegtText(adr));
        return;
    }
    lokleiste(adr, lok);
}

void Lok_Funktion()
{
    auto& g = G();
    const int adr = adresse();
    Lok_Satz* l = lokDerMeldung(adr);
    if (!l)
        return;
    Lok_Satz& lok = *l;
    const int d3 = Byte(3);
    const bool aus = d3 >= 1 && d3 <= 12;
    const bool ein = d3 >= 33 && d3 <= 44;
    if (aus || ein) {
        // Codes 1 to 12 switch a function off, 33 to 44 on. Code 38 is function 6 on: word index
        // (6 - 1) / 4 = 1, so Fkt5_8, and bit 1 << 1 = 2.
        const int f = ein ? d3 - 32 : d3;
        int16_t* worte[] = {&lok.Fkt1_4, &lok.Fkt5_8, &lok.Fkt9_12};
        int16_t& wort = *worte[(f - 1) / 4];
        const int bit = 1 << ((f - 1) % 4);
        // Switching off also clears whatever lies above the four function bits.
        wort = static_cast<int16_t>(ein ? (wort | bit) : (wort & (15 & ~bit)));
        if (frmAbl().picSonderf.visible())
            if (auto& h = linkHooks().Anz_Fkt)
                h();
    } else if (d3 & 0x80) {
        // Codes that are neither a function, nor 0, nor have bit 7 set leave the light as it was,
        // but the display is still renewed below.
        lok.Licht = -1;
    } else if (d3 == 0) {
        lok.Licht = 0;
    }
    if (Am_Fahrpult(adr)) {
        g.AktLokNr = static_cast<int16_t>(adr);
        fahrpultZeigen();
        frmKVL().slbLokBez.setCaption(belegtText(adr));
        return;
    }
    lokleiste(adr, lok);
}

// Works without the loco table, so a loco that is not defined there is announced too. Only the
// panel's label changes; no loco record is touched.
void Lok_Belegt()
{
    const int adr = adresse();
    const bool amPult = frmKVL().lblLokNr.caption().trimmed() == QString::number(adr);
    switch (Byte(3)) {
    case 0:
    case 16:
        if (amPult)
            frmKVL().slbLokBez.setCaption(belegtText(adr));
        break;
    case 64:
        if (amPult)
            frmKVL().slbLokBez.setCaption(Lok_Belegt_Text(adr, Txt().abgemeldet));
        break;
    case 128: break;
    default: Trace_Zeile(QStringLiteral("Befehl: 100 = noch keine Input-Routine!")); break;
    }
}

} // namespace kvl::dimax
