// The hidden link test on the GO button: Alt + right button drives locos 0
// to 2 through the steps, shown in the window caption, on a 6050 station;
// every other button and key combination does nothing.

#include "panel_fixture.h"

#include "kvl2001/core/jobs.h"
#include "kvl2001/panel/interface_test.h"

#include <algorithm>

namespace kvl::testing {
namespace {

class LinkTestButton : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        station6050();
        LokAuftrag_Init();
        G().Lok_Tab(0).VerzBeschl = 4;
        frmKVL().setCaption(QStringLiteral("KVL 2001"));
        frmKVL().listen([this](vb::Control& c, vb::Prop p) {
            if (p == vb::Prop::Caption)
                titel << c.caption();
        });
    }
    void druecken(int16_t knopf, int16_t shift)
    {
        float x = 0.0f, y = 0.0f;
        frmKVL().picFrei.events.MouseDown(knopf, shift, x, y);
    }
    // The drive frames of loco n.
    std::vector<QString> lokRahmen(int n)
    {
        std::vector<QString> r;
        const QString adresse = QStringLiteral(" %1").arg(n, 2, 16, QLatin1Char('0')).toUpper();
        for (const QString& f : gesendet())
            if (f.endsWith(adresse))
                r.push_back(f);
        return r;
    }
    // The drive jobs of loco n in the order they fall due, repeats of one
    // step taken as one.
    std::vector<int> lokStufen(int n)
    {
        const auto& t = G().Lok_Auftrag_Tab;
        std::vector<std::pair<float, int>> jobs;
        for (int i = 1; i <= std::min<int>(G().AnzLokAuftrag, t.ubound()); ++i)
            if (jobRowPending(t(i).Zeit) && t(i).LokNr == n && (t(i).Auftragsart == -99 || t(i).Auftragsart == 99))
                jobs.emplace_back(t(i).Zeit, t(i).Fahrstufe);
        std::stable_sort(jobs.begin(), jobs.end(), [](auto a, auto b) { return a.first < b.first; });
        std::vector<int> r;
        for (auto [zeit, stufe] : jobs)
            if (r.empty() || r.back() != stufe)
                r.push_back(stufe);
        return r;
    }
    QStringList titel;
};

TEST_F(LinkTestButton, AltRightButtonDrivesLocosStepByStepAndFilesTheRamps)
{
    vb::ScopedManualClock uhr{kurzNachMitternacht()};
    druecken(vb::vbRightButton, vb::vbAltMask);

    // Light on at step 1, inverted after each step: parts 1 and 2 directly.
    std::vector<QString> erwartet;
    bool licht = true;
    for (int s = 1; s <= 10; ++s, licht = !licht)
        erwartet.push_back(QStringLiteral("%1 01").arg(s + (licht ? 16 : 0), 2, 16, QLatin1Char('0')).toUpper());
    for (int s = 10; s >= 0; --s, licht = !licht)
        erwartet.push_back(QStringLiteral("%1 01").arg(s + (licht ? 16 : 0), 2, 16, QLatin1Char('0')).toUpper());
    EXPECT_EQ(lokRahmen(1), erwartet);
    EXPECT_EQ(lokRahmen(2).size(), erwartet.size());

    // Parts 3 and 4 file one ramp step per loco and step (loco 0 is set to
    // a stop before each part, so its ramps overlap).
    for (int n = 1; n <= 2; ++n)
        EXPECT_EQ(lokStufen(n), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}))
            << "loco " << n;

    ASSERT_FALSE(titel.isEmpty());
    EXPECT_EQ(titel.first(),
              QStringLiteral("Test TEIL 1 mit Pausen von 0.444 sec. :  Lok = 0 ,  Geschw. = 1 ,  Licht = EIN"));
    EXPECT_TRUE(titel.contains(
        QStringLiteral("Test TEIL 2 mit Pausen von 0.444 sec. :  Lok = 2 ,  Geschw. = 0 ,  Licht = EIN")));
    EXPECT_TRUE(titel.contains(
        QStringLiteral("Test TEIL 3 mit Pausen von 0.444 sec. :  Loks 0 bis 22 ,  Geschw. = 1 ,  Licht = AUS")));
    EXPECT_TRUE(titel.contains(
        QStringLiteral("Test TEIL 4 mit Pausen von 0.444 sec. :  Loks 0 bis 22 ,  Geschw. = 0 ,  Licht = AUS")));
    EXPECT_EQ(frmKVL().caption(), QStringLiteral("KVL 2001"));
    EXPECT_EQ(frmKVL().lblHinweis.caption(), QStringLiteral("Test-ENDE Lok 0 bis 22"));
}

TEST_F(LinkTestButton, OtherButtonsAndKeysDoNothing)
{
    const struct {
        int16_t knopf, shift;
    } faelle[] = {
        {vb::vbRightButton, 0}, {vb::vbRightButton, vb::vbShiftMask}, {vb::vbRightButton, vb::vbCtrlMask},
        {vb::vbRightButton, vb::vbAltMask | vb::vbShiftMask}, {vb::vbLeftButton, vb::vbAltMask},
        {vb::vbMiddleButton, vb::vbAltMask},
    };
    for (const auto& f : faelle)
        druecken(f.knopf, f.shift);
    EXPECT_TRUE(titel.isEmpty());
    EXPECT_TRUE(gesendet().empty());
}

} // namespace
} // namespace kvl::testing
