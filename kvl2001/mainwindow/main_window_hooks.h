#pragma once
// Calls of the main window's start-up into services that other subsystems
// build (help, error report, recent-file lists, command line, loco bar,
// background picture, serial control) and into the machine (printer, pending
// window events). Each hook is optional: an unconnected hook does nothing, or
// answers "none" where it is asked something.

#include "kvl2001/forms/form_state.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace kvl {

struct DruckerSchrift {
    QString name;
    float size = 0.0f;
};

struct MainWindowHooks {
    // Help id of a window: (window, mode 1 help context / 2 what's-this, id).
    std::function<void(FormState&, int16_t Modus, int16_t& ID)> HilfeID_Zuweisen;
    // Closes a help window that was left open.
    std::function<void()> Hilfe_Schliessen;
    // The automatic start from the command line (reads Startparameter).
    std::function<void()> AutoStart;
    // The recent-file lists into the file menu.
    std::function<void()> GetRecentFiles;
    std::function<void()> GetRecentSchedules;
    // Rebuilds the loco bar with at most n buttons.
    std::function<void(int16_t& n)> Lokleiste_Aufbau;
    // Loads the background picture file into the diagram picture.
    std::function<void()> Hintergrundbild_Laden;

    // The program's command-line text ("" without one).
    std::function<QString()> Kommandozeile;
    // Number of installed printers and the default printer's font.
    std::function<int()> Drucker_Anzahl;
    std::function<DruckerSchrift()> Drucker_Schrift;
    // Lets pending window events run once.
    std::function<void()> DoEvents;
    // Ends the program at once (Cancel in the start-up's error report).
    std::function<void()> Programm_Beenden;
};

MainWindowHooks& mainWindowHooks();
void resetMainWindowHooks();

} // namespace kvl
