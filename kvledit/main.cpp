// KVLEdit: the schedule-file editor.

#include "kvledit/logic/forms.h"
#include "kvledit/logic/start.h"
#include "kvledit/views/kvledit_views.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop_start.h"
#include "platform/ui/hilfe_fenster.h"
#include "platform/ui/qt_ui_port.h"

#include <QScreen>

// Prepares the desktop and UI port, puts screen size and program folder into the shared state,
// then builds the views on it, runs the event loop and returns its exit code.
int main(int argc, char** argv)
{
    vb::prepareDesktop(argc, argv);
    vb::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("KVLEdit"));
    static vb::QtUiPort port;
    vb::installUi(&port);
    kvl::installHilfeFenster();
    kvledit::Infofenster_Registrieren(port);

    auto& ui = kvledit::UI();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Pixels become twips, 15 to one: a width of 1920 is stored as 28800.
    ui.Bildschirm_Breite = screen.width() * kvledit::Twips;
    ui.Bildschirm_Hoehe = screen.height() * kvledit::Twips;
    ui.Programmordner = QCoreApplication::applicationDirPath();

    int code = 0;
    {
        // Built before Form_Load, so that the window bindings already follow the state it changes.
        kvledit::KVLEditViews views(kvledit::W());
        kvledit::Form_Load();
        kvledit::W().KVLEdit.setVisible(true);
        views.haupt().show();
        code = app.exec();
    }
    vb::installUi(nullptr);
    return code;
}
