#pragma once
// EdTexte_Deutsch and EdTexte_Englisch fill every text of the editor in one
// language; Tx gives a text of the current language by its name.

#include <QString>

namespace kvledit {

// The text of this name in the current language. A name without a text is
// a fault of the program and raises std::logic_error.
const QString& Tx(const char8_t* name);
// Whether a text of this name exists (tests).
bool Tx_vorhanden(const QString& name);

void EdTexte_Deutsch();
void EdTexte_Englisch();

} // namespace kvledit
