// The settings and colour dialogs on their real widgets, offscreen: keys
// typed into the boxes one at a time, the scroll bars' arrows, the check
// boxes and buttons clicked; the diagram picture's pixels after OK.

#include "settings_fixture.h"

#include "kvl2001/core/colours.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/settings/farben_dialog.h"
#include "kvl2001/settings/frm_einst_view.h"
#include "kvl2001/settings/frm_farben_view.h"
#include "platform/vb_colour.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace kvl::settings_test {

namespace {

// Puts real Qt views on top of the form objects. A test acts on the widgets, found by their object
// names, and then checks both the widget and the form behind it, so that the binding is covered in
// both directions. Each view is built on a reference to its form, which is why the form is loaded
// and shown first and the view is released first.
class EinstWidgets : public SettingsTest {
public:
    void TearDown() override
    {
        // The views go before the base class resets the forms they refer to.
        einst.reset();
        farben.reset();
        SettingsTest::TearDown();
    }

    FrmEinst& einstZeigen()
    {
        FrmEinst& f = oeffnen();
        einst = std::make_unique<FrmEinstView>(f);
        einst->show();
        return f;
    }
    FrmFarben& farbenZeigen()
    {
        frmFarben_Laden();
        frmFarben().show();
        farben = std::make_unique<FrmFarbenView>(frmFarben());
        farben->show();
        return frmFarben();
    }

    template <class T = QWidget>
    T* w(const QWidget* in, const QString& name) const
    {
        // findChild matches name and type together, so a widget of the right name but another
        // class counts as not found.
        T* x = in->findChild<T*>(name);
        EXPECT_NE(x, nullptr) << name.toStdString();
        return x;
    }
    // Types the keys into the box over its whole text, as a user does
    // after selecting it.
    void tippen(const QString& box, const QString& tasten)
    {
        auto* e = w<QLineEdit>(einst.get(), box);
        e->setFocus();
        e->selectAll();
        // keyClicks sends one key event per character, so the dialog's reaction runs between the
        // keys and may already have changed the text the next key is added to.
        QTest::keyClicks(e, tasten);
    }
    void klicken(QWidget* in, const QString& name) { QTest::mouseClick(w(in, name), Qt::LeftButton); }
    // The up (-1) or down (+1) arrow of a scroll bar, n times.
    void pfeil(QWidget* in, const QString& name, int schritt, int n = 1)
    {
        // triggerAction moves by one single step and stops at the ends of the range, as a click on
        // the arrow does. Because the bars hold negated numbers, the up arrow lowers the value and
        // raises the number shown.
        auto* s = w<QScrollBar>(in, name);
        for (int i = 0; i < n; ++i)
            s->triggerAction(schritt < 0 ? QAbstractSlider::SliderSingleStepSub
                                         : QAbstractSlider::SliderSingleStepAdd);
    }

    // A point of the diagram picture that no symbol covers.
    static QRgb hintergrundPixel(int x, int y) { return frmAbl().picGlBild.image().pixel(x, y) & 0xFFFFFF; }

    std::unique_ptr<FrmEinstView> einst;
    std::unique_ptr<FrmFarbenView> farben;
};

} // namespace

