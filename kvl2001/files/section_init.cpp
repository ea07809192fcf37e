#include "kvl2001/files/files_data.h"
#include "kvl2001/files/layout_format.h"
#include "kvl2001/files/layout_items.h"
#include "kvl2001/files/sections.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/services/apply_settings.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/ui_port.h"

#include <algorithm>

namespace kvl {

namespace {

constexpr int Farb_Zeilen = 22; // rows 0..22 are stored
constexpr int Farb_Spalten = 5; // slots 0..5 are stored
constexpr int32_t Min_Prozent = 100; // the settings dialog's smallest diagram size

// Command stations of layouts below level 23, with the baud rate that the
// converted type takes.
void altesDigSysUmsetzen(Glob& g, int16_t alt)
{
    struct Umsetzung {
        int16_t neu;
        float baud;
    };
    static const Umsetzung tabelle[] = {
        {1, 2400.0f}, {7, 9600.0f}, {2, 2400.0f}, {3, 9600.0f}, {5, 2400.0f}, {8, 19200.0f},
    };
    if (alt < 0 || alt > 5)
        return;
    g.DigSysNr = tabelle[alt].neu;
    g.Baud_Wert = tabelle[alt].baud;
    if (g.DigSysNr == 5)
        Txt().Zentrale_Produkt = QStringLiteral("Intellibox");
}

// A diagram-window size in percent within the settings dialog's range.
int32_t diagrammProzent(int32_t wert)
{
    return std::clamp<int32_t>(wert, Min_Prozent, G().Max_Prozent);
}

// Steps 1 to 12 of one round: the settings, their application and the colours.
void einstellungenLesen(vb::FileChannel& f, int16_t& flag)
{
    Glob& g = G();
    DateiDaten& d = FD();
    g.TraceInOut_Neu = 0;
    g.TraceError_Neu = 0;
    g.VirtMag_Von = 0;
    g.VirtMag_Bis = 0;

    g.DigSysNr = f.inputInt16();
    if (g.FormatStufe < 23) {
        d.DigSysNr_Alt = g.DigSysNr;
        altesDigSysUmsetzen(g, g.DigSysNr);
    } else if (g.FormatStufe <= 33) {
        d.DigSysNr_Alt = g.DigSysNr;
        if (g.DigSysNr >= 6 && g.DigSysNr <= 10)
            ++g.DigSysNr;
    }
    frmKVL().OptMen[10].setVisible(g.DigSysNr == 11);

    if (g.FormatStufe > 32)
        g.IB_Syntax = f.inputFlag();
    else
        g.IB_Syntax = vb::False;
    if (g.FormatStufe > 23)
        g.Baud_Wert = f.inputSingle();
    g.BaudZahl = vb::itemText(g.Baud_Wert);

    g.ComPortNr = f.inputInt16();
    // The diagram size is held to what the settings dialog accepts: a
    // damaged value must not size the picture beyond memory.
    g.Abl_Breite_Proz = diagrammProzent(f.inputInt32());
    g.Abl_Hoehe_Proz = diagrammProzent(f.inputInt32());
    g.Max_KontNr = f.inputInt16();
    g.Std_KontArt = f.inputInt16();
    g.MaxLok = f.inputInt16();
    g.RMAbfr = f.inputInt16();
    g.Com_Timeout = f.inputSingle();
    g.Fpl_Betrieb = f.inputInt16();
    // More slots than the schedule-file list holds could be neither read back
    // (SCHEDULES) nor saved, and a huge count would size the per-slot tables
    // beyond memory: the file is damaged, and the count in force stays.
    const int16_t anzFpl = f.inputInt16();
    if (anzFpl > g.Fpl_Dateien.ubound())
        vb::raise(vb::errSubscript);
    g.AnzFpl = anzFpl;
    g.MaxFplBef = f.inputInt16();
    g.MaxFplAdr = f.inputInt16();
    g.Fpl_F11 = f.inputText();
    g.Fpl_F12 = f.inputText();

    g.Fpl_AlleBef = f.inputFlag();
    g.Anz_KontNr = f.inputFlag();
    g.Anz_MagNr = f.inputFlag();
    g.Trace_FplNr = f.inputInt16();
    g.TraceInOut_Neu = f.inputFlag();
    g.TraceError_Neu = f.inputFlag();
    g.KTest_Ein = f.inputFlag();
    g.Sende_Pause = f.inputInt16();

    if (g.FormatStufe >= 16)
        g.KontAutofr = f.inputFlag();

    int16_t modus = (flag == vb::True || g.AnlageVorhanden == 0) ? 0 : 1;
    Einstellungen_Anwenden(modus, flag);
    Auftraege_Init();

    for (int zeile = 0; zeile <= Farb_Zeilen; ++zeile)
        for (int spalte = 0; spalte <= Farb_Spalten; ++spalte)
            g.Farb_Tab(zeile, spalte) = static_cast<uint32_t>(f.inputInt32());
}

} // namespace

void Init_Aus(int16_t& nr)
{
    const Glob& g = G();
    vb::FileChannel& f = kanal(nr);
    f.write(g.DigSysNr, flagItem(g.IB_Syntax), g.Baud_Wert, g.ComPortNr, g.Abl_Breite_Proz, g.Abl_Hoehe_Proz,
            g.Max_KontNr, g.Std_KontArt, g.MaxLok, g.RMAbfr, g.Com_Timeout, g.Fpl_Betrieb, g.AnzFpl, g.MaxFplBef,
            g.MaxFplAdr, g.Fpl_F11, g.Fpl_F12);
    f.write(flagItem(g.Fpl_AlleBef), flagItem(g.Anz_KontNr), flagItem(g.Anz_MagNr), g.Trace_FplNr,
            flagItem(g.TraceInOut), flagItem(g.TraceError), flagItem(g.KTest_Ein), g.Sende_Pause);
    f.write(flagItem(g.KontAutofr));
    for (int zeile = 0; zeile <= Farb_Zeilen; ++zeile) {
        auto farbe = [&](int spalte) { return static_cast<int32_t>(g.Farb_Tab(zeile, spalte)); };
        f.write(farbe(0), farbe(1), farbe(2), farbe(3), farbe(4), farbe(5));
    }
    f.write(Ende_Abschnitt);
}

void Init_Ein(int16_t& nr, int16_t& flag)
{
    Glob& g = G();
    vb::FileChannel& f = kanal(nr);
    for (;;) {
        einstellungenLesen(f, flag);
        const int32_t t = f.inputInt32();
        if (t == Ende_Abschnitt)
            break;
        // A body out of step: say so and take what follows as a new body.
        g.Antwort = static_cast<int16_t>(vb::MsgBox(QStringLiteral("Stop IN_Ini (aL=") + QString::number(t)
                                                        + QStringLiteral(")"),
                                                    vb::vbOKOnly + vb::vbExclamation + vb::vbSystemModal,
                                                    QStringLiteral("Check")));
    }
    if (g.RMAbfr != 0)
        frmKVL().trmTimer1.setInterval(g.RMAbfr);
}

} // namespace kvl
