#include "kvl2001/files/files_data.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/files/load_error.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/found_file.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/files/layout_file.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/texts/texts.h"
#include "platform/error_trap.h"
#include "platform/file_table.h"
#include "platform/rare32.h"
#include "platform/ui_port.h"
#include "platform/vb_convert.h"

namespace kvl {

namespace {

constexpr int16_t Ort_Anlage = 80;

// Hourglass, file number 1 closed, LadeDatei in the file's own spelling, and
// the box when it is missing. False when the file is missing or the name
// matches several (the pointer is then back to normal).
bool dateiPruefen(int16_t& antwort)
{
    Glob& g = G();
    frmKVL().setMousePointer(vbHourglass);
    vb::files().close(1);
    // The layout is kept under the name the file really has, so that a save
    // goes back to it.
    const auto gefunden = foundFile(D().LadeDatei, antwort);
    if (!gefunden) {
        frmKVL().setMousePointer(vbDefault);
        return false;
    }
    D().LadeDatei = *gefunden;
    if (vb::Exist(D().LadeDatei) != 0)
        return true;
    antwort = static_cast<int16_t>(vb::MsgBox(g.FehlerTexte(14) + QStringLiteral("\r\n") + D().LadeDatei,
                                              vb::vbOKOnly + vb::vbExclamation + vb::vbSystemModal));
    frmKVL().setMousePointer(vbDefault);
    return false;
}

// The load error of the layout file: message 26013 with the part that
// failed, Retry or Cancel; the exit closes the file.
vb::Trap ladefehler(const int16_t& ergebnis, int16_t& antwort)
{
    return vb::Trap{
        [&ergebnis, &antwort](const vb::VbError&, int) {
            Fehler_Melden(Fehlerhafte_Eingabedaten, static_cast<int16_t>(Ort_Anlage + ergebnis), vb::vbRetryCancel,
                          Ladefehler_Text(D().LadeDatei, FD().Fehler_Zeile),
                          antwort);
            return static_cast<int>(antwort);
        },
        [] {
            vb::files().close(1);
            frmKVL().setMousePointer(vbDefault);
        },
    };
}

void anlageLaden(int16_t& antwort)
{
    Glob& g = G();
    DateiDaten& d = FD();
    if (!dateiPruefen(antwort))
        return;

    int16_t ergebnis = 0;
    const vb::Trap trap = ladefehler(ergebnis, antwort);
    // A present layout is replaced only as the user answered the question
    // before: decided once, so that Retry reads the file the same way again.
    const bool vorhanden = g.AnlageVorhanden == vb::True;
    if (vorhanden && antwort == vb::vbCancel) {
        frmKVL().setMousePointer(vbDefault);
        return;
    }
    const bool lesen = !vorhanden || antwort == vb::vbYes || antwort == vb::vbNo;
    const int16_t flag = (vorhanden && antwort == vb::vbYes) ? vb::True : vb::False;

    vb::runSteps(trap, {
        // Reading, and a faulty part found by the reader: Retry reads the
        // file again from its start.
        [&] {
            vb::files().close(1);
            vb::files().open(D().LadeDatei, vb::OpenMode::Input, 1);
            ergebnis = 0;
            d.Fehler_Zeile.clear();
            int16_t f = flag;
            if (lesen)
                Anlage_Einlesen(ergebnis, f, d.Fehler_Zeile);
            if (ergebnis > 0)
                throw vb::VbError(Fehlerhafte_Eingabedaten);
        },
        [&] {
            d.AnlagePfad = D().LadeDatei;
            frmKVL().setCaption(QStringLiteral(" ") + g.ProgTitel + QStringLiteral("      ") + d.AnlagePfad);
            antwort = 0;
            if (const auto& zeichnen = filesHooks().Gleisbild_Zeichnen)
                zeichnen(0);
            vb::files().close(1);
        },
        [] {
            G().AnlageVorhanden = vb::True;
            frmAbl().picGlBild.setEnabled(false);
            frmKVL().DatMen[1].setEnabled(true);
            frmKVL().setMousePointer(vbDefault);
        },
    });
}

} // namespace

bool Anlage_Pruefen(int16_t& antwort)
{
    if (!dateiPruefen(antwort))
        return false;
    Glob& g = G();
    int16_t ergebnis = 0;
    bool lesbar = false;
    vb::runSteps(ladefehler(ergebnis, antwort), {
        [&] {
            vb::files().close(1);
            vb::files().open(D().LadeDatei, vb::OpenMode::Input, 1);
            FD().Fehler_Zeile.clear();
            // The level belongs to the layout held until the read.
            const int16_t stufe = g.FormatStufe;
            try {
                Anlage_Kopf_Lesen(ergebnis, FD().Fehler_Zeile);
            } catch (...) {
                g.FormatStufe = stufe;
                throw;
            }
            g.FormatStufe = stufe;
            if (ergebnis > 0)
                throw vb::VbError(Fehlerhafte_Eingabedaten);
        },
        [&] {
            lesbar = true;
            antwort = 0;
            vb::files().close(1);
            frmKVL().setMousePointer(vbDefault);
        },
    });
    return lesbar;
}

void Datei_Einlesen(int16_t modus, int16_t& slot, int16_t& antwort)
{
    if (modus == 0) {
        anlageLaden(antwort);
    } else if (modus == 1) {
        if (const auto& laden = filesHooks().Fahrplan_Datei_Einlesen)
            laden(slot, antwort);
    }
}

} // namespace kvl
