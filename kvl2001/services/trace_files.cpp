/*
 * Keeps two diagnostic text files, one for errors and one for the traffic with the command
 * station, through one set of helpers. A TraceArt record tells the helpers which file number,
 * name, count and setting to use, so both traces follow the same steps: close, open, count, then
 * two header lines. The run start does this under an error trap with a dialog, applied settings do
 * it without one. The counts in Glob are the shared state: their size says how often a trace was
 * opened, their sign whether it is open. Line writers check the setting and the open file first,
 * so they may be called at any time.
 */
#include "kvl2001/services/trace_files.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/program_end.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/services/user_data_folder.h"
#include "kvl2001/texts/texts.h"
#include "platform/error_trap.h"
#include "platform/file_number_text.h"
#include "platform/file_table.h"
#include "platform/vb_clock.h"
#include "platform/vb_convert.h"
#include "platform/vb_msgbox.h"
#include "platform/win1252.h"

#include <QFile>
#include <cstdlib>

namespace kvl {

namespace {

// What differs between the two traces. The last two fields are pointers to members of Glob, so
// G().*art.zahl reads and changes the live count of the trace in hand.
struct TraceArt {
    int nr;
    QString dateiname;
    QString name;          // word of the header lines: "Errors" / "InOut"
    QString fehlerText;    // start of the text of an error report
    int16_t Glob::*zahl;
    int16_t Glob::*setting;
};

// The record is static because the trap steps of a run start hold references to it.
const TraceArt& errorTrace()
{
    static const TraceArt art{TraceErrorDateiNr, QStringLiteral("KVLERROR.DAT"), QStringLiteral("Errors"),
                              QStringLiteral("TRACE Error "), &Glob::TraceError_Zahl, &Glob::TraceError};
    return art;
}

const TraceArt& inOutTrace()
{
    static const TraceArt art{TraceInOutDateiNr, QStringLiteral("KVLINOUT.DAT"), QStringLiteral("InOut"),
                              QStringLiteral("TRACE InOut "), &Glob::TraceInOut_Zahl, &Glob::TraceInOut};
    return art;
}

// Gives 0 or a negative number whatever the sign: 3 and -3 both become -3, and 0 stays 0. Closing
// a trace twice, or one never opened, therefore does no harm to its count.
int16_t negativ(int16_t zahl) { return static_cast<int16_t>(-std::abs(static_cast<int>(zahl))); }

// The date, the time and the seconds since midnight, all of one moment.
QString zeitstempel()
{
    const QDateTime jetzt = vb::Now();
    // Seconds with their fraction, so 12:00:00.500 gives 43200.5. Late in the day a float resolves
    // only 1/128 of a second.
    const auto sekunden = static_cast<float>(jetzt.time().msecsSinceStartOfDay() / 1000.0);
    return jetzt.date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" ") +
           jetzt.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" Now=") + vb::itemText(sekunden) +
           QStringLiteral(" *****");
}

QString startZeile(const TraceArt& art)
{
    return QStringLiteral("***** Start TRACE ") + art.name + QStringLiteral(" ") + G().VersionText +
           QStringLiteral(" ") + zeitstempel();
}

bool istP50X() { return G().DigSysNr >= 4 && G().DigSysNr <= 6; }

// Any value of IB_Syntax other than 0 counts as True here, while systemKuerzel asks for exactly
// -1.
QString p50xTeil() { return QStringLiteral(" P50X=") + (G().IB_Syntax != 0 ? QStringLiteral("True") : QStringLiteral("False")); }

QString systemEnde()
{
    const auto& g = G();
    return QStringLiteral(" RS232=") + QString::number(g.ComPortNr) + QStringLiteral("  Windows-Version=") +
           QString::number(g.Windows_Version) + QStringLiteral(" *****");
}

QString errorSystemZeile()
{
    const auto& g = G();
    return QStringLiteral("***** System=") + QString::number(g.DigSysNr) + QStringLiteral(" Baud=") + g.BaudZahl +
           systemEnde();
}

// The system line of the in/out trace at a run start.
QString inOutSystemZeileStart()
{
    const auto& g = G();
    return QStringLiteral("***** System=") + QString::number(g.DigSysNr) + (istP50X() ? p50xTeil() : QString()) +
           QStringLiteral(" Baud=") + Trim(g.BaudZahl) + systemEnde();
}

// The second line of the in/out trace when applied settings switch it on: no
// system number.
QString inOutSystemZeileEinstellung()
{
    return (istP50X() ? p50xTeil() : QString()) + QStringLiteral(" Baud=") + G().BaudZahl + systemEnde();
}

