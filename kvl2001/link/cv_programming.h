#pragma once
// Reading and writing decoder CVs on the programming track, for the decoder
// window. Values travel through CV_Werte; CV numbers run from 1 to 255.

#include <cstdint>

namespace kvl {

// Reads CV CVNr (XpressNet, DIMAX, P50X): the value ends in CV_Werte and
// frmLoDec.Anz_CVs is told; a failure leaves CV_FehlerNr or a hint.
void CV_Lesen(int16_t& CVNr);
// The XpressNet part of CV_Lesen.
void Lenz_CV_Lesen(int16_t& CVNr);
// Writes the value stored for CV CVNr (XpressNet, DIMAX); CV1 of a long
// address goes as CV17 and CV18.
void CV_Programmieren(int16_t& CVNr);

} // namespace kvl
