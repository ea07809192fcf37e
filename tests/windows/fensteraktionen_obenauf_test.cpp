// Windows kept above the others under a window manager: each window whose
// design keeps it on top is stacked so (_NET_WM_STATE_ABOVE) as the program
// opens it; KVL2001's information window opens above the data view, which
// is kept on top too, and active, in run mode (shown beside the run) and in
// build mode (modal). And KVLEdit's about box shows its title in the middle
// of its grey box, as the screen shows it.

#include "fensteraktionen.h"
#include "fensteraktionen_kette.h"

#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/mainwindow/help_menu.h"
#include "kvl2001/mainwindow/mode_switch.h"
#include "kvledit/logic/start.h"
#include "platform/scripted_ui_port.h"
#include "platform/ui/qt_ui_port.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kvl::forms_test {

namespace {

// _NET_WM_STATE as the window manager set it says kept above.
bool obenGehalten(const QWidget* w)
{
    const Ausgabe a = ausfuehren(QStringLiteral("xprop"), {QStringLiteral("-id"), id(w), QStringLiteral("_NET_WM_STATE")});
    return a.ok && a.text.contains(QLatin1String("_NET_WM_STATE_ABOVE"));
}

std::string stapelText(const QWidget* w, const QWidget* daten)
{
    return w->objectName().toStdString() + " at " + std::to_string(stapelPlatz(w)) + ", data view at "
           + std::to_string(stapelPlatz(daten)) + ", on top " + std::to_string(oben()) + ", "
           + w->objectName().toStdString() + " " + std::to_string(w->winId()) + ", kept above "
           + (obenGehalten(w) ? "yes" : "no");
}

const char* kuerzel(Sprache s) { return s == Sprache::Deutsch ? "de" : "en"; }

// The screen as the user sees it, left among the build's pictures of this
// window manager's run.
void bildSichern(const QString& name)
{
    const QString ordner = QStringLiteral(KVL_ARTEFACTS "/fensteraktionen-")
                           + qEnvironmentVariable("KVL_FENSTERMANAGER", QStringLiteral("openbox"));
    QDir().mkpath(ordner);
    if (QScreen* s = QGuiApplication::primaryScreen())
        s->grabWindow(0).save(ordner + u'/' + name + QStringLiteral(".png"));
}

// The diagram clicked clear of every other window of the program: the main
// window active, as the user has it before choosing from its menu.
void diagrammKlicken(QWidget* haupt)
{
    auto* diagramm = haupt->findChild<QWidget*>(QStringLiteral("frmKVL_mdi"));
    ASSERT_NE(diagramm, nullptr);
    std::vector<QRect> verdeckt;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != haupt && w->isVisible() && w->isWindow())
            // Metacity takes a few pixels around a frame as its resize
            // border.
            verdeckt.push_back(frameOf(w).adjusted(-12, -12, 12, 12));
    const QRect r = bildschirmFlaeche(diagramm);
    const std::optional<QPoint> stelle = freieStelle(QRect(r.center(), r.bottomRight() - QPoint(20, 20)), verdeckt);
    ASSERT_TRUE(stelle) << "the diagram is covered";
    klickBei(*stelle);
    ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << aktivText(haupt, nullptr);
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
}

// The title's pixels (the blue of its text on the light grey of its box)
// in a picture of the box: their bounding rectangle, empty when there are
// none.
QRect titelPixel(const QImage& bild)
{
    QRect r;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            if (c.blue() - c.red() > 60 && c.blue() - c.green() > 60)
                r |= QRect(x, y, 1, 1);
        }
    return r;
}

} // namespace

