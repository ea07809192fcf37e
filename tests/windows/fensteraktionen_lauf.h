#pragma once
// KVL2001 in run mode on a command station simulated on a pseudo-terminal,
// for the window tests that drive the run.

#include "tests/sim/pty_pair.h"
#include "tests/sim/station_sim.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <string>

class QWidget;

namespace kvl::forms_test {

// The station got this frame (its bytes in hex, as the simulator lists them).
bool rahmenGesehen(const sim::StationSim& station, const QString& rahmen);
// Every frame the station got, for a failure's message.
std::string rahmenText(const sim::StationSim& station);

// Ends the run's cycle and closes the port as the test ends.
struct LaufEnde {
    ~LaufEnde();
};

// A layout for the station `digSysNr` on COM7 with one contact, written to
// `datei` and opened in start mode "G" (its continue is the change to run
// mode), COM7 being the line `leitung`; the test fails unless run mode came.
void laufOeffnen(QWidget* haupt, const QString& datei, int16_t digSysNr, const QString& leitung);

// KVL2001 in run mode on a DIMAX central on COM7 with one contact, opened
// in start mode "G", the central on the other end of the line started.
struct DimaxLauf {
    sim::PtyPair pty;
    QTemporaryDir ordner;
    std::unique_ptr<sim::StationSim> station;
    std::unique_ptr<LaufEnde> schluss;

    void starten(QWidget* haupt);
};

} // namespace kvl::forms_test
