#pragma once
// The program's windows, one state object each, reached through one accessor
// per window. resetForms() gives every window (and the main window's globals) a fresh state, so a test starts
// from the windows as designed.

#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_dialog.h"
#include "kvl2001/forms/frm_sonderz.h"
#include "kvl2001/forms/frm_dds.h"
#include "kvl2001/forms/frm_kbel.h"
#include "kvl2001/forms/frm_uhr.h"
#include "kvl2001/forms/frm_lok.h"
#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/forms/frm_dru.h"
#include "kvl2001/forms/frm_dtrakt.h"
#include "kvl2001/forms/frm_dxinf.h"
#include "kvl2001/forms/frm_ende.h"
#include "kvl2001/forms/frm_info.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_ladat.h"
#include "kvl2001/forms/frm_lenz_inf.h"
#include "kvl2001/forms/frm_lodec.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/forms/frm_start.h"
#include "kvl2001/forms/frm_station_info.h"
#include "kvl2001/forms/main_window_data.h"

namespace kvl {

void resetForms();

} // namespace kvl
