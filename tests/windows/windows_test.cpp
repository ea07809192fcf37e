// Every window of KVL2001, KVLEdit and Kvl_Conv, opened as its program opens
// it, in German and in English, checked as a user sees it: captions whole
// by their control's wrap rule, nothing covered, every control inside its
// window, the window where its design places it. Each window leaves its
// picture in the artefacts folder.

#include "form_check.h"
#include "form_registry.h"

#include "platform/scripted_ui_port.h"
#include "platform/ui/window_place.h"

#include <QApplication>
#include <QTest>
#include <QDir>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace kvl::forms_test {
namespace {

QString kuerzel(Sprache s) { return s == Sprache::Deutsch ? QStringLiteral("de") : QStringLiteral("en"); }

QWidget* gezeigt(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

void warten()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The run under a window manager names it (KVL_FENSTERMANAGER) and keeps
// its pictures apart.
QString bilderOrdner()
{
    const QString wm = qEnvironmentVariable("KVL_FENSTERMANAGER");
    return QStringLiteral(KVL_ARTEFACTS "/windows") + (wm.isEmpty() ? QString() : u'-' + wm);
}

// Until the window is mapped, framed and placed: a window manager reports
// the frame only once the window is on the screen.
void bisPlatziert(QWidget& w)
{
    // A window that is never exposed or placed shows in the checks below.
    (void)QTest::qWaitForWindowExposed(&w, 5000);
    (void)QTest::qWaitFor([&w] { return !vb::windowBeingPlaced(&w); }, 10000);
    // Under a window manager the frame is known some time after the map;
    // a window measured before would stand off by its own frame.
    if (!qEnvironmentVariableIsEmpty("KVL_FENSTERMANAGER") && !w.windowFlags().testFlag(Qt::FramelessWindowHint))
        (void)QTest::qWaitFor([&w] { return frameOf(&w) != w.geometry(); }, 5000);
    warten();
}

QStringList pruefen(QWidget& w, const Fenster_Eintrag& e, Sprache s)
{
    bisPlatziert(w);
    if (e.vorbereiten)
        e.vorbereiten(w);
    warten();
    QStringList fehler = captionFaults(&w, e.ausnahmen);
    fehler += coverFaults(&w, e.ausnahmen);
    fehler += insideFaults(&w, e.ausnahmen);
    fehler += containerFaults(&w, e.ausnahmen);
    fehler += screenFaults(&w, QRect(QPoint(0, 0), Bildschirm));
    for (const QString& name : e.nachbarn) {
        if (QWidget* n = gezeigt(name)) {
            bisPlatziert(*n);
            fehler += overlapFaults(&w, n);
        } else {
            fehler << QStringLiteral("%1: %2 beside it is not shown").arg(e.name, name);
        }
    }
    if (e.zusatz)
        fehler += e.zusatz(w);
    const QRect rahmen = frameOf(&w);
    const QPoint soll = e.platz ? e.platz(w, Bildschirm)
                                : QPoint((Bildschirm.width() - rahmen.width()) / 2,
                                         (Bildschirm.height() - rahmen.height()) / 2);
    const QPoint ist = rahmen.topLeft();
    // The design's size holds the frame; the view adds it around the
    // designed area, so a centred window may stand off by half of it.
    const int dx = (rahmen.width() - w.width()) / 2 + 1;
    const int dy = (rahmen.height() - w.height()) / 2 + 1;
    if (std::abs(ist.x() - soll.x()) > dx || std::abs(ist.y() - soll.y()) > dy)
        fehler << QStringLiteral("%1: at %2,%3, its place is %4,%5 (client at %6,%7)")
                      .arg(e.name).arg(ist.x()).arg(ist.y()).arg(soll.x()).arg(soll.y())
                      .arg(w.geometry().x()).arg(w.geometry().y());
    const QString ordner = bilderOrdner();
    QDir().mkpath(ordner);
    // Under a window manager the picture shows the window with its frame,
    // as the screen shows it.
    const QPixmap bild = qEnvironmentVariableIsEmpty("KVL_FENSTERMANAGER") || !w.screen()
                             ? w.grab()
                             : w.screen()->grabWindow(0, rahmen.x(), rahmen.y(), rahmen.width(), rahmen.height());
    bild.save(QStringLiteral("%1/%2-%3-%4.png").arg(ordner, e.programm, e.bild.isEmpty() ? e.name : e.bild, kuerzel(s)));
    for (QString& f : fehler)
        f = kuerzel(s) + u' ' + f;
    return fehler;
}

// The port's record of one step: what it was not asked and what it was
// asked unexpectedly.
QStringList portFehler(const vb::ScriptedUiPort& port, const QString& wo)
{
    QStringList f;
    if (!port.unmet().isEmpty())
        f << QStringLiteral("%1: the port was not asked for %2").arg(wo, port.unmet());
    for (const QString& x : port.failures())
        f << QStringLiteral("%1: %2").arg(wo, x);
    return f;
}

// One round over every window in both languages: the pictures are taken and
// the faults collected once, for both tests below.
struct Rundgang {
    QStringList fehler;
    QStringList nichtGesehen;
};

Rundgang rundgangMachen()
{
    QStringList fehler;
    QStringList nichtGesehen;
    for (Sprache s : {Sprache::Deutsch, Sprache::Englisch}) {
        for (const Programm& p : programme()) {
            {
                vb::ScriptedUiPort port;
                vb::ScopedUi use{port};
                try {
                    p.starten(s);
                } catch (const std::exception& x) {
                    fehler << QStringLiteral("%1 %2 start: %3").arg(kuerzel(s), p.name, QString::fromUtf8(x.what()));
                }
                fehler += portFehler(port, kuerzel(s) + u' ' + p.name);
            }
            for (const Fenster_Eintrag& e : fenster()) {
                if (e.programm != p.name)
                    continue;
                vb::ScriptedUiPort port;
                vb::ScopedUi use{port};
                bool gesehen = false;
                try {
                    if (e.modal) {
                        port.answerModal(e.name, [&] {
                            std::unique_ptr<QWidget> v = modaleAnsicht(e.name);
                            if (!v)
                                return;
                            v->show();
                            gesehen = true;
                            fehler += pruefen(*v, e, s);
                            v->hide();
                        });
                        e.oeffnen();
                    } else {
                        e.oeffnen();
                        warten();
                        if (QWidget* w = gezeigt(e.name)) {
                            gesehen = true;
                            fehler += pruefen(*w, e, s);
                        }
                    }
                } catch (const std::exception& x) {
                    fehler << QStringLiteral("%1 %2: %3").arg(kuerzel(s), e.name, QString::fromUtf8(x.what()));
                }
                if (!gesehen)
                    nichtGesehen << kuerzel(s) + u' ' + e.name;
                fehler += portFehler(port, kuerzel(s) + u' ' + e.name);
            }
            vb::ScriptedUiPort port;
            vb::ScopedUi use{port};
            p.beenden();
        }
    }
    return {fehler, nichtGesehen};
}

const Rundgang& rundgang()
{
    static const Rundgang r = rundgangMachen();
    return r;
}

TEST(Fenster, EveryWindowOpensInBothLanguagesAndLeavesItsPicture)
{
    EXPECT_TRUE(rundgang().nichtGesehen.isEmpty()) << "not opened: "
                                                   << rundgang().nichtGesehen.join(u", ").toStdString();
}

TEST(Fenster, EveryWindowShowsItsCaptionsWholeAndItsControlsInsideWhereItsDesignPlacesIt)
{
    const QStringList& fehler = rundgang().fehler;
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " faults:\n" << fehler.join(u'\n').toStdString();
}

} // namespace
} // namespace kvl::forms_test
