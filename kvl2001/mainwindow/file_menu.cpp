#include "kvl2001/mainwindow/file_menu.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/diagram/palette.h"
#include "kvl2001/drawing/redraw.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/files/load_error.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/link/interface_start.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/mainwindow/build_panel.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/mainwindow/mode_switch.h"
#include "kvl2001/mainwindow/program_end_command.h"
#include "kvl2001/mainwindow/recent_files.h"
#include "kvl2001/mainwindow/run_menu.h"
#include "kvl2001/mainwindow/start_up.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/found_file.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/new_layout.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/services/user_data_folder.h"
#include "kvl2001/services/window_registry.h"
#include "kvl2001/texts/texts.h"
#include "platform/dialog_folder.h"
#include "platform/error_trap.h"
#include "platform/picture_box.h"
#include "platform/rare32.h"
#include "platform/ui/key_owner.h"
#include "platform/ui_port.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace kvl {

namespace {

void hilfe(int16_t id)
{
    G().HilfeID = id;
    HilfeID_Zuweisen(frmKVL(), 1, id);
}

void doEvents()
{
    if (auto& h = mainWindowHooks().DoEvents)
        h();
}

void titelSetzen()
{
    frmKVL().setCaption(QStringLiteral(" ") + G().ProgTitel + QStringLiteral("      ") + FD().AnlagePfad);
}

// Build bars back at their designed tops; loco bar and panel hidden.
void aufbauLeisten()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    f.picTools[1].setTop(static_cast<int>(g.Tools_Top(1)));
    f.picTools[1].setVisible(true);
    f.picTools[1].setEnabled(true);
    f.picTools[2].setTop(static_cast<int>(g.Tools_Top(2)));
    f.picTools[2].setVisible(true);
    f.picTools[3].setVisible(false);
    f.picTools[4].setVisible(false);
}

void bildFreigeben()
{
    // The picture always keeps what is drawn (AutoRedraw).
    frmAbl().picGlBild.setEnabled(true);
}

void rahmenLoeschen()
{
    vb::PictureBox& bild = frmAbl().picGlBild;
    const auto& r = ED().Rahmen;
    const int16_t fuellung = bild.fillStyle();
    const int16_t breite = bild.drawWidth();
    bild.setFillStyle(vb::vbFSTransparent);
    bild.setDrawWidth(1);
    bild.line(static_cast<int32_t>(r[1].X), static_cast<int32_t>(r[1].Y), static_cast<int32_t>(r[3].X),
              static_cast<int32_t>(r[3].Y), bild.backColor(), vb::LineForm::B);
    bild.setFillStyle(fuellung);
    bild.setDrawWidth(breite);
    for (int i = 0; i <= 4; ++i)
        frmAbl().picZ_Ecke[i].setVisible(false);
}

void neu()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    hilfe(11);
    Erstaufruf();
    int16_t modus = 0;
    int16_t antwort = 0;
    Anlage_Neu(modus, antwort);
    LokPult_Entfernen();
    if (antwort != 6)
        return;
    HF().Gitter_Ein = 0;
    FD().AnlagePfad.clear();
    f.setCaption(QStringLiteral(" ") + g.ProgTitel);
    f.lblMagnBez.setCaption(QString());
    f.lblLokNr.setCaption(QString());
    if (g.Ablauf_Aktiv != 0) {
        Ablauf_Aufbau();
        g.Ablauf_Aktiv = 0;
    }
    aufbauLeisten();
    f.DatMen[5].setVisible(false);
    f.DatMen[6].setEnabled(false);
    f.EinlMen[4].setEnabled(true);
    f.chkpMen[2].setEnabled(false);
    f.AblMen[0].setEnabled(false);
    f.AblMen[1].setEnabled(false);
    f.tbAllg.Buttons[4].setVisible(false);
    f.tbAllg.Buttons[5].setVisible(false);
    f.OptMen[1].setEnabled(true);
    Aufbau_Modus(0);
    if (auto& h = mainWindowHooks().Bereich_Zuruecksetzen)
        h();
    rahmenLoeschen();
    FL().Fpl_AktZeile[1] = 0;
    for (int s = 1; s <= std::min<int>(g.AnzFpl, g.Fpl_Tab.ubound()); ++s) {
        g.Fpl_Tab(s).Status = -1;
        g.Fpl_Tab(s).LaufZeile = 0;
        if (s <= g.Fpl_Namen.ubound())
            g.Fpl_Namen(s).clear();
    }
    g.Fpl_Betrieb = 0;
    f.EinlMen[2].setEnabled(false);
    for (int i = 0; i <= 4; ++i)
        f.MySchedules[i].setVisible(false);
    bildFreigeben();
    if (g.Ablauf_Aktiv != 0) {
        frmKVL_AblMen_Click(2);
        g.Ablauf_Aktiv = 0;
        HF().Ablauf_Gestoppt = 0;
    }
    sevBildPos_Click(0);
    hilfe(11);
}

