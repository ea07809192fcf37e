#pragma once
// The highest contact number the contact tables hold. The tables run to
// 16 * MaxRM, and MaxRM is Max_KontNr / 16 rounded: a layout file may carry a
// Max_KontNr that is not a multiple of 16 (72 gives 4 modules, tables up to
// 64). The setting itself stays as the file has it and is saved back; every
// loop over contacts and every check of a contact number stops here.

#include <cstdint>

namespace kvl {

// The lower of Max_KontNr and 16 * MaxRM.
int16_t highestContact();

} // namespace kvl
