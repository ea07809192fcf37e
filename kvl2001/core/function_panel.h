#pragma once
// FktPult_Ein: whether the main window offers the loco function panel
// (F1-F16); the settings dialog's OK sets it by the station type.

#include <cstdint>

namespace kvl {

int16_t& FktPult_Ein();

} // namespace kvl
