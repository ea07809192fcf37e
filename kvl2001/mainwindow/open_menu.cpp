/*
 * Carries out the open menu: a layout, the schedules named in a layout, a single schedule or a
 * background picture. Each path stops a running layout where needed, obtains a file name from the
 * dialog or from its caller, and passes it on in the shared LadeDatei. Datei_Einlesen reads
 * layouts and schedules and reports through an answer code, which decides between retry, abort and
 * success. After a layout has been read, the start mode chooses between run and build. The
 * dialog's FileName is shared state too: the folder for the next dialog is taken from it.
 */
#include "kvl2001/mainwindow/open_menu.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/diagram/palette.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/files/sections.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/mainwindow/file_menu.h"
#include "kvl2001/mainwindow/layout.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/mainwindow/mode_switch.h"
#include "kvl2001/mainwindow/recent_files.h"
#include "kvl2001/mainwindow/run_menu.h"
#include "kvl2001/mainwindow/start_mode_dialog.h"
#include "kvl2001/mainwindow/start_up.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/new_layout.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/services/window_registry.h"
#include "kvl2001/texts/texts.h"
#include "platform/dialog_folder.h"
#include "platform/ui_port.h"

#include <cstdlib>

namespace kvl {

namespace {

// Marks the command as running; every way out ends it.
struct Vorgang {
    // The destructor does the clean-up, so the many early returns of the handlers need no code for
    // it.
    Vorgang() { G().Vorgang_aktiv = -1; }
    ~Vorgang()
    {
        G().Vorgang_aktiv = 0;
        frmKVL().setMousePointer(vbDefault);
    }
};

void hilfeWerkzeuge()
{
    G().HilfeID = 13;
    HilfeID_Zuweisen(frmKVL().picTools[0], 1, 13);
}

// The next dialog for this kind of file opens where the last one was found.
void ordnerMerken(QString& ordner)
{
    // Works from the dialog state, so cmdDialog.FileName must hold the file's full name before the
    // call.
    InitDir_setzen();
    ordner = Datei_Ordner(frmKVL().cmdDialog.FileName);
}

std::optional<QString> anlageDialog()
{
    const Texte& t = Txt();
    return Oeffnen_Dialog(t.KARVINDOL_2001_DATEI, t.KARVINDOL_2001_DATEI_kvl_kvl, QStringLiteral("*.kvl"),
                          Anlage_Ordner(G().PfadGB_Ein));
}

// The six default folders survive the re-initialisation of a cleared layout.
struct Ordner {
    // Copies the folders when constructed, so the object must exist before Initialize runs;
    // zurueck writes them back afterwards.
    QString ein, aus, bmp, fpl, wav, loco;
    Ordner()
    {
        const auto& g = G();
        ein = g.PfadGB_Ein;
        aus = g.PfadGB_Aus;
        bmp = g.PfadBmp;
        fpl = g.PfadFpl;
        wav = g.PfadWav;
        loco = g.PfadLoco;
    }
    void zurueck() const
    {
        auto& g = G();
        g.PfadGB_Ein = ein;
        g.PfadGB_Aus = aus;
        g.PfadBmp = bmp;
        g.PfadFpl = fpl;
        g.PfadWav = wav;
        g.PfadLoco = loco;
    }
};

// The initial state of every accessory, contact, route and loco.
void grundstellungSetzen()
{
    auto& g = G();
    // Here and below the count from the layout is capped by the table's upper bound, so a count
    // larger than the table cannot index past its end.
    for (int m = 1; m <= std::min<int>(g.MaxMag, g.Mag_Tab.ubound()); ++m) {
        Mag_Satz& mag = g.Mag_Tab(m);
        mag.Reserviert = 0;
        // The sign of the home position is dropped: a stored -2 gives position 2.
        mag.Stellung = static_cast<int16_t>(std::abs(mag.Grundstellung));
    }
    for (int k = 1; k <= std::min<int>(highestContact(), g.Kont_Tab.ubound()); ++k) {
        Kont_Satz& kont = g.Kont_Tab(k);
        kont.Stat = kont.I_St;
        kont.Gesperrt = 0;
    }
    const int fstMax = std::min<int>(g.MaxFst, g.FSt_Kopf.ubound());
    const int elMax = std::min<int>(g.MaxFstEl, g.FSt_Elemente.ubound(1));
    for (int r = 1; r <= fstMax; ++r) {
        g.FSt_Kopf(r).Aktiv = 0;
        // A route beyond the second dimension of the element table is still made inactive but has
        // no elements to set.
        if (r > g.FSt_Elemente.ubound(2))
            continue;
        for (int e = 1; e <= elMax; ++e) {
            FSt_El_Satz& el = g.FSt_Elemente(e, r);
            // Elements without a valid accessory number keep their state; the others get the home
            // position of their accessory as the required one.
            if (el.MagNr > 0 && el.MagNr <= g.Mag_Tab.ubound())
                el.FStZustand = static_cast<int16_t>(std::abs(g.Mag_Tab(el.MagNr).Grundstellung));
        }
    }
    // Locos are counted from 0, unlike the tables above.
    for (int l = 0; l <= std::min<int>(g.MaxLok, g.Lok_Tab.ubound()); ++l) {
        g.Lok_Tab(l).Zielstufe = 0;
        if (l <= g.Lok_Zeit.ubound())
            g.Lok_Zeit(l) = 0.0f;
    }
}

void fahrplanSlotsZuruecksetzen()
{
    auto& g = G();
    for (int s = 1; s <= std::min<int>(g.AnzFpl, g.Fpl_Tab.ubound()); ++s) {
        Fpl_Satz& slot = g.Fpl_Tab(s);
        // A slot with lines gets -1 and an empty one -10. The line counter returns to 0 in both
        // cases.
        slot.Status = slot.LetzteZeile > 0 ? int16_t(-1) : int16_t(-10);
        slot.LaufZeile = 0;
    }
}

// The run view must stand before the run continues, and the stored states are sent last. Without a
// connected hook nothing is sent.
void laufStarten()
{
    Aufbau_Ablauf();
    Befehl_Fortsetzung();
    if (auto& h = mainWindowHooks().Anlage_Update)
        h();
}

void anlageOeffnen()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    FrmAbl& a = frmAbl();
    FrmKVL_Daten& hf = HF();
    if (g.Ablauf_Aktiv != 0)
        frmKVL_AblMen_Click(2);
    hilfeWerkzeuge();
    Erstaufruf();
    // Read after the stop command, which may have changed the flag; this is the value that a
    // cancelled dialog puts back.
    const int16_t ablaufVorher = g.Ablauf_Aktiv;
    if (g.Ablauf_Aktiv != 0) {
        Ablauf_Aufbau();
        g.Ablauf_Aktiv = 0;
        hf.Gitter_Ein = 0;
    }
    // Aufbau_Ablauf disables the redraw item and Ablauf_Aufbau does not enable it again, so it is
    // done here.
    f.OptMen[1].setEnabled(true);
    Aufbau_Modus(0);

