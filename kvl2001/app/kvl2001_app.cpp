#include "kvl2001/app/kvl2001_app.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/mainwindow/frm_kvl_view.h"
#include "kvl2001/mainwindow/frm_start_view.h"
#include "kvl2001/mainwindow/icons.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/mainwindow/start_up.h"
#include "kvl2001/services/connect_services.h"
#include "kvl2001/services/help.h"
#include <QTextBrowser> // the help viewer header needs the complete type
#include "kvl2001/services/help_view/help_viewer.h"
#include "platform/ui/control_binder.h"
#include "platform/ui/qt_ui_port.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPrinterInfo>
#include <QStringList>
#include <QTimer>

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

} // namespace

void KVL2001_Verbinden(const QString& kommandozeile)
{
    // The central services first: the start-up's error reports and help.
    connectServices();
    MainWindowHooks& h = mainWindowHooks();
    h.HilfeID_Zuweisen = [](FormState& fenster, int16_t modus, int16_t& id) {
        HilfeID_Zuweisen(fenster, modus, id);
        id = G().HilfeID;
    };
    h.Hilfe_Schliessen = [] { Hilfe_Schliessen(); };
    h.Kommandozeile = [kommandozeile] { return kommandozeile; };
    h.DoEvents = [] { QCoreApplication::processEvents(); };
    h.Drucker_Anzahl = [] { return static_cast<int>(QPrinterInfo::availablePrinters().size()); };
    h.Drucker_Schrift = [] {
        // The default printer's font is the system's fixed default here.
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        DruckerSchrift s;
        s.name = QStringLiteral("Courier New");
        s.size = 10.0f;
        Q_UNUSED(info);
        return s;
    };
    Ereignisse_Verbinden();
}

int KVL2001_Ausfuehren(QApplication& app)
{
    app.setApplicationName(QStringLiteral("KVL2001"));
    app.setOrganizationName(QStringLiteral("Karvindol 2001"));
    vb::setPictureProvider(Bild_Malen);
    static vb::QtUiPort port;
    vb::installUi(&port);
    installHilfeFenster();

    KVL2001_Verbinden(Kommandozeile_Lesen(app.arguments()));

    int code = 0;
    {
        FrmStartView splash(frmStart());
        FrmKVLView main(frmKVL(), frmAbl());
        Programm_Starten();
        code = app.exec();
    }
    vb::installUi(nullptr);
    return code;
}

} // namespace kvl
