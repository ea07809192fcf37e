/*
 * Ties the main window's commands to the places that trigger them. Hook tables of the link,
 * drawing, editor and core modules receive function pointers or small lambdas, menus and the tool
 * bar are registered by name with their item numbers, and the operating panels share one key
 * handler. The commands themselves run later, when a hook, menu item, button or key calls them.
 */
#include "kvl2001/mainwindow/connect_mainwindow.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/files/checkpoint_file.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/mainwindow/checkpoint_update.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/mainwindow/auto_start.h"
#include "kvl2001/mainwindow/file_menu.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/mainwindow/general_toolbar.h"
#include "kvl2001/mainwindow/help_menu.h"
#include "kvl2001/mainwindow/keys.h"
#include "kvl2001/mainwindow/program_end_command.h"
#include "kvl2001/mainwindow/menu_handlers.h"
#include "kvl2001/mainwindow/open_menu.h"
#include "kvl2001/mainwindow/recent_files.h"
#include "kvl2001/mainwindow/start_mode_dialog.h"
#include "kvl2001/services/window_registry.h"
#include "kvl2001/mainwindow/run_menu.h"
#include "kvl2001/services/loco_refresh.h"

namespace kvl {

// Meant to run once: the hook assignments merely replace each other, but each call appends both
// reset functions to Laufzustand_Ruecksetzen again.
void Hauptfenster_Verbinden()
{
    linkHooks().PrLok_Timer = [](int16_t modus) { PrLok_Timer(modus); };
    // Loader and path are looked up at the moment of the call, so a loader connected later, or a
    // path changed by another layout, still takes effect. Without a loader nothing happens.
    mainWindowHooks().Hintergrundbild_Laden = [] {
        if (auto& laden = filesHooks().Bild_Laden)
            laden(FD().GrafikPfad);
    };
    MainWindowHooks& h = mainWindowHooks();
    h.GetRecentFiles = GetRecentFiles;
    h.GetRecentSchedules = GetRecentSchedules;
    h.AutoStart = AutoStart;
    Menue_Handler_Setzen(QStringLiteral("AblMen"), Ablauf_Menue_Gewaehlt, {0, 1, 2});
    // The reset list takes several functions, unlike the single-slot hooks, hence push_back. This
    // one comes before the check point's own reset added further down.
    coreHooks().Laufzustand_Ruecksetzen.push_back(Fortsetzung_Verwerfen);
    // Item 1 loads what the layout names; it is a separator in the menu.
    Menue_Handler_Setzen(QStringLiteral("EinlMen"), frmKVL_EinlMen_Click, {0, 4});
    // Item 2 is absent from the handler's list above because it is tied to a window instead.
    Menue_Fenster_Zuordnen(QStringLiteral("EinlMen"), 2, QStringLiteral("frmFpl"));
    Menue_Handler_Setzen(QStringLiteral("MyFiles"), frmKVL_MyFiles_Click, {1, 2, 3, 4});
    // The list is empty since all four items, 1 to 4, are tied to frmFpl in the lines below.
    Menue_Handler_Setzen(QStringLiteral("MySchedules"), frmKVL_MySchedules_Click, {});
    Menue_Fenster_Zuordnen(QStringLiteral("MySchedules"), 1, QStringLiteral("frmFpl"));
    Menue_Fenster_Zuordnen(QStringLiteral("MySchedules"), 2, QStringLiteral("frmFpl"));
    Menue_Fenster_Zuordnen(QStringLiteral("MySchedules"), 3, QStringLiteral("frmFpl"));
    Menue_Fenster_Zuordnen(QStringLiteral("MySchedules"), 4, QStringLiteral("frmFpl"));
    Menue_Handler_Setzen(QStringLiteral("DatMen"), frmKVL_DatMen_Click, {0, 1, 5, 9});
    Menue_Fenster_Zuordnen(QStringLiteral("DatMen"), 2, QStringLiteral("frmLok"));
    Menue_Handler_Setzen(QStringLiteral("SichMen"), frmKVL_SichMen_Click, {0, 3});
    h.Checkpoint_Lesen = Checkpoint_Lesen;
    h.Checkpoint_Update = Checkpoint_Update;
    h.Checkpoint_Schreiben = Checkpoint_Schreiben;
    // This closes the restart's second stage: Checkpoint_Update leaves running locos halted, and
    // this hook releases their saved speeds.
    linkHooks().Nach_GO = Checkpoint_Nach_GO;
    // Without this entry, speeds waiting from a check point would survive a re-initialisation and
    // go out at the next GO.
    coreHooks().Laufzustand_Ruecksetzen.push_back(Checkpoint_Laufzustand_Ruecksetzen);
    Menue_Handler_Setzen(QStringLiteral("chkpMen"), frmKVL_chkpMen_Click, {0, 2});
    LaDat_Verbinden();
    Info_Verbinden();
    Menue_Handler_Setzen(QStringLiteral("HilfeMen"), frmKVL_HilfeMen_Click, {0, 1});
    Menue_Handler_Setzen(QStringLiteral("DokMen"), frmKVL_DokMen_Click, {});
    Menue_Fenster_Zuordnen(QStringLiteral("DokMen"), 0, QStringLiteral("frmAnz"));
    Menue_Fenster_Zuordnen(QStringLiteral("DokMen"), 1, QStringLiteral("frmDru"));
    Menue_Handler_Setzen(QStringLiteral("tbAllg"), tbAllg_ButtonClick, {1, 3, 4, 5, 7, 8, 12});
    // These buttons open windows and share no number with the handler's list above. Some lead to
    // the same windows as menu items: button 14 and DatMen item 2 both name frmLok.
    const struct { int knopf; const char* fenster; } knopfFenster[] = {
        {9, "frmAnz"}, {10, "frmDru"}, {14, "frmLok"}, {15, "frmLokV"}, {16, "frmStUhr"}, {18, "frmDTrakt"},
        {19, "frmLoDec"},
    };
    for (const auto& k : knopfFenster)
        Menue_Fenster_Zuordnen(QStringLiteral("tbAllg"), k.knopf, QString::fromLatin1(k.fenster));
    // The handler needs neither button nor position, so the lambda drops the event's arguments.
    frmKVL().tbAllg.events.MouseMove = [](int16_t&, int16_t&, float&, float&) { tbAllg_MouseMove(); };
    Ende_Verbinden();
    drawingHooks().DatMen_Click = [](int16_t index) { frmKVL_DatMen_Click(index); };

    // One key path: the panels, the run buttons and the diagram window.
    editorHooks().Tasten_Befehl = Tasten_Befehl;
    FrmKVL& f = frmKVL();
    // Whichever of these controls has the focus, its keys reach the same handler; the assignment
    // replaces a KeyDown handler set earlier. A new panel that can take the focus has to be added
    // here to get these keys.
    for (vb::Control* c : {&f.picTools[3], &f.picTools[4], &f.Picture1, &f.picAuftragLoe, &f.picAuslKette, &f.picBelegt,
                           &f.picFpl, &f.picGRST, &f.picKette, &f.picLicht, &f.picLokTB, &f.picLokWahl, &f.picF1_F16,
                           &f.picStop, &f.picUmschalt, &f.picFrei, &f.picNothalt, &f.picNotaus, &f.vsbFplName,
                           &f.sliGSHebel})
        c->events.KeyDown = Bedien_Taste;
}

} // namespace kvl