    // For a cancelled dialog: the run flag returns to its earlier value, and the path and diagram
    // are given up only if no layout is loaded.
    const auto abbrechen = [&] {
        if (g.AnlageVorhanden == 0) {
            FD().AnlagePfad.clear();
            g.AnlageVorhanden = 0;
            a.picGlBild.setEnabled(false);
        }
        g.Ablauf_Aktiv = ablaufVorher;
    };
    bool dialog = true;
    // With source M or C, or the start parameter CHKP, no dialog appears and LadeDatei is used as
    // the caller left it.
    if (hf.Ladequelle == QLatin1String("M")) {
        dialog = false;
    } else if (hf.Ladequelle == QLatin1String("C") || hf.Startparameter == QLatin1String("CHKP")) {
        a.lblStart1.setVisible(false);
        a.lblstart2.setVisible(false);
        dialog = false;
    }
    if (dialog) {
        const auto datei = anlageDialog();
        if (!datei) {
            abbrechen();
            return;
        }
        ordnerMerken(g.PfadGB_Ein);
        D().LadeDatei = *datei;
    }

    // Remembers that the old layout is gone, which decides after a failed read whether its path
    // may stay.
    bool geleert = false;
    // Goes round again only when reading answers 4 and another file is then chosen; the new file
    // passes the same check and the same question.
    for (;;) {
        a.sevToolTip.setVisible(false);
        g.Antwort = 0;
        if (g.AnlageVorhanden == -1) {
            // The displayed layout is given up only for a file that reads
            // as one: else the box says why, and the layout, its title and
            // the stopped run stay as they are.
            if (!Anlage_Pruefen(g.Antwort)) {
                g.Antwort = 0;
                return;
            }
            // The answer steers the rest: 2 gives up the opening, 6 means the layout was cleared
            // and the program must be set up afresh.
            int16_t modus = 1;
            Anlage_Neu(modus, g.Antwort);
            if (g.Antwort == 2)
                return;
            if (g.Antwort == 6) {
                geleert = true;
                // Taken before Initialize and put back after it, so the user's folders outlast the
                // reset.
                const Ordner ordner;
                LokPult_Entfernen();
                int16_t init = 1;
                Initialize(init);
                // The texts must be filled before the tips, because ToolTips_setzen copies them
                // into the controls.
                Texte_Sprache_Fuellen();
                g.ToolTip_Ein = -1;
                ToolTips_setzen(-1);
                ordner.zurueck();
            }
        }
        if (g.Antwort != 7) {
            a.picGlBild.setEnabled(true);
            if (a.picGlBild.backColor() != g.Farb_Tab(0, 0))
                a.picGlBild.setBackColor(g.Farb_Tab(0, 0));
        }
        // Asked before reading; the answer in Startmodus selects the branch at the end.
        Startmodus_Fragen();
        int16_t slot = 0;
        Datei_Einlesen(0, slot, g.Antwort);
        if (g.Antwort != 4)
            break;
        g.Antwort = 0;
        const auto datei = anlageDialog();
        if (!datei) {
            abbrechen();
            return;
        }
        ordnerMerken(g.PfadGB_Ein);
        D().LadeDatei = *datei;
    }
    // The path survives only answer 1 with the old layout still in place. If the layout was
    // cleared before, answer 1 empties the path as well.
    if (g.Antwort != 0) {
        // Nothing of a failed read may later be saved over a good file.
        if (g.Antwort != 1 || geleert)
            FD().AnlagePfad.clear();
        g.Antwort = 0;
        return;
    }

