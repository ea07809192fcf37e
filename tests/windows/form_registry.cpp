/*
 * Starts and ends three programs inside the test process and lists their windows for the checks.
 * `programme` pairs each program with its start and end functions; `fenster` holds for each window
 * how it is opened and, where needed, its expected place, a preparing step, its neighbours and its
 * exemptions. The objects of the running program live in one `Lauf`, so one program runs at a
 * time, and an entry may be opened only after its program was started. The start functions reset
 * the global states first, then build the views on them. `modaleAnsicht` and `programmPort` reach
 * the views registered by that run.
 */
#include "form_registry.h"

#include "kvl2001/app/kvl2001_app.h"
#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/diagram/region_dialog.h"
#include "kvl2001/diagram/special_sign_dialog.h"
#include "kvl2001/diagram/turntable_wizard.h"
#include "kvl2001/editors/fst_dialog.h"
#include "kvl2001/editors/kont_dialog.h"
#include "kvl2001/editors/lenz_inf_fenster.h"
#include "kvl2001/editors/lodec_dialog.h"
#include "kvl2001/editors/lok_dialog.h"
#include "kvl2001/editors/lokv_dialog.h"
#include "kvl2001/editors/magn_dialog.h"
#include "kvl2001/editors/wav_dialog.h"
#include "kvl2001/editors/zaehl_dialog.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/link/xpressnet_intern.h"
#include "kvl2001/mainwindow/emergency_key.h"
#include "kvl2001/mainwindow/frm_kvl_view.h"
#include "kvl2001/mainwindow/frm_start_view.h"
#include "kvl2001/mainwindow/help_menu.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/mainwindow/mode_switch.h"
#include "kvl2001/mainwindow/program_end_command.h"
#include "kvl2001/mainwindow/start_mode_dialog.h"
#include "kvl2001/mainwindow/start_up.h"
#include "kvl2001/panel/connect_panel.h"
#include "kvl2001/panel/dtrakt_dialog.h"
#include "kvl2001/panel/kbel_dialog.h"
#include "kvl2001/panel/run_dialog_views.h"
#include "kvl2001/panel/run_buttons.h"
#include "kvl2001/panel/schedule_dialogs.h"
#include "kvl2001/panel/stuhr_dialog.h"
#include "kvl2001/panel/tko_dialog.h"
#include "kvl2001/panel/uhr_dialog.h"
#include "kvl2001/reports/anz_fenster.h"
#include "kvl2001/reports/dru_fenster.h"
#include "kvl2001/settings/dx_inf_fenster.h"
#include "kvl2001/settings/einst_dialog.h"
#include "kvl2001/settings/farben_dialog.h"
#include "kvl2001/settings/ib_inf_fenster.h"
#include "kvl2001/settings/rmlgb_fenster.h"
#include "kvl2001/texts/texts.h"
#include "kvlconv/conv_data.h"
#include "kvlconv/conv_run.h"
#include "kvlconv/conv_view.h"
#include "kvlconv/frm_conv.h"
#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "kvledit/logic/start.h"
#include "kvledit/logic/suchen.h"
#include "kvledit/logic/texte.h"
#include "kvledit/views/kvledit_views.h"
#include "platform/file_table.h"
#include "platform/input_waits.h"
#include "platform/scripted_ui_port.h"
#include "platform/ui/qt_ui_port.h"
#include "platform/vb_settings.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace kvl::forms_test {

