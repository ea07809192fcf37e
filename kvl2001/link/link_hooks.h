#pragma once
// Calls from the link into the parts built on top of it: the XpressNet and
// DIMAX receivers, the P50X answer parsers, the run-time engine's feedback
// merge and the main window's loco refresh timer. Each does nothing until
// its owner connects it.

#include <QString>

#include <cstdint>
#include <functional>

namespace kvl {

struct LinkHooks {
    // Receivers of the XpressNet and DIMAX stations (parse what waits).
    std::function<void()> Lenz_Input;
    std::function<void()> Dimax_Input;
    // The P50X answer parsers: reads and evaluates the answer to the queued
    // command Befehl and clears IB_Antwort_Offen.
    std::function<void(const QString& Befehl)> IB_Antwort_Verteilen;
    // Merges the accepted feedback reading into the contact image.
    std::function<void()> RM_Uebernehmen;
    // Triggers one contact as if reported occupied (the DIMAX reports).
    std::function<void(int16_t KontNr)> Kont_Ausloesen;
    // Decides whether the loco refresh timer runs (-1: check again).
    std::function<void(int16_t Modus)> PrLok_Timer;
    // An accessory's position as a station reported it (Code: the report's
    // four bits), and the lock contacts of the position it now holds.
    std::function<void(int16_t MagNr, int16_t Stellung, int16_t Code)> Magn_Rueckmeldung;
    std::function<void(int16_t MagNr, int16_t Stellung)> Magn_SperrKont_Setzen;
    // Makes the loco the panel's current loco again (number, picture, throttle).
    std::function<void(int16_t LokNr)> Lok_Waehlen;

    // The operating panel: direction arrows of a loco (1 forward, -1
    // backward), the throttle panel for the current loco (may lower Stufe to
    // the slider's maximum), a loco's button in the loco bar, and the
    // panel's loco name in black.
    std::function<void(int16_t& Lok, int16_t& Richtung)> Richtungspfeile_Lok;
    std::function<void(int16_t& Stufe)> Fahrpult_Anzeigen;
    std::function<void(int16_t& Lok, int16_t& Stufe, int16_t& Richtung)> Lokleiste_Stand;
    std::function<void()> Lokbez_anzeigen;

    // The function panel of the diagram window: shows the functions of the
    // loco in its address field (Anz_Fkt), or takes the address afresh
    // (txtFAdr_Change).
    std::function<void()> Anz_Fkt;
    std::function<void()> txtFAdr_Change;

    // After a GO that brought track power back (the restart from a check
    // point sends the saved loco speeds then).
    std::function<void()> Nach_GO;

    // The station reported its track power off by itself: what every
    // emergency off ends ends here too (the keys' Ctrl mark).
    std::function<void()> Gleis_Aus_Gemeldet;
};

LinkHooks& linkHooks();
void resetLinkHooks();

} // namespace kvl
