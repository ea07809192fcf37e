/*
 * Feeds a scripted run state into the global tables and prints what a check point read leaves
 * there. The items reach the writer only through those globals, so applyRunState has to run after
 * the layout is loaded and before writeCheckpoint. readCheckpoint catches both ways a read can
 * fail, a request to end the process and a run-time error, and dumps the tables only when neither
 * occurred.
 */
#include "layout_tool_checkpoint.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/files/checkpoint_file.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/services/service_hooks.h"
#include "platform/error_trap.h"
#include "platform/file_table.h"
#include "platform/vb_msgbox.h"

namespace kvl::tools {

namespace {

bool zahlen(const QString& text, int anzahl, QList<int>& werte)
{
    werte.clear();
    // Empty parts are kept by the split and fail the conversion, so "3,,1" is refused. On false,
    // werte may hold a partial list.
    for (const QString& t : text.split(u',')) {
        bool ok = false;
        werte << t.trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    return werte.size() == anzahl;
}

} // namespace

bool applyRunState(const QStringList& items, QTextStream& err)
{
    Glob& g = G();
    for (const QString& item : items) {
        const QString art = item.section(u':', 0, 0);
        const QString rest = item.section(u':', 1);
        QList<int> w;
        // The order of the tests matters: w[0] exists only once zahlen has found three numbers. A
        // number outside the table falls through to the error branch. Locos count from 0, slots
        // from 1.
        if (art == u"loco" && zahlen(rest, 3, w) && w[0] >= 0 && w[0] <= g.Lok_Tab.ubound()) {
            Lok_Satz& l = g.Lok_Tab(w[0]);
            l.Fahrstufe = static_cast<int16_t>(w[1]);
            l.Fahrtrichtung = static_cast<int16_t>(w[2]);
        } else if (art == u"slot" && zahlen(rest, 3, w) && w[0] >= 1 && w[0] <= g.Fpl_Tab.ubound()) {
            g.Fpl_Tab(w[0]).Status = static_cast<int16_t>(w[1]);
            g.Fpl_Tab(w[0]).LaufZeile = static_cast<int16_t>(w[2]);
        } else if (art == u"image") {
            g.BufRM = QByteArray::fromHex(rest.toLatin1());
        } else {
            err << "bad run state item " << item << Qt::endl;
            // Items before the bad one stay applied, so the caller must not go on to write.
            return false;
        }
    }
    return true;
}

void writeCheckpoint(QTextStream& out)
{
    Checkpoint_Schreiben();
    out << "checkpoint " << Checkpoint_Datei() << Qt::endl;
}

int readCheckpoint(QTextStream& out)
{
    bool beendet = false;
    // Set before the read: the hook only records the request to end, so control comes back here
    // and the outcome can be printed.
    diensteHooks().Prozess_Beenden = [&beendet] { beendet = true; };
    int fehler = 0;
    vb::runSteps(vb::Trap{[&](const vb::VbError& e, int) {
                     fehler = e.number();
                     out << "error " << e.number() << ' ' << e.description() << Qt::endl;
                     return vb::vbCancel;
                 }},
                 {[] { Checkpoint_Lesen(); }});
    vb::files().abandonAll();
    // Tested before the error number, so a read that met both prints its error line and then
    // "refused".
    if (beendet) {
        out << "refused" << Qt::endl;
        return 1;
    }
    if (fehler != 0)
        return 1;
    const Glob& g = G();
    out << "symbols " << g.Sym_Anzahl << Qt::endl;
    out << "accessories " << g.MaxMag << Qt::endl;
    out << "contacts " << g.Max_KontNr << Qt::endl;
    // The count and the table size are separate values, so both bound the loop.
    for (int k = 1; k <= g.Max_KontNr && k <= g.Kont_Tab.ubound(); ++k)
        if (g.Kont_Tab(k).Art != 0)
            out << "contact " << k << ' ' << g.Kont_Tab(k).Stat << ' ' << g.Kont_Tab(k).Loco << Qt::endl;
    for (int n = 0; n <= g.MaxLok && n <= g.Lok_Tab.ubound(); ++n)
        if (g.Lok_Tab(n).Definiert != 0)
            out << "loco " << n << ' ' << g.Lok_Tab(n).Fahrstufe << ' ' << g.Lok_Tab(n).Fahrtrichtung << ' '
                << g.Lok_Tab(n).Licht << Qt::endl;
    for (int n = 1; n <= g.AnzFpl; ++n) {
        const Fpl_Satz& s = g.Fpl_Tab(n);
        out << "slot " << n << ' ' << s.Status << ' ' << s.ErsteZeile << ' ' << s.LetzteZeile << ' ' << s.LaufZeile
            << ' ' << s.WarteZeile << ' ' << g.Fpl_WdhZahl(n) << ' ' << g.Fpl_WdhLauf(n) << ' ' << g.Fpl_SetVar(n)
            << " \"" << g.Fpl_Namen(n) << "\" \"" << g.Fpl_Dateien(n) << '"' << Qt::endl;
        // A slot whose first line is 0 prints no lines, as z >= 1 fails at once; first 101 and
        // last 103 visit 101 to 103.
        for (int z = s.ErsteZeile; z <= s.LetzteZeile && z >= 1 && z <= g.FplZeilen.ubound(); ++z)
            if (g.FplZeilen(z).Befehl != 0)
                out << "line " << z << ' ' << g.FplZeilen(z).Quelltext << Qt::endl;
    }
    // The middle index starts at 0, unlike the other two. Zero cells are left out.
    for (int a = 1; a <= g.Fpl_QueueAnzahl; ++a)
        for (int b = 0; b <= g.Fpl_QueueLaenge; ++b)
            for (int c = 1; c <= g.AnzFpl; ++c)
                if (g.Fpl_Queue(a, b, c) != 0)
                    out << "queue " << a << ' ' << b << ' ' << c << ' ' << g.Fpl_Queue(a, b, c) << Qt::endl;
    // An empty image prints as nothing between its blanks, so split at single blanks to keep the
    // four fields in place.
    out << "images " << g.BufRM.toHex() << ' ' << g.BufRMa.toHex() << ' ' << g.BufTrn.toHex() << ' '
        << g.BufTra.toHex() << Qt::endl;
    out << "mixed " << g.Aufbau_Art << ' ' << FD().DDs_MagNr << ' ' << g.Sym_Richtung << ' ' << g.Uhr_Stunden << ' '
        << g.Uhr_Minuten << ' ' << g.LNV << Qt::endl;
    return 0;
}

} // namespace kvl::tools
