#include "kvledit/logic/start.h"

#include "kvledit/logic/befehle.h"
#include "kvledit/logic/befehlsliste.h"
#include "kvledit/logic/dateien.h"
#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "kvledit/logic/suchen.h"
#include "kvledit/logic/texte.h"
#include "kvledit/logic/zeilen.h"
#include "platform/file_case.h"
#include "platform/hilfe_anzeige.h"
#include "platform/rare32.h"
#include "platform/ui_port.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace kvledit {

namespace {

const QString HelpContextID = QStringLiteral("HelpContextID");

bool& hilfeOffen()
{
    static bool offen = false;
    return offen;
}

} // namespace

namespace {

// The places are those of outer frames: the windows stand side by side with
// their frames, the command list's frame ending left of the main window's.
// Without auchBewegte a window the user moved stays where it is; the main
// window and the list are placed as a pair or not at all. A frame reported
// later (gemeldet, without auchBewegte) places the search and replace
// windows only by their own: they are placed at start-up, at their load and
// at a change of language, and their own frame, first reported while they
// are shown, completes that placing; the editor's and the list's moves and
// sizes, and frames reported later, leave them where they stand.
void platzieren(bool auchBewegte, const Fenster* gemeldet = nullptr)
{
    auto& w = W();
    auto& haupt = w.KVLEdit;
    auto& liste = w.KVLEdit_FPL;
    // Reaching the command-list window loads it first; so does reaching the
    // search and replace windows at start-up and at a change of language
    // (a frame reported later reaches none that is not loaded).
    liste.load();
    if (auchBewegte) {
        w.KVLEdit_Such.load();
        w.KVLEdit_ZErs.load();
    }
    if (auchBewegte || !(haupt.Vom_Benutzer_Bewegt || liste.Vom_Benutzer_Bewegt)) {
        liste.setTop(haupt.top());
        haupt.setLeft(UI().Bildschirm_Breite - haupt.Aussen_Breite() - 5);
        liste.setLeft(0);
        liste.setWidth(haupt.left() - 1 - liste.Rahmen_Breite);
    }
    auto nachRahmen = [&](Fenster& f) {
        const bool platzieren = auchBewegte || (gemeldet == &f && f.Platz_Ohne_Rahmen && !f.Vom_Benutzer_Bewegt);
        if (auchBewegte)
            f.Platz_Ohne_Rahmen = true;
        else if (gemeldet == &f && f.Rahmen_Eigen)
            f.Platz_Ohne_Rahmen = false;
        return platzieren;
    };
    if (nachRahmen(w.KVLEdit_Such)) {
        w.KVLEdit_Such.setLeft(haupt.left() - w.KVLEdit_Such.Aussen_Breite() - 1);
        w.KVLEdit_Such.setTop(liste.Aussen_Hoehe() + 1);
    }
    if (nachRahmen(w.KVLEdit_ZErs)) {
        w.KVLEdit_ZErs.setLeft(haupt.left() - w.KVLEdit_ZErs.Aussen_Breite() - 1);
        w.KVLEdit_ZErs.setTop(liste.Aussen_Hoehe() + 10);
    }
}

} // namespace

void Fenster_Platzieren()
{
    auto& w = W();
    for (Fenster* f : std::initializer_list<Fenster*>{&w.KVLEdit, &w.KVLEdit_FPL, &w.KVLEdit_Such, &w.KVLEdit_ZErs})
        f->Vom_Benutzer_Bewegt = false;
    platzieren(true);
}

void Rahmen_Gemeldet(Fenster& fenster)
{
    auto& w = W();
    if (&fenster == &w.KVLEdit || &fenster == &w.KVLEdit_FPL || &fenster == &w.KVLEdit_Such
        || &fenster == &w.KVLEdit_ZErs)
        platzieren(false, &fenster);
    if (&fenster == &w.KVLEdit_FPL)
        Befehlsliste_Einpassen();
}

