// The front rule through the program's windows of every kind that asks for
// it: a window whose state is shown again while it is open comes to the
// front, restored and active, also from minimised; a window its state hides
// is not brought up by the request.

#include "mainwindow_fixture.h"

#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/forms/frm_dialog.h"
#include "kvl2001/forms/frm_ladat.h"
#include "kvl2001/forms/frm_magn.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/reports/anz_ansicht.h"
#include "platform/ui/qt_ui_port.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

namespace kvl::test {
namespace {

class FrontRuleTest : public MainWindowTest {};

TEST_F(FrontRuleTest, EachKindOfWindowComesToTheFrontWhenItsStateAsksAndShowsIt)
{
    vb::QtUiPort port;
    ansichtenAnmelden(port);
    starten();

    struct Fall {
        const char* was;
        std::function<FormState&()> form;
        std::function<std::unique_ptr<QWidget>()> ansicht;
    };
    const Fall faelle[] = {
        {"definition dialog", [] () -> FormState& { return frmMagn(); },
         [&port] { return port.createModal(QStringLiteral("frmMagn")); }},
        {"diagram dialog", [] () -> FormState& { return frmDialog(); },
         [&port] { return port.createModal(QStringLiteral("frmDialog")); }},
        {"main window's dialog", [] () -> FormState& { return frmLaDat(); },
         [&port] { return port.createModal(QStringLiteral("frmLaDat")); }},
        {"emergency stop", [] () -> FormState& { return frmNotaus(); },
         [&port] { return port.createModal(QStringLiteral("frmNotaus")); }},
        {"data view", [] () -> FormState& { return frmAnz(); }, [] { return std::make_unique<AnzAnsicht>(frmAnz()); }},
    };
    QWidget anderes;
    anderes.resize(200, 100);
    anderes.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&anderes));
    for (const Fall& f : faelle) {
        FormState& form = f.form();
        std::unique_ptr<QWidget> w = f.ansicht();
        ASSERT_NE(w, nullptr) << f.was;
        form.setVisible(true);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get())) << f.was;
        for (bool minimiert : {false, true}) {
            const char* wie = minimiert ? "minimised" : "covered";
            if (minimiert)
                w->showMinimized();
            anderes.raise();
            anderes.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&anderes)) << f.was << " " << wie;
            // What showing an open window asks of its view.
            form.toFront();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w.get())) << f.was << " " << wie;
            EXPECT_TRUE(w->isVisible()) << f.was << " " << wie;
            EXPECT_FALSE(w->windowState() & Qt::WindowMinimized) << f.was << " " << wie;
        }
        // The state hides the window; a request for the front then shows nothing.
        form.hide();
        w->hide();
        form.toFront();
        QApplication::processEvents();
        EXPECT_FALSE(w->isVisible()) << f.was;
        w.reset();
        QApplication::processEvents();
    }
}

} // namespace
} // namespace kvl::test
