// The loco editor left by Cancel while an XpressNet station reports the
// state of a loco it stored: the step code reported stays, also when the
// editor stored the loco again after the report; the rest goes back.

#include "xpressnet/xpressnet_fixture.h"

#include "kvl2001/editors/lok_dialog.h"
#include "kvl2001/forms/frm_lok.h"

namespace kvl::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

class LokMeldung : public XpressNetTest {
protected:
    void TearDown() override
    {
        if (frmLok().loaded())
            frmLok().unload();
        XpressNetTest::TearDown();
    }
    static Lok_Satz& lok(int n)
    {
        Lok_Satz& l = G().Lok_Tab(n);
        l.Definiert = -1;
        l.Fahrstufen = 14;
        l.MinStufe = 1;
        l.MaxStufe = 14;
        l.StdLangsam = 2;
        l.StdMittel = 7;
        l.StdHoch = 13;
        l.Wendezeit = 220;
        l.Fahrstufe = 5;
        l.Fahrtrichtung = 1;
        l.StufenCode = 0;
        l.StufenCodeZentrale = -1;
        l.Langname = QStringLiteral("Lok %1").arg(n);
        return l;
    }
};

TEST_F(LokMeldung, CancelKeepsWhatTheStationReportedMeanwhile)
{
    auto& g = G();
    lenzStation(8, 3);
    lok(1);
    lok(2);
    const auto vorher = g.Lok_Tab;
    Lok_Zeigen(false);
    FrmLok& f = frmLok();
    ASSERT_EQ(f.Lok_Marke, 1);
    f.txtLokNr.setText(u"2"_s);
    EXPECT_EQ(g.Lok_Tab(2).StufenCode, -1) << "shown: the step code waits for a report";
    f.txtLokBez.setText(u"Neu"_s);
    // The station answers the information request for loco 2: 28 steps, stopped.
    g.Lenz_LokAnfrage = 2;
    empfangen("E4 02 00 00 00");
    EXPECT_EQ(g.Lok_Tab(2).StufenCode, 2);
    f.txtLokNr.setText(u"1"_s);
    EXPECT_EQ(g.Lok_Tab(2).Langname, u"Neu"_s);
    f.sevLok_Abr.click();

    Lok_Satz erwartet = vorher(2);
    // The station's step count and its codes, though the editor stored 14
    // steps after the report.
    erwartet.Fahrstufen = 28;
    erwartet.StufenCode = 2;
    erwartet.StufenCodeZentrale = 2;
    // The station's speed and direction: the editor never writes them.
    erwartet.Fahrstufe = 0;
    erwartet.Fahrtrichtung = -1;
    EXPECT_EQ(g.Lok_Tab(2), erwartet);
    EXPECT_EQ(g.Lok_Tab(1), vorher(1));
}

} // namespace
} // namespace kvl::testing
