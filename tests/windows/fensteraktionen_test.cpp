// What a window manager does to the programs' windows, under openbox on a
// virtual X server: minimise, restore, move, maximise, and a click on a
// window that covers another. Every window must come back where the user
// put it, a modal dialog must survive its minimise, and a window asked for
// again must come to the front. The window manager is driven as a user
// drives it, through its own requests (xdotool, wmctrl); what it did is
// read from the X properties it sets (xprop).

#include "form_check.h"
#include "form_registry.h"

#include "kvl2001/editors/lok_dialog.h"
#include "kvl2001/editors/lokv_dialog.h"
#include "kvl2001/forms/frm_lok.h"
#include "kvl2001/editors/magn_dialog.h"
#include "kvl2001/forms/frm_lokv.h"
#include "kvl2001/forms/frm_magn.h"
#include "kvl2001/forms/frm_uhr.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/panel/uhr_dialog.h"
#include "kvl2001/reports/anz_fenster.h"
#include "kvledit/logic/dateien.h"
#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "kvledit/logic/start.h"
#include "kvledit/views/kvledit_views.h"
#include "platform/scripted_ui_port.h"
#include "platform/ui/qt_ui_port.h"
#include "platform/ui/window_place.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace kvl::forms_test {
namespace {

QString ausfuehren(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(10000))
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

QString id(const QWidget* w) { return QString::number(w->winId()); }

void xdotool(const QStringList& argumente) { ausfuehren(QStringLiteral("xdotool"), argumente); }

// The window manager's minimise, as its title bar button asks for it.
void minimieren(const QWidget* w) { xdotool({QStringLiteral("windowminimize"), id(w)}); }
// What openbox's window list and the task bar do: activate, restoring it.
void aktivieren(const QWidget* w) { xdotool({QStringLiteral("windowactivate"), id(w)}); }

// WM_STATE as the window manager set it: Normal, Iconic, or Withdrawn when
// the window is not managed (not mapped).
QString zustand(const QWidget* w)
{
    const QString s = ausfuehren(QStringLiteral("xprop"), {QStringLiteral("-id"), id(w), QStringLiteral("WM_STATE")});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("window state: (\\w+)")).match(s);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("Withdrawn");
}

QList<WId> wurzelFenster(const char* eigenschaft)
{
    const QString s = ausfuehren(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(eigenschaft)});
    QList<WId> ids;
    auto it = QRegularExpression(QStringLiteral("0x[0-9a-fA-F]+")).globalMatch(s);
    while (it.hasNext())
        ids << it.next().captured(0).toULongLong(nullptr, 16);
    return ids;
}

// The window on top of the window manager's stacking order, and the active one.
WId oben()
{
    const QList<WId> stapel = wurzelFenster("_NET_CLIENT_LIST_STACKING");
    return stapel.isEmpty() ? 0 : stapel.last();
}
WId aktiv()
{
    const QList<WId> a = wurzelFenster("_NET_ACTIVE_WINDOW");
    return a.isEmpty() ? 0 : a.first();
}
int stapelPlatz(const QWidget* w) { return int(wurzelFenster("_NET_CLIENT_LIST_STACKING").indexOf(w->winId())); }

// A click on a window's title bar, as the user raises it.
void titelKlick(const QWidget* w)
{
    const QRect r = frameOf(w);
    xdotool({QStringLiteral("mousemove"), QString::number(r.x() + r.width() / 2), QString::number(r.y() + 5),
             QStringLiteral("click"), QStringLiteral("1")});
}

// A click inside a window's area.
void klick(const QWidget* w)
{
    const QRect r = w->geometry();
    xdotool({QStringLiteral("mousemove"), QString::number(r.x() + r.width() / 2),
             QString::number(r.y() + r.height() / 2), QStringLiteral("click"), QStringLiteral("1")});
}

