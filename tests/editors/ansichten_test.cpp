// The views as the program registers them with the Qt UI port: the contact
// dialog opens modally as its real window and closes by its own button.

#include "editors_fixture.h"

#include "kvl2001/editors/connect_editors.h"
#include "platform/ui/qt_ui_port.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace kvl::editors_test {
namespace {

using Ansichten = EditorsTest;

TEST_F(Ansichten, ContactDialogOpensModallyThroughTheQtPortAndCancelClosesIt)
{
    vb::QtUiPort qt;
    Editoren_Ansichten_Anmelden(qt);
    vb::ScopedUi echt(qt);
    kontakt(5);
    ED().Akt_KontNr = 5;
    G().Aufbau_Art = 3;
    bool gesehen = false;
    QTimer::singleShot(0, [&gesehen] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"frmKont"_qs && w->isVisible()) {
                gesehen = w->isModal();
                if (auto* abbruch = w->findChild<QPushButton*>(u"sevKCanc"_qs))
                    QTest::mouseClick(abbruch, Qt::LeftButton);
            }
    });
    editorHooks().Kont_Dialog();
    EXPECT_TRUE(gesehen);
    EXPECT_FALSE(frmKont().loaded());
    EXPECT_EQ(ED().Kont_OK, 0);
}

} // namespace
} // namespace kvl::editors_test
