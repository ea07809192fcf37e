// kvl_schedule_tool: loads schedule files into slots, writes a slot back,
// and runs the loaded schedules headless (no serial port, trace on), with
// or without a layout.
//
//   kvl_schedule_tool [--english] [--layout <file.kvl>] [--answer <n>]...
//                     [--slot <n> <file.sfp>]... [--save <n> <out.sfp>]...
//                     [--run [<seconds>]]
//
// Every message box is printed to standard error as
//   box<TAB>title<TAB>text<TAB>style<TAB>answer
// (the title carries the message code) and answered from the --answer
// list in order, then with OK. At the end standard output holds
//   slot <n> <state> <name>            for each slot
//   written <out.sfp>                  after each save
//   message <run-message line>
//   accessory <accessory message line>
//   marker <n> <value>                 for every marker that is not 0
//   trace <path of KVLTRACE.DAT>       after a run
// Exit code: 0 done, 2 wrong use.

#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/engine/connect_engine.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/files/sections.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/schedule/connect_schedule.h"
#include "kvl2001/schedule/interpreter.h"
#include "kvl2001/services/connect_services.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/services/user_data_folder.h"
#include "kvl2001/texts/texts.h"
#include "platform/console_ui_port.h"
#include "platform/file_table.h"
#include "platform/ui/control_binder.h"
#include "platform/vb_convert.h"
#include "platform/vb_error.h"
#include "platform/vb_msgbox.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

#include <utility>
#include <vector>

namespace {

int usage(QTextStream& err)
{
    err << "usage: kvl_schedule_tool [--english] [--layout <file.kvl>] [--answer <n>]... "
           "[--slot <n> <file.sfp>]... [--save <n> <out.sfp>]... [--run [<seconds>]]"
        << Qt::endl;
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    bool english = false;
    QString layout;
    std::vector<int> answers;
    std::vector<std::pair<int16_t, QString>> loads;
    std::vector<std::pair<int16_t, QString>> saves;
    bool run = false;
    int seconds = 60;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        bool ok = true;
        if (a == u"--english") {
            english = true;
        } else if (a == u"--layout" && i + 1 < args.size()) {
            layout = args[++i];
        } else if (a == u"--answer" && i + 1 < args.size()) {
            answers.push_back(args[++i].toInt(&ok));
        } else if ((a == u"--slot" || a == u"--save") && i + 2 < args.size()) {
            const int16_t slot = static_cast<int16_t>(args[++i].toInt(&ok));
            (a == u"--slot" ? loads : saves).emplace_back(slot, args[++i]);
        } else if (a == u"--run") {
            run = true;
            if (i + 1 < args.size() && !args[i + 1].startsWith(u"--"))
                seconds = args[++i].toInt(&ok);
        } else {
            return usage(err);
        }
        if (!ok)
            return usage(err);
    }

    vb::ConsoleUiPort port(err, vb::vbOK);
    for (int a : answers)
        port.addAnswer(a);
    vb::ScopedUi usePort(port);
    kvl::connectServices();
    int16_t mode = 0;
    kvl::Initialize(mode);
    kvl::G().Sprache = english ? QStringLiteral("E") : QStringLiteral("D");
    kvl::Texte_Sprache_Fuellen();
    kvl::setDiagramPicture(&kvl::frmAbl().picGlBild);
    kvl::Engine_Verbinden();
    kvl::Schedule_Verbinden();

    kvl::Glob& g = kvl::G();
    int16_t answer = 0;
    int16_t none = 0;
    if (!layout.isEmpty()) {
        kvl::D().LadeDatei = layout;
        kvl::Datei_Einlesen(0, none, answer);
    }
    g.ComPortNr = 0;
    g.Fpl_Betrieb = 1;
    g.Trace_FplNr = 0;
    g.Ablauf_Aktiv = vb::True;
    kvl::frmKVL().vsbFplName.setMin(-g.AnzFpl);

    for (auto& [slot, file] : loads) {
        if (slot < 1 || slot > g.AnzFpl) {
            err << "no slot " << slot << Qt::endl;
            return 2;
        }
        kvl::D().LadeDatei = file;
        kvl::Datei_Einlesen(1, slot, answer);
    }
    for (auto& [slot, file] : saves) {
        try {
            vb::files().open(file, vb::OpenMode::Output, 1);
            int16_t m = 1, s = slot, f = 0;
            kvl::Fahrplan_Schreiben(m, s, f);
            vb::files().close(1);
            out << "written " << file << Qt::endl;
        } catch (const vb::VbError& e) {
            vb::files().abandon(1);
            err << "save failed: " << e.number() << ' ' << e.description() << Qt::endl;
        }
    }

    if (run) {
        // The run-time cycle works off switching and loco jobs meanwhile.
        QTimer cycle;
        vb::ControlBinder binder;
        kvl::FrmKVL& k = kvl::frmKVL();
        binder.bind(k.trmTimer1, &cycle);
        k.trmTimer1.setInterval(100);
        k.trmTimer1.setEnabled(true);
        for (auto& [slot, file] : loads)
            if (g.Fpl_Tab(slot).Status == kvl::FplStatus_Geladen)
                g.Fpl_StartStop(slot) = 1;
        QTimer::singleShot(seconds * 1000, [] { kvl::G().Fpl_Aktiv = 0; });
        int16_t one = 1;
        kvl::Fahrplan_Ablauf(one);
        k.trmTimer1.setEnabled(false);
        vb::files().close(3);
        out << "trace " << kvl::Benutzerdaten_Datei(QStringLiteral("KVLTRACE.DAT")) << Qt::endl;
    }

    for (int s = 1; s <= g.AnzFpl; ++s)
        out << "slot " << s << ' ' << g.Fpl_Tab(s).Status << ' ' << g.Fpl_Namen(s) << Qt::endl;
    out << "message " << kvl::frmKVL().slbAblaufMeldung.caption() << Qt::endl;
    out << "accessory " << kvl::frmKVL().lblMagnBez.caption() << Qt::endl;
    for (int m = 0; m <= g.AnzMarker; ++m)
        if (g.Marker_Tab(m) != 0)
            out << "marker " << m << ' ' << g.Marker_Tab(m) << Qt::endl;
    return 0;
}