// Compares every listed text box and scroll bar with its form control, once per language. The two
// literal texts tie the check to the actual wording, which a comparison of widget and form alone
// would not do.
TEST_F(EinstWidgets, OpenedDialogShowsEverySettingOnItsWidgetsInBothLanguages)
{
    for (bool deutsch : {true, false}) {
        SCOPED_TRACE(deutsch);
        if (deutsch)
            Texte_Deutsch();
        else
            Texte_Englisch();
        FrmEinst& f = einstZeigen();
        QWidget* v = einst.get();
        EXPECT_EQ(v->windowTitle(), f.caption());
        EXPECT_EQ(w<QLineEdit>(v, u"txbWINI_2"_s)->text(),
                  deutsch ? u"MÄRKLIN mit 6050/6051"_s : u"MÄRKLIN with 6050/6051"_s);
        EXPECT_EQ(w<QLineEdit>(v, u"txbWINI_10"_s)->text(), deutsch ? u"alle 150 msek."_s : u"every 150 msec."_s);
        for (int i : FrmEinst::txbWINI_Index) {
            auto* e = w<QLineEdit>(v, QStringLiteral("txbWINI_%1").arg(i));
            EXPECT_EQ(e->text(), f.txbWINI[i].text()) << i;
            // isVisibleTo asks whether the widget would show if the dialog did, so the result
            // depends on the widget's own state and not on that of the window.
            EXPECT_EQ(e->isVisibleTo(v), f.txbWINI[i].visible()) << i;
        }
        for (int i : FrmEinst::vsbWINI_Index)
            EXPECT_EQ(w<QScrollBar>(v, QStringLiteral("vsbWINI_%1").arg(i))->value(), f.vsbWINI[i].value()) << i;
        for (int i : {2, 5})
            EXPECT_FALSE(w<QCheckBox>(v, QStringLiteral("chkini_%1").arg(i))->isVisibleTo(v)) << i;
        EXPECT_TRUE(w<QCheckBox>(v, u"chkini_4"_s)->isChecked());
        EXPECT_TRUE(w<QRadioButton>(v, u"optINI_0"_s)->isChecked());
        // Cancel unloads the form and the reset drops its view, so the next round loads the dialog
        // anew in the other language.
        klicken(v, u"sevECanc"_s);
        einst.reset();
    }
}

// The limits again, this time with real key events. For "1100" in box 8 the steps 1, 11 and 110
// pass, then the last key is corrected to 1056 with a single beep.
TEST_F(EinstWidgets, TypedBoxesKeepTheirLimitsKeyByKey)
{
    struct Fall {
        int box;
        QString tasten, ergebnis;
        int beeps;
    };
    const std::vector<Fall> faelle{
        {14, u"0"_s, u"1"_s, 1},      {14, u"2000"_s, u"1024"_s, 1}, {14, u"300"_s, u"300"_s, 0},
        {0, u"600"_s, u"500"_s, 1},   {6, u"0"_s, u"1"_s, 1},        {9, u"x"_s, u"1"_s, 1},
        {8, u"1100"_s, u"1056"_s, 1}, {13, u"0"_s, u"1"_s, 1},       {13, u"250"_s, u"250"_s, 0},
        {17, u"300"_s, u"256"_s, 0},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(QStringLiteral("box %1 \"%2\"").arg(c.box).arg(c.tasten).toStdString());
        FrmEinst& f = einstZeigen();
        klicken(einst.get(), u"optINI_1"_s);
        // Stops the test if the click did not arrive, because the rows below are meant for this
        // option.
        ASSERT_TRUE(f.optINI[1].checked());
        const int vorher = port.beeps();
        const QString name = QStringLiteral("txbWINI_%1").arg(c.box);
        tippen(name, c.tasten);
        // The corrected text has to come back to the widget the user typed in, not only stand in
        // the form.
        EXPECT_EQ(w<QLineEdit>(einst.get(), name)->text(), c.ergebnis);
        EXPECT_EQ(f.txbWINI[c.box].text(), c.ergebnis);
        EXPECT_EQ(port.beeps() - vorher, c.beeps);
        // Of the two rows for box 13 only "250" passes without a beep, and its bar must then stand
        // at -250.
        if (c.box == 13 && c.beeps == 0) {
            EXPECT_EQ(w<QScrollBar>(einst.get(), u"vsbWINI_13"_s)->value(), -250);
        }
        klicken(einst.get(), u"sevECanc"_s);
        EXPECT_FALSE(frmEinst().loaded());
        einst.reset();
    }
}

