#pragma once
// Calls of the central services into subsystems built on top of them (the
// command-station link, the schedule engine) and into the machine. The link
// and the schedule engine connect these when they exist.
//
// Two hooks have working defaults because everything they touch is reachable
// state already: closing the serial port (with the loco refresh timer) and
// closing the schedule trace. A subsystem that needs more replaces them.

#include <QString>

#include <cstdint>
#include <functional>

namespace kvl {

// Counts of the P50X link's pending stacks, written by Trace_InOut.
struct P50X_Stapelzahlen {
    int IBstack = 0;
    int Locostack = 0;
    int Senstack = 0;
};

struct DiensteHooks {
    // Restarts the interface: the link connects it as Interf_Start called
    // with the first element of its Betriebs_Flags (the result is not read).
    // Fehler_Melden calls it for message 26027 while CV_Lesemodus is -1.
    // Does nothing until connected.
    std::function<void()> Interf_Start;

    // Abort or Cancel in a box of Fehler_Melden: when the serial port is open,
    // disable the loco refresh timer and close the port.
    std::function<void()> Schnittstelle_Schliessen;

    // Abort or Cancel in a box of Fehler_Melden: close the schedule trace
    // (file 3), whether open or not, so its next opening appends.
    std::function<void()> Fpl_Trace_Schliessen;

    // Element counts of IBstack, Locostack and Senstack; all 0 until the
    // P50X link connects it.
    std::function<P50X_Stapelzahlen()> P50X_Stapel;

    // The diagram's number-label writer Magn_Beschriftung (kind,
    // orientation, mode, number, X, Y) on the diagram picture; the drawing
    // connects it. Does nothing until connected.
    std::function<void(int16_t& Art, int16_t& Richtung, int16_t& Modus, int16_t& Nummer, int32_t& X, int32_t& Y)>
        Magn_Beschriftung;

    // The colour and the position text of accessory Nr of kind Art in state
    // Zustand (MagStell_Text by default; tests put in their own).
    std::function<void(int16_t Art, int16_t Nr, int16_t Zustand, uint32_t& Farbe, QString& Text)> MagStell_Text;

    // Ends the process after every file was closed (Programm_Beenden).
    // By default the process exits with a failure status; tests replace it.
    std::function<void()> Prozess_Beenden;
};

DiensteHooks& diensteHooks();
// Back to the defaults (tests start from them).
void resetDiensteHooks();

// The defaults of the two closing hooks.
void Schnittstelle_Schliessen_Standard();
void Fpl_Trace_Schliessen_Standard();

// File number of the schedule trace "KVLTRACE.DAT".
inline constexpr int FplTraceDateiNr = 3;

} // namespace kvl
