#pragma once
// The main window's common file dialog (frmKVL.cmdDialog) shown through the
// UI port: the request is read from its properties, the chosen name written
// back to FileName. Cancel leaves the proposed name in FileName, as the
// common dialog does.

namespace kvl {

// False when showing the dialog raised an error (the caller's handler ends).
bool Dialog_Oeffnen();
bool Dialog_Speichern();

} // namespace kvl