void gleisbildBearbeiten()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    hilfe(12);
    Erstaufruf();
    if (g.Ablauf_Aktiv != 0) {
        if (g.DigSysNr == 11 && L().Dimax_Loks_Offen == -1)
            Dimax_Loks_Anmelden();
        L().Stop_Gewollt = -1;
        Ablauf_Aufbau();
        g.Ablauf_Aktiv = 0;
        HF().Gitter_Ein = 0;
    }
    aufbauLeisten();
    f.OptMen[1].setEnabled(true);
    Aufbau_Modus(0);
    if (g.AnlageVorhanden != 0 || g.Sym_Anzahl > 0)
        Gleisbild_Zeichnen(0);
    bildFreigeben();
    FL().Fpl_AktZeile[1] = 0;
    for (int s = 1; s <= std::min<int>(g.AnzFpl, g.Fpl_Tab.ubound()); ++s) {
        Fpl_Satz& slot = g.Fpl_Tab(s);
        slot.Status = slot.LetzteZeile < 1 ? int16_t(-10) : int16_t(-1);
        slot.LaufZeile = 0;
    }
    bildFreigeben();
    sevBildPos_Click(0);
    int16_t knopf = 1;
    int16_t shift = 0;
    float x = 150.0f;
    float y = 165.0f;
    Bef_MouseDown(0, knopf, shift, x, y);
    Bef_MouseUp(0, knopf, shift, x, y);
    hilfe(12);
}

void lokEditor()
{
    auto& g = G();
    hilfe(76);
    const bool gestoppt = g.Ablauf_Aktiv != 0;
    if (gestoppt)
        frmKVL_AblMen_Click(2);
    // Modal in build mode; beside the operating panel without waiting.
    Fenster_Zeigen(QStringLiteral("frmLok"), !frmKVL().picTools[4].visible());
    if (gestoppt)
        Befehl_Fortsetzung();
    hilfe(76);
}

void speichern()
{
    auto& g = G();
    if (FD().AnlagePfad.trimmed().isEmpty())
        return;
    int16_t modus = 0;
    int16_t slot = 0;
    int16_t antwort = 0;
    Anlage_Sichern(modus, slot, antwort);
    if (antwort == 2 || antwort == 3)
        return;
    titelSetzen();
    g.Daten_Geaendert = 0;
    WriteRecentFiles(FD().AnlagePfad);
    GetRecentFiles();
}

// Asks before an existing file is overwritten; true to write.
bool ueberschreiben(const QString& pfad, const QString& titel)
{
    if (vb::Exist(pfad) == 0)
        return true;
    const int antwort = vb::MsgBox(pfad + QStringLiteral("\r\n") + G().FehlerTexte(12),
                                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2 + vb::vbSystemModal, titel);
    return antwort == vb::vbYes;
}

