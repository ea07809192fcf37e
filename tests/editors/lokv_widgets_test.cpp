// The train-tracking dialog on its real widgets while the real diagram
// editor is open: picks by mouse on the diagram, the hover re-show, the
// right button, and the diagram after "Fertig".

#include "mainwindow/editor_mouse_fixture.h"

#include "kvl2001/editors/frm_lokv_view.h"
#include "kvl2001/editors/lokv_dialog.h"
#include "kvl2001/services/window_registry.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kvl::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Puts up a diagram that the clicks can hit: records 5 and 6 of Kont_Tab at x 200 and 120, records
// 17 and 18 of Mag_Tab at x 280 and 320, all at y 104. The test clicks these same coordinates, so
// a position changed here must be changed there too.
class LokVWidgets : public EditorMouseTest {
protected:
    void SetUp() override
    {
        EditorMouseTest::SetUp();
        LokV_Ansicht_Setzen([] { return new FrmLokVView(frmLokV()); });
        for (auto [n, x] : {std::pair{5, 200}, std::pair{6, 120}}) {
            Kont_Satz& k = G().Kont_Tab(n);
            k.Art = 3;
            k.X = x;
            k.Y = 104;
            k.Richtung = 3;
            k.I_St = 2;
        }
        for (auto [n, x] : {std::pair{17, 280}, std::pair{18, 320}}) {
            Mag_Satz& m = G().Mag_Tab(n);
            m.Art = 6;
            m.Typ = 41;
            m.X = x;
            m.Y = 104;
            m.Richtung = 3;
            m.Grundstellung = 2;
        }
        // Rule for target 5: start 6 and condition 3017, which the test sees again as number 17
        // with row 1 of lstBed selected.
        G().LokV_Tab(0, 0, 5) = 6;
        G().LokV_Tab(0, 1, 5) = 3017;
    }
    void TearDown() override
    {
        // After a failed ASSERT the dialog may still be loaded; it is cancelled while its view and
        // the base fixture still exist.
        if (frmLokV().loaded())
            frmLokV().sevLVCanc.click();
        // Carries out pending deleteLater() requests at once, since no event loop runs here that
        // would get to them before the base fixture is taken down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LokV_Ansicht_Setzen({});
        EditorMouseTest::TearDown();
    }

    static QWidget* dialog()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"frmLokV"_s)
                return w;
        return nullptr;
    }
    template <class W>
    static W* feld(const QString& name)
    {
        QWidget* d = dialog();
        // Null when the dialog is gone or has no such child; text() dereferences the result, so it
        // needs an open dialog.
        return d ? d->findChild<W*>(name) : nullptr;
    }
    static QString text(const char* name) { return feld<QLineEdit>(QString::fromLatin1(name))->text(); }
};

TEST_F(LokVWidgets, PicksOnTheDiagramHoverRightClickAndReady)
{
    ASSERT_TRUE(Fenster_Zeigen(u"frmLokV"_s, false));
    QApplication::processEvents();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_TRUE(dialog()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(G().LokV_Modus, 1);

    klick(Qt::LeftButton, {280, 104});
    EXPECT_EQ(text("txtZNr"), QString()) << "a turnout is no target";
    // The click on record 5 fills target, start and condition from its rule, and LokV_Modus goes
    // from 1 to 3.
    klick(Qt::LeftButton, {200, 104});
    EXPECT_EQ(text("txtZNr"), u"5"_s);
    EXPECT_EQ(text("txtStNr"), u"6"_s) << "the target's rules are loaded";
    EXPECT_EQ(text("txtMagNr"), u"17"_s);
    EXPECT_EQ(feld<QListWidget>(u"lstBed"_s)->currentRow(), 1);
    EXPECT_EQ(G().LokV_Modus, 3);

    // In mode 3 a magnet is accepted: the kind of click that was refused in mode 1 now replaces 17
    // by 18.
    klick(Qt::LeftButton, {320, 104});
    EXPECT_EQ(text("txtMagNr"), u"18"_s);
    EXPECT_EQ(feld<QListWidget>(u"lstBed"_s)->count(), 2);

    // The hover timer's tick brings the dialog to the front and takes nothing.
    ED().LokV_OhneWahl = -1;
    PZ().Such_Nr = 6;
    PZ().Such_Art = 3;
    ED().Such_Gewaehlt = -1;
    editorHooks().LokV_Dialog();
    EXPECT_EQ(text("txtMagNr"), u"18"_s);
    EXPECT_TRUE(dialog()->isVisible());

    // No definition dialog opens while the dialog is open (none is scripted).
    klick(Qt::RightButton, {200, 104});

    QTest::mouseClick(feld<QPushButton>(u"sevLVOK"_s), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(frmLokV().loaded());
    EXPECT_EQ(G().LokV_Modus, -2);
    EXPECT_EQ(G().LokV_Tab(0, 0, 5), 6);
    klick(Qt::LeftButton, {120, 104});
    EXPECT_FALSE(frmLokV().loaded()) << "after Fertig a click does nothing";
    // The view goes away by deferred delete, so dialog() may still find it until this flush.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialog(), nullptr);
}

} // namespace
} // namespace kvl::test
