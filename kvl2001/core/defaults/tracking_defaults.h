#pragma once
// Default of the train-tracking table.

namespace kvl {

// For every target contact 0 .. highestContact() (never past the table) and every
// alternative: start contact -1, conditions 0. LNV is left as it is.
void ZugV_Init();

} // namespace kvl