void speichernAls()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    const Texte& t = Txt();
    if (g.Ablauf_Aktiv != 0)
        frmKVL_AblMen_Click(2);
    g.HilfeID = 14;
    HilfeID_Zuweisen(f.picTools[0], 1, 14);
    for (;;) {
        QString name = QStringLiteral("*.kvl");
        QString titel = QStringLiteral(" ") + t.Speichern + QStringLiteral("  >>> ") + t.KARVINDOL_2001_DATEI;
        const QString& pfad = FD().AnlagePfad;
        if (!pfad.isEmpty()) {
            // The name without its folder, whichever separator the path uses.
            name = pfad.mid(std::max(pfad.lastIndexOf(QLatin1Char('\\')), pfad.lastIndexOf(QLatin1Char('/'))) + 1);
            titel += QStringLiteral(": ") + name;
        }
        titel += QStringLiteral(" <<<");
        const QString altPfad = FD().AnlagePfad;
        const int16_t altVorhanden = g.AnlageVorhanden;
        const bool altBild = frmAbl().picGlBild.enabled();
        const auto datei = Speichern_Dialog(titel, t.KARVINDOL_2001_DATEI_kvl_kvl, name,
                                            Anlage_Ordner(g.PfadGB_Aus), QStringLiteral("kvl"));
        if (!datei) {
            FD().AnlagePfad = altPfad;
            g.AnlageVorhanden = altVorhanden;
            frmAbl().picGlBild.setEnabled(altBild);
            return;
        }
        InitDir_setzen();
        g.PfadGB_Aus = f.cmdDialog.InitDir;
        // A layout there in another case is the one replaced, as on the
        // system the files come from, not joined by a second file.
        const auto gefunden = foundFile(*datei, g.Antwort);
        if (!gefunden)
            continue;
        if (!ueberschreiben(*gefunden, t.KARVINDOL_2001_DATEI))
            return;
        FD().AnlagePfad = *gefunden;
        D().LadeDatei = *gefunden;
        int16_t modus = 0;
        int16_t slot = 0;
        int16_t antwort = 0;
        Anlage_Sichern(modus, slot, antwort);
        if (antwort == 2 || antwort == 3) {
            // The failed name is not kept: the next Save asks again.
            FD().AnlagePfad = altPfad;
            continue;
        }
        break;
    }
    FD().AnlagePfad = D().LadeDatei;
    titelSetzen();
    g.Daten_Geaendert = 0;
    WriteRecentFiles(FD().AnlagePfad);
    GetRecentFiles();
    f.tbAllg.Buttons[4].setVisible(true);
    f.DatMen[5].setVisible(true);
}

void bildAusgabe()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    const Texte& t = Txt();
    if (g.Ablauf_Aktiv != 0)
        frmKVL_AblMen_Click(2);
    const QString titel =
        QStringLiteral(" ") + t.Speichern + QStringLiteral("  >>> ") + t.GRAFIK_BMP_DATEI + QStringLiteral(" <<<");
    const auto datei =
        Speichern_Dialog(titel, t.GRAFIK_BMP_DATEI_bmp_bmp, QStringLiteral("*.bmp"), g.PfadBmp, QStringLiteral("bmp"));
    if (!datei)
        return;
    InitDir_setzen();
    g.PfadBmp = f.cmdDialog.InitDir;
    const auto gefunden = foundFile(*datei, g.Antwort);
    if (!gefunden)
        return;
    D().LadeDatei = *gefunden;
    if (!ueberschreiben(*gefunden, t.GRAFIK_BMP_DATEI))
        return;
    if (!Bild_Sichern(frmAbl().picGlBild.image(), *gefunden)) {
        // Path/file access error; the old file is left as it was.
        Fehler_Melden(75, 0, vb::vbOKOnly, *gefunden, g.Antwort);
    }
}

} // namespace