namespace {

void Menues_Beschriften()
{
    auto& f = W().KVLEdit;
    f.menDatei.setCaption(Tx(u8"Datei"));
    const char8_t* verben[] = {u8"Neue", u8"Einlesen", u8"Sichern"};
    for (int i = 1; i <= 3; ++i)
        f.menDat[i].setCaption(Tx(verben[i - 1]) + QStringLiteral("  ") + Tx(u8"Fahrplan-Datei"));
    f.menDat[4].setCaption(Tx(u8"Programmende"));
    f.menBeab.setCaption(Tx(u8"Bearbeiten"));
    f.menSu_Ers[1].setCaption(Tx(u8"Suchen  Zeichen"));
    f.menSu_Ers[2].setCaption(Tx(u8"Ersetzen  Zeichen"));
    f.menOption.setCaption(Tx(u8"Optionen"));
    f.menOpt[1].setCaption(Tx(u8"Sprache Englisch"));
    f.menHilfe.setCaption(Tx(u8"Hilfe"));
    f.Hilfe_F1.setCaption(Tx(u8"Hilfe-Index"));
    f.Hilfe_Info.setCaption(Tx(u8"Info"));
    f.lblAnmerk.setCaption(Tx(u8"Anmerkung für Befehlszeile:"));
}

void Editierzeile_Anlegen()
{
    auto& f = W().KVLEdit;
    msk(1).setWidth(f.lblCode.width() + 1);
    const double w = std::round(static_cast<double>(f.grdFahrpl.width() - f.lblCode.left() - f.lblCode.width())) / 6.0;
    const int breite = static_cast<int>(w);
    // The edit row is laid out in pixels; the design's gap of 3 twips is
    // less than one of them, so the six fields end inside the grid's width.
    const int abstand = 0;
    for (int i = 2; i <= 7; ++i) {
        msk(i).setWidth(breite);
        msk(i).setLeft(msk(i - 1).left() + msk(i - 1).width() + abstand);
    }
    Fokus_Setzen(W().KVLEdit_FPL, W().KVLEdit_FPL.lstBefehle);
    f.lblCode.setLeft(msk(1).left());
    f.lblHinweise.setVisible(false);
    msk(0).setMask(QStringLiteral("####"));
    msk(1).setMask(QStringLiteral("&#"));
    for (int i : {0, 1, 4})
        msk(i).setPromptChar(u' ');
    msk(0).setText(QStringLiteral("1"));
}

// The main window's Load event.
void KVLEdit_Load()
{
    auto& g = Glob();
    auto& f = W().KVLEdit;
    g.Load_Laeuft = -1;
    g.Fenster_Hoehe = static_cast<int16_t>(f.height());
    g.Fenster_Breite = static_cast<int16_t>(f.width());
    g.Akt_Befehl = 0;
    g.Prog_Pfad = UI().Programmordner;
    if (!g.Prog_Pfad.endsWith(QLatin1Char('\\')) && !g.Prog_Pfad.endsWith(QLatin1Char('/')))
        g.Prog_Pfad += QLatin1Char('/');
    Edit_Init();
    // The window keeps its design height: its view puts the menu bar above
    // the designed area, so the button row at the bottom stays whole.
    f.setHeight(Hauptfenster_Hoehe);
    g.Load_Laeuft = 0;
}

} // namespace

void Form_Load() { W().KVLEdit.load(); }

void Fensterereignisse_Verbinden(Fenster_Satz& w)
{
    // The main window has no Activate of its own, and its close is the end
    // command (Form_QueryUnload), which ends the program.
    w.KVLEdit.onLoad = KVLEdit_Load;
    w.KVLEdit_FPL.onLoad = KVLEdit_FPL_Load;
    w.KVLEdit_FPL.onActivate = KVLEdit_FPL_Activate;
    w.KVLEdit_FPL.onUnload = KVLEdit_FPL_QueryUnload;
}

