/*
 * Decides whether a refused set frame is switched again, on two paths. During a switching's hold
 * the reader object pulls bytes from the serial control and rehearses the matching on a copy of
 * the owed list, then hands the bytes back so the receiver can match them on the real one.
 * Otherwise Lenz_Antwort_Empfangen takes the answer from the real list and starts the switching
 * again itself. Both paths stop at five resends through the shared Lenz_Sendezaehler, which the
 * reader only tests and the receiver path also counts up.
 */
#include "kvl2001/link/xpressnet_switch_answer.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/accessories.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/xpressnet_data.h"
#include "kvl2001/link/xpressnet_owed_answers.h"
#include "kvl2001/services/trace_files.h"
#include "platform/vb_error.h"

#include <algorithm>

namespace kvl {

namespace {

vb::SerialControl& com()
{
    return frmKVL().trfCom;
}

void abweisungMelden(int kopf, int d1)
{
    Trace_InOut(QStringLiteral("M"),
                QStringLiteral("Le-In: %1 %2 -> Magnet-Befehl wird wiederholt")
                    .arg(kopf, 2, 16, QLatin1Char('0'))
                    .arg(d1, 2, 16, QLatin1Char('0')),
                -1);
}

bool nochOffen(uint32_t nr)
{
    const auto& offen = L().Lenz_Offen;
    return std::any_of(offen.begin(), offen.end(), [nr](const Lenz_Offener_Rahmen& r) { return r.Nr == nr; });
}

} // namespace

Lenz_Stellantwort_Leser::Lenz_Stellantwort_Leser(uint32_t Nr_Vorher)
{
    // Nothing went out (port closed, send failed): no answer to wait for.
    if (L().Lenz_Offen_Nr == Nr_Vorher)
        ergebnis_ = Stellantwort::Weitergegeben;
    else
        nr_ = L().Lenz_Offen_Nr;
}

Lenz_Stellantwort_Leser::~Lenz_Stellantwort_Leser()
{
    // A destructor that lets an exception out ends the program, so a VbError from the port stops
    // here.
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
    // InputLen 0 makes one read take the whole receive buffer; the former value is set back for
    // later readers.
    c.setInputLen(0);
    puffer_ += c.input();
    c.setInputLen(laenge);
    if (puffer_.isEmpty())
        Lenz_Antworten_Aufgeben();
    if (!nochOffen(nr_)) {
        // Given up: an answer that comes now is no frame's.
        ergebnis_ = Stellantwort::Weitergegeben;
        return;
    }
    // The answers as the receiver will match them, on a copy of the list.
    std::deque<Lenz_Offener_Rahmen> offen = L().Lenz_Offen;
    const bool usb = G().DigSysNr == 10;
    // Each call scans from the first byte against a fresh copy, so answers matched earlier fall on
    // the same frames again.
    int pos = 0;
    Lenz_Rahmenstelle s;
    while (Lenz_Naechster_Rahmen(puffer_, pos, usb, s) == Lenz_Suche::Gefunden) {
        if (!s.Pruefung_Gut) {
            // The receiver throws away what waits behind a broken frame.
            ergebnis_ = Stellantwort::Weitergegeben;
            return;
        }
        const int kopf = static_cast<uint8_t>(puffer_[s.Kopf]);
        const int d1 = static_cast<uint8_t>(puffer_[s.Kopf + 1]);
        const Lenz_Antwort a = Lenz_Antwort_Zuordnen(offen, kopf, d1);
        if (a.Art != Lenz_Antwortart::Zugeordnet || a.Rahmen.Nr != nr_)
            continue;
        if (!Lenz_Ist_Abweisung(kopf, d1) || LE().Lenz_Sendezaehler >= 5) {
            ergebnis_ = Stellantwort::Weitergegeben;
            return;
        }
        ergebnis_ = Stellantwort::Abgewiesen;
        abgewiesenAb_ = s.Start;
        abgewiesenLaenge_ = s.Ende - s.Start;
        abweisungMelden(kopf, d1);
        return;
    }
}

void Lenz_Stellantwort_Leser::zurueckgeben()
{
    // Resetting the start to -1 keeps a second call, such as the destructor's, from cutting bytes
    // again. The owed entry goes too, since the receiver will not see this refusal and could give
    // the entry a later frame's answer.
    if (abgewiesenAb_ >= 0) {
        puffer_.remove(abgewiesenAb_, abgewiesenLaenge_);
        abgewiesenAb_ = -1;
        auto& offen = L().Lenz_Offen;
        offen.erase(std::remove_if(offen.begin(), offen.end(),
                                   [this](const Lenz_Offener_Rahmen& r) { return r.Nr == nr_; }),
                    offen.end());
    }
    if (!puffer_.isEmpty())
        com().putBack(puffer_);
    puffer_.clear();
}

bool Lenz_Antwort_Empfangen(int Kopf, Lenz_Antwort& Antwort)
{
    const int d1 = G().Lenz_InBuf(1);
    Antwort = Lenz_Antwort_Nehmen(Kopf, d1);
    const Lenz_Antwort& a = Antwort;
    int16_t n = 0;
    int16_t c = 0;
    if (a.Art != Lenz_Antwortart::Zugeordnet || !Lenz_Ist_Abweisung(Kopf, d1) ||
        !Lenz_Ist_Stellrahmen(a.Rahmen.Rahmen, n, c))
        return false;
    Lenz_Empfang_Daten& d = LE();
    if (d.Lenz_Sendezaehler >= 5)
        return false;
    // With 4 resends used, this is the fifth and last one.
    ++d.Lenz_Sendezaehler;
    abweisungMelden(Kopf, d1);
    Magn_Stellen(n, c);
    return true;
}

} // namespace kvl
