#include "kvl2001/link/xpressnet_owed_answers.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/receiver_common.h"
#include "kvl2001/link/xpressnet_intern.h"
#include "kvl2001/services/waits.h"
#include "platform/vb_clock.h"
#include "platform/vb_error.h"

#include <algorithm>
#include <utility>

namespace kvl {

namespace {

// How long an answer is waited for before its frame is given up.
constexpr float Antwortfrist = 1.0f;
// More frames than an interface's buffer holds cannot be waiting for their
// answers; the oldest beyond these are given up (a clock that stands still
// would otherwise let the list grow).
constexpr size_t Hoechstens_Offen = 64;

int byteAn(const QByteArray& b, int i)
{
    return i < b.size() ? static_cast<uint8_t>(b[i]) : -1;
}

// An answer whatever the frame was: an interface message or the station's
// refusal or state.
bool immerAntwort(int kopf, int d1)
{
    return (kopf == 0x01 && d1 >= 0x01 && d1 <= 0x06) || (kopf == 0x61 && d1 >= 0x80 && d1 <= 0x82);
}

// The information frames that answer a request; a command that the station
// answers by a state frame (power, service mode, emergency stop, a refused
// double header) counts as asking for it.
bool fragtNach(const QByteArray& gesendet, int kopf, int d1)
{
    const int h = byteAn(gesendet, 0);
    const int a = byteAn(gesendet, 1);
    switch (h) {
    case 0x21:
        switch (a) {
        case 0x21: return (kopf == 0x62 || kopf == 0x63) && d1 == 0x21;  // version
        case 0x24: return kopf == 0x62 && d1 == 0x22;                   // station status
        case 0x10:                                                      // service-mode result
            return (kopf == 0x61 && ((d1 >= 0x11 && d1 <= 0x13) || d1 == 0x1F)) ||
                   (kopf == 0x63 && d1 >= 0x10 && d1 <= 0x1F);
        case 0x80: return kopf == 0x61 && d1 == 0x00;  // track power off
        // Resume operations: resumed, or still off (the short circuit holds).
        case 0x81: return kopf == 0x61 && (d1 == 0x01 || d1 == 0x00);
        default: return false;
        }
    case 0x22:
    case 0x23: return kopf == 0x61 && d1 == 0x02;  // service-mode read or write
    case 0x80: return kopf == 0x81;                // emergency stop of all locos
    case 0x42: return kopf == 0x42;                // accessory or feedback information
    case 0xA1:
    case 0xA2: return kopf == 0x83 || kopf == 0x84 || kopf == 0xA3 || kopf == 0xA4;
    case 0xE3:
        if (a == 0x00)
            return kopf == 0xE2 || (kopf >= 0xE4 && kopf <= 0xE6);
        if (a >= 0x07 && a <= 0x09)
            return kopf == 0xE3 && (d1 == 0x50 || d1 == 0x52);
        return false;
    case 0xC3:
    case 0xE5: return kopf == 0x61 && d1 >= 0x83 && d1 <= 0x86;
    default: return false;
    }
}

vb::SerialControl& port()
{
    return frmKVL().trfCom;
}

bool istStromMeldung(int Kopf, int D1)
{
    return Kopf == 0x61 && (D1 == 0x00 || D1 == 0x01);
}

// A power report read after a GO that no off answers: the offs sent before
// that GO got their answers or lost them; a later track-off is the station's.
void offsVorGOBeenden(std::deque<Lenz_Offener_Rahmen>& Offen)
{
    const uint32_t go = L().Lenz_GO_Nr;
    std::erase_if(Offen, [go](const Lenz_Offener_Rahmen& r) { return Lenz_Ist_Aus(r.Rahmen) && r.Nr < go; });
}

} // namespace

void Lenz_Rahmen_Gesendet(const QByteArray& Rahmen)
{
    Lenz_Antworten_Aufgeben();
    Link_Daten& l = L();
    l.Lenz_Offen.push_back(Lenz_Offener_Rahmen{Rahmen, vb::Timer(), ++l.Lenz_Offen_Nr});
    // A power command makes a power report thrown away before it stale.
    if (Lenz_Ist_Aus(Rahmen)) {
        l.Lenz_Aus_Nr = l.Lenz_Offen_Nr;
        l.Lenz_Strom_Verworfen = -1;
    } else if (Lenz_Ist_GO(Rahmen)) {
        l.Lenz_GO_Nr = l.Lenz_Offen_Nr;
        l.Lenz_Strom_Verworfen = -1;
    }
    while (l.Lenz_Offen.size() > Hoechstens_Offen)
        l.Lenz_Offen.pop_front();
}

bool Lenz_Ist_Aus(const QByteArray& Rahmen)
{
    return byteAn(Rahmen, 0) == 0x21 && byteAn(Rahmen, 1) == 0x80;
}

bool Lenz_Ist_GO(const QByteArray& Rahmen)
{
    return byteAn(Rahmen, 0) == 0x21 && byteAn(Rahmen, 1) == 0x81;
}

bool Lenz_Vor_Aus(const Lenz_Antwort& Antwort)
{
    const Link_Daten& l = L();
    if (Antwort.Art == Lenz_Antwortart::Zugeordnet && Antwort.Rahmen.Nr < l.Lenz_Aus_Nr)
        return true;
    const uint32_t go = l.Lenz_GO_Nr;
    return std::any_of(l.Lenz_Offen.begin(), l.Lenz_Offen.end(),
                       [go](const Lenz_Offener_Rahmen& r) { return Lenz_Ist_Aus(r.Rahmen) && r.Nr > go; });
}

Lenz_Antwort Lenz_Antwort_Zuordnen(std::deque<Lenz_Offener_Rahmen>& Offen, int Kopf, int D1)
{
    Lenz_Antwort a;
    const bool antwort = immerAntwort(Kopf, D1);
    if (Offen.empty()) {
        a.Art = antwort ? Lenz_Antwortart::Ungeschuldet : Lenz_Antwortart::Keine;
        return a;
    }
    if (!antwort && !fragtNach(Offen.front().Rahmen, Kopf, D1))
        return a;
    a.Art = Lenz_Antwortart::Zugeordnet;
    a.Rahmen = Offen.front();
    Offen.pop_front();
    return a;
}

Lenz_Antwort Lenz_Antwort_Nehmen(int Kopf, int D1)
{
    std::deque<Lenz_Offener_Rahmen>& offen = L().Lenz_Offen;
    if (istStromMeldung(Kopf, D1) && !(D1 == 0x00 && !offen.empty() && Lenz_Ist_Aus(offen.front().Rahmen)))
        offsVorGOBeenden(offen);
    return Lenz_Antwort_Zuordnen(offen, Kopf, D1);
}

bool Lenz_Aus_Vor_GO(const Lenz_Antwort& Antwort)
{
    return Antwort.Art == Lenz_Antwortart::Zugeordnet && Lenz_Ist_Aus(Antwort.Rahmen.Rahmen) &&
           Antwort.Rahmen.Nr < L().Lenz_GO_Nr;
}

void Lenz_Antworten_Aufgeben()
{
    std::deque<Lenz_Offener_Rahmen>& offen = L().Lenz_Offen;
    if (offen.empty())
        return;
    vb::SerialControl& c = port();
    if (!c.portOpen()) {
        offen.clear();
        return;
    }
    // Bytes waiting may hold the answers: whether they came in time is not
    // known, so nothing is given up before they are read.
    if (c.inBufferCount() > 0)
        return;
    // An off's answer is never given up by time: read late, it would be
    // taken for the GO's that follows it (offsVorGOBeenden ends it).
    std::erase_if(offen, [](const Lenz_Offener_Rahmen& r) {
        return !Lenz_Ist_Aus(r.Rahmen) && Zeit_Erreicht(r.Gesendet + Antwortfrist);
    });
}

void Lenz_Eingang_Leeren()
{
    vb::SerialControl& c = port();
    QByteArray bytes;
    try {
        if (c.portOpen()) {
            const int laenge = c.inputLen();
            c.setInputLen(0);
            bytes = c.input();
            c.setInputLen(laenge);
        }
    } catch (const vb::VbError&) {
        // A port that fails here holds nothing to count.
    }
    Lenz_Verworfen(bytes);
    empfang::Eingang_Leeren();
}

void Lenz_Verworfen(const QByteArray& Bytes)
{
    int pos = 0;
    Lenz_Rahmenstelle s;
    while (Lenz_Naechster_Rahmen(Bytes, pos, G().DigSysNr == 10, s) == Lenz_Suche::Gefunden) {
        if (!s.Pruefung_Gut)
            continue;
        const int kopf = byteAn(Bytes, s.Kopf);
        const int d1 = byteAn(Bytes, s.Kopf + 1);
        const Lenz_Antwort a = Lenz_Antwort_Nehmen(kopf, d1);
        if ((kopf == 0x62 || kopf == 0x63) && d1 == 0x21) {
            // Only as the answer of an owed version request: a scan that
            // began inside a frame can line up a false one whose check
            // byte fits.
            if (a.Art == Lenz_Antwortart::Zugeordnet && byteAn(a.Rahmen.Rahmen, 0) == 0x21 &&
                byteAn(a.Rahmen.Rahmen, 1) == 0x21)
                lenz::Version_Verworfen(kopf, byteAn(Bytes, s.Kopf + 2), byteAn(Bytes, s.Kopf + 3));
            continue;
        }
        if (!istStromMeldung(kopf, d1))
            continue;
        Link_Daten& l = L();
        l.Lenz_Strom_Verworfen = static_cast<int16_t>(d1);
        l.Lenz_Strom_Rahmen = a.Art == Lenz_Antwortart::Zugeordnet ? a.Rahmen : Lenz_Offener_Rahmen{};
    }
}

bool Lenz_Verworfene_Strommeldung(int& D1, Lenz_Antwort& Antwort)
{
    Link_Daten& l = L();
    if (l.Lenz_Strom_Verworfen < 0)
        return false;
    D1 = std::exchange(l.Lenz_Strom_Verworfen, int16_t{-1});
    Antwort = Lenz_Antwort{};
    if (l.Lenz_Strom_Rahmen.Nr != 0) {
        Antwort.Art = Lenz_Antwortart::Zugeordnet;
        Antwort.Rahmen = l.Lenz_Strom_Rahmen;
    }
    return true;
}

bool Lenz_Ist_Abweisung(int Kopf, int D1)
{
    return (Kopf == 0x01 && (D1 == 0x02 || D1 == 0x03)) || (Kopf == 0x61 && D1 == 0x81);
}

bool Lenz_Ist_Stellrahmen(const QByteArray& Rahmen, int16_t& MagAdr, int16_t& Ausgang)
{
    if (Rahmen.size() != 4 || byteAn(Rahmen, 0) != 0x52 || (byteAn(Rahmen, 2) & 0xF8) != 0x88)
        return false;
    const int bits = byteAn(Rahmen, 2) & 0x07;
    MagAdr = static_cast<int16_t>(byteAn(Rahmen, 1) * 4 + (bits >> 1) + 1);
    Ausgang = static_cast<int16_t>(bits & 1);
    return true;
}

Lenz_Suche Lenz_Naechster_Rahmen(const QByteArray& Bytes, int& Pos, bool Usb, Lenz_Rahmenstelle& Stelle)
{
    const int n = static_cast<int>(Bytes.size());
    // As the receiver reads: on LI-USB a byte that is no prefix is dropped,
    // and so is the byte after an FF that it does not complete; a header
    // with a length of 0 or 15 is dropped alone.
    while (Pos < n) {
        const int start = Pos;
        int i = start;
        if (Usb) {
            if (byteAn(Bytes, i) != 0xFF) {
                Pos = i + 1;
                continue;
            }
            if (i + 1 >= n)
                return Lenz_Suche::Unvollstaendig;
            const int zweites = byteAn(Bytes, i + 1);
            if (zweites != 0xFE && zweites != 0xFD) {
                Pos = i + 2;
                continue;
            }
            i += 2;
            if (i >= n)
                return Lenz_Suche::Unvollstaendig;
        }
        const int kopf = byteAn(Bytes, i);
        const int daten = kopf & 0x0F;
        if (daten == 0 || daten == 15) {
            Pos = i + 1;
            continue;
        }
        const int ende = i + daten + 2;
        if (ende > n)
            return Lenz_Suche::Unvollstaendig;
        int x = 0;
        for (int k = i; k < ende - 1; ++k)
            x ^= byteAn(Bytes, k);
        Stelle = Lenz_Rahmenstelle{start, i, ende, x == byteAn(Bytes, ende - 1)};
        Pos = ende;
        return Lenz_Suche::Gefunden;
    }
    return Lenz_Suche::Unvollstaendig;
}

} // namespace kvl
