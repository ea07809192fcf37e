#pragma once
// Every record type of the global tables.

#include "kvl2001/core/records/accessories.h"
#include "kvl2001/core/records/contacts.h"
#include "kvl2001/core/records/fixed_array.h"
#include "kvl2001/core/records/fixed_text.h"
#include "kvl2001/core/records/jobs.h"
#include "kvl2001/core/records/locos.h"
#include "kvl2001/core/records/routes.h"
#include "kvl2001/core/records/sounds_markers_clock.h"
#include "kvl2001/core/records/symbols.h"
#include "kvl2001/core/records/tracking.h"
