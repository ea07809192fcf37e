#pragma once
// The program KVL2001 as a whole: connects the main window's start-up to
// the machine (command line, printer, pending events, program end), installs
// the pictures and the UI port, builds the windows and starts them.

class QApplication;
class QString;

namespace vb { class QtUiPort; }

namespace kvl {

// Runs the program in the given application; returns its exit code.
int KVL2001_Ausfuehren(QApplication& app);

// Connects the hooks and event handlers without building any view (tests
// run the start-up headless with it).
void KVL2001_Verbinden(const QString& kommandozeile);

// Registers every window's view with the Qt UI port (and installs it), as
// the program does before it starts; the main window's view is built apart.
void KVL2001_Ansichten_Anmelden(vb::QtUiPort& port);

} // namespace kvl
