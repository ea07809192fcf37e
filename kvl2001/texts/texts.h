#pragma once
// Every text the main program shows of its own, in German or English. The
// text variables live in one data object (Txt()); the text lists live in the
// global tables (G()). Two fill routines assign all of them in one language;
// every other part of the program only reads them. A text is named after its
// German wording: umlauts as ae/oe/ue, ss for sz, the words joined by "_" and
// cut after about thirty characters, letter-spaced words closed up, a
// leading digit prefixed with T. A German wording that occurs again gets the
// English words (or, where those are the same, its window) as a suffix:
// Einlesen "reading", Einlesen_Open "Open". The tables table_*.inc list each
// name with both words; search them for the German wording.

#include <QString>

#include <span>

namespace kvl {

struct Texte {
#define KVL_TEXT(name, de, en) QString name;
#define KVL_TEXT_FIX(name, len, de, en) QString name;
#define KVL_TEXT_COMPOSED(name) QString name;
#include "kvl2001/texts/table_all.inc"
#undef KVL_TEXT
#undef KVL_TEXT_FIX
#undef KVL_TEXT_COMPOSED

    // The application's help file, set with the language.
    QString App_HelpFile;
};

// The one instance; empty until the first fill.
Texte& Txt();
// A fresh, empty instance (tests start from it).
void Texte_Zuruecksetzen();

// The two fill routines: help file, text variables, text lists, main window.
// They need the text lists sized (Initialize) and read the limits, the
// product texts and the layout path at the moment they run: texts composed
// from these keep the values of that moment until the next fill.
void Texte_Deutsch();
void Texte_Englisch();

// The fill of the language in force: German when Sprache is "D", English for
// any other letter. Start-up, opening a layout and the check-point reader
// call this.
void Texte_Sprache_Fuellen();

// The texts part of the language switch of the options menu: fills the other
// language and sets Sprache to its letter ("D" -> English and "E", anything
// else -> German and "D"). The menu handler then swaps the default folders,
// re-applies the tool tips and rebuilds the loco bar.
void Sprache_Umschalten();

// Where the fill finds the path of the open layout (AnlagePfad) for the
// main window's caption. The file routines keep the path and come later in
// the build order, so they connect it once at start-up; unconnected, the
// caption shows no path.
using AnlagePfadQuelle = QString (*)();
void setAnlagePfadQuelle(AnlagePfadQuelle quelle);

// The caption of the system-data menu item for the station in DigSysNr:
// "Systemdaten" and the product word for the three P50X stations, the DIMAX
// text for 11, the Lenz text for any other. The fill sets it; the main
// window's mode switch sets it again by the same rule.
QString Systemdaten_Menuetext();

// The product word of a P50X station: "TWIN-CENTER" (4), "Intellibox" (5),
// "EasyControl" (6); empty for any other type.
QString Zentrale_Produktwort(int DigSysNr);

// The catalogue of the text variables (name and member), in fill order; for
// checks that look at every text.
struct TextVariable {
    const char* name;
    QString Texte::*feld;
};
std::span<const TextVariable> Text_Verzeichnis();

} // namespace kvl
