#pragma once
// KVL2001 in run mode on a command station simulated on a pseudo-terminal,
// for the window tests that drive the run.

#include <QString>

#include <cstdint>

class QWidget;

namespace kvl::forms_test {

// Ends the run's cycle and closes the port as the test ends.
struct LaufEnde {
    ~LaufEnde();
};

// A layout for the station `digSysNr` on COM7 with one contact, written to
// `datei` and opened in start mode "G" (its continue is the change to run
// mode), COM7 being the line `leitung`; the test fails unless run mode came.
void laufOeffnen(QWidget* haupt, const QString& datei, int16_t digSysNr, const QString& leitung);

} // namespace kvl::forms_test
