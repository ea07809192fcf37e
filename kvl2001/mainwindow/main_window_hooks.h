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
    // The function panel forgets its place (Sonderf_PosGueltig = 0): it is
    // placed afresh when shown next.
    std::function<void()> Sonderf_PosGueltig_Loeschen;
    // Loads the background picture file into the diagram picture.
    std::function<void()> Hintergrundbild_Laden;

    // The program's command-line text ("" without one).
    std::function<QString()> Kommandozeile;
    // Number of installed printers and the default printer's font.
    std::function<int()> Drucker_Anzahl;
    std::function<DruckerSchrift()> Drucker_Schrift;
    // Lets pending window events run once.
    std::function<void()> DoEvents;
    // Shows the view of a dialog without waiting (run mode).
    std::function<void(const QString& name)> Zeigen_Ohne_Warten;

    // Run commands of the engine's later share; idle until it connects them.
    // The home position of every accessory and contact (Art "M").
    std::function<void(const QString& Art, int16_t Modus)> Grundstellung_Schalten;
    // Sends the stored accessory positions.
    std::function<void()> Magn_Update;
    // Asks an XpressNet station for all accessory states.
    std::function<void()> Magn_Status_Abfrage;
    // Next clock-controlled entry (0..5 fixed time, 6..11 interval); idle -1.
    std::function<void(int16_t& Index)> UhrSt_naechste;
    // Files a loco command (Art -99: speed job) with its start delay.
    std::function<void(int16_t Lok, int16_t Geschw, int16_t Richtung, int16_t Art, int16_t P5, int16_t P6,
                       float Verzoegerung)>
        Lok_Befehl;
    // Sends the stored states of a freshly opened layout to the station.
    std::function<void()> Anlage_Update;
    // The model clock's tick, run at once.
    std::function<void()> Modellzeit_Tick;
    // The region tool back to its idle state (the new layout clears it).
    std::function<void()> Bereich_Zuruecksetzen;
    // The check point: reading it back, bringing the layout up to date
    // after reading, and writing it (unconnected: the end with check point
    // cannot be chosen).
    std::function<void()> Checkpoint_Lesen;
    std::function<void()> Checkpoint_Update;
    std::function<void()> Checkpoint_Schreiben;
    // Gives the default printer the font kept at start-up.
    std::function<void(const QString& Name, float Groesse)> Drucker_Schrift_Setzen;
};

MainWindowHooks& mainWindowHooks();
void resetMainWindowHooks();

} // namespace kvl
