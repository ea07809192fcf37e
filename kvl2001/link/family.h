#pragma once
// The station families and the serial port: which protocol family the
// selected station speaks, bringing the serial control and the per-family
// constants in line with the settings, and the small port control.

#include <QString>

#include <cstdint>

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

// Com_Timeout in whole milliseconds for the serial control's CTS time-out.
int Com_Timeout_ms();

// Opens the port and lets the loco refresh timer decide whether it runs.
void Port_Oeffnen();
// Disables the loco refresh timer and closes the port.
void Port_Schliessen();

} // namespace kvl
