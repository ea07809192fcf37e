#pragma once
// Start of the editor, its main window's own events, menus, language switch
// and help access.

#include "platform/control_state.h"

#include <QString>
#include <cstdint>

namespace kvledit {

inline constexpr int Hauptfenster_Breite = 9030; // twips
inline constexpr int Hauptfenster_Hoehe = 7230;
inline constexpr int16_t vbKeyF1 = 112;
inline constexpr int16_t vbKeyF4 = 115;
inline constexpr int16_t vbAltMask = 4;

struct Fenster;
struct Fenster_Satz;

// The program opens its main window first: the window is loaded, its Load
// event runs.
void Form_Load();
// The Load, Activate and unload events of the main window and the command
// list (those of the other windows: Suchfenster_Verbinden).
void Fensterereignisse_Verbinden(Fenster_Satz& w);
// Places the main window, the command list and the search and replace
// windows by their outer frames (step 3 of Edit_Init).
void Fenster_Platzieren();
// A window's frame became known or changed (the view reports it once the
// window system has framed the window): the places that depend on it are
// taken again, except those of windows the user has moved.
void Rahmen_Gemeldet(Fenster& fenster);
void Edit_Init();
void Edit_Start();
void Form_Resize();
// true when the close is cancelled.
bool Form_QueryUnload();
void Form_Click();
void Form_KeyDown(int16_t& KeyCode, int16_t Shift);

void Hilfe_F1_Click();
void Hilfe_Info_Click();
void menHilfe_Click();
void cmdHilfe_click();
void menOpt_Click(int16_t Index);
void menSu_Ers_Click(int16_t Index);

// With mode 1 the object's help context becomes id.
void Hilfe_ID_Setzen(vb::Control& objekt, int16_t Modus, int16_t id);
// Opens the help of the current language at the page, or at its start page.
void EdHilfe_Zeigen(const QString& seite);
// Closes the help window that the editor opened.
void EdHilfe_Schliessen();
// The page of a help context: "INDEX.htm" or the prefix and four digits; ""
// for a context without a page (below 0, above 2000).
QString Hilfe_Seitenname(int id);

} // namespace kvledit
