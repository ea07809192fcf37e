// kvl_layout_tool: reads a layout file as a load with no layout present,
// prints the reader's result, writes the tables back to a file and can
// render the diagram to a PNG file.
//
//   kvl_layout_tool [--english] [--render build|run <file.png>] <in.kvl> [<out.kvl>]
//   kvl_layout_tool [--english] --checkpoint-write <in.kvl> [run state items]
//   kvl_layout_tool [--english] --checkpoint-read
//
// The check point lives in the user data folder. Run state items:
// loco:<n>,<speed>,<direction>  slot:<n>,<status>,<line>  image:<hex>.
// The read prints "refused" after a 26002 box, "error ..." after a run-time
// error, or the tables (symbols, contacts, locos, slots with their lines,
// queues, images, mixed values).
//
// Output on standard output, one "name value" per line:
//   result <code of the reader, 0 = complete>
//   level <format level of the file>
//   line <last header or marker read>
//   error <run-time error number> <description>     (only after one)
//   written <out.kvl>                                 (after a save)
//   rendered <file.png>                               (after rendering)
// Exit code: 0 done, 1 the file could not be read completely, 2 wrong use or
// a failed save, 3 rendering failed.

#include "layout_tool_checkpoint.h"
#include "layout_tool_render.h"

#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/services/connect_services.h"
#include "kvl2001/texts/texts.h"
#include "platform/console_ui_port.h"
#include "platform/file_table.h"
#include "platform/vb_error.h"

#include <QGuiApplication>
#include <QTextStream>

namespace {

int usage(QTextStream& err)
{
    err << "usage: kvl_layout_tool [--english] [--render build|run <file.png>] <in.kvl> [<out.kvl>]\n"
           "       kvl_layout_tool [--english] --checkpoint-write <in.kvl> [run state items]\n"
           "       kvl_layout_tool [--english] --checkpoint-read"
        << Qt::endl;
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    bool english = false;
    int16_t renderMode = -1;
    QString png;
    QStringList files;
    QString checkpoint;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--checkpoint-write" || a == u"--checkpoint-read") {
            checkpoint = a;
        } else if (a == u"--english") {
            english = true;
        } else if (a == u"--render" && i + 2 < args.size()) {
            const QString view = args[++i];
            if (view != u"build" && view != u"run")
                return usage(err);
            renderMode = view == u"build" ? 0 : 1;
            png = args[++i];
        } else if (a.startsWith(u"--")) {
            return usage(err);
        } else {
            files << a;
        }
    }
    if (checkpoint == u"--checkpoint-read" && files.isEmpty()) {
        vb::ConsoleUiPort port(err);
        vb::ScopedUi usePort(port);
        kvl::connectServices();
        int16_t mode = 0;
        kvl::Initialize(mode);
        kvl::G().Sprache = english ? QStringLiteral("E") : QStringLiteral("D");
        kvl::Texte_Sprache_Fuellen();
        return kvl::tools::readCheckpoint(out);
    }
    if (files.isEmpty() || (checkpoint.isEmpty() && files.size() > 2) || checkpoint == u"--checkpoint-read")
        return usage(err);

    vb::ConsoleUiPort port(err);
    vb::ScopedUi usePort(port);
    kvl::connectServices();
    int16_t mode = 0;
    kvl::Initialize(mode);
    kvl::G().Sprache = english ? QStringLiteral("E") : QStringLiteral("D");
    kvl::Texte_Sprache_Fuellen();

    // A load with no layout present: flag 0.
    int16_t result = -1;
    int16_t flag = 0;
    int exitCode = 0;
    try {
        vb::files().open(files[0], vb::OpenMode::Input, 1);
        kvl::Anlage_Einlesen(result, flag, kvl::FD().Fehler_Zeile);
    } catch (const vb::VbError& e) {
        out << "error " << e.number() << ' ' << e.description() << Qt::endl;
        exitCode = 1;
    }
    vb::files().close(1);
    out << "result " << result << Qt::endl;
    out << "level " << kvl::G().FormatStufe << Qt::endl;
    out << "line " << kvl::FD().Fehler_Zeile << Qt::endl;
    if (result != 0)
        exitCode = 1;

    if (checkpoint == u"--checkpoint-write") {
        if (!kvl::tools::applyRunState(files.mid(1), err))
            return 2;
        kvl::tools::writeCheckpoint(out);
        return exitCode;
    }

    if (files.size() == 2) {
        kvl::FD().AnlagePfad = files[1];
        int16_t saveMode = 0;
        int16_t slot = 0;
        int16_t answer = 0;
        kvl::Anlage_Sichern(saveMode, slot, answer);
        if (answer != 0) {
            err << "save failed" << Qt::endl;
            return 2;
        }
        out << "written " << files[1] << Qt::endl;
    }

    if (renderMode >= 0) {
        if (!kvl::tools::renderLayout(renderMode, png)) {
            err << "rendering failed" << Qt::endl;
            return 3;
        }
        out << "rendered " << png << Qt::endl;
    }
    return exitCode;
}
