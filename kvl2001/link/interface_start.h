#pragma once
// Starting (and restarting) the link to the command station, and the DIMAX
// loco registration at the end of a run.

#include <cstdint>

namespace kvl {

// Opens the port with the family's parameters, sends the family's start
// sequence and checks that the station answers. Ergebnis: -1 started and
// answering, 0 no answer; left alone on the other ends. A start called
// while one is under way (from an event during its waits) is refused, and
// so is every start while GO is barred (GO_Gesperrt): quietly, for every
// caller.
void Interf_Start(int16_t& Ergebnis);

// A port is configured and the last start did not bring the station up
// (Betriebs_Flags(0) is not -1): the texts of that failure stay on the
// status and run-message lines until a start succeeds or the receiver
// reports the station's state; a later step of the run start must not
// report the link as active.
bool Start_Gescheitert();

// Registers every loco the DIMAX central took over during the run.
void Dimax_Loks_Anmelden();

} // namespace kvl
