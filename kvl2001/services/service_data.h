#pragma once
// Globals of the central services that no other subsystem owns yet: the help
// window's state, the decoder-file dialogs' folder, file and result, and the
// file the loader reads next. They keep their values for the whole process
// (no re-initialisation touches them). One instance, reached through D().

#include <QString>
#include <cstdint>

namespace kvl {

struct Dienste_Daten {
    // -1 after Hilfe_Zeigen opened the help window, 0 after Hilfe_Schliessen.
    int16_t HilfeOffen = 0;
    // Folder the decoder-file dialogs open in; set by the loco decoder window.
    QString Dec_Ordner;
    // The decoder file the last dialog delivered.
    QString Dec_Datei;
    // -1 when the last file dialog delivered a usable file, 0 when not.
    int16_t Datei_OK = 0;
    // The file the file loader reads (and the decoder save dialog names).
    QString LadeDatei;
};

Dienste_Daten& D();
// A fresh instance (tests start from it).
void resetDiensteDaten();

} // namespace kvl
