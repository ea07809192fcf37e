#pragma once
// The DIMAX system-data window's own behaviour: loading it asks the central
// to report its data, closing it ends that, and activating it shows what the
// central last sent.

namespace kvl {

// Sets the load, unload and activate events of frmDxInf.
void frmDxInf_Verbinden();

// The two values a system-data message renews while the window is open: the
// free loco places in plain decimal, the current in the regional number
// format of the default locale with its leading zero ("0,5 Amp.", "0.5 Amp.").
void frmDxInf_Messwerte_Zeigen();

} // namespace kvl