std::optional<QString> Speichern_Dialog(const QString& titel, const QString& filter, const QString& name,
                                        const QString& ordner, const QString& endung)
{
    CommonDialogState& d = frmKVL().cmdDialog;
    d.DialogTitle = titel;
    d.Filter = filter;
    d.FileName = name;
    d.InitDir = ordner;
    d.DefaultExt = endung;
    d.FilterIndex = 2;
    vb::FileDialogRequest anfrage;
    anfrage.title = titel;
    anfrage.filter = filter;
    anfrage.filterIndex = d.FilterIndex;
    anfrage.initDir = ordner;
    anfrage.fileName = name;
    anfrage.defaultExt = endung;
    anfrage.flags = d.Flags;
    auto datei = vb::ui().fileSave(anfrage);
    if (!datei)
        return datei;
    *datei = vb::inDialogFolder(*datei, ordner);
    // A name typed without an extension gets the dialog's.
    if (QFileInfo(datei->section(QLatin1Char('\\'), -1)).suffix().isEmpty())
        *datei += QLatin1Char('.') + endung;
    d.FileName = *datei;
    return datei;
}

QString Anlage_Ordner(const QString& gemerkt)
{
    // The layout shown is offered where it was read or last written, so a
    // save goes back beside it, never into another folder.
    const QString& pfad = FD().AnlagePfad;
    return pfad.trimmed().isEmpty() ? gemerkt : Datei_Ordner(pfad);
}

bool Bild_Sichern(const QImage& bild, const QString& pfad)
{
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return false;
    if (!bild.save(&datei, "BMP")) {
        datei.cancelWriting();
        return false;
    }
    return datei.commit();
}

void frmKVL_DatMen_Click(int Index)
{
    // The keys typed on after the menu's key are for the command's window.
    const vb::CommandWaitsForItsWindow eingabe;
    HF().Menue_Benutzt = -1;
    hilfe(10);
    doEvents();
    switch (Index) {
    case 0: neu(); break;
    case 1: gleisbildBearbeiten(); break;
    case 2: lokEditor(); break;
    case 5: speichern(); break;
    case 9: Programm_Ende(); break;
    default: break;
    }
}

void frmKVL_chkpMen_Click(int Index)
{
    auto& g = G();
    FrmKVL_Daten& d = HF();
    const Texte& t = Txt();
    g.Vorgang_aktiv = -1;
    hilfe(17);
    const auto aufrufen = [](const std::function<void()>& h) {
        if (h)
            h();
    };
    const vb::Trap trap{[&](const vb::VbError& fehler, int) {
        int16_t antwort = 0;
        // A faulty check point names its fault, as a faulty layout does.
        const QString text = fehler.number() == Fehlerhafte_Eingabedaten
                                 ? fehler.description()
                                 : g.FehlerTexte(1) + QStringLiteral("\r\n") + t.bei + d.Chkp_Vorgang
                                       + QStringLiteral("\r\n") + Benutzerdaten_Datei(QStringLiteral("KVL2001.CHK"));
        Fehler_Melden(static_cast<int16_t>(fehler.number()), 0, vb::vbRetryCancel, text, antwort);
        return static_cast<int>(antwort);
    }};
    const MainWindowHooks& h = mainWindowHooks();
    if (Index == 0) {
        vb::runSteps(trap, {
            [&] { d.Chkp_Vorgang = t.Einlesen; },
            [&] { aufrufen(h.Checkpoint_Lesen); },
            [&] { d.Chkp_Vorgang = t.Update; },
            [&] { aufrufen(h.Checkpoint_Update); },
            // The title names the restored layout, as after opening it.
            [&] { titelSetzen(); },
            [&] { frmKVL().chkpMen[0].setEnabled(false); },
        });
    } else if (Index == 2) {
        vb::runSteps(trap, {
            [&] { d.Chkp_Vorgang = t.Ausgabe; },
            [&] { aufrufen(h.Checkpoint_Schreiben); },
        });
    }
    g.Vorgang_aktiv = 0;
}

void frmKVL_SichMen_Click(int Index)
{
    G().Vorgang_aktiv = -1;
    switch (Index) {
    case 0: speichernAls(); break;
    case 3: bildAusgabe(); break;
    default: break;
    }
    G().Vorgang_aktiv = 0;
    frmKVL().setMousePointer(vbDefault);
}

} // namespace kvl