    f.DatMen[6].setEnabled(true);
    f.DatMen[5].setVisible(true);
    f.tbAllg.Buttons[5].setVisible(true);
    f.tbAllg.Buttons[4].setVisible(true);
    f.chkpMen[0].setEnabled(false);
    f.EinlMen[4].setEnabled(false);
    // The list is written before it is read back, so the menu already contains this layout.
    WriteRecentFiles(FD().AnlagePfad);
    GetRecentFiles();
    // The interpreter's end request of a previous run must not stop the next.
    FL().Fpl_AktZeile[1] = 0;
    fahrplanSlotsZuruecksetzen();

    // Mode G puts everything into its home state before the run, D goes to build mode, and any
    // other mode runs with the states as read from the file.
    if (g.Startmodus == QLatin1String("G")) {
        grundstellungSetzen();
        if (g.Fpl_Betrieb == 1) {
            f.EinlMen[2].setEnabled(true);
            // Recent-schedule entries with a blank caption stay hidden.
            for (int i = 0; i <= 4; ++i)
                f.MySchedules[i].setVisible(!f.MySchedules[i].caption().trimmed().isEmpty());
        }
        laufStarten();
    } else if (g.Startmodus == QLatin1String("D")) {
        Ablauf_Aufbau();
        frmKVL_DatMen_Click(1);
    } else {
        laufStarten();
    }
    // A used source must not linger, or the next opening would skip the dialog.
    hf.Ladequelle = QStringLiteral(" ");
    g.Antwort = 0;
}

// Loads the schedules whose names the layout brought along, slot by slot. Each name is cleared
// after use, so a second call does not load it again.
void fahrplaeneDerAnlage()
{
    auto& g = G();
    // Without a schedule loader nothing is loaded, so nothing is recorded.
    if (!filesHooks().Fahrplan_Datei_Einlesen)
        return;
    for (int16_t s = 1; s <= std::min<int>(g.AnzFpl, g.Fpl_Dateien_Anlage.ubound()); ++s) {
        const QString name = g.Fpl_Dateien_Anlage(s).trimmed();
        if (name.isEmpty())
            continue;
        D().LadeDatei = name;
        int16_t slot = s;
        int16_t antwort = 0;
        Datei_Einlesen(1, slot, antwort);
        HF().Fpl_AusListe = 0;
        WriteRecentSchedules(D().LadeDatei);
        GetRecentSchedules();
        // ordnerMerken reads the name from the dialog state, and no dialog has run here.
        frmKVL().cmdDialog.FileName = D().LadeDatei;
        ordnerMerken(g.PfadFpl);
        g.Fpl_Dateien_Anlage(s).clear();
        // Trace number 0 stands for each loaded slot, another number for that slot alone: with 3,
        // only slot 3 gets its trace switched on.
        if ((g.Trace_FplNr == s || g.Trace_FplNr == 0) && s <= g.Fpl_Tab.ubound())
            g.Fpl_Tab(s).TraceAn = -1;
    }
    g.Antwort = 0;
}

bool slotFragen()
{
    // Zeroed first, so a window closed without a choice counts as no slot.
    HF().Fpl_Platz = 0;
    Fenster_Zeigen(QStringLiteral("frmFpl"), true);
    return HF().Fpl_Platz != 0;
}

// The leading 1 makes Datei_Einlesen read a schedule, where anlageOeffnen passes 0 for a layout.
// The file must already be in LadeDatei.
void fahrplanLaden(int16_t platz)
{
    int16_t slot = platz;
    int16_t antwort = 0;
    Datei_Einlesen(1, slot, antwort);
}

void fahrplanOeffnen()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    FrmKVL_Daten& hf = HF();
    const bool gestoppt = g.Ablauf_Aktiv != 0;
    if (gestoppt)
        frmKVL_AblMen_Click(2);
    const int schwelle = f.trfCom.rThreshold();
    // A threshold of 0 stops the serial control's receive events while a schedule is loaded. Every
    // way out must restore the saved value, or received data would no longer be reported.
    f.trfCom.setRThreshold(0);
    hilfeWerkzeuge();
    bool erfassen = true;
    // The dialog is skipped only if a file is already named, by command source, key or recent
    // list, and Fpl_Betrieb is 1. A recent-list entry with Fpl_Betrieb 0 still opens the dialog.
    const bool ohneDialog = (hf.Ladequelle == QLatin1String("C") || hf.Fpl_Taste == -1 || hf.Fpl_AusListe == -1) &&
                            g.Fpl_Betrieb == 1;
    if (ohneDialog) {
        // A file from the recent list still needs a slot from the user; the other two sources go
        // straight to slot 1.
        if (hf.Fpl_AusListe == -1) {
            const bool gewaehlt = slotFragen();
            hf.Fpl_AusListe = 0;
            if (gewaehlt)
                fahrplanLaden(hf.Fpl_Platz);
            else
                erfassen = false;
        } else {
            hf.Fpl_Platz = 1;
            fahrplanLaden(1);
        }
    } else {
        hf.Fpl_Platz = 0;
        const Texte& t = Txt();
        const auto datei =
            Oeffnen_Dialog(t.FAHRPLAN_DATEI, t.FAHRPLAN_DATEI_sfp_sfp, QStringLiteral("*.sfp"), g.PfadFpl);
        if (!datei) {
            f.trfCom.setRThreshold(schwelle);
            g.Ablauf_Aktiv = 0;
            return;
        }
        // LadeDatei is changed only after a slot has been chosen, so a cancelled question leaves
        // it untouched.
        if (slotFragen() && hf.Fpl_Platz > 0) {
            D().LadeDatei = *datei;
            fahrplanLaden(hf.Fpl_Platz);
            ordnerMerken(g.PfadFpl);
        } else {
            // A slot question cancelled after the file was chosen loads and
            // records nothing.
            erfassen = false;
        }
    }
    // The run continues only if this command stopped it.
    if (gestoppt)
        Befehl_Fortsetzung();
    hf.Fpl_AusListe = 0;
    if (erfassen) {
        WriteRecentSchedules(D().LadeDatei);
        GetRecentSchedules();
    }
    f.trfCom.setRThreshold(schwelle);
    g.Antwort = 0;
}

