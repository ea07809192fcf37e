#pragma once
// The station families and the serial port: which protocol family the
// selected station speaks, bringing the serial control and the per-family
// constants in line with the settings, and the small port control.

#include <QString>

#include <cstdint>

namespace vb {
class VbError;
}

namespace kvl {

enum class Familie { Keine, M6050, P50X, XpressNet, Dimax };

// Types 1, 2: 6050; 3, 7..10: XpressNet; 11: DIMAX; 4..6: P50X with
// IB_Syntax -1, else 6050; anything else: none.
Familie Familie_Von(int16_t DigSysNr, int16_t IB_Syntax);
// The family of the settings in force.
Familie Familie_Aktuell();

// Applies the settings to the serial control and the link constants.
void Interf_Einstellen();

// "PO" pause (close an open port), "PC" continue (open a closed one), "O"
// open with the family's parameters, "C" close; not case-sensitive; any
// other text does nothing. Ergebnis: 0, or 2 after Cancel on an error.
void Port_Steuern(const QString& Aktion, int16_t& Ergebnis);

// Reports a run-time error of a send or receive step with Fehler_Melden
// and the given buttons. Error 68 means the device has gone: the status
// line says so while the box is up, and the answer Retry first opens the
// port again with the settings it had ("PO", then "PC"), without starting
// the station anew (no track-power frame; an emergency stop stays). When
// it cannot be opened and the user cancels, Antwort becomes Cancel.
void Port_Fehler_Melden(const vb::VbError& Fehler, int16_t Knoepfe, int16_t& Antwort);

// Com_Timeout in whole milliseconds for the serial control's CTS time-out.
int Com_Timeout_ms();

// Opens the port and lets the loco refresh timer decide whether it runs.
// Over XpressNet every received byte the port throws away from then on (its
// closing and reopening included) is shown to the owed answers first.
void Port_Oeffnen();
// Disables the loco refresh timer and closes the port.
void Port_Schliessen();
// Throws away what waits at the port. Over XpressNet the answers among it
// are taken off the owed list, so the answers after them still find their
// frames.
void Eingang_Verwerfen();

} // namespace kvl
