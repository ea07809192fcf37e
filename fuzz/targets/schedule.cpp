// The main program's schedule-file reader: any bytes as a schedule file,
// loaded into a slot (chosen by the first byte) as the file menu loads it,
// every box answered Cancel or with its first button. Afterwards the other
// slots are as they were, every slot's lines lie in the line table and the
// tables keep the sizes the settings gave them.

#include "fuzz/harness/harness.h"
#include "fuzz/harness/main_program.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/schedule/connect_schedule.h"
#include "kvl2001/schedule/loader.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/services/service_data.h"
#include "platform/file_table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

struct Fahrplan_Ziel : kvl::fuzz::Ziel {
    // A memory-backed folder where the machine has one: the loader opens
    // files by name.
    QTemporaryDir ordner{QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/schedule-fuzz-XXXXXX")
                                                    : QDir::tempPath() + QStringLiteral("/schedule-fuzz-XXXXXX")};
    QString datei;
    std::unique_ptr<kvl::Glob> vorlage;
    std::unique_ptr<kvl::FplLauf> lauf_vorlage;
    int16_t slot = 1;

    void einrichten() override
    {
        kvl::fuzz::Hauptprogramm_Starten();
        kvl::Schedule_Verbinden();
        datei = ordner.path() + QStringLiteral("/FUZZ.SFP");
        vorlage = std::make_unique<kvl::Glob>(kvl::G());
        lauf_vorlage = std::make_unique<kvl::FplLauf>(kvl::FL());
    }
    void ruecksetzen() override
    {
        vb::files().abandonAll();
        kvl::G() = *vorlage;
        kvl::FL() = *lauf_vorlage;
        kvl::resetDateiDaten();
    }
    void lauf(kvl::fuzz::Eingabe& e) override
    {
        slot = static_cast<int16_t>(1 + e.byte() % kvl::G().AnzFpl);
        const QByteArray bytes = e.rest();
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            kvl::fuzz::Befund(QStringLiteral("cannot write ") + datei);
        f.close();
        kvl::D().LadeDatei = datei;
        int16_t s = slot;
        int16_t antwort = 0;
        kvl::Fahrplan_Datei_Laden(s, antwort);
    }
    QString pruefen() override
    {
        const kvl::Glob& g = kvl::G();
        const kvl::Glob& v = *vorlage;
        if (g.FplZeilen.ubound() != v.FplZeilen.ubound() || g.Fpl_Tab.ubound() != v.Fpl_Tab.ubound()
            || g.Fpl_AdrZeile.ubound(1) != v.Fpl_AdrZeile.ubound(1) || g.Fpl_AdrZeile.ubound(2) != v.Fpl_AdrZeile.ubound(2))
            return QStringLiteral("a schedule table was resized");
        for (int n = 1; n <= g.AnzFpl; ++n) {
            const kvl::Fpl_Satz& s = g.Fpl_Tab(n);
            if (n != slot && !(s == v.Fpl_Tab(n)))
                return QStringLiteral("slot %1 changed by a load into slot %2").arg(n).arg(slot);
            for (int z : {s.ErsteZeile, s.LetzteZeile, s.WarteZeile, s.LaufZeile})
                if (z < 0 || z > g.FplZeilen.ubound())
                    return QStringLiteral("slot %1 names line %2 of %3").arg(n).arg(z).arg(g.FplZeilen.ubound());
            if (s.Kapazitaet != v.Fpl_Tab(n).Kapazitaet || s.ErsteZeile != v.Fpl_Tab(n).ErsteZeile)
                return QStringLiteral("slot %1 moved or resized").arg(n);
            if (s.LetzteZeile > s.ErsteZeile + s.Kapazitaet)
                return QStringLiteral("slot %1 ends at line %2, beyond its %3 lines from %4")
                    .arg(n).arg(s.LetzteZeile).arg(s.Kapazitaet + 1).arg(s.ErsteZeile);
        }
        return {};
    }
};

} // namespace

KVL_FUZZ_ZIEL(Fahrplan_Ziel)
