// A window's design given back: the controls found inside the window object,
// their properties back without a change handler running, bound widgets
// showing them, control arrays back to their design's elements.

#include "platform/control_state.h"
#include "platform/ui/control_binder.h"

#include <QLabel>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace vb;

namespace {

struct Fenster {
    Fenster()
    {
        vsb.setMin(-9);
        vsb.setMax(0);
        vsb.setValue(-1);
        lbl.setCaption(QStringLiteral("1"));
        lbl.setForeColor(0xFF0000);
        for (int i : knoepfe.indexes())
            knoepfe[i].setCaption(QStringLiteral("Knopf %1").arg(i));
    }
    Control vsb{QStringLiteral("vsb")};
    Control lbl{QStringLiteral("lbl")};
    ControlArray knoepfe{QStringLiteral("knoepfe"), 0, 2};
};

} // namespace

TEST(ControlDesign, GivenBackSilentlyShownByTheWidgetsAndArraysBackToTheirElements)
{
    Control draussen{QStringLiteral("draussen")};
    std::unique_ptr<Fenster> f;
    std::vector<Control*> controls;
    std::vector<ControlArray*> arrays;
    {
        DesignRecord record;
        Control vorher{QStringLiteral("vorher")};
        f = std::make_unique<Fenster>();
        controls = record.controlsIn(f.get(), sizeof(Fenster));
        arrays = record.arraysIn(f.get(), sizeof(Fenster));
    }
    // The members only: neither a control made beside it nor the array's
    // elements, which their array keeps.
    ASSERT_EQ(controls, (std::vector<Control*>{&f->vsb, &f->lbl}));
    ASSERT_EQ(arrays, (std::vector<ControlArray*>{&f->knoepfe}));
    for (Control* c : controls)
        c->keepDesign();
    f->knoepfe.keepDesign();

    int wertGeaendert = 0;
    f->vsb.listen([&](Control&, Prop p) {
        if (p == Prop::Value)
            ++wertGeaendert;
    });
    QWidget fenster;
    auto* leiste = new QScrollBar(Qt::Vertical, &fenster);
    auto* label = new QLabel(&fenster);
    ControlBinder binder;
    binder.bind(f->vsb, leiste);
    binder.bind(f->lbl, label);

    // At run time: a wider range and a value outside the design's.
    f->vsb.setMin(-20);
    f->vsb.setValue(-15);
    f->lbl.setCaption(QStringLiteral("15"));
    f->lbl.setForeColor(0x0000FF);
    f->knoepfe.unload(1);
    f->knoepfe.load(3).setCaption(QStringLiteral("neu"));
    ASSERT_EQ(leiste->value(), -15);
    wertGeaendert = 0;

    for (Control* c : controls)
        c->restoreDesign();
    f->knoepfe.restoreDesign();

    EXPECT_EQ(wertGeaendert, 0);
    EXPECT_EQ(f->vsb.value(), -1);
    EXPECT_EQ(f->vsb.min(), -9);
    EXPECT_EQ(leiste->minimum(), -9);
    EXPECT_EQ(leiste->value(), -1);
    EXPECT_EQ(f->lbl.caption(), QStringLiteral("1"));
    EXPECT_EQ(f->lbl.foreColor(), 0xFF0000u);
    EXPECT_EQ(label->text(), QStringLiteral("1"));
    EXPECT_EQ(f->knoepfe.indexes(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(f->knoepfe[1].caption(), QStringLiteral("Knopf 1"));

    // The listeners and bindings stay: the next change reaches both.
    f->vsb.setValue(-4);
    EXPECT_EQ(wertGeaendert, 1);
    EXPECT_EQ(leiste->value(), -4);
    // A control that kept no design keeps its state.
    draussen.setCaption(QStringLiteral("bleibt"));
    draussen.restoreDesign();
    EXPECT_EQ(draussen.caption(), QStringLiteral("bleibt"));
}
