// The title bar each window of the main program asks the window system for:
// the buttons its design gives, and a fixed size where its border is fixed.

#include "mainwindow_fixture.h"

#include "kvl2001/editors/frm_fst_view.h"
#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/forms/frm_fst.h"
#include "kvl2001/mainwindow/frm_kvl_view.h"
#include "kvl2001/mainwindow/frm_start_view.h"
#include "kvl2001/reports/anz_ansicht.h"
#include "platform/ui/qt_ui_port.h"

#include <QApplication>

#include <functional>
#include <memory>

namespace kvl::test {
namespace {

constexpr Qt::WindowFlags kKnoepfe = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                     | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
constexpr Qt::WindowFlags kSchliessen = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

class WindowFrameTest : public MainWindowTest {};

TEST_F(WindowFrameTest, EachWindowAsksForTheButtonsItsDesignGives)
{
    vb::QtUiPort port;
    ansichtenAnmelden(port);
    starten();

    struct Fall {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> ansicht;
        Qt::WindowFlags knoepfe;
        bool fest;
    } faelle[] = {
        // No minimise, maximise or close box.
        {"frmFSt", [] { return std::make_unique<FrmFStView>(frmFSt()); }, {}, true},
        // Single fixed border, no control box.
        {"frmStart", [] { return std::make_unique<FrmStartView>(frmStart()); }, {}, true},
        // Fixed single border, no minimise or maximise box: the close box stays.
        {"frmLaDat", [&port] { return port.createModal(QStringLiteral("frmLaDat")); }, kSchliessen, true},
        {"frmEnde", [&port] { return port.createModal(QStringLiteral("frmEnde")); }, {}, true},
        // Fixed dialog with its control box.
        {"frmFPL_St", [&port] { return port.createModal(QStringLiteral("frmFPL_St")); }, kSchliessen, true},
        {"frmNotaus", [&port] { return port.createModal(QStringLiteral("frmNotaus")); }, {}, true},
        {"frmDialog", [&port] { return port.createModal(QStringLiteral("frmDialog")); }, {}, true},
        {"frmLok", [&port] { return port.createModal(QStringLiteral("frmLok")); }, {}, true},
        {"frmKont", [&port] { return port.createModal(QStringLiteral("frmKont")); }, {}, true},
        {"frmRMLGB", [&port] { return port.createModal(QStringLiteral("frmRMLGB")); }, kSchliessen, true},
        // Sizable windows with every button.
        {"frmAnz", [] { return std::make_unique<AnzAnsicht>(frmAnz()); }, kKnoepfe, false},
        {"frmKVL", [] { return std::make_unique<FrmKVLView>(frmKVL(), frmAbl()); }, kKnoepfe, false},
    };
    for (const Fall& f : faelle) {
        std::unique_ptr<QWidget> w = f.ansicht();
        ASSERT_NE(w, nullptr) << f.name;
        ASSERT_EQ(w->objectName(), QString::fromLatin1(f.name));
        const Qt::WindowFlags flags = w->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << f.name << " would get the system's own buttons";
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint)) << f.name;
        EXPECT_EQ(flags & kKnoepfe, f.knoepfe) << f.name;
        EXPECT_EQ(w->minimumSize() == w->maximumSize(), f.fest) << f.name;
        w.reset();
        QApplication::processEvents();
    }
}

} // namespace
} // namespace kvl::test
