#pragma once
// Globals of the diagram editor that neither the core's global data nor the
// drawing's transfer variables hold: the pointer, the found element, the
// symbol being placed, the selection frame and the numbers handed to the
// definition dialogs. One instance, reached through ED(); the run-state reset
// and resetEditorDaten() renew it.

#include <QString>
#include <array>
#include <cstdint>

namespace kvl {

struct Rahmen_Punkt {
    float X = 0.0f;
    float Y = 0.0f;
};

struct Editor_Daten {
    // Pointer over the diagram.
    int16_t Maus_Gedrueckt = 0;   // -1 while a single magnet switched by a click is held
    int16_t Maus_Bewegt = 0;      // -1 when the last move changed the position text
    float Maus_X = 0.0f;
    float Maus_Y = 0.0f;
    QString Pos_Text;
    int32_t Sonderf_Top = 0;      // place of the loco function panel
    int32_t Sonderf_Left = 0;

    // The element found by the last hit test (number and kind are PZ()'s).
    int32_t Such_X = 0;
    int32_t Such_Y = 0;
    int16_t Such_Gewaehlt = 0;    // -1: the pick suits the waiting editor
    int16_t Such_OK = 0;          // -1 once an accessory was found
    int16_t Teil_Geladen = 0;     // a part of a two-part accessory was loaded

    // The symbol being placed.
    int16_t Sym_Platziert = 0;    // -1 while a preview waits for the draw-OK button
    int16_t Kont_Laenge_Alt = 0;
    int16_t FSt_Laenge_Alt = 0;

    // Numbers handed to and returned by the definition dialogs.
    int16_t Akt_KontNr = 0;
    int16_t MagNr = 0;
    int16_t Akt_FStNr = 0;
    int16_t FSt_SymNr = 0;
    int16_t Kont_OK = 0;
    int16_t Magn_OK = 0;
    int16_t SonderZ_SymNr = 0;
    int16_t SonderZ_OK = 0;
    int16_t FSt_OhneWahl = 0;     // the route editor came back without a pick
    int16_t LokV_OhneWahl = 0;    // likewise the train-tracking editor

    // The region tool and its selection frame.
    int16_t Bereich_Schritt = 0;
    std::array<Rahmen_Punkt, 5> Rahmen{};
    float Rahmen_X = 0.0f;
    float Rahmen_Y = 0.0f;
    float Rahmen_Breite = 0.0f;
    float Rahmen_Hoehe = 0.0f;
    float Ziel_X = 0.0f;
    float Ziel_Y = 0.0f;
    // Run-mode clicks: the contact armed for the left and for the right
    // button (0 none), and the first click on nothing after start-up.
    int16_t Kont_Gewaehlt_L = 0;
    int16_t Kont_Gewaehlt_R = 0;
    int16_t Erster_Klick = -1;

    // Choice of the region dialog: 0 cancel, 1 copy, 2 move, 3 no activity.
    int16_t Bereich_Aktion = 0;
};

Editor_Daten& ED();
void resetEditorDaten();

} // namespace kvl
