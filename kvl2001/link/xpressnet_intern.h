#pragma once
// What the handlers of the XpressNet receiver share: the statement trap of
// the call, the error path with its resend, the colours of the message
// labels, trace lines and the handlers themselves, one per message group.

#include "kvl2001/link/receiver_common.h"
#include "kvl2001/link/xpressnet_owed_answers.h"

#include <QString>

#include <cstdint>

namespace kvl::lenz {

using namespace empfang;

// Data byte k of the frame being handled (element k of Lenz_InBuf).
int Byte(int k);

// The error path with interface error code c (1 to 7).
void Fehlerpfad(int16_t c);
// Sends the frame that failed once more, at most five times until the
// receiver's counters are reset.
void Letzten_Befehl_Wiederholen();

// A received number that would index past its table: traced and dropped.
void Verworfen(const QString& was, int zahl);

// ---- Message groups ----
// 01 xx; Antwort: the sent frame it answers, if any.
void LI_Meldung(const Lenz_Antwort& Antwort);
// 61 xx; Antwort: the sent frame it answers, if any.
void Zentralen_Zustand(const Lenz_Antwort& Antwort);
// The power report thrown away last (Lenz_Verworfen) is handled as if read:
// what the program shows and acts on follows the station's last report.
void Strommeldung_Nachlesen();
void Nothalt_Meldung();     // 81
void Rueckmeldungen();      // 42 .. 4E
void Version_62();          // 62 xx
void Antwort_63();          // 63 xx
// A version answer (62 21 v, 63 21 v unit) among received bytes thrown away:
// what the station told of itself still holds, or every loco frame after it
// would wait for a version that was read and lost.
void Version_Verworfen(int Kopf, int V, int Einheit);
void Programmier_Zustand(); // 61 11 .. 61 13
void Programmier_Ergebnis(); // 63 10, 63 14, 63 xx
void LokInfo_Erste();       // 83 / Lenz_LokInfo_Kopf
void LokBesetzt_Erste();    // A3 / Lenz_LokBesetzt_Kopf
void Doppeltraktion_Info(); // C5, C6
void Lok_E3();              // E3
void LokInfo_Dritte();      // E4 .. E6

} // namespace kvl::lenz