// Closes the file and marks the count as closed but keeps its size. A count of 0 survives, so
// oeffnen still recognises the first opening afterwards.
void schliessen(const TraceArt& art)
{
    vb::files().close(art.nr);
    auto& zahl = G().*art.zahl;
    zahl = negativ(zahl);
}

// Opens the file: the first opening since the program started creates it
// (an old file is emptied), later ones append. Appending writes in place, so
// the lines are on disk even if the program goes down.
void oeffnen(const TraceArt& art, const QString& pfad)
{
    // Must run before zaehlen, since only a count of 0 marks the first opening. If opening fails,
    // the count is still 0 and a repeated attempt empties the file again.
    if (G().*art.zahl == 0) {
        QFile neu(pfad);
        // The QFile closes at the end of this block, before the file table opens the same path for
        // appending.
        if (!neu.open(QIODevice::WriteOnly | QIODevice::Truncate))
            vb::raise(vb::errPathFileAccess);
    }
    vb::files().open(pfad, vb::OpenMode::Append, art.nr);
}

void zaehlen(const TraceArt& art)
{
    auto& zahl = G().*art.zahl;
    // Turns a closed count into an open one and raises it: -2 becomes 3, 0 becomes 1. A count
    // still positive goes up the same way, 2 to 3.
    zahl = vb::toInt16(std::abs(static_cast<int>(zahl)) + 1LL);
}

// The opening rule as steps, for the error trap of the run start.
std::vector<vb::TrapStep> oeffnenSchritte(const TraceArt& art, QString& pfad, QString (*systemZeile)())
{
    // Each action is a step of its own, so Retry repeats only the one that failed and does not
    // count or print twice. The steps hold pfad by reference and must not outlive the caller's
    // variable. The second step closes the file without touching the count, as zaehlen works from
    // its size alone.
    return {
        [&art, &pfad] { pfad = Benutzerdaten_Datei(art.dateiname); },
        [&art] { vb::files().close(art.nr); },
        [&art, &pfad] { oeffnen(art, pfad); },
        [&art] { zaehlen(art); },
        [&art] { vb::file(art.nr).print(startZeile(art)); },
        [&art, systemZeile] { vb::file(art.nr).print(systemZeile()); },
    };
}

// Runs the opening steps under a trap. The handlers refer to pfad, which the first step fills
// again, so the report names the path in use.
void startMitFalle(const TraceArt& art, QString (*systemZeile)())
{
    QString pfad = Benutzerdaten_Datei(art.dateiname);
    vb::Trap falle;
    falle.report = [&art, &pfad](const vb::VbError& fehler, int) -> int {
        auto& g = G();
        // Fehler_Melden is given g.Antwort for the reply, and the trap gets that value back to
        // decide how to go on.
        Fehler_Melden(static_cast<int16_t>(fehler.number()), 0, vb::vbAbortRetryIgnore,
                      art.fehlerText + Txt().Datei + g.Zeilenwechsel + pfad, g.Antwort);
        return g.Antwort;
    };
    falle.leave = [] { Programm_Beenden(); };
    vb::runSteps(falle, oeffnenSchritte(art, pfad, systemZeile));
}

// The same order as at the run start but without a trap: an error raised here goes to the caller
// and the remaining steps are not done.
void einschalten(const TraceArt& art, QString (*systemZeile)())
{
    schliessen(art);
    oeffnen(art, Benutzerdaten_Datei(art.dateiname));
    zaehlen(art);
    vb::file(art.nr).print(startZeile(art));
    vb::file(art.nr).print(systemZeile());
}

void endZeile(const TraceArt& art)
{
    auto& g = G();
    // Closing makes the count negative, so a second call at program end stops here and writes no
    // second end line.
    if (g.*art.setting != -1 || g.*art.zahl <= 0 || !vb::files().isOpen(art.nr))
        return;
    vb::file(art.nr).print(vb::Tab{10}, QStringLiteral("***** End  TRACE ") + art.name + QStringLiteral(" ") +
                                            zeitstempel());
    // Comes after the print, because the end line needs the file still open.
    schliessen(art);
}

// Prefix of the in/out line by command station; "" for an unknown one.
QString systemKuerzel()
{
    const auto& g = G();
    // Stations 4 to 6 have a prefix of their own only while IB_Syntax is -1, otherwise they share
    // "Mä" with 1 and 2. The empty default makes Trace_InOut drop the line.
    switch (g.DigSysNr) {
    case 1:
    case 2: return QStringLiteral("Mä");
    case 3:
    case 7:
    case 8:
    case 9:
    case 10: return QStringLiteral("Le");
    case 11: return QStringLiteral("Di");
    case 4: return g.IB_Syntax == -1 ? QStringLiteral("TC") : QStringLiteral("Mä");
    case 5: return g.IB_Syntax == -1 ? QStringLiteral("IB") : QStringLiteral("Mä");
    case 6: return g.IB_Syntax == -1 ? QStringLiteral("EC") : QStringLiteral("Mä");
    default: return QString();
    }
}

} // namespace

