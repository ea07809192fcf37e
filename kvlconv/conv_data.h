#pragma once
// The converter's global tables and settings, named as the program names
// them, in one object; a test starts from a fresh one (resetConv).

#include "platform/vb_table.h"

#include <QString>
#include <array>
#include <cstdint>

namespace kvlconv {

// One key of the predecessor's initialisation file with its value.
struct Ini_Satz {
    int16_t Gueltig = 0;
    int32_t Wert = 0;
    QString Wert_Text;
    int32_t Std_Wert = 0;
    QString Std_Text;
    QString Name_D;
    QString Name_E;
};

// One code of the old track-layout file; its index is its code number.
struct SymCode_Satz {
    QString Code;
    int16_t Art = 0;
    int16_t Richtung = 0;
};

struct Conv_Sym_Satz {
    float X = 0;
    float Y = 0;
    int16_t Code_Nr = 0;
    int16_t Richtung = 0;
    int16_t Laenge = 0;
    int16_t Art = 0;
    QString Code; // three characters
    int16_t Breite = 0;
    int16_t Farbe = 0;
    QString Text;
};

struct Conv_Mag_Satz {
    int16_t Angabe_Betrag = 0;
    int16_t Code_Nr = 0;
    int16_t Art = 0;
    int16_t Richtung = 0;
    float Y = 0;
    float X = 0;
    int16_t Angabe = 0;
    int16_t Zeit = 0;
    int16_t Zweit_Nr = 0;
    int16_t Zwilling_Nr = 0;
    int16_t Merker = 0;
    QString Code;
    QString Text;
};

struct Conv_MagTeil_Satz {
    int16_t Zustand = 0;
    int16_t Art = 0;
    int16_t Code_Nr = 0;
    int16_t Richtung = 0;
    float Y = 0;
    float X = 0;
    int16_t Angabe = 0;
    int16_t Zeit = 0;
    int16_t Zweit_Nr = 0;
    int16_t Merker = 0;
    QString Code;
    QString Text;
};

struct Conv_VS_Satz {
    int16_t Richtung = 0;
    float Y = 0;
    float X = 0;
    QString Code;
    int16_t Code_Nr = 0;
    QString Text;
};

struct Conv_Kont_Satz {
    int16_t Angabe_Betrag = 0;
    int16_t Art = 0;
    int16_t Code_Nr = 0;
    int16_t Richtung = 0;
    float Y = 0;
    float X = 0;
    int16_t Angabe = 0;
    int16_t Belegung = 0;
    int16_t Laenge = 0;
    int16_t Zwilling_Nr = 0;
    QString Code;
    QString Text;
};

struct Conv_Ton_Satz {
    int16_t Nummer = 0;
    int32_t Y = 0;
    int32_t X = 0;
    QString Datei;
};

struct Conv_FSt_Satz {
    int16_t FSt_Nr = 0;
    int32_t FSt_Y = 0;
    int32_t FSt_X = 0;
    int32_t FSt_Rest = 0;
    QString FSt_Text;
};

struct Conv_Lok_Satz {
    int16_t Definiert = 0;
    int16_t Fahrstufe = 0;
    int16_t Analog = 0;
    int16_t Min_Stufe = 0;
    int16_t Max_Stufe = 0;
    int16_t Fahrstufen = 0;
    int16_t Lok_Richtung = 0;
    int16_t Anfahr_Verz = 0;
    int16_t Brems_Verz = 0;
    int16_t Stufen_Code = 0;
    int16_t Wende_Zeit = 0;
    QString Lok_Name;
};

struct ConvData {
    // Start-up tables and texts.
    vb::Table<Ini_Satz> Ini_Tab;
    vb::Table<QString> Farb_Namen;
    vb::Table<int32_t> Farb_Werte;
    vb::Table<QString> Conv_Texte;
    vb::Table<QString> Conv_Meldungen;
    vb::Table<QString> SGB_Fehlertexte;
    vb::Table<SymCode_Satz> SymCode_Alt;
    QString Conv_Zeilenende;

    // Window and run state.
    int16_t Umsetzung_Aktiv = 0;
    std::array<int16_t, 6> Datei_Vorgabe{};
    int16_t Ausgabe_Begonnen = 0;
    QString Start_Ordner;
    QString Datei_Gewaehlt;
    QString Grafik_Alt;
    QString Ausgabe_Name;
    // Set by a reader whose file was not taken whole (a Cancel in a fault
    // box, message 26009, lines beyond a table); the run shows the file's
    // status as restricted.
    int16_t Lesen_Eingeschraenkt = 0;

    // Values of the initialisation file.
    QString Sys_Kennung;
    int16_t Sys_Nummer = 0;

    // Sizes of the layout tables.
    int16_t Conv_MaxSym = 0;
    int16_t Conv_MaxMag = 0;
    int16_t Conv_MaxRM = 0;
    int16_t Conv_MaxKont = 0;
    int16_t Conv_MaxTon = 99;
    int16_t Conv_MaxFst = 0;
    int16_t Conv_MaxFstZeilen = 0;
    int16_t Conv_MaxLok = 0;
    int16_t Conv_MaxLokV = 0;

    // Tables of the old layout.
    vb::Table<Conv_Sym_Satz> Conv_Sym_Tab;
    int16_t Conv_Sym_Anzahl = 0;
    int16_t SymCode_Nr = 0;
    vb::Table<Conv_Mag_Satz> Conv_Mag_Tab;
    vb::Table<Conv_MagTeil_Satz> Conv_MagTeil_Tab;
    vb::Table<Conv_VS_Satz> Conv_VS_Tab;
    vb::Table<Conv_Kont_Satz> Conv_Kont_Tab;
    vb::Table<Conv_Ton_Satz> Conv_Ton_Tab;
    vb::Table<Conv_FSt_Satz> Conv_FSt_Kopf;
    vb::Table<int16_t, 2> Conv_FSt_Zeilen;
    vb::Table<Conv_Lok_Satz> Conv_Lok_Tab;
    vb::Table<int16_t, 2> Conv_LokV_Tab;
};

// The program's one instance.
ConvData& CD();
// A fresh instance (tests start from one).
void resetConv();

// Colours of the window's texts (&HBBGGRR).
inline constexpr uint32_t Farbe_Blau = 0xFF0000;
inline constexpr uint32_t Farbe_Gruen = 0x008000;
inline constexpr uint32_t Farbe_Rot = 0x0000FF;
inline constexpr uint32_t Farbe_Schwarz = 0x000000;

// The channels of the old file being read and of the new layout file.
inline constexpr int Kanal_Alt = 2;
inline constexpr int Kanal_Neu = 1;

} // namespace kvlconv
