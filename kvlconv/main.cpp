// Kvl_Conv: converts the files of the predecessor program KVLWIN into a
// layout file. With --batch it runs without a window (see batch.h).

#include "kvlconv/batch.h"
#include "kvlconv/conv_run.h"
#include "kvlconv/conv_view.h"
#include "kvlconv/frm_conv.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop_start.h"
#include "platform/ui/qt_ui_port.h"
#include "platform/ui/window_show.h"

#include <QCoreApplication>
#include <QScreen>

// Chooses between two ways of running: --batch at any position starts the conversion without a
// window and returns its result as exit code; otherwise the window is shown until it is closed.
// The desktop is prepared before the application object exists, and the port is installed before
// the form is loaded.
int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (QLatin1String(argv[i]) == QLatin1String("--batch")) {
            QCoreApplication app(argc, argv);
            QTextStream out(stdout);
            QTextStream err(stderr);
            return kvlconv::Batch_Ausfuehren(app.arguments().mid(1), out, err);
        }
    }

    vb::prepareDesktop(argc, argv);
    vb::Application app(argc, argv);
    vb::QtUiPort port;
    vb::installUi(&port);
    kvlconv::FrmConv& form = kvlconv::frmConv();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The form counts in twips, 15 to a pixel: 1920 pixels give 28800. Form_Load runs only
        // after this is set.
        form.screenWidth = screen->geometry().width() * 15;
        form.screenHeight = screen->geometry().height() * 15;
    }
    kvlconv::Form_Load();
    kvlconv::ConvView view(form);
    vb::showWindow(&view);
    const int code = app.exec();
    // port is a local object, so it is taken out before it goes out of scope.
    vb::installUi(nullptr);
    return code;
}
