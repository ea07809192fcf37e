#include "kvl2001/app/kvl2001_app.h"
#include "kvl2001/app/connect_run_commands.h"
#include "kvl2001/app/printer_font.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/connect_diagram.h"
#include "kvl2001/diagram/dialog_views.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/redraw.h"
#include "kvl2001/drawing/signals/connect_signals.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/editors/connect_editors.h"
#include "kvl2001/editors/connect_lodec.h"
#include "kvl2001/editors/connect_routes.h"
#include "kvl2001/engine/connect_engine.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/link/connect_link.h"
#include "kvl2001/link/dimax_receiver.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/xpressnet_receiver.h"
#include "kvl2001/mainwindow/checkpoint_update.h"
#include "kvl2001/mainwindow/connect_mainwindow.h"
#include "kvl2001/mainwindow/ctrl_mark.h"
#include "kvl2001/mainwindow/dialog_views.h"
#include "kvl2001/mainwindow/emergency_key.h"
#include "kvl2001/mainwindow/frm_kvl_view.h"
#include "kvl2001/mainwindow/frm_start_view.h"
#include "kvl2001/mainwindow/hover_tip.h"
#include "kvl2001/mainwindow/icons.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/mainwindow/region_tool.h"
#include "kvl2001/mainwindow/start_up.h"
#include "kvl2001/panel/connect_panel.h"
#include "kvl2001/panel/function_pictures.h"
#include "kvl2001/panel/panel_hooks.h"
#include "kvl2001/reports/connect_reports.h"
#include "kvl2001/schedule/connect_schedule.h"
#include "kvl2001/services/connect_services.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/help.h"
#include "kvl2001/settings/connect_settings.h"
#include "kvl2001/texts/texts.h"
#include "platform/input_waits.h"
#include "platform/picture_box.h"
#include "platform/ui/control_binder.h"
#include "platform/ui/hilfe_fenster.h"
#include "platform/ui/printers.h"
#include "platform/ui/qt_ui_port.h"
#include "platform/ui/window_show.h"
#include "platform/vb_error.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <future>
#include <map>
#include <memory>