// Hilfe -> Info with the data view (kept on top) open: the information
// window stands above the data view, on top of the stacking order, kept
// above itself, and is the active window; in run mode, where it is shown
// beside the run, and in build mode, where it is modal; in both languages.
// Its OK closes it.
TEST_F(FensterAktionen, TheInformationWindowOpensActiveAboveTheDataView)
{
    struct Fall {
        const char* was;
        bool ablauf;
        Sprache sprache;
    };
    const Fall faelle[] = {
        {"run mode", true, Sprache::Deutsch},
        {"run mode", true, Sprache::Englisch},
        {"build mode", false, Sprache::Deutsch},
        {"build mode", false, Sprache::Englisch},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.was) + ", " + kuerzel(fall.sprache));
        starten(QStringLiteral("KVL2001"), fall.sprache);
        QWidget* haupt = gezeigt(QStringLiteral("frmKVL"));
        bisPlatziert(haupt);
        ASSERT_NE(programmPort(), nullptr);
        programmDialoge = std::make_unique<vb::ScopedUi>(*programmPort());
        if (fall.ablauf) {
            Aufbau_Ablauf();
            ASSERT_TRUE(frmKVL().picTools[4].visible()) << "not in run mode";
        }
        QWidget* daten = datenansicht();
        ASSERT_NE(daten, nullptr);
        if (HasFatalFailure())
            return;
        // The run's diagram clicked; in build mode a click there would edit
        // the layout, the main window is activated as a task bar does.
        if (fall.ablauf) {
            diagrammKlicken(haupt);
            if (HasFatalFailure())
                return;
        } else {
            wmctrlAktivieren(haupt);
            ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << aktivText(haupt, daten);
        }
        auto* info = haupt->findChild<QAction*>(QStringLiteral("HilfeMen_1"));
        ASSERT_NE(info, nullptr);

        const QString bild = QStringLiteral("frmInfo-ueber-frmAnz-%1-%2")
                                 .arg(fall.ablauf ? QStringLiteral("Ablauf") : QStringLiteral("Aufbau"))
                                 .arg(QString::fromLatin1(kuerzel(fall.sprache)));
        const auto pruefen = [&](QWidget* fenster) {
            EXPECT_TRUE(bis([&] { return obenGehalten(fenster); })) << stapelText(fenster, daten);
            EXPECT_TRUE(bis([&] { return stapelPlatz(fenster) > stapelPlatz(daten) && oben() == fenster->winId(); }))
                << stapelText(fenster, daten);
            EXPECT_TRUE(bis([&] { return aktiv() == fenster->winId() && QApplication::activeWindow() == fenster; }))
                << "active " << aktiv() << " (for Qt "
                << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none")
                << "), the information window " << fenster->winId();
            bildSichern(bild);
            knopfKlicken(fenster, fenster->findChild<QWidget*>(QStringLiteral("sevIOK")));
        };
        if (fall.ablauf) {
            info->trigger();
            QWidget* fenster = nullptr;
            ASSERT_TRUE(bis([&] { return (fenster = gezeigt(QStringLiteral("frmInfo"))) != nullptr; }))
                << "the information window was not shown";
            ASSERT_FALSE(QApplication::activeModalWidget()) << "shown modally in run mode";
            bisPlatziert(fenster);
            if (HasFatalFailure())
                return;
            pruefen(fenster);
        } else {
            bool gesehen = false;
            const auto dialog = wennModal([&](QPointer<QWidget> fenster) {
                gesehen = true;
                ASSERT_EQ(fenster->objectName(), QStringLiteral("frmInfo"));
                pruefen(fenster);
            });
            info->trigger();
            EXPECT_TRUE(dialog->seen());
            EXPECT_TRUE(gesehen) << "the information window was not shown modally in build mode";
        }
        EXPECT_TRUE(bis([] { return !gezeigt(QStringLiteral("frmInfo")); })) << "its OK did not close it";
        // One left open (its OK missed) goes with the program, not into the
        // next case.
        if (gezeigt(QStringLiteral("frmInfo")))
            frmInfo_sevIOK_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        programmDialoge.reset();
        vb::ScriptedUiPort port;
        vb::ScopedUi use{port};
        beenden();
        beenden = nullptr;
    }
}