void bildOeffnen()
{
    auto& g = G();
    if (g.Ablauf_Aktiv != 0)
        frmKVL_AblMen_Click(2);
    hilfeWerkzeuge();
    const Texte& t = Txt();
    const auto datei = Oeffnen_Dialog(t.GRAFIK_BMP_DATEI, t.GRAFIK_BMP_DATEI_bmp_bmp, QStringLiteral("*.bmp"),
                                      g.PfadBmp);
    if (!datei) {
        g.Ablauf_Aktiv = 0;
        return;
    }
    ordnerMerken(g.PfadBmp);
    D().LadeDatei = *datei;
    // The path is stored before the load call, which is given no file name of its own.
    FD().GrafikPfad = *datei;
    GrafikDatei_Laden(0);
    g.Antwort = 0;
}

} // namespace

// Fills the shared dialog state and passes a copy of it to the platform's dialog. The result is
// empty on cancel, and FileName then still holds the pattern, such as *.kvl, so callers must not
// take a folder from it.
std::optional<QString> Oeffnen_Dialog(const QString& art, const QString& filter, const QString& muster,
                                      const QString& ordner)
{
    CommonDialogState& d = frmKVL().cmdDialog;
    d.DialogTitle = QStringLiteral(" ") + Txt().Oeffnen + QStringLiteral("  >>> ") + art + QStringLiteral(" <<<");
    d.Filter = filter;
    d.FileName = muster;
    d.InitDir = ordner;
    // Filter numbers start at 1, so the second entry of the filter text is preselected.
    d.FilterIndex = 2;
    vb::FileDialogRequest anfrage;
    anfrage.title = d.DialogTitle;
    anfrage.filter = d.Filter;
    anfrage.filterIndex = d.FilterIndex;
    anfrage.initDir = d.InitDir;
    anfrage.fileName = d.FileName;
    anfrage.flags = d.Flags;
    // Names are taken as typed: no default extension for opening.
    auto datei = vb::ui().fileOpen(anfrage);
    if (datei) {
        *datei = vb::inDialogFolder(*datei, ordner);
        // Stored with its folder added, because ordnerMerken derives the folder to remember from
        // this name.
        d.FileName = *datei;
    }
    return datei;
}

void frmKVL_EinlMen_Click(int Index)
{
    // The object needs a name: a temporary would be destroyed at once and end the busy mark before
    // the command starts.
    const Vorgang vorgang;
    switch (Index) {
    case 0: anlageOeffnen(); break;
    case 1: fahrplaeneDerAnlage(); break;
    case 2: fahrplanOeffnen(); break;
    case 4: bildOeffnen(); break;
    default: break;
    }
}

} // namespace kvl
