#include "kvl2001/link/xpressnet_switch_answer.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/accessories.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/xpressnet_data.h"
#include "kvl2001/services/trace_files.h"
#include "platform/vb_error.h"

namespace kvl {

namespace {

vb::SerialControl& com()
{
    return frmKVL().trfCom;
}

bool istAntwort(int kopf, int d1)
{
    return kopf == 0x01 || (kopf == 0x61 && d1 >= 0x80 && d1 <= 0x82);
}

bool istAbweisung(int kopf, int d1)
{
    return (kopf == 0x01 && (d1 == 0x02 || d1 == 0x03)) || (kopf == 0x61 && d1 == 0x81);
}

void abweisungMelden(int kopf, int d1, const QString& was)
{
    Trace_InOut(QStringLiteral("M"),
                QStringLiteral("Le-In: %1 %2 -> %3").arg(kopf, 2, 16, QLatin1Char('0')).arg(d1, 2, 16, QLatin1Char('0')).arg(was),
                -1);
}

} // namespace

Lenz_Stellantwort_Leser::Lenz_Stellantwort_Leser()
{
    L().Lenz_Stellung_Offen = 0;
    if (com().portOpen())
        frueher_ = com().inBufferCount();
}

Lenz_Stellantwort_Leser::~Lenz_Stellantwort_Leser()
{
    try {
        zurueckgeben();
    } catch (const vb::VbError&) {
    }
}

void Lenz_Stellantwort_Leser::lesen()
{
    vb::SerialControl& c = com();
    if (ergebnis_ != Stellantwort::Offen || !c.portOpen())
        return;
    const int laenge = c.inputLen();
    c.setInputLen(0);
    puffer_ += c.input();
    c.setInputLen(laenge);
    const bool usb = G().DigSysNr == 10;
    const int n = static_cast<int>(puffer_.size());
    auto byte = [&](int i) { return static_cast<int>(static_cast<uint8_t>(puffer_[i])); };
    while (pos_ < n) {
        const int start = pos_;
        int i = start;
        if (usb) {
            // Every frame behind FF FE or FF FD; a stray byte is passed over.
            if (byte(i) != 0xFF) {
                pos_ = i + 1;
                continue;
            }
            if (i + 1 >= n)
                return;
            if (byte(i + 1) != 0xFE && byte(i + 1) != 0xFD) {
                pos_ = i + 1;
                continue;
            }
            i += 2;
            if (i >= n)
                return;
        }
        const int kopf = byte(i);
        const int daten = kopf & 0x0F;
        if (daten == 0 || daten == 15) {
            // Not a frame: the receiver sorts it out; nothing after it can
            // be matched safely any more.
            ergebnis_ = Stellantwort::Angenommen;
            return;
        }
        const int ende = i + daten + 2;
        if (ende > n)
            return;
        pos_ = ende;
        if (start < frueher_)
            continue;  // the answer of an earlier frame
        const int d1 = byte(i + 1);
        if (!istAntwort(kopf, d1))
            continue;  // a frame the station sends by itself
        int x = 0;
        for (int k = i; k < ende - 1; ++k)
            x ^= byte(k);
        if (x != byte(ende - 1) || !istAbweisung(kopf, d1)) {
            ergebnis_ = Stellantwort::Angenommen;
            return;
        }
        ergebnis_ = Stellantwort::Abgewiesen;
        abgewiesenAb_ = start;
        abgewiesenLaenge_ = ende - start;
        abweisungMelden(kopf, d1, QStringLiteral("Magnet-Befehl wird wiederholt"));
        return;
    }
}

void Lenz_Stellantwort_Leser::zurueckgeben()
{
    if (ergebnis_ == Stellantwort::Offen) {
        L().Lenz_Stellung_Offen = -1;
        ergebnis_ = Stellantwort::Uebergeben;
    }
    if (abgewiesenAb_ >= 0) {
        puffer_.remove(abgewiesenAb_, abgewiesenLaenge_);
        abgewiesenAb_ = -1;
    }
    if (!puffer_.isEmpty())
        com().putBack(puffer_);
    puffer_.clear();
    frueher_ = 0;
    pos_ = 0;
}

bool Lenz_Stellantwort_Empfangen(int Kopf)
{
    Link_Daten& l = L();
    const auto& g = G();
    const int d1 = g.Lenz_InBuf(1);
    if (l.Lenz_Stellung_Offen != -1 || !istAntwort(Kopf, d1))
        return false;
    l.Lenz_Stellung_Offen = 0;
    Lenz_Empfang_Daten& d = LE();
    if (!istAbweisung(Kopf, d1) || d.Lenz_Sendezaehler >= 5)
        return false;
    ++d.Lenz_Sendezaehler;
    abweisungMelden(Kopf, d1, QStringLiteral("Magnet-Befehl wird wiederholt"));
    int16_t n = l.Lenz_Stellung_Mag;
    int16_t c = l.Lenz_Stellung_Ausgang;
    Magn_Stellen(n, c);
    return true;
}

} // namespace kvl
