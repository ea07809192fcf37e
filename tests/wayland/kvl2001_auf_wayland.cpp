// KVL2001 started as its main() starts it, on the Wayland compositor the
// test runs, with a stand-in for the user the compositor cannot give (its
// headless output takes no input). Before the program, a window maximised
// on its own measures the area the compositor gives a maximised window. The
// stand-in passes the start dialog once the compositor shows it, waits until
// the main window has painted, maximised at that area, and then ends the
// program through its end command and the end dialog's normal end.
// It prints what it saw, one line each, for the test to check:
//   Ausgabe WxH                the output
//   Maximiert WxH              the measured window's frame as configured
//   Dialog NAME Eltern PARENT  a modal dialog on the screen, and the window
//                              it is transient for ("-": none)
//   Hauptfenster WxH STATE     the main window painted at that frame
//   Unerwartet NAME            a modal window nobody expected (hidden again)
// The process ends as the program ends it; a compositor's protocol error
// ends it with Qt's message and code 1.

#include "kvl2001/app/kvl2001_app.h"
#include "kvl2001/forms/frm_ende.h"
#include "kvl2001/forms/frm_ladat.h"
#include "kvl2001/mainwindow/program_end_command.h"
#include "platform/ui/desktop_start.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

void melden(const QString& zeile)
{
    std::printf("%s\n", zeile.toLocal8Bit().constData());
    std::fflush(stdout);
}

QString text(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// The frame of a window maximised by itself, as the compositor configured
// it. The compositor's panel is a client of its own that takes its strip
// once it is up; until then a maximised window gets the whole output. So a
// fresh window is maximised until it gets less, up to a deadline.
QSize maximiertGemessen(QSize ausgabe)
{
    const QDeadlineTimer frist(30000);
    QSize gemessen;
    do {
        QWidget fenster;
        fenster.setWindowTitle(QStringLiteral("Maximiert"));
        fenster.showMaximized();
        const bool konfiguriert = QTest::qWaitFor(
            [&] { return fenster.windowHandle() && fenster.windowHandle()->isExposed() && fenster.isMaximized(); },
            int(std::max<qint64>(1, frist.remainingTime())));
        if (!konfiguriert)
            break;
        gemessen = fenster.frameGeometry().size();
        if (gemessen.height() < ausgabe.height())
            break;
        QTest::qWait(50);
    } while (!frist.hasExpired());
    return gemessen;
}

class Bediener : public QObject {
public:
    explicit Bediener(QSize maximiert)
        : maximiert_(maximiert)
    {
        qApp->installEventFilter(this);
        // The modal wait runs its own event loop: the stand-in looks for
        // the dialog from there.
        connect(&schauen_, &QTimer::timeout, this, &Bediener::schauen);
        schauen_.start(20);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->objectName() == QLatin1String("frmKVL"))
            if (auto* haupt = qobject_cast<QWidget*>(o); haupt && haupt->isWindow())
                gemalt(haupt);
        return false;
    }

private:
    // Answers a modal dialog once the compositor shows it.
    void schauen()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == beantwortet_ || !modal->windowHandle() || !modal->windowHandle()->isExposed())
            return;
        beantwortet_ = modal;
        const QWindow* eltern = modal->windowHandle()->transientParent();
        const QString name = modal->objectName();
        melden(QStringLiteral("Dialog %1 Eltern %2").arg(name, eltern ? eltern->objectName() : QStringLiteral("-")));
        if (name == QLatin1String("frmLaDat")) {
            // Start with data change: the layout opens in build mode.
            kvl::frmLaDat().sevoptStart[2].click();
            kvl::frmLaDat().sevOK.click();
        } else if (name == QLatin1String("frmEnde")) {
            kvl::frmEnde().sevEnde[0].click();
        } else {
            melden(QStringLiteral("Unerwartet ") + name);
            modal->hide();
        }
    }

    // The main window painted: reported as it changes; once it has painted
    // maximised at the measured frame, the program is ended from the event
    // loop, as a menu command runs.
    void gemalt(QWidget* haupt)
    {
        const QString zustand = haupt->isMaximized() ? QStringLiteral("maximiert") : QStringLiteral("normal");
        const QString zeile = QStringLiteral("Hauptfenster %1 %2").arg(text(haupt->frameGeometry().size()), zustand);
        if (zeile != zuletzt_) {
            zuletzt_ = zeile;
            melden(zeile);
        }
        if (beenden_ || !haupt->isMaximized() || haupt->frameGeometry().size() != maximiert_)
            return;
        beenden_ = true;
        QTimer::singleShot(0, this, [] { kvl::Programm_Ende(); });
    }

    QSize maximiert_;
    QTimer schauen_;
    QPointer<QWidget> beantwortet_;
    QString zuletzt_;
    bool beenden_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    vb::prepareDesktop(argc, argv);
    QApplication app(argc, argv);
    const QSize ausgabe = QGuiApplication::primaryScreen()->geometry().size();
    melden(QStringLiteral("Ausgabe ") + text(ausgabe));
    const QSize maximiert = maximiertGemessen(ausgabe);
    melden(QStringLiteral("Maximiert ") + text(maximiert));
    Bediener bediener(maximiert);
    return kvl::KVL2001_Ausfuehren(app);
}