void Edit_Init()
{
    auto& g = Glob();
    auto& w = W();
    auto& f = w.KVLEdit;
    g.Init_Laeuft = -1;
    const bool ersterStart = g.Neu_Init == 0;
    if (ersterStart)
        Edit_Start();
    f.setCaption(Tx(u8" F A H R P L A N - E D I T O R   für   K A R V I N D O L  2 0 0 1"));
    if (!g.Datei_Pfad.isEmpty())
        Fenstertitel_Setzen();
    Fenster_Platzieren();
    Menues_Beschriften();

    if (ersterStart) {
        GetRecentFiles();
        g.Ohne_Dialog = 0;
        w.KVLEdit_FPL.setVisible(true);
        f.grdFahrpl.setColWidth(0, 900);
        f.grdFahrpl.setColWidth(1, 7500);
    }
    auto& grid = f.grdFahrpl;
    grid.setCols(2);
    grid.setRows(g.Zeilen_Anzahl + 1);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setTextMatrix(0, 0, Tx(u8"lfd.-Nr."));
    grid.setColAlignment(0, vb::flexAlignCenterCenter);
    grid.setTextMatrix(0, 1, Tx(u8"Fahrplan-Anweisungen - A u f l i s t u n g"));
    grid.setColAlignment(1, vb::flexAlignLeftCenter);
    f.lblLfdNr.setCaption(Tx(u8"lfd.-Nr."));
    f.lblCode.setCaption(QStringLiteral("Code"));
    if (ersterStart)
        grid.setRow(1);
    Knopf_Beschriftungen(grid.row());

    if (ersterStart) {
        for (int r = 1; r <= g.Zeilen_Anzahl; ++r)
            grid.setTextMatrix(r, 0, QString::number(r));
        Editierzeile_Anlegen();
    }
    f.lblBemerkung.setCaption(Tx(u8"Bitte Fahrplanbefehl aussuchen oder eingeben"));
    // A language switch keeps the changed flag, so End still asks.
    if (ersterStart)
        g.EdGeaendert = 0;
    g.Init_Laeuft = 0;
}

void Edit_Start()
{
    auto& g = Glob();
    g.Zeilen_Anzahl = 99;
    g.Zeilen_Tab.redim(100);
    g.Zeilenwechsel = QStringLiteral("\n\r  ");
    g.EdSprache = QStringLiteral("D");
    const auto& ui = UI();
    g.Version_Text = QStringLiteral("%1.%2.000%3").arg(ui.Version_Major).arg(ui.Version_Minor).arg(ui.Version_Revision);
    g.Win_Version = vb::WinVer();
    g.Neu_Init = 0;
    Befehl_Tab_Fuellen();
    g.EdHilfeID = 1;
    g.App_HelpFile = g.Prog_Pfad + QStringLiteral("KVLEditd.chm");
    W().KVLEdit.setExtra(HelpContextID, 1);
    EdTexte_Deutsch();
}

void Form_Resize()
{
    auto& g = Glob();
    auto& w = W();
    // A window not yet loaded has no size to keep (its view may be sized
    // while it is built).
    if (g.Load_Laeuft == -1 || !w.KVLEdit.loaded())
        return;
    if (w.KVLEdit.WindowState == 1) {
        w.KVLEdit_FPL.setVisible(false);
        return;
    }
    w.KVLEdit_FPL.setVisible(true);
    w.KVLEdit.setHeight(g.Fenster_Hoehe);
    if (w.KVLEdit.width() != g.Fenster_Breite)
        w.KVLEdit.setWidth(g.Fenster_Breite);
}

bool Form_QueryUnload()
{
    int16_t ende = 4;
    menDat_Click(ende);
    // The window closes only when the end command has ended the program;
    // every way of staying (Cancel, a save that wrote nothing) keeps it.
    return !Glob().Programm_Beendet;
}

void Form_Click()
{
    Glob().EdHilfeID = 1;
    W().KVLEdit.setExtra(HelpContextID, 1);
}

QString Hilfe_Seitenname(int n)
{
    const QString prefix = Glob().EdSprache == QLatin1String("D") ? QStringLiteral("KV2Ed_") : QStringLiteral("KV2Ee_");
    if (n == 0 || n == 1)
        return QStringLiteral("INDEX.htm");
    if (n >= 2 && n <= 2000)
        return prefix + QStringLiteral("%1.htm").arg(n, 4, 10, QLatin1Char('0'));
    return {};
}

void Form_KeyDown(int16_t& KeyCode, int16_t Shift)
{
    auto& g = Glob();
    if (KeyCode == vbKeyF1) {
        const QString seite = Hilfe_Seitenname(g.EdHilfeID);
        if (seite.isEmpty())
            return;
        W().KVLEdit.setExtra(HelpContextID, g.EdHilfeID);
        KeyCode = 0;
        EdHilfe_Zeigen(seite);
    } else if (Shift == vbAltMask && KeyCode == vbKeyF4) {
        int16_t ende = 4;
        menDat_Click(ende);
    }
}

