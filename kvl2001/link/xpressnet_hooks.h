#pragma once
// What the XpressNet receiver takes from the request builders of the link
// (the decoder of the speed byte) and from the decoder-programming window
// (its CV display and hint label). Idle until connected: the speed stays 0,
// nothing is shown.

#include <cstdint>
#include <functional>

namespace vb {
class Control;
}

namespace kvl {

struct LenzEmpfangHooks {
    // Masks the speed byte in place and gives the speed step in Ergebnis.
    std::function<void(int16_t Lok, int16_t& Byte, int16_t& Modus, int16_t& Ergebnis)> Lenz_FS_Dekodieren;
    // frmLoDec.Anz_CVs: shows the CV values from the given CV on.
    std::function<void(int16_t& CV)> Anz_CVs;
    // frmLoDec.slbHinweis: the decoder window's hint label.
    std::function<vb::Control*()> LoDec_Hinweis;
};

LenzEmpfangHooks& lenzEmpfangHooks();
void resetLenzEmpfangHooks();

} // namespace kvl
