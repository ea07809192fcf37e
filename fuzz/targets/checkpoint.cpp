// The check-point reader: any bytes as KVL2001.CHK, read as the restart
// from the check point reads it (inside the menu's trap). Afterwards the
// check point is either read whole, with every table as large as the
// settings it read say, or it ended in a reported run-time error or in the
// "does not match" report that ends the program.
//
// KVL_FUZZ_CHECKPOINT=file writes the check point of the freshly started
// program to that file instead (a seed that reads back whole).

#include "fuzz/harness/harness.h"
#include "fuzz/harness/main_program.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/files/checkpoint_file.h"
#include "kvl2001/files/files_data.h"
#include "platform/error_trap.h"
#include "platform/file_table.h"
#include "platform/vb_msgbox.h"

#include <QFile>

#include <cstdlib>
#include <memory>

namespace {

struct Checkpoint_Ziel : kvl::fuzz::Ziel {
    std::unique_ptr<kvl::Glob> vorlage;
    QString datei;
    bool fehler = false;

    void einrichten() override
    {
        kvl::fuzz::Hauptprogramm_Starten();
        datei = kvl::Checkpoint_Datei();
        if (const char* ziel = std::getenv("KVL_FUZZ_CHECKPOINT")) {
            kvl::Checkpoint_Schreiben();
            QFile::remove(QString::fromLocal8Bit(ziel));
            QFile::copy(datei, QString::fromLocal8Bit(ziel));
        }
        vorlage = std::make_unique<kvl::Glob>(kvl::G());
    }
    void ruecksetzen() override
    {
        vb::files().abandonAll();
        kvl::G() = *vorlage;
        kvl::resetDateiDaten();
    }
    void lauf(kvl::fuzz::Eingabe& e) override
    {
        const QByteArray bytes = e.rest();
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            kvl::fuzz::Befund(QStringLiteral("cannot write ") + datei);
        f.close();
        fehler = false;
        // The menu's trap: a run-time error is reported and the restart ends;
        // the "does not match" report ends the routine without one.
        const vb::Trap trap{[this](const vb::VbError&, int) {
            fehler = true;
            return static_cast<int>(vb::vbCancel);
        }};
        bool ganz = false;
        vb::runSteps(trap, {[] { kvl::Checkpoint_Lesen(); }, [&] { ganz = true; }});
        fehler = fehler || !ganz;
    }
    QString pruefen() override
    {
        // A check point read whole fits the tables its settings sized.
        return fehler ? QString() : kvl::fuzz::Tabellen_Pruefen();
    }
};

} // namespace

KVL_FUZZ_ZIEL(Checkpoint_Ziel)