void bisPlatziert(QWidget* w)
{
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 5000)) << w->objectName().toStdString();
    // Framed by the window manager (a busy one frames late), placed, and the
    // frame on the screen.
    const QRect bildschirm(QPoint(0, 0), Bildschirm);
    (void)QTest::qWaitFor([w] { return frameOf(w) != w->geometry(); }, 10000);
    (void)QTest::qWaitFor([w, bildschirm] { return !vb::windowBeingPlaced(w) && bildschirm.contains(frameOf(w)); },
                          10000);
    QTest::qWait(300);
}

QWidget* gezeigt(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// A window back on the screen: managed as normal, shown, not minimised.
void zurueckNormal(const QWidget* w, const char* was)
{
    ASSERT_NE(w, nullptr) << was;
    EXPECT_EQ(zustand(w), QStringLiteral("Normal")) << was << " " << w->objectName().toStdString();
    EXPECT_TRUE(w->isVisible()) << was << " " << w->objectName().toStdString();
    EXPECT_FALSE(w->windowState() & Qt::WindowMinimized) << was << " " << w->objectName().toStdString();
}

// Once the modal dialog the program opens next is up and placed, acts on it.
void wennModal(bool& gesehen, std::function<void(QPointer<QWidget>)> tun)
{
    QTimer::singleShot(0, [&gesehen, tun] {
        QPointer<QWidget> dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        gesehen = true;
        bisPlatziert(dialog);
        tun(dialog);
    });
}

class FensterAktionen : public ::testing::Test {
protected:
    void TearDown() override
    {
        programmDialoge.reset();
        vb::ScriptedUiPort port;
        vb::ScopedUi use{port};
        if (beenden)
            beenden();
    }
    void starten(const QString& name)
    {
        for (const Programm& p : programme())
            if (p.name == name) {
                p.starten(Sprache::Deutsch);
                beenden = p.beenden;
            }
    }
    // KVL2001 started, its boxes and dialogs Qt's own as the program shows
    // them; its main window once it is placed.
    QWidget* kvl2001MitSeinenDialogen()
    {
        starten(QStringLiteral("KVL2001"));
        QWidget* haupt = gezeigt(QStringLiteral("frmKVL"));
        bisPlatziert(haupt);
        if (!haupt || !programmPort())
            return nullptr;
        programmDialoge = std::make_unique<vb::ScopedUi>(*programmPort());
        return haupt;
    }
    std::function<void()> beenden;
    std::unique_ptr<vb::ScopedUi> programmDialoge;
};

// KVLEdit minimised from any of its windows (openbox iconifies the whole
// group) comes back when the editor is activated: every window that was
// shown is normal and mapped, at its place, the edited schedule unsaved.
TEST_F(FensterAktionen, KVLEditComesBackAfterAnyOfItsWindowsWasMinimised)
{
    enum class Von { Editor, Liste, Suche, Frage };
    struct Fall {
        const char* was;
        Von von;
    };
    for (const Fall& f : {Fall{"main window", Von::Editor}, Fall{"command list", Von::Liste},
                          Fall{"search window", Von::Suche}, Fall{"save question", Von::Frage}}) {
        starten(QStringLiteral("KVLEdit"));
        vb::QtUiPort port;
        vb::ScopedUi use{port};
        auto& g = kvledit::Glob();
        g.Zeilen_Tab[1] = QStringLiteral("B 1");
        g.EdGeaendert = -1;
        QList<QWidget*> fenster{gezeigt(QStringLiteral("KVLEdit")), gezeigt(QStringLiteral("KVLEdit_FPL"))};
        if (f.von == Von::Suche) {
            kvledit::menSu_Ers_Click(1);
            QApplication::processEvents();
            fenster << gezeigt(QStringLiteral("KVLEdit_Such"));
        }
        for (QWidget* w : fenster)
            bisPlatziert(w);
        if (HasFatalFailure())
            return;
        QList<QRect> plaetze;
        for (QWidget* w : fenster)
            plaetze << frameOf(w);

        auto minimierenUndZurueck = [&](QWidget* zuMinimieren, QWidget* frage) {
            minimieren(zuMinimieren);
            QTest::qWait(1500);
            EXPECT_NE(zustand(fenster[0]), QStringLiteral("Normal")) << f.was << ": the editor was not minimised";
            aktivieren(fenster[0]);
            QTest::qWait(2000);
            for (qsizetype i = 0; i < fenster.size(); ++i) {
                zurueckNormal(fenster[i], f.was);
                EXPECT_EQ(frameOf(fenster[i]).topLeft(), plaetze[i].topLeft())
                    << f.was << " " << fenster[i]->objectName().toStdString();
            }
            if (frage)
                zurueckNormal(frage, f.was);
        };
        if (f.von == Von::Frage) {
            bool gesehen = false;
            wennModal(gesehen, [&](QPointer<QWidget> frage) {
                minimierenUndZurueck(frage, frage);
                // The user stays: Cancel.
                if (auto* box = qobject_cast<QMessageBox*>(frage.data()))
                    if (QAbstractButton* b = box->button(QMessageBox::Cancel))
                        b->click();
            });
            int16_t ende = 4;
            kvledit::menDat_Click(ende);
            EXPECT_TRUE(gesehen) << f.was;
            EXPECT_FALSE(g.Programm_Beendet) << f.was;
        } else {
            minimierenUndZurueck(f.von == Von::Editor ? fenster[0] : f.von == Von::Liste ? fenster[1] : fenster[2],
                                 nullptr);
        }
        EXPECT_EQ(g.EdGeaendert, -1) << f.was;
        EXPECT_EQ(g.Zeilen_Tab[1], QStringLiteral("B 1")) << f.was;
        vb::ScriptedUiPort ruhig;
        vb::ScopedUi still{ruhig};
        beenden();
        beenden = nullptr;
    }
}

// A modal dialog minimised by the window manager stays open with its edit;
// a click on the main window it blocks brings it back, restored.
TEST_F(FensterAktionen, AMinimisedModalDialogStaysOpenAndComesBackAtAClickOnTheMainWindow)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    G().Aufbau_Art = 6;
    bool gesehen = false;
    wennModal(gesehen, [&](QPointer<QWidget> dialog) {
        auto* bez = dialog->findChild<QLineEdit*>(QStringLiteral("txbMagBez"));
        ASSERT_NE(bez, nullptr);
        bez->setFocus();
        bez->selectAll();
        QTest::keyClicks(bez, QStringLiteral("Weiche XYZ"));
        minimieren(dialog);
        QTest::qWait(1500);
        ASSERT_FALSE(dialog.isNull()) << "the minimised dialog ended";
        EXPECT_EQ(QApplication::activeModalWidget(), dialog.data());
        EXPECT_EQ(zustand(dialog), QStringLiteral("Iconic"));
        klick(haupt);
        QTest::qWait(1500);
        zurueckNormal(dialog, "after a click on the main window");
        EXPECT_EQ(frmMagn().txbMagBez.text(), QStringLiteral("Weiche XYZ"));
        frmMagn().sevMCanc.click();
    });
    Magn_Dialog_Zeigen();
    EXPECT_TRUE(gesehen);
}

