#pragma once
// Help access. Every window tells the help which page belongs to it
// (HilfeID_Zuweisen), F1 opens that page (Hilfe_Zeigen) and closing the window
// closes the help window (Hilfe_Schliessen).
//
// The help of each language is a folder of HTML pages beside the program's
// files: HilfePfad + "KVL2001d" (German) or "KVL2001e" (English), the pages
// "Index.htm" and "KVL2nnnn.htm". They are shown in the program's own help
// viewer (HilfeAnzeige); a missing folder or page is said in the viewer.

#include "platform/control_state.h"
#include "platform/hilfe_anzeige.h"

#include <QString>
#include <cstdint>

namespace kvl {


// Name of the extra property that holds a control's help context id.
inline const QString HelpContextID_Eigenschaft = QStringLiteral("HelpContextID");

// Maps the id to one with a page (above 1360: 1; without a page: 0) and gives
// it to the control's help context id and to HilfeID. Modus is 1.
void HilfeID_Zuweisen(vb::Control& steuerelement, int16_t Modus, int16_t ID);

// The page of an id: "Index.htm" for 0 and 1, "KVL2" and four digits for
// 2..9999, "KVL2" alone otherwise.
QString Hilfe_Seite(int16_t ID);

// The help folder's name in the stored (backslash) form, by Sprache.
QString Hilfe_Datei();

// Opens the page of HilfeID when ID is 1 or more; with the error trace on,
// writes " Hilfe=<file> Seite=<page>" into it.
void Hilfe_Zeigen(int16_t ID);

// F1 in a window's key handler: the key is used up (KeyCode 0); the id is
// HilfeID when that is above 1, otherwise the window's own help context id,
// which HilfeID then takes; then Hilfe_Zeigen. Other keys pass untouched.
inline constexpr int16_t vbKeyF1 = 112;
void Hilfe_Taste(const vb::Control& fenster, int16_t& KeyCode);

// Closes the help viewer that Hilfe_Zeigen opened, whatever its title.
void Hilfe_Schliessen();

} // namespace kvl
