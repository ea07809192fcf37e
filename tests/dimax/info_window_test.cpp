// The DIMAX system-data window as the data menu shows it: reports on
// before it shows, the status row, reports off by its button.

#include "dimax_fixture.h"

#include "kvl2001/services/window_registry.h"
#include "kvl2001/settings/connect_settings.h"
#include "kvl2001/settings/dx_inf_fenster.h"

#include <QLocale>

namespace kvl::testing {
namespace {

class InfoWindowTest : public DimaxTest {
protected:
    void SetUp() override
    {
        DimaxTest::SetUp();
        // The current is shown in the default locale's number format.
        QLocale::setDefault(QLocale::c());
        Einstellungen_Verbinden();
        dimaxStation();
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        DimaxTest::TearDown();
    }
};

// A system-data message of a 1200Z, version 1.10, 3 A maximum, with the
// current in tenths of an ampere and 12 free places; the check byte after
// the command byte makes the XOR of the frame 0.
std::string systemdaten(int zehntel)
{
    QByteArray b = QByteArray::fromHex("0000" "05F3" "00" "011A0C");
    b[4] = static_cast<char>(zehntel);
    char x = 0;
    for (char c : b)
        x = static_cast<char>(x ^ c);
    b[1] = x;
    return b.toHex(' ').toUpper().toStdString();
}

TEST_F(InfoWindowTest, OpeningSendsReportsOnThenShowsCaptionsAndValues)
{
    FrmDxInf& w = frmDxInf();
    w.onActivate = [inner = w.onActivate, this] {
        // The frame is on the wire before the window first shows its values.
        EXPECT_EQ(gesendet(1), hexList({"B8 CC 01 00 00 12 67"}));
        inner();
    };
    empfangen("00 2A 05 04 0F 02 21 07");
    sim->clear();
    ASSERT_TRUE(Fenster_Zeigen(QStringLiteral("frmDxInf"), false));
    EXPECT_EQ(w.caption(), QStringLiteral(" Systemdaten Massoth DIMAX"));
    EXPECT_EQ(w.slbDx[0].caption(), QStringLiteral("DIMAX Software-Version"));
    EXPECT_EQ(w.lblDx[3].caption(), QStringLiteral("DIMAX 800Z"));
    EXPECT_TRUE(w.lblStatus[0].visible());
    EXPECT_EQ(G().HilfeID, 33);
    sim->clear();
    w.sevDxOK.click();
    EXPECT_FALSE(w.loaded());
    EXPECT_EQ(gesendet(1), hexList({"B8 CD 00 00 00 12 67"}));
}

TEST_F(InfoWindowTest, MessageWhileOpenUpdatesTwoLabelsAtOnceTheRestAtTheNextActivation)
{
    FrmDxInf& w = frmDxInf();
    empfangen("00 2A 05 04 0F 02 21 07");
    ASSERT_TRUE(Fenster_Zeigen(QStringLiteral("frmDxInf"), false));
    const QString version = w.lblDx[1].caption(), typ = w.lblDx[3].caption(), max = w.lblDx[7].caption();
    EXPECT_EQ(typ, QStringLiteral("DIMAX 800Z"));
    // Type 1200Z, version 1.10, 3 A maximum, 2.5 A, 12 places.
    empfangen("00 F8 05 F3 19 01 1A 0C");
    EXPECT_EQ(w.lblDx[5].caption(), QStringLiteral("12"));
    EXPECT_EQ(w.lblDx[9].caption(), QStringLiteral("2.5 Amp."));
    EXPECT_EQ(w.lblDx[1].caption(), version);
    EXPECT_EQ(w.lblDx[3].caption(), typ);
    EXPECT_EQ(w.lblDx[7].caption(), max);
    w.activate();
    EXPECT_EQ(w.lblDx[3].caption(), QStringLiteral("DIMAX 1200Z"));
    EXPECT_EQ(w.lblDx[7].caption(), QStringLiteral(" 3 Amp."));
    EXPECT_NE(w.lblDx[1].caption(), version);
    w.sevDxOK.click();
    // Closed: only the globals take a message; the window's labels stand as
    // its unload left them.
    const QString zu = w.lblDx[5].caption();
    empfangen("00 2A 05 04 0F 02 21 07");
    EXPECT_EQ(w.lblDx[5].caption(), zu);
    EXPECT_EQ(DX().Dimax_FreieLoks, 7);
}

TEST_F(InfoWindowTest, CurrentInTheRegionalFormatWithItsLeadingZeroFreePlacesPlain)
{
    struct Fall {
        QLocale ort;
        int zehntel;
        QString strom;
    };
    const Fall faelle[] = {
        {QLocale(QLocale::German, QLocale::Germany), 5, QStringLiteral("0,5 Amp.")},
        {QLocale(QLocale::German, QLocale::Germany), 20, QStringLiteral("2 Amp.")},
        {QLocale(QLocale::English, QLocale::UnitedStates), 5, QStringLiteral("0.5 Amp.")},
        {QLocale(QLocale::English, QLocale::UnitedStates), 20, QStringLiteral("2 Amp.")},
    };
    FrmDxInf& w = frmDxInf();
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.ort.name().toStdString() + " " + std::to_string(c.zehntel));
        QLocale::setDefault(c.ort);
        // Shown at the activation and renewed by a message while open.
        empfangen(systemdaten(c.zehntel).c_str());
        ASSERT_TRUE(Fenster_Zeigen(QStringLiteral("frmDxInf"), false));
        EXPECT_EQ(w.lblDx[5].caption(), QStringLiteral("12"));
        EXPECT_EQ(w.lblDx[9].caption(), c.strom);
        EXPECT_EQ(w.lblDx[7].caption(), QStringLiteral(" 3 Amp."));
        empfangen(systemdaten(1).c_str());
        empfangen(systemdaten(c.zehntel).c_str());
        EXPECT_EQ(w.lblDx[9].caption(), c.strom);
        w.sevDxOK.click();
    }
}

TEST_F(InfoWindowTest, StatusRowStopWinsOverHalt)
{
    struct Fall {
        int16_t stop, halt;
        int zeigt;
    };
    FrmDxInf& w = frmDxInf();
    Fenster_Zeigen(QStringLiteral("frmDxInf"), false);
    for (const Fall& c : {Fall{-1, -1, 1}, Fall{0, -1, 16}, Fall{-1, 0, 1}, Fall{0, 0, 0}}) {
        G().Betriebs_Flags[1] = c.stop;
        G().Nothalt_aktiv = c.halt;
        w.activate();
        for (int i : {0, 1, 16})
            EXPECT_EQ(w.lblStatus[i].visible(), i == c.zeigt) << c.stop << c.halt << i;
    }
    EXPECT_EQ(w.lblStatus[16].caption(), QStringLiteral("H A L T"));
    w.sevDxOK.click();
}

} // namespace
} // namespace kvl::testing