// The model clock's window, the loco editor and the train-tracking window,
// covered by the main window or minimised by the user, come to the front,
// active, when their command asks for them again; their activation runs
// once per command (also where returning to the window runs it).
TEST_F(FensterAktionen, AWindowAskedForAgainComesToTheFrontActivatedOnce)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    struct Fall {
        const char* was;
        QString name;
        // The window's state once the command has made it.
        std::function<FormState&()> form;
        std::function<void()> befehl;
        // A window kept on top of the others is never covered.
        bool obenGehalten;
    };
    const Fall faelle[] = {
        {"model clock", QStringLiteral("frmUhr"), [] () -> FormState& { return frmUhr(); },
         [] { frmUhr_Zeigen(false); }, false},
        {"loco editor", QStringLiteral("frmLok"), [] () -> FormState& { return frmLok(); },
         [] { Lok_Zeigen(false); }, false},
        {"train-tracking window", QStringLiteral("frmLokV"), [] () -> FormState& { return frmLokV(); },
         [] { LokV_Zeigen(); }, true},
    };
    for (const Fall& f : faelle) {
        f.befehl();
        QWidget* w = gezeigt(f.name);
        bisPlatziert(w);
        if (HasFatalFailure())
            return;
        int aktivierungen = 0;
        FormState& form = f.form();
        const auto alt = form.onActivate;
        form.onActivate = [&aktivierungen, alt] {
            ++aktivierungen;
            if (alt)
                alt();
        };
        for (bool minimiert : {false, true}) {
            if (!minimiert && f.obenGehalten)
                continue;
            const char* wie = minimiert ? "minimised" : "covered";
            if (minimiert)
                minimieren(w);
            else
                titelKlick(haupt);
            QTest::qWait(1000);
            if (!minimiert) {
                EXPECT_LT(stapelPlatz(w), stapelPlatz(haupt)) << f.was << ": not covered by the main window";
            }
            aktivierungen = 0;
            f.befehl();
            QTest::qWait(1500);
            EXPECT_EQ(gezeigt(f.name), w) << f.was << " " << wie;
            zurueckNormal(w, f.was);
            EXPECT_EQ(oben(), w->winId()) << f.was << " " << wie;
            EXPECT_EQ(aktiv(), w->winId()) << f.was << " " << wie;
            EXPECT_EQ(aktivierungen, 1) << f.was << " " << wie;
        }
        form.onActivate = alt;
    }
}