// Walks the type from 1 to 4, on to 10 and against the end of the range at 11. The P50X box is
// ticked on the way at type 4, but type 11 is the one stored, and OK writes syntax 0 for it.
TEST_F(EinstWidgets, TypeArrowsChangeNameRatesAndP50xBox)
{
    G().DigSysNr = 1;
    // Remembered so that the click on the P50X box can be shown to change the form and not yet the
    // global.
    const int16_t syntax = G().IB_Syntax;
    FrmEinst& f = einstZeigen();
    QWidget* v = einst.get();
    // Up three times: 1 -> 4, the TWIN-CENTER with its P50X box.
    pfeil(v, u"vsbWINI_2"_s, -1, 3);
    EXPECT_EQ(w<QLineEdit>(v, u"txbWINI_2"_s)->text(), u"FLEISCHMANN TWIN-CENTER 6802"_s);
    auto* p50x = w<QCheckBox>(v, u"chkini_6"_s);
    EXPECT_TRUE(p50x->isVisible());
    EXPECT_EQ(p50x->text(), u"Erweiterter Modus (P50X) für TWIN-CENTER ?"_s);
    klicken(v, u"chkini_6"_s);
    EXPECT_TRUE(f.chkini[6].checked());
    EXPECT_EQ(G().IB_Syntax, syntax);
    // On to 10: the LI-USB, no P50X box, its port label.
    pfeil(v, u"vsbWINI_2"_s, -1, 6);
    EXPECT_EQ(w<QLineEdit>(v, u"txbWINI_2"_s)->text(), u"LENZ Digital plus mit LI-USB"_s);
    EXPECT_FALSE(p50x->isVisible());
    EXPECT_EQ(w<QLineEdit>(v, u"txbWINI_16"_s)->text(), u"57.600"_s);
    EXPECT_EQ(G().HilfeID, 134);
    // The top of the range stays at 11.
    pfeil(v, u"vsbWINI_2"_s, -1, 3);
    EXPECT_EQ(f.vsbWINI[2].value(), -11);
    klicken(v, u"sevEOK"_s);
    EXPECT_FALSE(frmEinst().loaded());
    EXPECT_EQ(G().DigSysNr, 11);
    EXPECT_EQ(G().IB_Syntax, 0);
}

// The same check box is clicked twice, first with the file request cancelled, then with a file
// chosen. Neither click touches the stored folder; file and folder change together on OK.
TEST_F(EinstWidgets, F11CheckBoxAsksForTheFileAndOkStoresIt)
{
    G().PfadFpl = u"C:\\KVL2001\\Fahrplan\\"_s;
    einstZeigen();
    QWidget* v = einst.get();
    klicken(v, u"optINI_1"_s);
    // Cancelled: the box stays unticked and empty.
    port.answerFileOpen(std::nullopt);
    klicken(v, u"chkini_2"_s);
    EXPECT_FALSE(w<QCheckBox>(v, u"chkini_2"_s)->isChecked());
    EXPECT_EQ(w<QLineEdit>(v, u"txbWINI_11"_s)->text(), QString());
    port.answerFileOpen(u"D:\\Plaene\\Morgen.sfp"_s);
    klicken(v, u"chkini_2"_s);
    EXPECT_TRUE(w<QCheckBox>(v, u"chkini_2"_s)->isChecked());
    EXPECT_EQ(w<QLineEdit>(v, u"txbWINI_11"_s)->text(), u"D:\\Plaene\\Morgen.sfp"_s);
    EXPECT_EQ(G().PfadFpl, u"C:\\KVL2001\\Fahrplan\\"_s);
    klicken(v, u"sevEOK"_s);
    EXPECT_FALSE(frmEinst().loaded());
    EXPECT_EQ(G().Fpl_F11, u"D:\\Plaene\\Morgen.sfp"_s);
    EXPECT_EQ(G().PfadFpl, u"D:\\Plaene\\"_s);
}

// The new background is written straight into the colour table, not chosen in a dialog, so a
// changed picture can only come from the redraw that OK of the settings dialog starts.
TEST_F(EinstWidgets, OkRedrawsTheDiagramOnTheNewBackground)
{
    vb::PictureBox& bild = frmAbl().picGlBild;
    // Without an image there are no pixels to read; giving the picture a size provides one.
    if (bild.image().isNull())
        bild.resize(200, 150);
    // Draws once with the old background. The ASSERT below then makes sure that the test colour
    // differs from it, since otherwise the final comparison would pass without any redraw.
    filesHooks().Gleisbild_Zeichnen(0);
    const uint32_t neu = Palettenfarbe(11);
    ASSERT_NE(hintergrundPixel(5, 5), vb::toQRgb(neu) & 0xFFFFFF);
    G().Farb_Tab(0, 0) = neu;
    einstZeigen();
    klicken(einst.get(), u"sevEOK"_s);
    // Two opposite corners show that the whole area was repainted. With an image of 200 by 150 the
    // second point is 197, 147.
    for (const QPoint p : {QPoint(5, 5), QPoint(bild.image().width() - 3, bild.image().height() - 3)})
        EXPECT_EQ(hintergrundPixel(p.x(), p.y()), vb::toQRgb(neu) & 0xFFFFFF) << p.x() << "," << p.y();
}

