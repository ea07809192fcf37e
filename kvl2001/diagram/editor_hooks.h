#pragma once
// Calls of the diagram editor into windows and commands built later: the
// keyboard command handler, the definition dialogs, the region operation and
// the run-mode half of the diagram's mouse-down. Each hook is empty until its
// owner connects it; a dialog hook returns when its dialog closes (modal) or
// once it is shown (modeless). Palette images of a kind whose dialog is not
// connected are shown disabled, and a right click on such an element opens
// nothing; whoever connects a dialog or the region operation calls
// Palette_Freigeben (palette.h) afterwards.

#include <QString>

namespace vb { class Control; }
#include <cstdint>
#include <functional>

namespace kvl {

struct EditorHooks {
    // The main window's keyboard commands (key code and shift by reference).
    std::function<void(int16_t& KeyCode, int16_t& Shift)> Tasten_Befehl;

    // Modal definition dialogs: contacts (kinds 3, 4), accessories (5 to 14,
    // 28), counters (27), sounds (25), special symbols (30 to 42) and the
    // turntable wizard (26).
    std::function<void()> Kont_Dialog;
    std::function<void()> Magn_Dialog;
    std::function<void()> Zaehl_Dialog;
    std::function<void()> Wav_Dialog;
    std::function<void()> SonderZ_Dialog;
    std::function<void()> DDs_Dialog;

    // Modeless editors that take a pick from the diagram: routes and train
    // tracking.
    std::function<void()> FSt_Dialog;
    std::function<void()> LokV_Dialog;

    // The region operation: "K" copy, "V" move, "L" delete.
    std::function<void(const QString& Aktion)> Bereich_Bearbeiten;

    // The run-mode half of the diagram's mouse-down.
    std::function<void(int16_t& Button, int16_t& Shift, float& X, float& Y)> Klick_Ablauf;

    // Run-mode windows of the operating panel: the message on the accessory
    // just operated (lblMagnBez) and the occupation dialog of contact
    // Akt_KontNr, shown without waiting.
    std::function<void(int16_t MagNr, int16_t Stellung)> Anz_Sch;
    std::function<void()> frmKBel_Zeigen;
    // The information window's state, so the diagram can see and hide it;
    // connected to the information window of the main window.
    std::function<vb::Control*()> Info_Fenster;
};

EditorHooks& editorHooks();
void resetEditorHooks();

} // namespace kvl
