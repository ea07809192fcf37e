#pragma once
// The schedule end of the run panel: the slot selector with its name label,
// the schedule button (holds running slots, asks for start/stop requests,
// then runs the schedule interpreter) and the contact occupancy button.

namespace kvl {

void frmKVL_vsbFplName_Change();
void frmKVL_picFpl_Click();
void frmKVL_picBelegt_Click();

// Forgets that the check-point restart's press of the schedule button was
// done (run-state reset).
void Fpl_Knopf_Ruecksetzen();

} // namespace kvl
