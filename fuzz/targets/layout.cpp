// The layout reader: any bytes as a layout file, read from memory as the
// loader reads file number 1. Afterwards the layout is either read whole
// (and is drawn, as the loader does next) or reported as failed with its
// result code or a run-time error (of the reader or the drawing), which the
// loader's trap reports; and the tables are as large as the settings read
// say.

#include "fuzz/harness/harness.h"
#include "fuzz/harness/main_program.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/redraw.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/layout_file.h"
#include "platform/file_table.h"

#include <memory>

namespace {

struct Anlage_Ziel : kvl::fuzz::Ziel {
    std::unique_ptr<kvl::Glob> vorlage;
    int16_t ergebnis = 0;
    bool fehler = false;

    void einrichten() override
    {
        kvl::fuzz::Hauptprogramm_Starten();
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
        vb::files().openBytes(QStringLiteral("fuzz.kvl"), e.rest(), 1);
        ergebnis = -1;
        fehler = false;
        int16_t flag = 0;
        try {
            kvl::Anlage_Einlesen(ergebnis, flag, kvl::FD().Fehler_Zeile);
        } catch (const vb::VbError&) {
            fehler = true;
        }
        vb::files().close(1);
        if (fehler || ergebnis != 0)
            return;
        // The loader draws inside its trap: a run-time error there is
        // reported as faulty input data, like one of the reader's.
        try {
            kvl::Gleisbild_Zeichnen(0);
        } catch (const vb::VbError&) {
            fehler = true;
        }
    }
    QString pruefen() override
    {
        if (fehler)
            return {};
        if (ergebnis < 0 || ergebnis > 15)
            return QStringLiteral("result code %1").arg(ergebnis);
        // A layout read whole fits the tables its settings sized.
        return ergebnis == 0 ? kvl::fuzz::Tabellen_Pruefen() : QString();
    }
};

} // namespace

KVL_FUZZ_ZIEL(Anlage_Ziel)
