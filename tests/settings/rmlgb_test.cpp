// The LGB DIP-switch window on its real widgets: the scroll bar and the
// switches convert between address range, switches and contact numbers.

#include "settings_fixture.h"

#include "kvl2001/settings/frm_rmlgb_view.h"
#include "kvl2001/settings/rmlgb_fenster.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace kvl::settings_test {

// Opens the window and its view for every test, and reads the state back in the terms the tests
// compare: addresses from the text boxes, switches from the form's picture tags, contacts from the
// eight numbered buttons. Tests act on the scroll bar or on a switch and check that the other
// displays follow.
class RMLGBTest : public SettingsTest {
public:
    void SetUp() override
    {
        // The base class comes first, because it resets the forms and would discard a window
        // loaded before it.
        SettingsTest::SetUp();
        frmRMLGB_Laden();
        frmRMLGB().show();
        view = std::make_unique<FrmRMLGBView>(frmRMLGB());
        view->show();
    }
    void TearDown() override
    {
        // The view refers to the form, so it goes before the base class resets the forms.
        view.reset();
        SettingsTest::TearDown();
    }

    QWidget* w(const QString& name) const { return view->findChild<QWidget*>(name); }
    QString text(const QString& name) const { return qobject_cast<QLineEdit*>(w(name))->text(); }
    QScrollBar* scroll() const { return qobject_cast<QScrollBar*>(w(u"vscAdr"_s)); }

    // Switches ON, as the window shows them.
    QList<int> ein() const
    {
        QList<int> l;
        // A tag of "2" marks a switch that is ON. The list runs upwards, so it can be compared
        // with a literal list.
        for (int k = 1; k <= 8; ++k)
            if (frmRMLGB().picDIP[k].tag() == u"2"_s)
                l << k;
        return l;
    }
    QList<int> kontakte() const
    {
        QList<int> l;
        for (int i = 1; i <= 8; ++i)
            l << text(QStringLiteral("sevKNr_%1").arg(i)).toInt();
        return l;
    }
    static QList<int> folge(int von)
    {
        QList<int> l;
        for (int i = 0; i < 8; ++i)
            l << von + i;
        return l;
    }
    void klick(int k) { QTest::mouseClick(w(QStringLiteral("picDIP_%1").arg(k)), Qt::LeftButton); }

    std::unique_ptr<FrmRMLGBView> view;
};

// The window opens at 129, the first address of the upper half, where the feedback hint is shown
// instead of the turnout hint.
TEST_F(RMLGBTest, OpensAtTheFirstFeedbackRange)
{
    EXPECT_EQ(text(u"txbAdr_0"_s), u"129"_s);
    EXPECT_EQ(text(u"txbAdr_1"_s), u"132"_s);
    EXPECT_EQ(ein(), (QList<int>{6, 8}));
    EXPECT_EQ(kontakte(), folge(513));
    EXPECT_TRUE(frmRMLGB().lblHinw4.visible());
    EXPECT_FALSE(frmRMLGB().lblHinw3.visible());
    EXPECT_EQ(frmRMLGB().lblHinw4.caption().left(34), u"Rückmeldermodul / Belegtmeldemodul"_s);
    EXPECT_EQ(frmRMLGB().sevAdr[1].caption(), u" bis:"_s);
}

TEST_F(RMLGBTest, ScrollBarSetsSwitchesAndContacts)
{
    struct Fall {
        int a;
        QList<int> schalter;
        int ersterKontakt;
        bool weichen;
    };
    // Four addresses form a block, numbered (a - 1) / 4. Switches 1 to 6 hold that number in
    // binary with switch 1 lowest, and 8 is on in every row. Address 133 gives block 33, so 1 and
    // 6 are on. Contacts start at 8 * block + 1, with 256 more from address 129 on: 8 * 33 + 1 +
    // 256 = 521. For 125, block 31, it is 249.
    for (const Fall& c : {Fall{133, {1, 6, 8}, 521, false}, Fall{125, {1, 2, 3, 4, 5, 8}, 249, true},
                          Fall{1, {8}, 1, true}, Fall{5, {1, 8}, 9, true}, Fall{253, {1, 2, 3, 4, 5, 6, 8}, 761, false},
                          Fall{129, {6, 8}, 513, false}}) {
        SCOPED_TRACE(c.a);
        scroll()->setValue(-c.a);
        EXPECT_EQ(text(u"txbAdr_0"_s), QString::number(c.a));
        EXPECT_EQ(text(u"txbAdr_1"_s), QString::number(c.a + 3));
        EXPECT_EQ(ein(), c.schalter);
        EXPECT_EQ(kontakte(), folge(c.ersterKontakt));
        EXPECT_EQ(frmRMLGB().lblHinw3.visible(), c.weichen);
        EXPECT_EQ(frmRMLGB().picDIPbild.tag(), u"0"_s);
    }
}

// One step of the bar is a whole block, so the keys move from one range start to the next.
TEST_F(RMLGBTest, UpArrowStepsByFour)
{
    QTest::keyClick(scroll(), Qt::Key_Up);
    EXPECT_EQ(text(u"txbAdr_0"_s), u"133"_s);
    EXPECT_EQ(ein(), (QList<int>{1, 6, 8}));
    EXPECT_EQ(kontakte(), folge(521));
}

TEST_F(RMLGBTest, SwitchClicksComputeTheRange)
{
    scroll()->setValue(-5);
    // Switch 6 stands for 32 blocks of four addresses, so switching it on moves the range from 5
    // to 133.
    klick(6);
    EXPECT_EQ(text(u"txbAdr_0"_s), u"133"_s);
    EXPECT_EQ(text(u"txbAdr_1"_s), u"136"_s);
    EXPECT_EQ(scroll()->value(), -133);
    EXPECT_EQ(kontakte(), folge(521));
    klick(1);
    EXPECT_EQ(text(u"txbAdr_0"_s), u"129"_s);
    EXPECT_EQ(ein(), (QList<int>{6, 8}));
    // Clicks on 7 and 8 change neither the switches nor the range.
    for (int k : {7, 8}) {
        klick(k);
        EXPECT_EQ(ein(), (QList<int>{6, 8}));
        EXPECT_EQ(text(u"txbAdr_0"_s), u"129"_s);
        EXPECT_EQ(kontakte(), folge(513));
    }
}

// A drag can stop between two range starts. The address boxes follow to 130 and 133, but switches
// and contacts stay those of the block from 129 to 132, to which 130 belongs.
TEST_F(RMLGBTest, ThumbDragToAnOddAddressKeepsTheSwitches)
{
    scroll()->setSliderDown(true);
    scroll()->setSliderPosition(-130);
    scroll()->setSliderDown(false);
    EXPECT_EQ(text(u"txbAdr_0"_s), u"130"_s);
    EXPECT_EQ(text(u"txbAdr_1"_s), u"133"_s);
    EXPECT_EQ(kontakte(), folge(513));
    EXPECT_EQ(ein(), (QList<int>{6, 8}));
}

TEST_F(RMLGBTest, OkClosesTheWindow)
{
    frmRMLGB().sevOK.click();
    EXPECT_FALSE(frmRMLGB().loaded());
}

} // namespace kvl::settings_test
