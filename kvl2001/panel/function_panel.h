#pragma once
// The loco function panel floating in the diagram window: one key per
// function of a loco, switched in parallel (on/off) or triggered serially
// (one pulse per press) through the engine's loco commands.

#include <cstdint>

namespace kvl {

// Places the panel and fills it for the current loco (or the typed one).
void frmAbl_Anz_Fkt();
// Fills the keys for the loco in the address field.
void frmAbl_txtFAdr_Change();
void frmAbl_picAusl_Click(int16_t Index);
void frmAbl_sevWeiter_Click();
void frmKVL_picF1_F16_Click();

} // namespace kvl