QString TraceError_Pfad() { return Benutzerdaten_Datei(errorTrace().dateiname); }
QString TraceInOut_Pfad() { return Benutzerdaten_Datei(inOutTrace().dateiname); }

void Trace_Start()
{
    // Settings are on at -1, the True of Visual Basic. Each trace gets its own trap, so an ignored
    // failure of the first does not keep the second from starting.
    if (G().TraceError == -1)
        startMitFalle(errorTrace(), errorSystemZeile);
    if (G().TraceInOut == -1)
        startMitFalle(inOutTrace(), inOutSystemZeileStart);
}

void Trace_Beenden()
{
    endZeile(errorTrace());
    endZeile(inOutTrace());
}

void TraceError_Einschalten() { einschalten(errorTrace(), errorSystemZeile); }
void TraceInOut_Einschalten() { einschalten(inOutTrace(), inOutSystemZeileEinstellung); }
void TraceError_Ausschalten() { schliessen(errorTrace()); }
void TraceInOut_Ausschalten() { schliessen(inOutTrace()); }

void Trace_Error_Zeile(const QString& zeile)
{
    if (G().TraceError != -1 || !vb::files().isOpen(TraceErrorDateiNr))
        return;
    vb::file(TraceErrorDateiNr).print(zeile);
}

// Builds one line from parts and ends it with a single print. Sending "AB" to station 11 with
// AlsCodes -1 gives "Di-Out:", the time from column 8, "Cmd: " from column 20, "65 66", the text
// from column 50 and the rest from column 60.
void Trace_InOut(const QString& Richtung, const QString& Daten, int16_t AlsCodes)
{
    const auto& g = G();
    if (g.TraceInOut == 0 || Daten.isEmpty())
        return;
    // Only an open trace receives lines (one switched on in the settings
    // opens at the next run start).
    if (!vb::files().isOpen(TraceInOutDateiNr))
        return;
    const QString richtung = Richtung.toUpper();
    const QString kuerzel = systemKuerzel();
    if (kuerzel.isEmpty())
        return;
    // All three words have five characters, so with the two-letter prefix they fill seven columns
    // and the time starts at column 8.
    const QString richtungText = richtung == QLatin1String("I")   ? QStringLiteral("-In :")
                                 : richtung == QLatin1String("O") ? QStringLiteral("-Out:")
                                                                  : QStringLiteral("-Msg:");
    vb::FileChannel& f = vb::file(TraceInOutDateiNr);
    f.printPart(kuerzel + richtungText, vb::Tab{8}, vb::Timer(), vb::Tab{20});
    if (richtung == QLatin1String("O"))
        f.printPart(QStringLiteral("Cmd: "));
    const QString text = Trim(Daten);
    // Messages are written as text only, even when AlsCodes asks for codes.
    if (richtung != QLatin1String("M") && AlsCodes == -1) {
        QString codes;
        // The codes come from the untrimmed data, so blanks at the ends still show as 32. The cast
        // keeps bytes above 127 positive where char is signed: "ä" gives 228, not -28.
        for (const char byte : vb::toWin1252(Daten))
            codes += QString::number(static_cast<uint8_t>(byte)) + QLatin1Char(' ');
        f.printPart(codes, QStringLiteral(" "), vb::Tab{50}, text, QStringLiteral(" "), vb::Tab{60});
    } else {
        f.printPart(text, QStringLiteral(" "), vb::Tab{60});
    }
    // The P50X link's buffer counts, for the three stations that speak it.
    if (g.IB_Syntax == -1 && g.DigSysNr >= 4 && g.DigSysNr <= 6) {
        P50X_Stapelzahlen stapel;
        // The hook is optional; without it the counts keep their initial values and the line is
        // still completed.
        if (auto& zahlen = diensteHooks().P50X_Stapel)
            stapel = zahlen();
        f.print(QStringLiteral("S:") + QString::number(frmKVL().trfCom.inBufferCount()) + QStringLiteral(" C:") +
                QString::number(stapel.IBstack) + QStringLiteral(" L:") + QString::number(stapel.Locostack) +
                QStringLiteral(" S:") + QString::number(stapel.Senstack));
    } else {
        // Ends the line that the printPart calls left open, as the print of the other branch does.
        f.print(QStringLiteral(" "));
    }
}

} // namespace kvl
