// Loco registration answers of the DIMAX central (642 naming the loco, 320
// naming none): the loco's registration word and taken flag, and the
// refusal in the panel's loco label.

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/dimax_data.h"
#include "kvl2001/link/dimax_intern.h"
#include "kvl2001/texts/texts.h"

namespace kvl::dimax {

namespace {

// The last DIMAX command sent was a loco query (header 0x64).
bool nachLokAnfrage()
{
    return G().Dimax_Buf(0) == 100;
}

void verweigert(int lokNr)
{
    Alarm(frmKVL().slbLokBez, Lok_Belegt_Text(lokNr, Txt().oder_bereits_angemeldet));
}

// The trace lines of the answers 0x83 and 0x84 (data byte 2 names the bits).
void reserviertTrace()
{
    Trace_Zeile(Bit_Zeile(QStringLiteral("Befehl: 32 "), Byte(2), Byte(2), 4) +
                QStringLiteral(" (Reserved)= noch keine Input-Routine!"));
    Trace_Zeile(QStringLiteral("oder (Max. space of storeable area in central station reached)= noch keine Input-Routine!"));
}

void kuenftigTrace(const QString& suffix)
{
    Trace_Zeile(Bit_Zeile(QStringLiteral("Befehl: 32 "), Byte(2), Byte(2), 4) + suffix);
}

} // namespace

void Anmeldung_642()
{
    auto& g = G();
    if (Byte(4) != 100)
        return;
    Dimax_Empfang_Daten& d = DX();
    d.Dimax_LokAdr = static_cast<int16_t>((Byte(2) & 0x7F) * 256 + Byte(3));
    const int adr = d.Dimax_LokAdr;
    if (adr > g.MaxLok || adr > g.Lok_Tab.ubound() || g.Lok_Tab(adr).Definiert != -1)
        return;
    Lok_Satz& lok = g.Lok_Tab(adr);
    switch (Byte(1)) {
    case 0x81: lok.DimaxFlag = -1; break;
    case 0x82:
        if (!nachLokAnfrage())
            break;
        if (Am_Fahrpult(adr))
            verweigert(adr);
        lok.DimaxAngemeldet = -1;
        break;
    case 0x83: reserviertTrace(); break;
    case 0x84: kuenftigTrace(QStringLiteral("oder (Future use)= noch keine Input-Routine")); break;
    default: break;
    }
}

void Anmeldung_320()
{
    auto& g = G();
    switch (Byte(1)) {
    case 0x80: kuenftigTrace(QStringLiteral(" (Info max. count of active vehicles reached)= noch keine Input-Routine")); break;
    case 0x82:
        if (nachLokAnfrage() && Am_Fahrpult(g.LokNr_Gewaehlt))
            verweigert(DX().Dimax_LokAdr);
        break;
    case 0x83: reserviertTrace(); break;
    case 0x84: kuenftigTrace(QStringLiteral(" (Future use)= noch keine Input-Routine")); break;
    default: break;
    }
}

} // namespace kvl::dimax