// Windows the user moved stand where the user put them after a minimise and
// restore and after a maximise request: the data view, KVLEdit's search
// window, and KVLEdit's main window at its design size.
TEST_F(FensterAktionen, MovedWindowsStayThroughMinimiseRestoreAndMaximise)
{
    struct Fall {
        const char* was;
        QString programm;
        QString name;
        std::function<void()> oeffnen;
    };
    const Fall faelle[] = {
        {"data view", QStringLiteral("KVL2001"), QStringLiteral("frmAnz"), [] { Anz_Zeigen(); }},
        {"search window", QStringLiteral("KVLEdit"), QStringLiteral("KVLEdit_Such"), [] { kvledit::menSu_Ers_Click(1); }},
        {"editor", QStringLiteral("KVLEdit"), QStringLiteral("KVLEdit"), [] {}},
    };
    for (const Fall& f : faelle) {
        starten(f.programm);
        vb::ScriptedUiPort port;
        vb::ScopedUi use{port};
        f.oeffnen();
        QApplication::processEvents();
        QWidget* w = gezeigt(f.name);
        bisPlatziert(w);
        if (HasFatalFailure())
            return;
        const QSize groesse = w->size();
        // Dragged by its title bar.
        xdotool({QStringLiteral("windowmove"), id(w), QStringLiteral("150"), QStringLiteral("120")});
        QTest::qWait(1000);
        const QRect platz = frameOf(w);
        EXPECT_NE(platz.topLeft(), QPoint(0, 0)) << f.was;
        minimieren(w);
        QTest::qWait(1000);
        aktivieren(w);
        QTest::qWait(1500);
        zurueckNormal(w, f.was);
        EXPECT_EQ(frameOf(w), platz) << f.was << " after minimise and restore";
        if (f.programm == QLatin1String("KVLEdit")) {
            ausfuehren(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), id(w), QStringLiteral("-b"),
                                                 QStringLiteral("add,maximized_vert,maximized_horz")});
            QTest::qWait(1500);
            EXPECT_FALSE(w->windowState() & Qt::WindowMaximized) << f.was;
            EXPECT_EQ(frameOf(w).topLeft(), platz.topLeft()) << f.was << " after a maximise request";
            EXPECT_EQ(w->size(), groesse) << f.was << " after a maximise request";
        }
        beenden();
        beenden = nullptr;
    }
}

} // namespace
} // namespace kvl::forms_test
