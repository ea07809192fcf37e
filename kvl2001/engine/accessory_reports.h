#pragma once
// Accessory positions reported by the command station, and the XpressNet
// query of the positions of all defined accessories.

#include <cstdint>

namespace kvl {

// Takes a report for accessory n: p (2 or 3) the position the receiver
// derived, Code the report's four bits (XpressNet), the direction bit
// (DIMAX) or 0 (P50X). A report for the second number of a three-way
// turnout or a signal applies to that accessory.
void Magn_Rueckmeldung(int16_t& n, int16_t& p, int16_t& Code);

// Asks the XpressNet station for the positions of every group of four
// accessory numbers holding a defined accessory, each request after the
// answer to the one before (at most Com_Timeout each).
void Magn_Status_Abfrage();

} // namespace kvl
