#pragma once
// The DIMAX system-data window's own behaviour: loading it asks the central
// to report its data, closing it ends that, and activating it shows what the
// central last sent.

namespace kvl {

// Sets the load, unload and activate events of frmDxInf.
void frmDxInf_Verbinden();

} // namespace kvl