// Every window whose design keeps it above the others, opened as its
// program opens it: the window manager stacks it kept above.
TEST_F(FensterAktionen, EveryWindowKeptOnTopByItsDesignIsKeptAboveOnTheScreen)
{
    const QString namen[] = {
        QStringLiteral("frmInfo"),    QStringLiteral("frmLokV"),  QStringLiteral("frmFSt"),
        QStringLiteral("frmLenzInf"), QStringLiteral("frmDxInf"), QStringLiteral("frmIBinf"),
        QStringLiteral("frmECInf"),   QStringLiteral("frmAnz"),   QStringLiteral("frmDru"),
        QStringLiteral("KVLEdit_Info"),
    };
    for (const QString& name : namen) {
        SCOPED_TRACE(name.toStdString());
        const auto& alle = fenster();
        const auto e = std::find_if(alle.begin(), alle.end(), [&](const Fenster_Eintrag& f) { return f.name == name; });
        ASSERT_NE(e, alle.end()) << "not registered";
        starten(e->programm);
        ASSERT_NE(programmPort(), nullptr);
        programmDialoge = std::make_unique<vb::ScopedUi>(*programmPort());

        if (e->modal) {
            bool gesehen = false;
            const auto dialog = wennModal([&](QPointer<QWidget> fenster) {
                gesehen = true;
                EXPECT_EQ(fenster->objectName(), name);
                EXPECT_TRUE(bis([&] { return obenGehalten(fenster); })) << "not kept above";
                fenster->hide();
            });
            e->oeffnen();
            EXPECT_TRUE(dialog->seen());
            EXPECT_TRUE(gesehen) << "not shown";
        } else {
            e->oeffnen();
            QWidget* fenster = nullptr;
            ASSERT_TRUE(bis([&] { return (fenster = gezeigt(name)) != nullptr; })) << "not shown";
            bisPlatziert(fenster);
            EXPECT_TRUE(bis([&] { return obenGehalten(fenster); })) << "not kept above";
        }

        programmDialoge.reset();
        vb::ScriptedUiPort port;
        vb::ScopedUi use{port};
        beenden();
        beenden = nullptr;
    }
}

// KVLEdit's about box, in both languages: the title stands in the middle of
// its grey box, as many columns of the box left and right of it, as many
// rows above and below it (within the font's own ascent and descent).
TEST_F(FensterAktionen, KVLEditsAboutBoxShowsItsTitleInTheMiddleOfItsBox)
{
    for (Sprache sprache : {Sprache::Deutsch, Sprache::Englisch}) {
        SCOPED_TRACE(kuerzel(sprache));
        starten(QStringLiteral("KVLEdit"), sprache);
        bisPlatziert(gezeigt(QStringLiteral("KVLEdit")));
        ASSERT_NE(programmPort(), nullptr);
        programmDialoge = std::make_unique<vb::ScopedUi>(*programmPort());

        bool gesehen = false;
        const auto dialog = wennModal([&](QPointer<QWidget> box) {
            gesehen = true;
            QWidget* titel = box->findChild<QWidget*>(QStringLiteral("lblText1"));
            ASSERT_NE(titel, nullptr);
            // The box as the screen shows it, once its title is drawn.
            const QRect flaeche = bildschirmFlaeche(titel);
            QImage bild;
            QRect pixel;
            EXPECT_TRUE(bis([&] {
                bild = box->screen()->grabWindow(0, flaeche.x(), flaeche.y(), flaeche.width(), flaeche.height())
                           .toImage();
                pixel = titelPixel(bild);
                return pixel.width() > flaeche.width() / 3;
            })) << "no title in the box at "
                << text(flaeche);
            bildSichern(QStringLiteral("KVLEdit_Info-%1").arg(QString::fromLatin1(kuerzel(sprache))));
            const int links = pixel.left();
            const int rechts = bild.width() - 1 - pixel.right();
            const int oben = pixel.top();
            const int unten = bild.height() - 1 - pixel.bottom();
            const std::string lage = "title's pixels " + text(pixel) + " in the box of " + std::to_string(bild.width())
                                     + "x" + std::to_string(bild.height());
            EXPECT_GT(std::min(links, rechts), 2) << "the title touches its box's side: " << lage;
            EXPECT_LE(std::abs(links - rechts), 3) << "not centred across: " << lage;
            EXPECT_LE(std::abs(oben - unten), 4) << "not centred down: " << lage;
            knopfKlicken(box, box->findChild<QWidget*>(QStringLiteral("sevOK")));
        });
        kvledit::Hilfe_Info_Click();
        EXPECT_TRUE(dialog->seen());
        EXPECT_TRUE(gesehen) << "the about box was not shown";

        programmDialoge.reset();
        vb::ScriptedUiPort port;
        vb::ScopedUi use{port};
        beenden();
        beenden = nullptr;
    }
}

} // namespace kvl::forms_test
