#pragma once
// The sound dialog frmWav: number with a proposal, WAV file typed or chosen,
// remark, test play, and the record written on OK.

#include <functional>

namespace kvl {

// Loads frmWav afresh (load runs the proposal or shows sound Akt_WavNr).
void frmWav_Laden();
// The opener's call: load, show modally, and treat a close by the window
// system as Cancel.
void Wav_Dialog_Zeigen();

void txbWNr_Change();
void txbWav_Change();
void sevWAus_Click();
void sevWTest_Click();
void sevWOK_Click();
void sevWCanc_Click();
// Every paint: the focus to the number while it can be typed, else Cancel.
void frmWav_Paint();

} // namespace kvl
