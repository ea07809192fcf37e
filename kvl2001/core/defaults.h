#pragma once
// The default routines of the layout tables, as the new-layout reset calls them.

#include "kvl2001/core/defaults/accessory_defaults.h"
#include "kvl2001/core/defaults/clock_entries.h"
#include "kvl2001/core/defaults/contact_defaults.h"
#include "kvl2001/core/defaults/loco_defaults.h"
#include "kvl2001/core/defaults/route_defaults.h"
#include "kvl2001/core/defaults/sound_defaults.h"
#include "kvl2001/core/defaults/symbol_defaults.h"
#include "kvl2001/core/defaults/tracking_defaults.h"
