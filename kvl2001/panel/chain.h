#pragma once
// The switching chain (collected accessory switchings fired at once), the
// clear button (last chain entry, or a schedule's wait) and the home
// position button, and the accessory message line of the diagram.

#include <cstdint>

namespace kvl {

void frmKVL_picKette_Click();
void frmKVL_picAuslKette_Click();
void frmKVL_picAuftragLoe_Click();
void frmKVL_picGRST_Click();
// The message on the operated accessory in lblMagnBez.
void frmAbl_Anz_Sch(int16_t& MagNr, int16_t& Stellung);

} // namespace kvl
