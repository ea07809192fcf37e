#pragma once
// The serial control's event handler: received bytes to the receiver of the
// selected family, the CTS line followed and waited for, and the control's
// error events to the error trace.

namespace kvl {

// frmKVL.trfCom.OnComm: one event, by the control's CommEvent.
void frmKVL_trfCom_OnComm();

} // namespace kvl