namespace kvl {

namespace {

// The command line as one text, the program name left out.
QString Kommandozeile_Lesen(const QStringList& args)
{
    QStringList rest = args;
    if (!rest.isEmpty())
        rest.removeFirst();
    return rest.join(QLatin1Char(' '));
}

// The track diagram draws on the diagram window's picture; the file routines
// redraw it after a load and load the layout's background picture into it.
void Zeichnen_Verbinden()
{
    setDiagramPicture(&frmAbl().picGlBild);
    connectSignalRenderer();
    connectTurnoutAndArrowFigures();
    setAnlagePfadQuelle([] { return FD().AnlagePfad; });
    FilesHooks& f = filesHooks();
    f.Gleisbild_Zeichnen = [](int16_t modus) { Gleisbild_Zeichnen(modus); };
    f.Bild_Laden = [](const QString& pfad) {
        try {
            frmAbl().picGlBild.setPictureImage(vb::LoadPicture(pfad));
            return true;
        } catch (const vb::VbError& fehler) {
            // A missing or unreadable picture is reported; the layout stays loaded.
            int16_t antwort = 0;
            Fehler_Box(QStringLiteral("Bild_Laden"), 0, fehler, antwort);
            return false;
        }
    };
}

// The run state that a re-initialisation resets, besides the core's own.
void Laufzustaende_Verbinden()
{
    auto& r = coreHooks().Laufzustand_Ruecksetzen;
    r.push_back(Dateien_Laufzustand_Ruecksetzen);
    r.push_back(HF_Laufzustand_Ruecksetzen);
    // The drawing's hand-over values and the editor's placing state.
    r.push_back(resetTransferVars);
    r.push_back(resetPlatzierZustand);
    // The editor's step (found element, frame, symbol waiting to be stored).
    r.push_back(resetEditorDaten);
}

int druckerZahl() { return static_cast<int>(vb::printerNames().size()); }

} // namespace

void KVL2001_Verbinden(const QString& kommandozeile)
{
    // The central services first: the start-up's error reports and help.
    connectServices();
    Laufzustaende_Verbinden();
    connectLink();
    connectXpressNet();
    connectDimax();
    // A station's own off ends the keys' Ctrl mark as every off does.
    linkHooks().Gleis_Aus_Gemeldet = Strg_Marke_Loeschen;
    MainWindowHooks& h = mainWindowHooks();
    h.HilfeID_Zuweisen = [](FormState& fenster, int16_t modus, int16_t& id) {
        HilfeID_Zuweisen(fenster, modus, id);
        id = G().HilfeID;
    };
    h.Hilfe_Schliessen = [] { Hilfe_Schliessen(); };
    h.Kommandozeile = [kommandozeile] { return kommandozeile; };
    h.DoEvents = [] { vb::letEventsRun(); };
    h.Drucker_Anzahl = druckerZahl;
    h.Drucker_Schrift = Standarddrucker_Schrift;
    FormState::setScreenTwips(startEnvironment().screenWidthTwips(), startEnvironment().screenHeightTwips());
    Zeichnen_Verbinden();
    Engine_Verbinden();
    Hauptfenster_Verbinden();
    Diagramm_Verbinden();
    Schedule_Verbinden();
    Laufbefehle_Verbinden();
    Ereignisse_Verbinden();
    Bereichswerkzeug_Verbinden();
    Hover_Verbinden();
    Editoren_Verbinden();
    LoDec_Verbinden();
    Fahrstrassen_Verbinden();
    Bedienpult_Verbinden();
    // A restart's saved speeds go out after the panel's GO in every family
    // (the P50X GO does not pass through the link's GO).
    panelHooks().Nach_GO = Checkpoint_Nach_GO;
    Berichte_Verbinden();
    Einstellungen_Verbinden();
}

void KVL2001_Ansichten_Anmelden(vb::QtUiPort& port)
{
    vb::setPictureProvider([](const QString& name, QSize size) {
        return name.startsWith(QLatin1String("sevFunkt")) ? Funktionsbild_Malen(name, size) : Bild_Malen(name, size);
    });
    for (const char* name : {"frmLaDat", "frmEnde", "frmInfo"})
        port.registerModal(QString::fromLatin1(name), [n = QString::fromLatin1(name)] { return Dialog_View(n); });
    Bedienpult_Ansichten_Anmelden(port);
    vb::installUi(&port);
    // Windows shown beside the run live until their state hides them; a
    // form has one such window, which a second showing finds open (its
    // state brings it to the front) or brings back as it leaves.
    mainWindowHooks().Zeigen_Ohne_Warten = [offen = std::make_shared<std::map<QString, QPointer<QWidget>>>()](
                                               const QString& name) {
        QPointer<QWidget>& fenster = (*offen)[name];
        if (!fenster || !fenster->isVisible()) {
            fenster = Dialog_View(name).release();
            if (fenster)
                fenster->setAttribute(Qt::WA_DeleteOnClose, true);
        }
        // Shown as the program shows its windows: the active one, as
        // the window the user works in next.
        if (fenster)
            vb::showWindow(fenster);
    };
    Dialoge_Anmelden(port);
    Editoren_Ansichten_Anmelden(port);
    LoDec_Ansicht_Anmelden(port);
    Fahrstrassen_Ansicht_Anmelden();
    Berichte_Ansichten_Anmelden();
    Einstellungen_Ansichten_Anmelden(port);
}

int KVL2001_Ausfuehren(QApplication& app)
{
    app.setApplicationName(QStringLiteral("KVL2001"));
    app.setOrganizationName(QStringLiteral("Karvindol 2001"));
    static vb::QtUiPort port;
    KVL2001_Ansichten_Anmelden(port);
    installHilfeFenster();

    KVL2001_Verbinden(Kommandozeile_Lesen(app.arguments()));
    // Asking the print server for its printers takes a while: it runs beside
    // the start, whose load takes the answer; later questions ask afresh.
    auto drucker = std::make_shared<std::future<int>>(std::async(std::launch::async, druckerZahl));
    mainWindowHooks().Drucker_Anzahl = [drucker] { return drucker->valid() ? drucker->get() : druckerZahl(); };

    int code = 0;
    {
        FrmStartView splash(frmStart());
        FrmKVLView main(frmKVL(), frmAbl());
        Bedienpult_Ansicht(main);
        // F9 from every window of the program, not only from the main window.
        NotausUeberall notaus;
        Programm_Starten();
        code = app.exec();
    }
    vb::installUi(nullptr);
    return code;
}

} // namespace kvl
