// The help window as the programs show it, without a window manager: a
// top-level window of its own that outlives the window it was opened from;
// opened from a modal dialog it is the dialog's own, which the keys reach
// while the dialog waits; closed, it hands the keys to the window it was
// opened from while that is shown, else to the program's main window.

#include "platform/ui/hilfe_fenster.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The programs' help window, installed as the programs install it.
struct EigeneHilfe {
    kvl::HilfeFenster fenster;
    kvl::HilfeAnzeige* vorher = kvl::installHilfeAnzeige(&fenster);
    ~EigeneHilfe() { kvl::installHilfeAnzeige(vorher); }
    void zeigen() { kvl::hilfeAnzeige()->zeigen(QString(), QStringLiteral("Hilfe"), QStringLiteral("Hilfe")); }
};

// The window is Qt's active window (a window transient for the active one
// counts as active for QWindow).
bool aktivWird(const QWidget* w)
{
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

std::string aktivText()
{
    const QWidget* w = QApplication::activeWindow();
    return "active: " + (w ? w->objectName().toStdString() : std::string("none"));
}

// A window with a text box, shown and active.
std::unique_ptr<QWidget> aktivesFenster(const char* name, Qt::WindowModality modal = Qt::NonModal)
{
    std::unique_ptr<QWidget> w = modal == Qt::NonModal ? std::make_unique<QWidget>() : std::make_unique<QDialog>();
    w->setObjectName(QString::fromLatin1(name));
    w->setWindowModality(modal);
    auto* text = new QLineEdit(w.get());
    text->setObjectName(QStringLiteral("text"));
    (new QVBoxLayout(w.get()))->addWidget(text);
    w->show();
    w->activateWindow();
    EXPECT_TRUE(aktivWird(w.get())) << name << ", " << aktivText();
    return w;
}

// Escape as the window system delivers it to the window: Qt's modality
// drops it for a window a modal dialog blocks.
void escape(QWidget* w) { QTest::keyClick(w->windowHandle(), Qt::Key_Escape); }

bool geschlossen(const QPointer<QWidget>& w) { return !w || !w->isVisible(); }

// Opened from a modal dialog, while it waits: as the dialog's own window
// Qt lets its keys through, so Escape closes it; the dialog has the keys
// again. A help shown before from the main window, which the dialog blocks
// as it opens, becomes the dialog's own when F1 is pressed there.
TEST(HilfeFenster, OpenedFromAModalDialogItIsTheDialogsOwnWindowAndGivesItTheKeysBack)
{
    QMainWindow haupt;
    haupt.show();
    haupt.activateWindow();
    ASSERT_TRUE(aktivWird(&haupt));
    EigeneHilfe hilfe;
    for (const bool schonOffen : {false, true}) {
        SCOPED_TRACE(schonOffen ? "shown before the dialog" : "opened from the dialog");
        if (schonOffen) {
            hilfe.zeigen();
            ASSERT_TRUE(aktivWird(hilfe.fenster.fenster()));
        }
        const auto dialog = aktivesFenster("dialog", Qt::ApplicationModal);
        hilfe.zeigen();
        QPointer<QWidget> w = hilfe.fenster.fenster();
        ASSERT_TRUE(w);
        ASSERT_TRUE(aktivWird(w));
        escape(w);
        EXPECT_TRUE(geschlossen(w)) << "Escape did not reach the help";
        EXPECT_TRUE(aktivWird(dialog.get())) << "the dialog has not the keys: " << aktivText();
        EXPECT_TRUE(dialog->isVisible());
    }
}

// Opened from a window that goes as it hides (KVL2001's information window
// beside the run): the help stays shown; closed then, it hands the keys to
// the program's main window. Opened from a window still shown, it hands
// them back to that one.
TEST(HilfeFenster, OutlivesTheWindowItWasOpenedFromAndGivesTheKeysToTheMainWindowThen)
{
    QMainWindow haupt;
    haupt.setObjectName(QStringLiteral("haupt"));
    haupt.show();
    EigeneHilfe hilfe;
    struct Fall {
        const char* was;
        bool vonGeht;
    };
    for (const Fall& f : {Fall{"the window stays", false}, Fall{"the window goes", true}}) {
        SCOPED_TRACE(f.was);
        auto von = aktivesFenster("von");
        hilfe.zeigen();
        QPointer<QWidget> w = hilfe.fenster.fenster();
        ASSERT_TRUE(w);
        ASSERT_TRUE(aktivWird(w));
        if (f.vonGeht)
            von.reset();
        QApplication::processEvents();
        ASSERT_TRUE(w) << "the help went with the window it was opened from";
        EXPECT_TRUE(w->isVisible());
        escape(w);
        EXPECT_TRUE(geschlossen(w));
        QWidget* soll = f.vonGeht ? static_cast<QWidget*>(&haupt) : von.get();
        EXPECT_TRUE(aktivWird(soll)) << aktivText();
    }
}

// The program closes the help while another of its windows is active: the
// keys stay where the user is.
TEST(HilfeFenster, ClosedByTheProgramWhileTheUserIsInAnotherWindowMovesNoFocus)
{
    QMainWindow haupt;
    haupt.show();
    haupt.setObjectName(QStringLiteral("haupt"));
    EigeneHilfe hilfe;
    const auto von = aktivesFenster("von");
    hilfe.zeigen();
    QPointer<QWidget> w = hilfe.fenster.fenster();
    ASSERT_TRUE(w);
    ASSERT_TRUE(aktivWird(w));
    haupt.activateWindow();
    ASSERT_TRUE(aktivWird(&haupt));
    hilfe.fenster.schliessen();
    QApplication::processEvents();
    EXPECT_TRUE(geschlossen(w));
    EXPECT_EQ(QApplication::activeWindow(), &haupt) << aktivText();
}

} // namespace
