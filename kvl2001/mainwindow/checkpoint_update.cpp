/*
 * Brings screen, interface, accessories and locos into line with the tables in memory, in two
 * stages. Checkpoint_Update redraws and starts the interface, then halts each loco whose saved
 * speed is above 0 and puts that speed on a waiting list. Checkpoint_Nach_GO later takes the list
 * and sends the speeds out. The order in between depends on p50xVerschoben: normally the
 * accessories and the locos' stops go out before the operating mode is resumed, otherwise both
 * wait for it. The waiting list is the only state kept here between calls.
 */
#include "kvl2001/mainwindow/checkpoint_update.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/contact_drawing.h"
#include "kvl2001/drawing/labels.h"
#include "kvl2001/engine/loco_display.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/interface_start.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/loco_drive.h"
#include "kvl2001/mainwindow/file_menu.h"
#include "kvl2001/mainwindow/keys.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/mainwindow/run_menu.h"
#include "kvl2001/mainwindow/start_up.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/vb_clock.h"
#include "platform/vb_strings.h"

#include <QImage>
#include <vector>

namespace kvl {

namespace {

// A loco that was running: its saved speed and what the restart sent it.
struct WartendeFahrt {
    int16_t Lok = 0;
    int16_t Geschw = 0;
    int16_t Richtung = 0;
    int16_t Licht = 0;
};

// One list for the whole process, created at the first call. loks fills it afresh, and
// Checkpoint_Nach_GO and Checkpoint_Laufzustand_Ruecksetzen empty it.
std::vector<WartendeFahrt>& wartend()
{
    static std::vector<WartendeFahrt> w;
    return w;
}

void ereignisse()
{
    // An unset hook makes this a no-op, so no event is handled at that point.
    if (auto& h = mainWindowHooks().DoEvents)
        h();
}

void zeichnen(int16_t modus)
{
    if (auto& h = filesHooks().Gleisbild_Zeichnen)
        h(modus);
}

// Decides three things in Checkpoint_Update: who sends the accessory positions, whether loks runs
// before or after the mode is resumed, and whether the F9 key is issued at the end.
bool p50xVerschoben()
{
    const Glob& g = G();
    return g.DigSysNr >= 4 && g.DigSysNr <= 6 && g.IB_Syntax == -1;
}

void hinweis()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    const Texte& t = Txt();
    // The ready text needs both a short-circuit count of 0 or less and a set Betriebs_Flags[0]. If
    // either fails, the interface's last answer is reported as a communication error instead.
    if (g.Kurzschluss_Zahl <= 0 && g.Betriebs_Flags[0] != 0) {
        f.lblHinweis.setForeColor(g.Farb_Tab(0, 1));
        // Without a port the sentence starts with the word itself, so its first letter is replaced
        // by a capital A: "aktiv" would become "Aktiv".
        if (g.ComPortNr == 0)
            f.lblHinweis.setCaption(QStringLiteral("A") + t.aktiv.mid(1) + QLatin1Char(' ') + t.ohne
                                    + QStringLiteral(" COM !"));
        else
            f.lblHinweis.setCaption(g.ComName + QLatin1Char(' ') + t.aktiv + QStringLiteral(" !"));
    } else {
        Fehler_Melden(26021, L().Com_Ereignis, 0, g.ComName, g.Antwort);
    }
}

void kontakte()
{
    Glob& g = G();
    // Both limits are needed: the highest contact number and the table's upper bound are separate
    // values, and the smaller one ends the loop.
    for (int16_t n = 1; n <= highestContact() && n <= g.Kont_Tab.ubound(); ++n) {
        Kont_Satz& k = g.Kont_Tab(n);
        if (k.Stat == 0 || k.Art <= 0)
            continue;
        // Loco number 0 counts as an entry here; only a negative value means there is no label to
        // draw.
        if (k.Loco >= 0) {
            int16_t art = k.Art;
            int16_t richtung = k.Richtung;
            int16_t modus = 3;
            int16_t lok = k.Loco;
            int32_t x = k.X;
            int32_t y = k.Y;
            Magn_Beschriftung(frmAbl().picGlBild, art, richtung, modus, lok, x, y);
        }
        int16_t nr = n;
        // The sign of Stat is dropped for drawing only: -2 is drawn as state 2 while the table
        // keeps -2.
        int16_t zustand = static_cast<int16_t>(k.Stat < 0 ? -k.Stat : k.Stat);
        Kont_Zeichnen(nr, zustand);
    }
}

// The loco's record holds the speed last sent as its running speed, and
// the throttle (for the panel's loco) or its loco-bar button shows speed,
// direction and the stop as they are now.
void zeigen(int16_t lok, int16_t geschw)
{
    Glob& g = G();
    Lok_Satz& l = g.Lok_Tab(lok);
    l.Fahrstufe = geschw;
    // The caption of the throttle's number field decides whether this is the panel's loco. Only
    // then do AktLokNr and AktGeschw follow; for another loco just its loco-bar button changes.
    if (vb::Val(frmKVL().lblLokNr.caption()) == lok) {
        g.AktLokNr = lok;
        g.AktGeschw = geschw;
        Fahrpult_Anzeigen(geschw);
    } else {
        int16_t richtung = l.Fahrtrichtung;
        Lokleiste_Stand(lok, geschw, richtung);
    }
}

// Every accessory goes out before any loco command, so the locos get only
// their stop and direction now; the running speed waits for GO.
void loks()
{
    Glob& g = G();
    // Speeds left from an earlier restart must not mix with those of the state just read.
    wartend().clear();
    for (int16_t n = 0; n <= g.MaxLok && n <= g.Lok_Tab.ubound(); ++n) {
        // A copy, not a reference: zeigen below sets the table's Fahrstufe to 0, and the saved
        // values must outlast the commands sent before that.
        const Lok_Satz l = g.Lok_Tab(n);
        if (l.Definiert == 0)
            continue;
        g.AktLokNr = n;
        // Direction -1 takes two commands, even for a standing loco: speed 0 in direction 1 with
        // the saved Soforthalt, then one in direction -1 with its light. In the other directions
        // only a running loco gets a command, a plain stop.
        if (l.Fahrtrichtung == -1) {
            int16_t f0 = 0;
            int16_t halt = l.Soforthalt;
            Lok_Fahren(n, 0, 1, 0, f0, halt);
            int16_t f1 = -1;
            int16_t b0 = 0;
            Lok_Fahren(n, -150, -1, l.Licht, f1, b0);
        } else if (l.Fahrstufe > 0) {
            int16_t f0 = 0;
            int16_t b0 = 0;
            Lok_Fahren(n, 0, l.Fahrtrichtung, l.Licht, f0, b0);
        }
        if (l.Fahrstufe > 0) {
            // A loco saved at speed 40 waits here as 40 while its table entry goes to 0.
            // Checkpoint_Nach_GO relies on that 0 to recognise a loco nobody has driven since.
            wartend().push_back({n, l.Fahrstufe, l.Fahrtrichtung, l.Licht});
            // It stands until GO, in the table and on the screen (over
            // P50X the run panel is already up).
            zeigen(n, 0);
        }
    }
}

void fahrplanName()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    // The scroll bar holds timetable n as -n, so the sign is removed for the search and put back
    // when the value is set. A number outside 1 to AnzFpl leaves value and caption as they are.
    const int wahl = std::abs(f.vsbFplName.value());
    for (int n = 1; n <= g.AnzFpl; ++n) {
        if (n != wahl)
            continue;
        f.vsbFplName.setValue(-n);
        QString text = vb::Str(static_cast<int16_t>(n)) + QStringLiteral(": ") + g.Fpl_Namen(n);
        // Longer texts end up exactly 22 characters long: 20 of their own and two dots.
        if (text.size() > 22)
            text = text.left(20) + QStringLiteral("..");
        f.lblFplName.setCaption(text);
        break;
    }
}

} // namespace

