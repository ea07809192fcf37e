#pragma once
// The loco definition dialog: loco number, names, picture, speed-step count,
// minimum and maximum step, standard speeds, turnaround time, delays, the
// step-1 stop option, function keys with their icons, function triggering and
// the two list flags. The controls are the edit buffer: a record is copied
// into them when a loco is chosen and back when the user leaves it or
// confirms. Every scroll bar holds the negated number, so its upper arrow
// raises the number.

#include "kvl2001/forms/form_state.h"

#include <QString>
#include <cstdint>

namespace kvl {

class FrmLok : public FormState {
public:
    FrmLok();

    vb::Control labLNr{QStringLiteral("labLNr")};
    vb::Control txtLokNr{QStringLiteral("txtLokNr")};
    vb::Control vsbLokNr{QStringLiteral("vsbLokNr")};
    vb::Control labNrmax{QStringLiteral("labNrmax")};
    vb::Control labLkurz{QStringLiteral("labLkurz")};
    vb::Control txtLokKBez{QStringLiteral("txtLokKBez")};
    vb::Control labLlang{QStringLiteral("labLlang")};
    vb::Control txtLokBez{QStringLiteral("txtLokBez")};

    // 0 step count (positions 0..3: 14, 27, 28, 128), 1 minimum step,
    // 2 maximum step, 3 turnaround time, 4 and 5 acceleration and braking
    // delay, 6 number of functions; the labels in front of them.
    vb::ControlArray labLEinst{QStringLiteral("labLEinst"), 0, 6};
    vb::ControlArray txtLEinst{QStringLiteral("txtLEinst"), 0, 6};
    vb::ControlArray vsbLEinst{QStringLiteral("vsbLEinst"), 0, 6};

    // Standard speeds low, middle, high (1..3) in their frame.
    vb::Control fraStndGS{QStringLiteral("fraStndGS")};
    vb::ControlArray labStndGS{QStringLiteral("labStndGS"), 1, 3};
    vb::ControlArray txtStndGS{QStringLiteral("txtStndGS"), 1, 3};
    vb::ControlArray vsbStndGS{QStringLiteral("vsbStndGS"), 1, 3};

    vb::Control chkmitNothalt{QStringLiteral("chkmitNothalt")};
    // 0 in the loco list (defined), 1 in the loco bar.
    vb::ControlArray chkLokUeb{QStringLiteral("chkLokUeb"), 0, 1};
    // 0 parallel, 1 serial function triggering.
    vb::ControlArray optFkt_ps{QStringLiteral("optFkt_ps"), 0, 1};

    // Function keys F1..F16 in their frame, the icon list and its labels.
    vb::Control sevfraFunkt{QStringLiteral("sevfraFunkt")};
    vb::ControlArray picFunkt{QStringLiteral("picFunkt"), 1, 16};
    vb::Control lbxFunkt{QStringLiteral("lbxFunkt")};
    vb::Control labFktNr{QStringLiteral("labFktNr")};
    vb::Control labBild{QStringLiteral("labBild")};
    vb::Control labintBildNr{QStringLiteral("labintBildNr")};

    vb::Control labLokBild{QStringLiteral("labLokBild")};
    vb::Control txtLDatei{QStringLiteral("txtLDatei")};
    vb::Control imgLBild{QStringLiteral("imgLBild")};
    vb::Control sevLBild{QStringLiteral("sevLBild")};

    vb::Control sevLok_OK{QStringLiteral("sevLok_OK")};
    vb::Control sevLok_Abr{QStringLiteral("sevLok_Abr")};

    // Window state. The loco mark: the loco shown, -1 from the start of an
    // activation until the first loco is loaded.
    int16_t Lok_Marke = -1;
    // Number of functions of the loco as loaded (keys added above it get
    // their number icon).
    int16_t AnzFkt_Alt = 0;
    // The picture file the picture box accepted (an existing ".BMP" file).
    QString LokBild_Datei;
    // The loco-number bar writes the number (the "#" name rule is off).
    bool Nr_vom_Balken = false;
    // The number box writes the bar (the bar leaves the box alone).
    bool Nr_vom_Text = false;
    // The number box is emptied without loading a loco.
    bool Nr_Stumm = false;
    // OK stored the loco shown: the unload keeps what was stored.
    bool Bestaetigt = false;
};

// The one instance; a fresh one each time the window is loaded.
FrmLok& frmLok();
void frmLok_Neu();

} // namespace kvl
