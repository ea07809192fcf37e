#pragma once
// The steps of one fill, shared by the two fill routines. Internal to the
// texts subsystem.

#include <QString>

namespace kvl {

enum class Sprachwahl { Deutsch, Englisch };

// Picks the word of the language being filled.
inline const char16_t* wort(Sprachwahl s, const char16_t* de, const char16_t* en)
{
    return s == Sprachwahl::Deutsch ? de : en;
}

// Step 2a: every catalogued text variable from its table line.
void Textvariablen_Fuellen(Sprachwahl s);
// Step 2b: the texts composed from run-time values and other texts of the
// same fill; runs after 2a.
void Texte_Zusammensetzen(Sprachwahl s);
// Step 3: the text lists in the global tables.
void Textlisten_Fuellen(Sprachwahl s);
// Step 4: the main window's caption, menus, tool tips, labels and pictures.
void Hauptfenster_Texte(Sprachwahl s);

// A number as the original's Str writes it: a blank before a number that is
// not negative.
QString vbStr(long long n);

} // namespace kvl
