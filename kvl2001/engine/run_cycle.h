#pragma once
// The run-time cycle: the click handler of the main window's cycle timer
// trmTimer1. One pass works off the due switching jobs, the due loco jobs
// and at most one due contact event, then does the link step of the
// selected command-station family.

namespace kvl {

// One pass. A tick while a pass is under way (a wait inside it let events
// run) is skipped, so a pass never runs inside itself.
void frmKVL_trmTimer1_Timer();

// The steps of a pass, in their order. Each compares its due times with
// Jetzt, the time the pass read at its start; a wait inside a step (an
// accessory's hold) therefore never brings a job into the same pass.
void Schaltauftraege_Abarbeiten(float Jetzt);
void Lokauftraege_Abarbeiten(float Jetzt);
void Kontaktereignis_Abarbeiten(float Jetzt);
// False when the pass ends here (the P50X family, without step 7).
bool Verbindungsschritt(float Jetzt);

// Times that hold something back (a contact's activity time below 88888, a
// loco's ramp end and function time) are set to 0 once they lie more than an
// hour behind the clock, so the half-day rule never takes them for a future
// time.
void Alte_Zeiten_Loeschen(float Jetzt);

} // namespace kvl