// Three rounds on one colour table: a colour changed by the arrows and stored by OK, Standard with
// OK, and Standard with Cancel. Each round starts from what the one before stored.
TEST_F(EinstWidgets, ColourArrowsStandardAndOkOnTheWidgets)
{
    vb::PictureBox& bild = frmAbl().picGlBild;
    if (bild.image().isNull())
        bild.resize(200, 150);
    // One changed cell per parameter.
    for (int i = 0; i < AnzFarbParam; ++i) {
        const auto z = FarbParam_Zellen(i).front();
        // The remainder wraps the last palette index round to 0, so the result is a valid index
        // different from the standard one.
        G().Farb_Tab(z.first, z.second) = Palettenfarbe((G().FarbParam_Namen(i).StdIndex + 1) % AnzFarben);
    }
    FrmFarben& f = farbenZeigen();
    QWidget* v = farben.get();
    // Turned positive to serve as a palette index. From 8, for example, two down arrows take the
    // bar from -8 to -6, which is index 6.
    const int start = -f.vsbFarbe[0].value();
    // Down two: two palette indexes lower (the bar holds minus the index).
    pfeil(v, u"vsbFarbe_0"_s, +1, 2);
    EXPECT_EQ(f.vsbFarbe[0].value(), -(start - 2));
    EXPECT_EQ(f.lblFBez[0].caption(), G().Farbpalette(start - 2).Name);
    EXPECT_EQ(f.lblFCol[0].backColor(), Palettenfarbe(start - 2));
    klicken(v, u"sevOK"_s);
    EXPECT_FALSE(frmFarben().loaded());
    EXPECT_EQ(G().Farb_Tab(0, 0), Palettenfarbe(start - 2));
    // OK also redraws the diagram, so the picture shows the new background without a further call.
    EXPECT_EQ(hintergrundPixel(5, 5), vb::toQRgb(Palettenfarbe(start - 2)) & 0xFFFFFF);
    farben.reset();

    // Standard then OK: the standard colour in every listed cell.
    farbenZeigen();
    klicken(farben.get(), u"sevStand"_s);
    klicken(farben.get(), u"sevOK"_s);
    for (int i = 0; i < AnzFarbParam; ++i) {
        const int k = G().FarbParam_Namen(i).StdIndex;
        EXPECT_EQ(G().FarbParam_Namen(i).Index, k);
        for (const auto& z : FarbParam_Zellen(i))
            EXPECT_EQ(G().Farb_Tab(z.first, z.second), Palettenfarbe(k)) << i;
    }
    EXPECT_EQ(hintergrundPixel(5, 5), vb::toQRgb(G().Farb_Tab(0, 0)) & 0xFFFFFF);
    farben.reset();

    // Standard then Cancel: nothing changes.
    G().Farb_Tab(0, 0) = Palettenfarbe(3);
    // This must be a copy. With a reference the loop below would compare the table with itself.
    const auto matrix = G().Farb_Tab;
    farbenZeigen();
    klicken(farben.get(), u"sevStand"_s);
    klicken(farben.get(), u"sevCanc"_s);
    EXPECT_FALSE(frmFarben().loaded());
    // ubound is the last valid index, not a count, hence the <= in both loops.
    for (int r = 0; r <= matrix.ubound(1); ++r)
        for (int s = 0; s <= matrix.ubound(2); ++s)
            EXPECT_EQ(G().Farb_Tab(r, s), matrix(r, s));
}

} // namespace kvl::settings_test