void Checkpoint_Update()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    FrmAbl& abl = frmAbl();
    ereignisse();
    f.setMousePointer(vbHourglass);

    abl.picLogo.setVisible(false);
    abl.picGlBild.setVisible(true);
    Erstaufruf();

    // The old picture is removed first, so none stays behind when Grafik_Flag is not -1 or no
    // loader is connected. The diagram is drawn after the background is in place.
    abl.picGlBild.setPictureImage(QImage());
    if (g.Grafik_Flag == -1)
        if (auto& laden = filesHooks().Bild_Laden)
            laden(FD().GrafikPfad);
    zeichnen(0);

    L().Befehl_Zeit = vb::Timer();
    Interf_Einstellen();
    Interf_Start(g.Betriebs_Flags[0]);
    Warten_Ereignisse(0.05f);
    f.setMousePointer(vbHourglass);

    hinweis();
    f.slbLokBez.setForeColor(g.Farb_Tab(0, 1));
    f.slbLokBez.setCaption(QString());
    ereignisse();

    kontakte();
    f.slbAblaufMeldung.setCaption(QStringLiteral("Checkpoint Update"));
    ereignisse();

    const bool verschoben = p50xVerschoben();
    if (verschoben) {
        // P50X: the positions go out at the start of operation, and the
        // locos after them. The station is initialised anew, as after
        // opening a layout, also when this process had started it before:
        // only that start sends the deferred positions.
        HF().Magn_Update_Offen = -1;
        L().IB_Gestartet = 0;
    } else {
        // Nothing is deferred here: the accessories are sent at once, and the locos' stops follow
        // them.
        HF().Magn_Update_Offen = 0;
        if (auto& update = mainWindowHooks().Magn_Update)
            update();
        loks();
    }

    if (g.Uhr_Stunden > 0 || g.Uhr_Minuten > 0)
        f.txbUhr.setVisible(true);
    fahrplanName();

    // The visibility of this panel, as restored, selects the mode: continue the run, or go through
    // item 1 of the file menu.
    if (f.picTools[4].visible())
        Befehl_Fortsetzung();
    else
        frmKVL_DatMen_Click(1);
    if (verschoben)
        loks();

    f.slbAblaufMeldung.setForeColor(g.Farb_Tab(0, 1));
    f.slbAblaufMeldung.setCaption(QStringLiteral("Update OK"));
    f.setMousePointer(vbDefault);

    // Key code 120 is F9, the emergency stop's key. The window's tag is set before the key is
    // handled, so it is already there when the command runs.
    if (HF().Startparameter != QLatin1String("CHKP") && !verschoben) {
        frmNotaus().setTag(QStringLiteral("Checkpoint"));
        int16_t f9 = 120;
        int16_t shift = 0;
        Tasten_Befehl(f9, shift);
    }
}

