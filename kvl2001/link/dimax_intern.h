#pragma once
// What the handlers of the DIMAX receiver share: the data bytes of the frame,
// single trace lines, the refusal text of the loco label and the handlers
// themselves, one per message code.

#include "kvl2001/link/receiver_common.h"

#include <QString>

#include <cstdint>

namespace kvl::dimax {

using namespace empfang;

// Data byte k of the frame being handled (element k of Dimax_InBuf).
int Byte(int k);

// One line of the in/out trace, written as given while the trace is on.
void Trace_Zeile(const QString& text);
// label, the value, characters 9 to 12 of its bit text and the last n bits
// of b: the form of the lines for messages that are only traced.
QString Bit_Zeile(const QString& label, int wert, int b, int n);

// "*** Lok-Nr. 5 bei anderem Fahrgerät" followed by the ending (" oder
// bereits angemeldet!" or " abgemeldet") and "***".
QString Lok_Belegt_Text(int lokNr, const QString& ende);
// Whether the loco is the panel's: the numeric value of frmKVL.lblLokNr.
bool Am_Fahrpult(int lokNr);

// Contact k has a record in Kont_Tab and a bit in the contact image.
bool Kontakt_Im_Bild(int k);
// Sets contact k in the contact image and the received images and triggers
// it (the contact must be in the images).
void Kontakt_Ausloesen(int k);

// ---- Message codes ----
void Zentralen_Zustand();     // 1
void Zentralen_Meldung();     // 2, 3 (traced)
void Systemdaten();           // 4
void GO_Gemeldet();           // 160
void Notaus_Gemeldet();       // 170
void Anmeldung_320();         // 320
void Anmeldung_642();         // 642
void Magnet_Meldung();        // 740
void Kontakt_Meldung();       // 750
void Lokdaten_641();          // 641
void Lokdaten_1330();         // 1330
void Lok_Fahrt();             // 970
void Lok_Funktion();          // 980
void Lok_Belegt();            // 1000
void Rueckmeldung_1370();     // 1370
void Parity_Zentrale();       // 321
void CV_Antwort_1282();       // 1282
void Prog_Fehler_1281();      // 1281

} // namespace kvl::dimax
