#pragma once
// Fixed look-up tables: decoder makers by NMRA manufacturer id, LGB article
// numbers by small loco number, and the help identifiers that have a page.

#include <QString>

namespace kvl {

// Fills LGB_Nummern.
void LGB_Tabelle();

// Fills Hersteller_Namen.
void Hersteller_Fuellen();

// Fills HilfeSeiten from the list of identifiers with a page.
void HilfeSeiten_Fuellen();

// Lookups that answer an id or number outside the table like an empty entry
// (a decoder may report any manufacturer id, a name any number).
QString Hersteller_Name(long long id);
QString LGB_Nummer(long long nr);

// The fixed list behind HilfeSeiten: fields of a blank and four digits,
// ended by 9999.
const QString& HilfeSeiten_Text();

} // namespace kvl