void Hilfe_F1_Click()
{
    auto& g = Glob();
    auto& f = W().KVLEdit;
    if (f.txbTxt2.visible()) {
        g.Fokus_Merker = 2;
        Fokus_Setzen(f, msk(1));
    }
    if (f.txbTxt3.visible()) {
        g.Fokus_Merker = 3;
        Fokus_Setzen(f, msk(1));
    }
    Fokus_Setzen(f, msk(1));
    g.EdHilfeID = 1;
    f.setExtra(HelpContextID, 1);
    cmdHilfe_click();
    if (g.Fokus_Merker == 2)
        Fokus_Setzen(f, f.txbTxt2);
    else if (g.Fokus_Merker == 3)
        Fokus_Setzen(f, f.txbTxt3);
    g.Fokus_Merker = 0;
}

void Hilfe_Info_Click()
{
    Glob().EdHilfeID = 130;
    W().KVLEdit.setExtra(HelpContextID, 130);
    auto& info = W().KVLEdit_Info;
    info.show();
    info.activate();
    vb::ui().showModal(QStringLiteral("KVLEdit_Info"));
    // Its OK unloads it; however else the box ended, it is loaded anew at
    // its next opening all the same.
    info.unload();
}

void menHilfe_Click() {}

void cmdHilfe_click()
{
    auto& g = Glob();
    if (g.Win_Version < 498)
        return;
    // The start page for context 1, otherwise the page of the context.
    EdHilfe_Zeigen(g.EdHilfeID == 1 ? QString() : Hilfe_Seitenname(g.EdHilfeID));
}

void menOpt_Click(int16_t Index)
{
    (void)Index;
    auto& g = Glob();
    g.Neu_Init = -1;
    QString buchstabe;
    QString datei;
    if (g.EdSprache != QLatin1String("D")) {
        EdTexte_Deutsch();
        buchstabe = QStringLiteral("D");
        datei = QStringLiteral("KVLEditd.chm");
    } else {
        EdTexte_Englisch();
        buchstabe = QStringLiteral("E");
        datei = QStringLiteral("KVLEdite.chm");
    }
    Edit_Init();
    Befehlsliste_Fuellen();
    g.App_HelpFile = g.Prog_Pfad + datei;
    g.EdSprache = buchstabe;
    g.Neu_Init = 0;
}

void menSu_Ers_Click(int16_t Index)
{
    if (Index == 1)
        KVLEdit_Such_Zeigen();
    else if (Index == 2)
        KVLEdit_ZErs_Zeigen();
}

void Hilfe_ID_Setzen(vb::Control& objekt, int16_t Modus, int16_t id)
{
    if (Modus == 1)
        objekt.setExtra(HelpContextID, id);
}

void EdHilfe_Zeigen(const QString& seite)
{
    const auto& g = Glob();
    const bool deutsch = g.EdSprache == QLatin1String("D");
    const QString titel = deutsch ? QStringLiteral("KVLEditd") : QStringLiteral("KVLEdite");
    // The help of a language is a folder of pages named as its help file
    // without ".chm", found in any case.
    QString pfad = g.EdHilfe_Pfad;
    pfad.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(pfad);
    const QString ordnerName = info.completeBaseName();
    const QString ordner = vb::inAnyCase(info.path() + QLatin1Char('/') + ordnerName);
    const QString name = seite.isEmpty() ? QStringLiteral("INDEX.htm") : seite;
    QString meldung;
    QString datei;
    if (!QFileInfo(ordner).isDir())
        meldung = (deutsch ? QStringLiteral("Der Hilfe-Ordner fehlt: ") : QStringLiteral("The help folder is missing: "))
                  + QDir::toNativeSeparators(ordner);
    else {
        datei = vb::inAnyCase(ordner + QLatin1Char('/') + name);
        if (!QFileInfo(datei).isFile()) {
            meldung = (deutsch ? QStringLiteral("Die Hilfeseite fehlt: ") : QStringLiteral("The help page is missing: "))
                      + QDir::toNativeSeparators(datei);
            datei.clear();
        }
    }
    if (kvl::HilfeAnzeige* anzeige = kvl::hilfeAnzeige()) {
        anzeige->zeigen(datei, meldung, titel);
        hilfeOffen() = true;
    }
}

void EdHilfe_Schliessen()
{
    // Only the viewer the editor opened is closed, never another window
    // that happens to bear the same title.
    if (!hilfeOffen())
        return;
    if (kvl::HilfeAnzeige* anzeige = kvl::hilfeAnzeige())
        anzeige->schliessen();
    hilfeOffen() = false;
}

} // namespace kvledit
