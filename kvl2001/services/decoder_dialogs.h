#pragma once
// The open and save dialogs of decoder files (*.dec), through the main
// window's file dialog. Results in D(): Datei_OK, Dec_Datei (and LadeDatei
// for the save dialog); the save dialog's question answer in G().Antwort.

namespace kvl {

// Asks for an existing decoder file. Closed without a choice: nothing
// changes. A name of no existing file: a beep and Datei_OK 0.
void Dec_Oeffnen();

// Asks for the decoder file to save, with the overwrite question for an
// existing file (No asks again, Cancel ends without a file).
void Dec_Speichern();

} // namespace kvl
