// The schedule trace "KVLTRACE.DAT" (file number 3, in the user data
// folder): a header at each opening, one record per traced line, an end
// line when the interpreter stops.

#include "kvl2001/core/globals.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/schedule/run.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/services/user_data_folder.h"
#include "kvl2001/texts/texts.h"
#include "platform/vb_msgbox.h"
#include "platform//error_trap.h"
#include "platform/file_table.h"
#include "platform/rare32.h"
#include "platform/vb_clock.h"

#include <QFile>
#include <QLocale>

#include <cstdlib>

namespace kvl {

namespace {

// The date follows the locale of the system, the time is always in 24-hour form.
QString datumZeit()
{
    const QDateTime jetzt = vb::Now();
    const QLocale ort;
    return ort.toString(jetzt.date(), QLocale::ShortFormat) + QStringLiteral(" ") +
           jetzt.time().toString(QStringLiteral("HH:mm:ss"));
}

vb::FileChannel& datei() { return vb::file(FplTraceDateiNr); }

QString pfad() { return Benutzerdaten_Datei(QStringLiteral("KVLTRACE.DAT")); }

QString kennung()
{
    const FplLauf& l = FL();
    const int zeile = l.TraceZeile - Fpl_Akt().ErsteZeile + 1;
    return QStringLiteral("[") + CStr(l.Fpl_AktNr) + u':' + CStr(zeile) + QStringLiteral("]");
}

} // namespace

// Both parts get two digits, so 7 hours and 5 minutes read "07:05".
QString Fpl_Modellzeit_Text()
{
    const Glob& g = G();
    return Txt().Modellzeit + QStringLiteral(": ") + zweistellig(g.Uhr_Stunden) + QStringLiteral(":") +
           zweistellig(g.Uhr_Minuten);
}

// Trace_FplNr chooses what is traced: 0 all slots, 1 to AnzFpl that slot, anything else none,
// which returns true without touching the file. The sign of Fpl_TraceZahl tells whether a trace is
// open (positive) or was closed earlier (negative); 0 means none was opened yet.
bool Fpl_Trace_Oeffnen()
{
    Glob& g = G();
    if (g.Trace_FplNr == 0) {
        for (int i = 1; i <= g.AnzFpl; ++i)
            g.Fpl_Tab(i).TraceAn = vb::True;
    } else if (g.Trace_FplNr >= 1 && g.Trace_FplNr <= g.AnzFpl) {
        g.Fpl_Tab(g.Trace_FplNr).TraceAn = vb::True;
    } else {
        for (int i = 1; i <= g.AnzFpl; ++i)
            g.Fpl_Tab(i).TraceAn = vb::False;
        return true;
    }

    const Texte& t = Txt();
    vb::Trap trap;
    // The user's answer to the message goes back to runSteps, which decides how to go on after the
    // failed step. The opening counts as successful only when the steps were completed.
    trap.report = [&](const vb::VbError& fehler, int) {
        int16_t antwort = 0;
        Fehler_Melden(static_cast<int16_t>(fehler.number()), 0, vb::vbRetryCancel,
                      QStringLiteral("TRACE-Init ") + t.Fahrplan + QStringLiteral("\r\n") + pfad(), antwort);
        return static_cast<int>(antwort);
    };
    bool fortsetzung = false;
    const int antwort = vb::runSteps(trap, {
        [] { vb::files().close(FplTraceDateiNr); },
        [&] {
            // Gives the same result when the step is repeated: 2 and -2 both become -2 and
            // continue the old file, while 0 stays 0 and starts a new one.
            g.Fpl_TraceZahl = static_cast<int16_t>(-std::abs(static_cast<int>(g.Fpl_TraceZahl)));
            fortsetzung = g.Fpl_TraceZahl < 0;
        },
        [&] {
            // The file is opened for appending either way, so a new trace must first remove the
            // old file.
            if (!fortsetzung)
                QFile::remove(pfad());
            vb::files().open(pfad(), vb::OpenMode::Append, FplTraceDateiNr);
        },
        [&] {
            const QString system = QStringLiteral("***** System=") + CStr(g.DigSysNr) + QStringLiteral(" Baud=") +
                                   vb::Trim(g.BaudZahl) + QStringLiteral(" RS232=") + CStr(g.ComPortNr) +
                                   QStringLiteral("  Windows-Version=") + CStr(static_cast<long long>(vb::WinVer())) +
                                   QStringLiteral(" *****");
            datei().print(system);
            if (fortsetzung)
                datei().printPart(datumZeit(), vb::Tab{30},
                                  QStringLiteral("***** ") + t.Fortsetzung + QStringLiteral(" TRACE *****"),
                                  vb::Tab{64});
            else
                datei().printPart(QStringLiteral("Now="), datumZeit(), vb::Tab{30},
                                  QStringLiteral("***** Start TRACE "), g.VersionText, QStringLiteral(" *****"),
                                  vb::Tab{64});
        },
        [&] {
            // Turns the count positive only after the file is open and its header written: -2
            // becomes 3, a first opening 1. The "/T" switch relies on this sign.
            g.Fpl_TraceZahl = static_cast<int16_t>(std::abs(static_cast<int>(g.Fpl_TraceZahl)) + 1);
            FL().Fpl_TraceStart = vb::Timer();
        },
        [&] {
            // This overwrites the display text of the visit.
            FL().Fpl_AnzText = Fpl_Modellzeit_Text();
            datei().print(FL().Fpl_AnzText);
        },
        [&] {
            const QString legende = t.Anmerkungen_in_akt_Wert_in;
            datei().print(legende);
            datei().print(QString(legende.size(), u'-'));
            datei().print();
        },
    });
    return antwort == vb::trapCompleted;
}

// Writes the display text with the slot's additional trace text and the timer value in column 72.
// The indent and the additional text serve one record and are used up by it; when the file is not
// open both are left for later.
void Fpl_Trace_Zeile()
{
    Glob& g = G();
    FplLauf& l = FL();
    if (!vb::files().isOpen(FplTraceDateiNr))
        return;
    vb::FileChannel& f = datei();
    f.printPart(kennung(), vb::Tab{12});
    if (l.Einzug) {
        f.print(vb::Tab{15}, l.Fpl_AnzText, QStringLiteral(" "), g.Fpl_TraceZusatz(l.Fpl_AktNr), vb::Tab{72},
                vb::Timer());
        l.Einzug = false;
    } else {
        f.print(l.Fpl_AnzText, QStringLiteral(" "), g.Fpl_TraceZusatz(l.Fpl_AktNr), vb::Tab{72}, vb::Timer());
    }
    g.Fpl_TraceZusatz(l.Fpl_AktNr).clear();
}

// Unlike a line record, a comment leaves the indent and the additional text for the next record.
void Fpl_Trace_Kommentar()
{
    if (!vb::files().isOpen(FplTraceDateiNr))
        return;
    datei().print(kennung(), vb::Tab{12}, QStringLiteral("* ") + FL().Fpl_AnzText);
}

// The end line needs an open file, but the closing and the sign change are done in any case, so a
// second call does no harm to the count.
void Fpl_Trace_Schliessen_Ende()
{
    Glob& g = G();
    if (vb::files().isOpen(FplTraceDateiNr)) {
        datei().print();
        FL().Fpl_AnzText = Fpl_Modellzeit_Text();
        datei().print(datumZeit(), vb::Tab{30}, QStringLiteral("***** End of TRACE *****"), vb::Tab{64},
                      FL().Fpl_AnzText);
    }
    vb::files().close(FplTraceDateiNr);
    // 3 becomes -3, which makes the next opening continue this file; 0 stays 0.
    g.Fpl_TraceZahl = static_cast<int16_t>(-std::abs(static_cast<int>(g.Fpl_TraceZahl)));
}

} // namespace kvl
