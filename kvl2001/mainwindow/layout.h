#pragma once
// Layout rules of the main window: the resize handler, the message line of
// the loco panel, and the tool tips of the tool bars, emergency buttons and
// palette.

#include <QString>
#include <cstdint>

namespace kvl {

void frmKVL_Resize();
void Statuszeile_Anordnen();
// on non-zero: tips on; 0: off (the emergency buttons and palette buttons
// 150 to 154 keep theirs).
void ToolTips_setzen(int16_t on);
// The tool tip of palette button index: kind name and direction name, ""
// for indexes without a symbol.
void SymBez_holen(int16_t& index, QString& text);

} // namespace kvl
