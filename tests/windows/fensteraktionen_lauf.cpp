/*
 * Brings KVL2001 into run mode against a simulated station. DimaxLauf::starten sets up simulator
 * and cleanup on an open pseudo-terminal, then laufOeffnen writes a layout, maps COM7 to that line
 * and opens the file through scripted dialogs. Success means the station has received the frame
 * "10 10".
 */
#include "fensteraktionen_lauf.h"
#include "fensteraktionen.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_ladat.h"
#include "platform/file_table.h"
#include "platform/scripted_ui_port.h"
#include "platform/serial_ports.h"
#include "tests/sim/station_sim.h"

#include <QAction>
#include <QWidget>

#include <gtest/gtest.h>

namespace kvl::forms_test {

// Compares whole frames as text, so "10 10" does not match inside a longer frame.
bool rahmenGesehen(const sim::StationSim& station, const QString& rahmen)
{
    for (const QString& f : station.hexFrames())
        if (f == rahmen)
            return true;
    return false;
}

std::string rahmenText(const sim::StationSim& station)
{
    std::string s;
    for (const QString& f : station.hexFrames())
        s += " [" + f.toStdString() + "]";
    return s;
}

LaufEnde::~LaufEnde()
{
    frmKVL().trmTimer1.setEnabled(false);
    frmKVL().trmRMZeit.setEnabled(false);
    // A destructor is noexcept by default: an exception escaping here would end the whole test
    // program.
    try {
        frmKVL().trfCom.setPortOpen(false);
    } catch (...) {
    }
    vb::clearSerialPortMap();
}

void laufOeffnen(QWidget* haupt, const QString& datei, int16_t digSysNr, const QString& leitung)
{
    auto& g = G();
    g.DigSysNr = digSysNr;
    g.ComPortNr = 7;
    g.BaudZahl = QStringLiteral("9600");
    Kont_Satz& k = g.Kont_Tab(1);
    k.Art = 3;
    k.X = 80;
    k.Y = 80;
    k.I_St = 2;
    k.Stat = 2;
    k.KontArt = 1;
    vb::files().open(datei, vb::OpenMode::Output, 1);
    Anlage_Schreiben();
    vb::files().close(1);
    vb::mapSerialPort(7, leitung);
    vb::ScriptedUiPort oeffnen;
    vb::ScopedUi mitOeffnen{oeffnen};
    oeffnen.answerFileOpen(datei);
    // Both answers must be in place before the menu action is triggered below.
    oeffnen.answerModal(QStringLiteral("frmLaDat"), [] {
        frmLaDat().sevoptStart[1].click();
        frmLaDat().sevOK.click();
    });
    auto* menue = haupt->findChild<QAction*>(QStringLiteral("EinlMen_0"));
    ASSERT_NE(menue, nullptr);
    menue->trigger();
    EXPECT_EQ(oeffnen.unmet(), QString());
    ASSERT_TRUE(frmKVL().picTools[4].visible()) << "not in run mode";
}

void DimaxLauf::starten(QWidget* haupt)
{
    ASSERT_TRUE(pty.isOpen()) << pty.error().toStdString();
    station = std::make_unique<sim::StationSim>(pty, sim::StationFamily::Dimax);
    // Set before the layout opens, so a failure there is cleaned up too; as the last member it is
    // destroyed first, while station and line still exist.
    schluss = std::make_unique<LaufEnde>();
    laufOeffnen(haupt, ordner.filePath(QStringLiteral("Notaus.kvl")), 11, pty.slavePath());
    // A failed ASSERT in laufOeffnen leaves only that function.
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(bis([&] { return rahmenGesehen(*station, QStringLiteral("10 10")); }))
        << "the central was never started:" << rahmenText(*station);
}

} // namespace kvl::forms_test
