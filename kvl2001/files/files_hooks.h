#pragma once
// Calls from the layout-file routines into subsystems built on top of them.
// Each hook does nothing until its owner connects it.

#include <QString>
#include <cstdint>
#include <functional>

namespace kvl {

struct FilesHooks {
    // Redraws the whole track diagram (0 = build view, 1 = run view).
    std::function<void(int16_t Modus)> Gleisbild_Zeichnen;
    // Loads a picture file into the diagram picture; false when it cannot.
    std::function<bool(const QString& pfad)> Bild_Laden;
    // Loads the schedule file LadeDatei into a slot (Datei_Einlesen, mode 1).
    std::function<void(int16_t& Slot, int16_t& Antwort)> Fahrplan_Datei_Einlesen;
    // The schedule engine's position for the check point: the line being
    // executed and the slot being executed (unconnected: 0 and 0, and a
    // restored position is dropped).
    std::function<void(int16_t& Zeile, int16_t& Nr)> Fpl_Stand;
    std::function<void(int16_t Zeile, int16_t Nr)> Fpl_Stand_Setzen;
};

FilesHooks& filesHooks();
// Disconnects every hook (tests start from it).
void resetFilesHooks();

} // namespace kvl
