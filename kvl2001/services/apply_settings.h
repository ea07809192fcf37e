#pragma once
// Making the settings effective after the INITIALIZATION section was read or
// the settings dialog was closed with OK.

#include <QString>
#include <cstdint>

namespace kvl {

// Derives the serial parameters from the command-station type, sizes the
// tables that depend on the settings, rebuilds the feedback images, sizes the
// track-diagram window, divides the schedule memory among the slots, opens or
// closes the trace files and sets menu states of the main window.
//   Modus 0: settings just read; the accessory and loco tables (group A) are
//            sized afresh; Flag 0 keeps the contact, job, tracking and
//            schedule tables (group B), any other Flag sizes them afresh.
//   Modus 1: changed settings; every table keeps its contents.
//   any other Modus: group A untouched, group B afresh.
// Errors (a trace that cannot be opened, an overflow) go to the caller.
void Einstellungen_Anwenden(int16_t& Modus, int16_t Flag);

// The serial parameters behind the baud rate for a station type: ",n,8,2"
// for types 1, 2, 4 and 5, ",n,8,1" for the others. The link opens its port
// by the same rule.
QString ComParameter_Von(int16_t DigSysNr);

} // namespace kvl
