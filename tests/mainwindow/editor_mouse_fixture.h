/*
 * SetUp builds the main window view over the global forms and puts it in build mode; the input
 * helpers then turn positions into Qt mouse events and process them before returning, so a test
 * can check the outcome at once. Results are read from the global state and from the pixels of
 * picGlBild, which outlives the view and is therefore emptied in TearDown.
 */
#pragma once
// The real main and diagram windows in build mode, driven by mouse and key
// events only: palette images, tools and handles are pressed, moved over the
// diagram and released there, as the user does.

#include "mainwindow/mainwindow_fixture.h"

#include "kvl2001/core/initialize.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/diagram/diagram_handlers.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/diagram/frm_abl_view.h"
#include "kvl2001/diagram/palette.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/mainwindow/frm_kvl_view.h"
#include "kvl2001/services/help.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolBar>

namespace kvl::test {

class EditorMouseTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        view = std::make_unique<FrmKVLView>(frmKVL(), frmAbl());
        starten();
        view->setWindowState(Qt::WindowNoState);
        view->resize(1200, 900);
        QApplication::processEvents();
        // The build view, as the mode switch shows it.
        Erstaufruf();
        frmKVL().picTools[1].setVisible(true);
        frmKVL().picTools[2].setVisible(true);
        Aufbau_Modus(0);
        QApplication::processEvents();
        diagramm = view->diagramView()->diagramPicture();
        // A fatal failure in SetUp keeps the test body from running, so no test sends events to a
        // null diagramm.
        ASSERT_NE(diagramm, nullptr);
        ASSERT_TRUE(diagramm->isVisible());
    }
    void TearDown() override
    {
        view.reset();
        frmAbl().picGlBild.setPictureImage(QImage());
        MainWindowTest::TearDown();
    }

    QWidget* widget(const char* name) const
    {
        auto* w = view->findChild<QWidget*>(QString::fromLatin1(name));
        // EXPECT, because ASSERT cannot stand in a function that returns a value: a missing name
        // is reported and null goes back to the caller.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Presses `from`, moves over the diagram and releases at (x, y).
    void ziehe(QWidget* from, QPoint x_y, QPoint griff = {5, 5})
    {
        QTest::mousePress(from, Qt::LeftButton, {}, griff);
        // The first move stops 10 pixels short on both axes, so the diagram sees a movement before
        // the drop: for (101, 99) it goes to (91, 89) first.
        QTest::mouseMove(diagramm, x_y - QPoint(10, 10));
        QTest::mouseMove(diagramm, x_y);
        QTest::mouseRelease(diagramm, Qt::LeftButton, {}, x_y);
        QApplication::processEvents();
    }
    void klick(Qt::MouseButton knopf, QPoint p)
    {
        QTest::mouseClick(diagramm, knopf, {}, p);
        QApplication::processEvents();
    }
    void knopf(int b)
    {
        auto* leiste = view->findChild<QToolBar*>(QStringLiteral("tbAufb"));
        auto* a = view->findChild<QAction*>(QStringLiteral("tbAufb_%1").arg(b));
        ASSERT_NE(a, nullptr);
        // A failed assert leaves only this helper; the calling test goes on.
        ASSERT_TRUE(a->isEnabled()) << b;
        QTest::mouseClick(leiste->widgetForAction(a), Qt::LeftButton);
        QApplication::processEvents();
    }
    void zeichneOK()
    {
        QTest::mouseClick(widget("picZeiOK"), Qt::LeftButton);
        QApplication::processEvents();
    }
    bool hintergrund(int x, int y) const
    {
        return frmAbl().picGlBild.point(x, y) == static_cast<int32_t>(frmAbl().picGlBild.backColor());
    }
    // Looks at a square of side 2r + 1 centred on (x, y): r = 8 covers 17 x 17 = 289 pixels.
    int gezeichnet(int x, int y, int r) const
    {
        int n = 0;
        for (int yy = y - r; yy <= y + r; ++yy)
            for (int xx = x - r; xx <= x + r; ++xx)
                if (!hintergrund(xx, yy))
                    ++n;
        return n;
    }

    // Must be declared before ui, which is constructed from it.
    vb::ScriptedUiPort port;
    vb::ScopedUi ui{port};
    std::unique_ptr<FrmKVLView> view;
    QWidget* diagramm = nullptr;
};

} // namespace kvl::test
