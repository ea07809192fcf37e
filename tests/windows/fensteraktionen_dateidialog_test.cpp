// The file dialog of KVL2001 and of KVLEdit is Qt's own on every desktop,
// also where Qt's GTK theme would show GTK's (the run with
// QT_QPA_PLATFORMTHEME=gtk3 and a GNOME session's XDG_CURRENT_DESKTOP): a
// window the modal watch sees, that stays on top of the stacking when the
// user clicks a window it blocks.

#include "fensteraktionen.h"

#include "kvl2001/mainwindow/open_menu.h"
#include "kvledit/logic/dateien.h"
#include "platform/ui/qt_ui_port.h"
#include "support/when_modal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>
#include <QRegion>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace kvl::forms_test {

namespace {

// Under the GTK theme the test means something only while the theme is in
// force: a file dialog free to be the platform's is GTK's then (Qt shows
// none of its own widget for it).
void gtkThemaInKraft()
{
    if (qgetenv("QT_QPA_PLATFORMTHEME") != "gtk3")
        return;
    const bool vorher = QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
    bool gtks = false;
    {
        QFileDialog probe;
        probe.show();
        gtks = probe.testAttribute(Qt::WA_DontShowOnScreen);
        probe.hide();
    }
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, vorher);
    ASSERT_TRUE(gtks) << "Qt's GTK theme is not in force (is qt6-gtk-platformtheme installed?)";
}

// A click into the window where none of the program's windows stacked
// above it covers it (the dialog stands centred over its owner): the middle
// of the largest part of its client area left free.
void klickFrei(const QWidget* w)
{
    const QList<WId> stapel = wurzelFenster("_NET_CLIENT_LIST_STACKING");
    const qsizetype platz = stapel.indexOf(w->winId());
    QRegion frei(klient(w));
    std::string ueber;
    for (const QWidget* andere : QApplication::topLevelWidgets())
        if (andere != w && andere->isVisible() && !(andere->windowState() & Qt::WindowMinimized)
            && stapel.indexOf(andere->winId()) > platz) {
            frei -= frameOf(andere);
            ueber += " " + andere->objectName().toStdString() + " " + text(frameOf(andere));
        }
    QRect ziel;
    for (const QRect& r : frei)
        if (qint64(r.width()) * r.height() > qint64(ziel.width()) * ziel.height())
            ziel = r;
    if (ziel.isEmpty()) {
        ADD_FAILURE() << w->objectName().toStdString() << " at " << lage(w)
                      << " is wholly covered by the program's windows above it:" << ueber;
        return;
    }
    xdotool({QStringLiteral("mousemove"), QString::number(ziel.center().x()), QString::number(ziel.center().y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

std::string stapel(const QWidget* dialog)
{
    return "dialog at " + std::to_string(stapelPlatz(dialog)) + " of "
           + std::to_string(wurzelFenster("_NET_CLIENT_LIST_STACKING").size()) + ", on top " + std::to_string(oben());
}

// Opens the program's file dialog; it must be Qt's, shown and managed, and
// stay last in the stacking after a click on each window.
void dateidialogBleibtOben(const std::function<void()>& oeffnen,
                           const std::vector<std::pair<const char*, QWidget*>>& fenster)
{
    bool geschlossen = false;
    kvl::testing::WhenModal antwort(
        [&](QWidget* modal) {
            QPointer<QWidget> dialog = modal;
            auto* qts = qobject_cast<QFileDialog*>(modal);
            const bool eigenerDialog = qts && !modal->testAttribute(Qt::WA_DontShowOnScreen);
            EXPECT_TRUE(eigenerDialog) << "the program waits for " << modal->metaObject()->className()
                                       << (qts ? ", which the platform's own file dialog stands in for" : "");
            if (eigenerDialog)
                bisPlatziert(dialog);
            if (!eigenerDialog || ::testing::Test::HasFatalFailure()) {
                if (dialog)
                    dialog->hide();
                return;
            }
            EXPECT_TRUE(bis([&] { return oben() == dialog->winId(); })) << "opened: " << stapel(dialog);
            for (const auto& [was, w] : fenster) {
                ASSERT_FALSE(dialog.isNull()) << "the dialog ended before a click on " << was;
                klickFrei(w);
                ASSERT_TRUE(fenstermanagerFertig()) << "after a click on " << was;
                abgleichen();
                EXPECT_TRUE(bis([&] { return dialog && oben() == dialog->winId(); }))
                    << "after a click on " << was << ": " << stapel(dialog);
            }
            ASSERT_FALSE(dialog.isNull()) << "the dialog ended";
            qts->reject();
            geschlossen = true;
        },
        std::chrono::minutes(2));
    oeffnen();
    EXPECT_TRUE(antwort.seen());
    EXPECT_TRUE(geschlossen) << "the dialog's wait ended before the user cancelled it";
}

} // namespace

// File > Open > KARVINDOL data, with the data view (kept on top) open.
TEST_F(FensterAktionen, KVL2001sFileDialogIsQtsOwnAndStaysOnTopAtClicksOnItsWindows)
{
    gtkThemaInKraft();
    if (HasFatalFailure())
        return;
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    QWidget* daten = datenansicht();
    ASSERT_NE(daten, nullptr);
    if (HasFatalFailure())
        return;
    dateidialogBleibtOben([] { frmKVL_EinlMen_Click(0); }, {{"the main window", haupt}, {"the data view", daten}});
}

// File > Open of the schedule editor, its command list beside it.
TEST_F(FensterAktionen, KVLEditsFileDialogIsQtsOwnAndStaysOnTopAtClicksOnItsWindows)
{
    gtkThemaInKraft();
    if (HasFatalFailure())
        return;
    starten(QStringLiteral("KVLEdit"));
    QWidget* editor = gezeigt(QStringLiteral("KVLEdit"));
    QWidget* liste = gezeigt(QStringLiteral("KVLEdit_FPL"));
    bisPlatziert(editor);
    bisPlatziert(liste);
    if (HasFatalFailure())
        return;
    ASSERT_NE(programmPort(), nullptr);
    programmDialoge = std::make_unique<vb::ScopedUi>(*programmPort());
    dateidialogBleibtOben(
        [] {
            int16_t oeffnen = 2;
            kvledit::menDat_Click(oeffnen);
        },
        {{"the editor", editor}, {"the command list", liste}});
}

} // namespace kvl::forms_test
