#pragma once
// The general settings dialog: diagram size, accessory limits, the command
// station with port, rate and time-out, the traces, the control mode with the
// schedule limits and files, locos, contacts and feedback polling. Every
// control mirrors one setting; OK stores them all.

#include "kvl2001/forms/form_state.h"

#include <QString>
#include <cstdint>

namespace kvl {

class FrmEinst : public FormState {
public:
    FrmEinst();

    vb::ControlArray Frame{QStringLiteral("Frame"), 1, 5};
    vb::ControlArray lblTINI{QStringLiteral("lblTINI"), 0, 18};
    vb::ControlArray txbWINI{QStringLiteral("txbWINI"), 0, 18};
    vb::ControlArray vsbWINI{QStringLiteral("vsbWINI"), 0, 16};
    vb::ControlArray lblBS{QStringLiteral("lblBS"), 0, 4};
    vb::ControlArray chkini{QStringLiteral("chkini"), 0, 6};
    vb::ControlArray chkTest{QStringLiteral("chkTest"), 0, 2};
    vb::ControlArray optINI{QStringLiteral("optINI"), 0, 1};
    vb::Control lblTFNr{QStringLiteral("lblTFNr")};
    vb::Control txbTFNr{QStringLiteral("txbTFNr")};
    vb::Control vsbTFNr{QStringLiteral("vsbTFNr")};
    vb::Control lblKBem{QStringLiteral("lblKBem")};
    vb::Control sevEOK{QStringLiteral("sevEOK")};
    vb::Control sevECanc{QStringLiteral("sevECanc")};

    // The indexes that exist on the form (the arrays have gaps).
    static constexpr int lblTINI_Index[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 17, 18};
    static constexpr int txbWINI_Index[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    static constexpr int vsbWINI_Index[] = {2, 3, 4, 5, 7, 10, 13, 15, 16};
    static constexpr int lblBS_Index[] = {0, 1, 3, 4};

    // What the dialog holds until OK: the P50X mode, the all-commands flag
    // and the schedule folder of a chosen F11/F12 file. Cancel drops them.
    int16_t IB_Syntax = 0;
    QString PfadFpl;
    // The station word in the P50X caption.
    QString Stationswort = QStringLiteral("EasyControl");
};

FrmEinst& frmEinst();
// A fresh instance, each time the dialog is loaded.
void frmEinst_Neu();

} // namespace kvl