void Checkpoint_Nach_GO()
{
    if (wartend().empty())
        return;
    Glob& g = G();
    FrmKVL& f = frmKVL();
    const Texte& t = Txt();
    // The list is taken over and emptied before the first command goes out, so a second GO
    // arriving meanwhile finds nothing to send. The clear is needed because a moved-from vector
    // has no guaranteed content.
    const std::vector<WartendeFahrt> fahrten = std::move(wartend());
    wartend().clear();
    for (const WartendeFahrt& w : fahrten) {
        // The layout may have fewer locos by now; such an entry is dropped, not kept for a later
        // GO.
        if (w.Lok > g.Lok_Tab.ubound())
            continue;
        const Lok_Satz& l = g.Lok_Tab(w.Lok);
        // A loco that was driven since the restart keeps that command.
        if (l.Fahrstufe != 0 || l.Fahrtrichtung != w.Richtung)
            continue;
        f.slbAblaufMeldung.setForeColor(g.Farb_Tab(0, 1));
        f.slbAblaufMeldung.setCaption(QStringLiteral("UPDATE ") + t.Lok_Nr + vb::Str(w.Lok) + QLatin1Char(' ')
                                      + t.Geschw + QStringLiteral("==>") + vb::Str(w.Geschw));
        g.AktLokNr = w.Lok;
        int16_t f1 = -1;
        int16_t b0 = 0;
        Lok_Fahren(w.Lok, w.Geschw, w.Richtung, w.Licht, f1, b0);
        // Direction and light are written back as sent; zeigen then enters the speed, so the
        // record matches the command.
        Lok_Satz& jetzt = g.Lok_Tab(w.Lok);
        jetzt.Fahrtrichtung = w.Richtung;
        jetzt.Licht = w.Licht;
        zeigen(w.Lok, w.Geschw);
    }
}

// Drops only the waiting entries; no command is sent, and the locos' table entries stay as they
// are.
void Checkpoint_Laufzustand_Ruecksetzen()
{
    wartend().clear();
}

} // namespace kvl
