// kvl_schedule_fuzz: loads random and mutated schedule files into the slots
// and runs each for a few hundred passes, every box answered at random.
// Built with the sanitizers, a run shows that no file crashes the loader or
// the interpreter.
//
//   kvl_schedule_fuzz [<count> [<seed>]]      (default 1000000 files, seed 1)
//
// Prints "files <n> boxes <n> errors <n>" at the end; exit code 0.

#include "tools/schedule_fuzz_input.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/engine/connect_engine.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/schedule/connect_schedule.h"
#include "kvl2001/schedule/interpreter.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/services/connect_services.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/texts/texts.h"
#include "platform/vb_clock.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir ordner;
    qputenv("XDG_DATA_HOME", ordner.path().toUtf8());
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    const long long anzahl = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    std::mt19937 rng(argc > 2 ? QByteArray(argv[2]).toUInt() : 1u);

    kvl::fuzz::ZufallsPort port(rng);
    vb::ScopedUi usePort(port);
    vb::ScopedManualClock uhr;
    kvl::connectServices();
    int16_t modus = 0;
    kvl::Initialize(modus);
    kvl::Texte_Deutsch();
    kvl::setDiagramPicture(&kvl::frmAbl().picGlBild);
    kvl::Engine_Verbinden();
    kvl::Schedule_Verbinden();
    kvl::Glob& g = kvl::G();
    // Slots of 100 lines: a load clears and keeps less, and the files of up
    // to 40 lines meet the capacity limit now and then.
    for (int s = 1; s <= g.AnzFpl; ++s) {
        g.Fpl_Tab(s).Kapazitaet = 99;
        g.Fpl_Tab(s).ErsteZeile = static_cast<int16_t>(1 + 100 * (s - 1));
    }
    g.Fpl_Betrieb = 1;
    // Every 64th run traces (the trace file is flushed line by line).
    g.LNV = -1;
    for (int k = 1; k <= 8; ++k) {
        kvl::Kont_Satz& c = g.Kont_Tab(k);
        c.Art = 3;
        c.X = 16 * k;
        c.Y = 16;
        c.Richtung = 3;
        c.I_St = static_cast<int16_t>(2 + k % 2);
        c.KontArt = static_cast<int16_t>(1 + k % 4);
        c.AutoFrei = static_cast<int16_t>(k % 3 == 0 ? -1 : 0);
    }
    kvl::FL().Warten = [&uhr](float s) { uhr->advance(s); };
    const QString pfad = ordner.filePath(QStringLiteral("F.SFP"));
    long long fehler = 0;

    for (long long i = 0; i < anzahl; ++i) {
        QFile f(pfad);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(kvl::fuzz::zufallsFahrplan(rng));
        f.close();
        int16_t slot = static_cast<int16_t>(1 + rng() % g.AnzFpl);
        int16_t antwort = 0;
        kvl::D().LadeDatei = pfad;
        try {
            kvl::filesHooks().Fahrplan_Datei_Einlesen(slot, antwort);
            if (i % 8 == 0 && g.Fpl_Tab(slot).Status == kvl::FplStatus_Geladen) {
                for (int s = 1; s <= g.AnzFpl; ++s)
                    g.Fpl_StartStop(s) = s == slot ? 1 : 0;
                g.Fpl_SetVar(slot) = static_cast<int16_t>(rng() % 20) - 2;
                g.Trace_FplNr = i % 64 == 0 ? int16_t(0) : int16_t(-1);
                if (kvl::Fpl_Ablauf_Start()) {
                    for (int n = 0; n < 300 && g.Fpl_Aktiv == -1; ++n)
                        kvl::Fpl_Durchlauf();
                    g.Fpl_Aktiv = 0;
                    kvl::Fpl_Ablauf_Ende(false);
                }
            }
        } catch (const std::exception& e) {
            // A run-time error that left the loader or interpreter untrapped.
            ++fehler;
            out << "error " << i << ' ' << e.what() << Qt::endl;
        }
        if ((i + 1) % 100000 == 0)
            out << "progress " << (i + 1) << Qt::endl;
    }
    out << "files " << anzahl << " boxes " << port.boxen << " errors " << fehler << Qt::endl;
    return 0;
}
