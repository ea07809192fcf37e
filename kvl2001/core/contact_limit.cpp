#include "kvl2001/core/contact_limit.h"

#include "kvl2001/core/globals.h"

#include <algorithm>

namespace kvl {

int16_t highestContact()
{
    const Glob& g = G();
    // In int: 16 * MaxRM may pass 16 bits, the lower of the two never does.
    return static_cast<int16_t>(std::min<int>(g.Max_KontNr, 16 * g.MaxRM));
}

} // namespace kvl