namespace {

// Hidden windows are found as well. The result is null if the program has not created the window.
QWidget* obersteFenster(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

// What a started program keeps until it ends.
struct Lauf {
    // Members are destroyed from last to first, so the views go before the port and the settings
    // folder. Keep the folder first: `QTemporaryDir` deletes it on destruction, and the views may
    // still need it until then.
    QTemporaryDir einstellungen;
    // KVL2001 and KVLEdit register their views here; the converter leaves it empty.
    vb::QtUiPort ansichten;
    std::unique_ptr<QWidget> splash;
    std::unique_ptr<QWidget> haupt;
    std::unique_ptr<NotausUeberall> notaus;
    std::unique_ptr<kvledit::KVLEditViews> editor;
    // Filled when the "frmConv" entry is opened, not by `konverterStarten`.
    std::unique_ptr<QWidget> konverter;
};
// Hands out the pointer itself by reference, so that the start functions can replace the run and
// the end functions clear it. Null means that no program is running.
std::unique_ptr<Lauf>& lauf()
{
    static std::unique_ptr<Lauf> l;
    return l;
}

void kvl2001Starten(Sprache s)
{
    lauf() = std::make_unique<Lauf>();
    // The settings go to a fresh folder of this run, so the user's own are neither read nor
    // changed and no earlier run shows through.
    vb::setSettingsFolder(lauf()->einstellungen.path());
    resetGlobals();
    resetCoreHooks();
    Texte_Zuruecksetzen();
    resetForms();
    resetMainWindowHooks();
    resetEditorDaten();
    StartEnvironment env;
    // KVL2001 takes the screen size in pixels; the two other programs get theirs in twips.
    env.screenWidthPx = Bildschirm.width();
    env.screenHeightPx = Bildschirm.height();
    setStartEnvironment(env);
    // The views as the program registers them; the windows check answers
    // every box itself, so the scripted port takes the place of Qt's.
    vb::UiPort* scripted = vb::installUi(nullptr);
    KVL2001_Ansichten_Anmelden(lauf()->ansichten);
    // `installUi` hands back the port it replaces. Whatever port the registration installed gives
    // way here to the one found before it.
    vb::installUi(scripted);
    KVL2001_Verbinden(QString());
    // These hooks are set after `KVL2001_Verbinden`, so they replace anything it connects. With no
    // printers reported, the windows do not depend on those of the machine.
    mainWindowHooks().Drucker_Anzahl = [] { return 0; };
    mainWindowHooks().DoEvents = [] { vb::letEventsRun(); };
    // Does nothing, so that a command ending the program does not end the test process with it.
    coreHooks().Programm_Beenden = [] {};
    lauf()->splash = std::make_unique<FrmStartView>(frmStart());
    // Held by its own type first, because `Bedienpult_Ansicht` is given the main window's view
    // while `Lauf` keeps it only as a `QWidget`.
    auto haupt = std::make_unique<FrmKVLView>(frmKVL(), frmAbl());
    Bedienpult_Ansicht(*haupt);
    lauf()->haupt = std::move(haupt);
    lauf()->notaus = std::make_unique<NotausUeberall>();
    Programm_Starten();
    // The switch names no target, so it counts on the program having started in the language that
    // is not English. The empty settings folder holds no earlier choice that could upset this.
    if (s == Sprache::Englisch)
        Sprache_Umschalten();
    QApplication::processEvents();
}

// The views the program keeps beside its states go before the states.
void ansichtenAbbauen()
{
    // Each setter gets an empty value in place of the view set before. A further view kept by such
    // a setter needs its line here, or it stays registered after its run has ended.
    Lok_Ansicht_Setzen({});
    LokV_Ansicht_Setzen({});
    FSt_Ansicht_Setzen({});
    LenzInf_Ansicht_Setzen({});
    DxInf_Ansicht_Setzen({});
    IBinf_Ansicht_Setzen({});
    ECInf_Ansicht_Setzen({});
    Anz_Ansicht_Setzen({});
    Dru_Ansicht_Setzen({});
    Ansicht_Fabrik_Setzen(QStringLiteral("frmKBel"), {});
    Ansicht_Fabrik_Setzen(QStringLiteral("frmUhr"), {});
}

void kvl2001Beenden()
{
    // The order matters: first the registered views, then the hooks, then the run with its
    // windows. The settings path is cleared last, so anything saved while the windows close still
    // goes to the run's own folder.
    ansichtenAbbauen();
    resetMainWindowHooks();
    resetCoreHooks();
    lauf().reset();
    vb::setSettingsFolder(QString());
}

void kvleditStarten(Sprache s)
{
    lauf() = std::make_unique<Lauf>();
    vb::setSettingsFolder(lauf()->einstellungen.path());
    kvledit::Glob_Neu();
    kvledit::Fenster_Neu();
    // Assigning an empty value clears every member, so the screen size has to be set after it.
    kvledit::UI() = {};
    auto& ui = kvledit::UI();
    // Twips, 15 to the pixel at 96 dpi: a screen 1024 pixels wide gives 15360.
    ui.Bildschirm_Breite = Bildschirm.width() * 15;
    ui.Bildschirm_Hoehe = Bildschirm.height() * 15;
    kvledit::Infofenster_Registrieren(lauf()->ansichten);
    // The views are built after the states were renewed and before `Form_Load` runs, so they
    // already stand when it fills the states.
    lauf()->editor = std::make_unique<kvledit::KVLEditViews>(kvledit::W());
    kvledit::Form_Load();
    if (s == Sprache::Englisch)
        kvledit::menOpt_Click(1);
    // The form's state and the widget are both told to show: the one is what the program's code
    // reads, the other is what stands on the screen.
    kvledit::W().KVLEdit.setVisible(true);
    lauf()->editor->haupt().show();
    QApplication::processEvents();
}

void kvleditBeenden()
{
    // Set before the views are destroyed, so that code running as they go finds the program marked
    // as ended.
    kvledit::Glob().Programm_Beendet = true;
    lauf().reset();
    vb::setSettingsFolder(QString());
}

void konverterStarten(Sprache s)
{
    lauf() = std::make_unique<Lauf>();
    // The file table outlives a run, so files left open by an earlier one are given up before the
    // new start. `konverterBeenden` does the same after the view is gone.
    vb::files().abandonAll();
    kvlconv::resetConv();
    kvlconv::resetFrmConv();
    kvlconv::FrmConv& form = kvlconv::frmConv();
    // Set before `Form_Load`, so that the size is there when it runs. It works on the form's state
    // alone, as the view does not exist yet.
    form.screenWidth = Bildschirm.width() * 15;
    form.screenHeight = Bildschirm.height() * 15;
    kvlconv::Form_Load();
    if (s == Sprache::Englisch)
        kvlconv::Spr_Click(1);
}

void konverterBeenden()
{
    lauf().reset();
    vb::files().abandonAll();
}

// A modal window is shown by the port; the check takes it there.
Fenster_Eintrag modal(QString name, std::function<void()> oeffnen, Exemptions ausnahmen = {})
{
    Fenster_Eintrag e;
    // Fixed to KVL2001; an entry of another program has to overwrite it, as the editor's info box
    // does.
    e.programm = QStringLiteral("KVL2001");
    e.name = std::move(name);
    e.oeffnen = std::move(oeffnen);
    e.modal = true;
    e.ausnahmen = std::move(ausnahmen);
    return e;
}

Fenster_Eintrag frei(QString programm, QString name, std::function<void()> oeffnen, Exemptions ausnahmen = {})
{
    Fenster_Eintrag e;
    e.programm = std::move(programm);
    e.name = std::move(name);
    e.oeffnen = std::move(oeffnen);
    // `modal` keeps its default here: these windows are opened without the port's modal display.
    e.ausnahmen = std::move(ausnahmen);
    return e;
}

// A placed contact, accessory and loco for the definition dialogs.
void anlageMitEinemVonJedem()
{
    // Writes contact 5 and makes it the current one, so it has to run before the dialog that shows
    // it is opened. A second call writes the same values again.
    auto& g = G();
    Kont_Satz& k = g.Kont_Tab(5);
    k.Art = 3;
    k.X = 80;
    k.Y = 40;
    k.Typ = 13;
    k.Richtung = 3;
    k.Laenge = 2;
    ED().Akt_KontNr = 5;
}

// The main window's panels and the diagram's area stand side by side: no
// panel covers the area, and the diagram window starts in its corner.
QStringList nebeneinanderImHauptfenster(QWidget& haupt)
{
    QStringList fehler;
    auto* flaeche = haupt.findChild<QWidget*>(QStringLiteral("frmKVL_mdi"));
    auto* diagramm = haupt.findChild<QWidget*>(QStringLiteral("frmAbl_window"));
    // Without both windows nothing can be measured, so this one fault is returned at once.
    if (!flaeche || !diagramm)
        return {QStringLiteral("frmKVL: no diagram area")};
    // The area and the panels may have different parents, so both are mapped to the main window
    // before they are compared.
    const QRect bereich(flaeche->mapTo(&haupt, QPoint(0, 0)), flaeche->size());
    // A panel that is missing or hidden takes no room and is passed over.
    for (int i = 0; i <= 4; ++i) {
        auto* pult = haupt.findChild<QWidget*>(QStringLiteral("picTools_%1").arg(i));
        if (!pult || !pult->isVisible())
            continue;
        const QRect r(pult->mapTo(&haupt, QPoint(0, 0)), pult->size());
        if (r.intersects(bereich))
            fehler << QStringLiteral("frmKVL.%1: at %2,%3 %4x%5 overlaps the diagram area at %6,%7 %8x%9")
                          .arg(pult->objectName())
                          .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                          .arg(bereich.x()).arg(bereich.y()).arg(bereich.width()).arg(bereich.height());
    }
    // The corner is required only while the form's own state says 0,0. A diagram window that the
    // program has placed elsewhere is no fault.
    if (diagramm->isVisible() && diagramm->mapTo(flaeche, QPoint(0, 0)) != QPoint(0, 0)
        && frmAbl().left() == 0 && frmAbl().top() == 0)
        fehler << QStringLiteral("frmKVL.frmAbl: not in the corner of the diagram area");
    return fehler;
}

} // namespace

const std::vector<Programm>& programme()
{
    // The names must match the `programm` of the entries in `fenster`, which is what ties a window
    // to its start function.
    static const std::vector<Programm> p = {
        {QStringLiteral("KVL2001"), kvl2001Starten, kvl2001Beenden},
        {QStringLiteral("KVLEdit"), kvleditStarten, kvleditBeenden},
        {QStringLiteral("Kvl_Conv"), konverterStarten, konverterBeenden},
    };
    return p;
}

// A new view that belongs to the caller, or null while no program runs.
std::unique_ptr<QWidget> modaleAnsicht(const QString& name)
{
    return lauf() ? lauf()->ansichten.createModal(name) : nullptr;
}

// Borrowed from the run: the pointer is good only until the program is ended or another one
// started.
vb::QtUiPort* programmPort() { return lauf() ? &lauf()->ansichten : nullptr; }

const std::vector<Fenster_Eintrag>& fenster()
{
    // Built once, at the first call, and without opening any window. The stored functions look up
    // the states when they are called, so the list stays usable across several starts.
    static const std::vector<Fenster_Eintrag> f = [] {
        std::vector<Fenster_Eintrag> f;
        const QString kvl = QStringLiteral("KVL2001");
        // The main window fills the screen from its top left corner.
        Fenster_Eintrag haupt = frei(kvl, QStringLiteral("frmKVL"), [] { frmKVL().show(); }, {{QStringLiteral("lblMagnBez"), QStringLiteral("picFpl"), QStringLiteral("vsbFplName"),
             QStringLiteral("labBstPos")}, {}, {}});
        // `platz` gets the window and the screen size and returns the expected top left corner.
        haupt.platz = [](QWidget&, QSize) { return QPoint(0, 0); };
        haupt.zusatz = nebeneinanderImHauptfenster;
        f.push_back(haupt);
        // The splash is centred with its designed frame (90 x 405 twips).
        Fenster_Eintrag splash = frei(kvl, QStringLiteral("frmStart"), [] { frmStart().show(); });
        // 90 and 405 twips are 6 and 27 pixels, added to the frame as measured. A frame of 400x300
        // counts as 406x327, so on a screen of 1024x768 it is expected at 309,220.
        splash.platz = [](QWidget& w, QSize s) {
            const QSize aussen = frameOf(&w).size() + QSize(90 / 15, 405 / 15);
            return QPoint((s.width() - aussen.width()) / 2, (s.height() - aussen.height()) / 2);
        };
        f.push_back(splash);
        // The windows are opened by the program's own commands, so the check meets them in the
        // state those commands set up.
        f.push_back(modal(QStringLiteral("frmInfo"), [] { frmKVL_HilfeMen_Click(1); }));
        f.push_back(modal(QStringLiteral("frmLaDat"), [] { Startmodus_Fragen(); }));
        f.push_back(modal(QStringLiteral("frmEnde"), [] { Programm_Ende(); }));
        // The occupied page with a loco on the contact: the loco's speed,
        // function, direction and light options show. The fourth light
        // option's caption is wider than its designed box.
        Fenster_Eintrag kont = modal(QStringLiteral("frmKont"), [] {
            anlageMitEinemVonJedem();
            G().Aufbau_Art = 3;
            Kont_Dialog_Zeigen();
        }, {{}, {}, {QStringLiteral("optLicht_3"), QStringLiteral("optBfr_Licht_3")}});
        // Runs on the window once it exists, and changes the form's state rather than the widgets.
        // The loco options come from this tick and number on the first page.
        kont.vorbereiten = [](QWidget&) {
            KontSeite& s = frmKont().seite[0];
            s.chkStell[4].setChecked(true);
            s.txbStell[4].setText(QStringLiteral("1"));
        };
        f.push_back(kont);
        f.push_back(modal(QStringLiteral("frmMagn"), [] {
            // The dialog function takes no argument, so `Aufbau_Art` has to be set before the
            // call; the counter dialog below works the same way.
            G().Aufbau_Art = 6;
            Magn_Dialog_Zeigen();
        }));
        f.push_back(modal(QStringLiteral("frmZaehl"), [] {
            G().Aufbau_Art = 88;
            Zaehl_Dialog_Zeigen();
        }));
        f.push_back(modal(QStringLiteral("frmWav"), [] { Wav_Dialog_Zeigen(); }));
        f.push_back(modal(QStringLiteral("frmSonderZ"), [] { SonderZ_Dialog_Zeigen(); }));
        f.push_back(modal(QStringLiteral("frmDDs"), [] { DDs_Dialog_Zeigen(); }));
        f.push_back(modal(QStringLiteral("frmDialog"), [] { Bereich_Dialog(); }));
        f.push_back(modal(QStringLiteral("frmLok"), [] { Lok_Zeigen(true); }));
        f.push_back(modal(QStringLiteral("frmLoDec"), [] { LoDec_Zeigen(); }));
        f.push_back(modal(QStringLiteral("frmEinst"), [] { Einst_Zeigen(true); }));
        f.push_back(modal(QStringLiteral("frmFarben"), [] { Farben_Zeigen(true); }));
        f.push_back(modal(QStringLiteral("frmRMLGB"), [] { RMLGB_Zeigen(true); }));
        f.push_back(modal(QStringLiteral("frmFpl"), [] { Fpl_Dialog_Zeigen(true); }));
        Fenster_Eintrag startStop = modal(QStringLiteral("frmFPL_St"), [] { FplSt_Dialog_Zeigen(); });
        // Whole pixels, by integer division: 8325 / 15 is 555 and 1400 / 15 is 93.
        startStop.platz = [](QWidget&, QSize) { return QPoint(8325 / 15, 1400 / 15); };
        f.push_back(startStop);
        f.push_back(modal(QStringLiteral("frmNotaus"), [] {
            // The emergency stop of a running layout.
            G().Ablauf_Aktiv = -1;
            // The click has to come while `Ablauf_Aktiv` is -1. The value goes back to 0
            // afterwards, so that later entries do not find a running layout.
            frmKVL_picNotaus_Click();
            G().Ablauf_Aktiv = 0;
        }));
        f.push_back(modal(QStringLiteral("frmTKo"), [] { frmTKo_Zeigen(); }));
        f.push_back(modal(QStringLiteral("frmStUhr"), [] { frmStUhr_Zeigen(); }));
        f.push_back(modal(QStringLiteral("frmUhr"), [] { frmUhr_Zeigen(true); }));
        f.push_back(modal(QStringLiteral("frmDTrakt"), [] { frmDTrakt_Zeigen(); }));
        f.push_back(frei(kvl, QStringLiteral("frmKBel"), [] {
            // The window needs a current contact, so the contact is set up before it is shown.
            anlageMitEinemVonJedem();
            frmKBel_Zeigen();
        }));
        f.push_back(frei(kvl, QStringLiteral("frmLokV"), [] { LokV_Zeigen(); }));
        Fenster_Eintrag fst = frei(kvl, QStringLiteral("frmFSt"), [] { FSt_Zeigen(); });
        // A route begun at a signal symbol picked on the diagram: the
        // symbol's picture, its place and every caption of the first step.
        fst.vorbereiten = [](QWidget&) {
            auto& g = G();
            Sym_Satz& s = g.Sym_Tab(1);
            s.Art = 17;
            s.X = 80;
            s.Y = 104;
            s.CodeNr = 132;
            s.Richtung = 3;
            s.Laenge = 1;
            // Raises the count to at least 1 and never lowers it: 0 becomes 1, 5 stays 5.
            g.Sym_Anzahl = std::max<int32_t>(g.Sym_Anzahl, 1);
            // The search position must be the symbol's own place, so it is copied from the record
            // and not written a second time.
            ED().Such_X = s.X;
            ED().Such_Y = s.Y;
            ED().FSt_SymNr = 1;
            ED().Akt_FStNr = -1;
            ED().FSt_OhneWahl = 0;
            PZ().Such_Nr = -1;
            PZ().Such_Art = s.Art;
            g.FSt_Schritt = 0;
            // The window was already opened before this step, so it is shown once more to take up
            // the values just set.
            FSt_Zeigen();
        };
        f.push_back(fst);
        f.push_back(frei(kvl, QStringLiteral("frmLenzInf"), [] { LenzInf_Zeigen(false); }));
        f.push_back(frei(kvl, QStringLiteral("frmDxInf"), [] { DxInf_Zeigen(false); }));
        f.push_back(frei(kvl, QStringLiteral("frmIBinf"), [] { IBinf_Zeigen(false); }));
        f.push_back(frei(kvl, QStringLiteral("frmECInf"), [] { ECInf_Zeigen(false); }));
        f.push_back(frei(kvl, QStringLiteral("frmAnz"), [] {
            // The click comes after the window is shown, since it chooses a page of the open
            // window.
            Anz_Zeigen();
            // A page chosen: its grid fills the window above the buttons.
            frmAnz().picAnzTyp[0].click();
        }));
        // A font chosen: the label beside the font button names the longest
        // family of the machine's fonts.
        Fenster_Eintrag dru = frei(kvl, QStringLiteral("frmDru"), [] { Dru_Zeigen(); });
        dru.vorbereiten = [](QWidget&) {
            // The scripted port stands in only inside this function. The answer is laid ready
            // before the click that asks for it, and `mitSchrift`, declared last, goes first, so
            // the port is no longer installed when it is destroyed.
            vb::ScriptedUiPort schrift;
            vb::ScopedUi mitSchrift{schrift};
            schrift.answerFont(vb::FontChoice{QStringLiteral("Liberation Sans Narrow"), 12});
            frmDru().sevSchrift.click();
        };
        f.push_back(dru);
        // Last: the run view, whose run panel's controls lie inside the window.
        Fenster_Eintrag ablauf = haupt;
        // A copy of the main window's entry: place, exemptions and the side-by-side check carry
        // over, so a change to `haupt` further up reaches this view as well.
        ablauf.oeffnen = [] { Aufbau_Ablauf(); };
        // The station's emergency stop: the panel's longest messages.
        ablauf.vorbereiten = [](QWidget&) { lenz::Nothalt_Meldung(); };
        // The window's name is the same as in the first entry, so the picture gets a name of its
        // own.
        ablauf.bild = QStringLiteral("frmKVL-Ablauf");
        f.push_back(ablauf);

        const QString ed = QStringLiteral("KVLEdit");
        // The editor's main window stands at the right edge, the command
        // list fills the screen left of it, the search windows sit left of
        // the main window below the list.
        // (5 twips and 1 twip are less than a pixel.)
        Fenster_Eintrag edHaupt = frei(ed, QStringLiteral("KVLEdit"), [] {});
        // On a screen 1024 wide, a frame of 300 is expected at 724. The opening function is empty
        // because `kvleditStarten` has already shown this window.
        edHaupt.platz = [](QWidget& w, QSize s) { return QPoint(s.width() - frameOf(&w).width(), 0); };
        f.push_back(edHaupt);
        Fenster_Eintrag liste = frei(ed, QStringLiteral("KVLEdit_FPL"), [] {});
        liste.platz = [](QWidget&, QSize) { return QPoint(0, 0); };
        // Neighbours are given by object name and belong to the same program.
        liste.nachbarn = {QStringLiteral("KVLEdit")};
        f.push_back(liste);
        // `i` is captured by value below, as the opening function is called long after the loop
        // has ended.
        for (int i : {1, 2}) {
            Fenster_Eintrag suche = frei(ed, i == 1 ? QStringLiteral("KVLEdit_Such") : QStringLiteral("KVLEdit_ZErs"),
                                         [i] { kvledit::menSu_Ers_Click(int16_t(i)); });
            suche.platz = [](QWidget& w, QSize) {
                QWidget* haupt = obersteFenster(QStringLiteral("KVLEdit"));
                QWidget* liste = obersteFenster(QStringLiteral("KVLEdit_FPL"));
                // With a neighbour missing there is nothing to reckon from; -1,-1 then shows up as
                // a wrong place instead of a null pointer being used.
                if (!haupt || !liste)
                    return QPoint(-1, -1);
                // Right edge against the main window, top edge against the list's lower edge,
                // which works because the list starts at 0. With the main window at 724, a search
                // window 260 wide and a list 500 high, this gives 464,500.
                return QPoint(frameOf(haupt).x() - frameOf(&w).width(),
                              frameOf(liste).height());
            };
            suche.nachbarn = {QStringLiteral("KVLEdit"), QStringLiteral("KVLEdit_FPL")};
            f.push_back(suche);
        }
        Fenster_Eintrag info = modal(QStringLiteral("KVLEdit_Info"), [] { kvledit::Hilfe_Info_Click(); });
        // Replaces the KVL2001 that `modal` has entered.
        info.programm = ed;
        f.push_back(info);

        Fenster_Eintrag conv = frei(QStringLiteral("Kvl_Conv"), QStringLiteral("frmConv"), [] {
            // The view is built on the state that `konverterStarten` has prepared, and kept in the
            // run so that it lasts beyond this call. Opening the entry again replaces the earlier
            // view.
            lauf()->konverter = std::make_unique<kvlconv::ConvView>(kvlconv::frmConv());
            lauf()->konverter->show();
        });
        // The converter's window starts in the top left corner.
        conv.platz = [](QWidget&, QSize) { return QPoint(0, 0); };
        f.push_back(conv);
        return f;
    }();
    return f;
}

} // namespace kvl::forms_test
