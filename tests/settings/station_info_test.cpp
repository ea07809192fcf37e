// The P50X station information windows: their rows per station type, the
// status request on every activation, the status labels, and on the
// simulated station the request on the wire with the answer shown.

#include "tests/link/link_fixture.h"

#include "kvl2001/engine/connect_engine.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/engine/engine_hooks.h"
#include "kvl2001/engine/routes.h"
#include "kvl2001/forms/frm_station_info.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/mainwindow/help_menu.h"
#include "kvl2001/services/window_registry.h"
#include "kvl2001/settings/connect_settings.h"
#include "kvl2001/settings/frm_station_info_view.h"
#include "kvl2001/settings/ib_inf_fenster.h"
#include "platform/ui/control_binder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>

namespace kvl::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

// Runs the information windows on top of the link tests' simulated station, with engine and
// settings connected. oeffnen goes through the menu handler, so window choice and activation take
// the program's own path; statusAnfragen and sichtbar then read the two results that matter, the
// requests waiting in the stacks and the status labels shown.
class StationInfoTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        // The resets come before the two connecting calls, which would otherwise have their work
        // undone.
        resetEngineHooks();
        resetEngineDaten();
        resetFStDaten();
        Engine_Verbinden();
        Einstellungen_Verbinden();
        // A disabled emergency stop picture counts as a halt and shows label 16, so the tests
        // start with it enabled.
        frmKVL().picNothalt.setEnabled(true);
    }
    void TearDown() override
    {
        // The timer is stopped and detached before the engine data is reset, so that no further
        // cycle runs on emptied tables.
        frmKVL().trmTimer1.setEnabled(false);
        binder.unbind(frmKVL().trmTimer1);
        resetEngineHooks();
        resetEngineDaten();
        LinkTest::TearDown();
    }

    // Types 4 and 5 share one window, which is why texts of one type have to be replaced when the
    // other opens it.
    static FrmStationInfo& fenster(int digSys) { return digSys == 6 ? frmECInf() : frmIBinf(); }

    // Opens the window of the type as the data menu's item 2 does; a
    // window already open is activated again.
    FrmStationInfo& oeffnen(int digSys)
    {
        G().DigSysNr = static_cast<int16_t>(digSys);
        G().IB_Syntax = -1;
        frmKVL_DokMen_Click(2);
        return fenster(digSys);
    }

    static int statusAnfragen()
    {
        // A request can wait in either stack, so both are counted.
        const Link_Daten& l = L();
        return int(std::count(l.Cmdstack.begin(), l.Cmdstack.end(), Chr(0xA2)) +
                   std::count(l.IBstack.begin(), l.IBstack.end(), Chr(0xA2)));
    }

    static std::vector<int> sichtbar(FrmStationInfo& w)
    {
        std::vector<int> out;
        // Apart from 0 the label numbers are the bit values of the status byte: 0x15 is 16 + 4 + 1
        // and shows 1, 4 and 16. Label 0 stands for none of them.
        for (int i : {0, 1, 4, 16})
            if (w.lblStatus[i].visible())
                out.push_back(i);
        return out;
    }

    vb::ControlBinder binder;
    // The real timer behind trmTimer1, used by the test on the wire.
    QTimer zyklus;
};

TEST_F(StationInfoTest, DataItemChoosesTheWindowOfTheP50xTypes)
{
    for (int typ : {4, 5, 6}) {
        // The type is set first, because Systemdaten_Fenster() takes no argument and the window
        // depends on the current type.
        G().DigSysNr = static_cast<int16_t>(typ);
        Menue_Fenster_Zuordnen(u"DokMen"_s, 2, Systemdaten_Fenster());
        EXPECT_TRUE(Menue_Fenster_Angemeldet(u"DokMen"_s, 2)) << typ;
    }
}

TEST_F(StationInfoTest, ValueRowsPerTypeAndLanguage)
{
    struct Fall {
        int digSys;
        bool englisch;
        // These four numbers are what the station reported; the texts further down are the rows
        // they must turn into. The same number can read differently per type: modus 0 is "Nur
        // TC-Syntax" for type 4 but "Only 6050-Syntax" for 5 and 6.
        int16_t format, start, gleis, modus;
        float baud;
        QString baudZahl;
        QString titel, version, lok, startText, gleisText, modusText, baudText;
    };
    const Fall faelle[] = {
        {4, false, 1, 1, 1, 2, 19200, u"19200"_s, u" TWIN-CENTER System-Informationen"_s,
         u"Software-Version TWIN-CENTER"_s, u"FMZ 15"_s, u"automatisch, Geschwindigkeit=0"_s,
         u"Nur Programmier- Gleis "_s, u"TC- und IB-Syntax"_s, u"19.200"_s},
        {4, false, 0, 0, 0, 0, 9600, u"9600"_s, u" TWIN-CENTER System-Informationen"_s,
         u"Software-Version TWIN-CENTER"_s, u"FMZ 15"_s, u"Keine Lokdaten"_s, u"automatisch"_s,
         u"Nur TC-Syntax"_s, u"9.600"_s},
        {5, true, 1, 2, 0, 0, 2400, u"2400"_s, u" Intellibox System Information"_s,
         u"Software Version Intellibox"_s, u"Motorola new"_s, u"automatically +  speed"_s,
         u"automatically"_s, u"Only 6050-Syntax"_s, u"2.400"_s},
        // Values the tables do not know leave the placeholders.
        {5, false, 0, 7, 5, 9, 999, u"999"_s, u" Intellibox System-Informationen"_s,
         u"Software-Version Intellibox"_s, u"Märklin alt"_s, u"???"_s, u"???"_s, u"???"_s, u"999"_s},
        {5, false, 10, 0, 0, 2, 57600, u"57600"_s, u" Intellibox System-Informationen"_s,
         u"Software-Version Intellibox"_s, u"???"_s, u"Keine Lokdaten"_s, u"automatisch"_s,
         u"(6050) + IB-Syntax"_s, u"57.600"_s},
        {5, false, 1, 0, 0, 1, 19200, u"19200"_s, u" Intellibox System-Informationen"_s,
         u"Software-Version Intellibox"_s, u"Motorola neu"_s, u"Keine Lokdaten"_s, u"automatisch"_s,
         u"Nur IB-Syntax"_s, u"19.200"_s},
        {6, false, 0, 0, 0, 2, 57600, u"57600"_s, u" EasyControl System-Informationen"_s,
         u"Software-Version EasyControl"_s, {}, {}, {}, u"6050 + IB-Syntax"_s, u"57.600"_s},
        {6, true, 0, 0, 0, 0, 9600, u"9600"_s, u" EasyControl System Information"_s,
         u"Software Version EasyControl"_s, {}, {}, {}, u"Only 6050-Syntax"_s, u"9.600"_s},
    };
    vb::ScopedManualClock uhr;
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.titel.toStdString() + " " + c.modusText.toStdString());
        // Types 4 and 5 use the same form, so each row starts on fresh forms and connects them
        // again.
        resetForms();
        Einstellungen_Verbinden();
        if (c.englisch)
            Texte_Englisch();
        else
            Texte_Deutsch();
        // Language and station data have to be in place before oeffnen, since the window fills its
        // rows while it opens.
        Link_Daten& l = L();
        l.IB_SW_Version = u"1.5"_s;
        l.IB_Seriennummer = u"00A1B2C3"_s;
        l.IB_Datenformat = c.format;
        l.IB_Lokdaten = c.start;
        l.IB_Prog_Gleis = c.gleis;
        l.IB_Modus = c.modus;
        l.IB_Spannung = u" H0"_s;
        G().Baud_Wert = c.baud;
        G().BaudZahl = c.baudZahl;
        FrmStationInfo& w = oeffnen(c.digSys);
        EXPECT_EQ(w.caption(), c.titel);
        EXPECT_EQ(w.slbIB[0].caption(), c.version);
        EXPECT_EQ(w.lblIB[1].caption(), u"1.5"_s);
        EXPECT_EQ(w.lblIB[3].caption(), u"00A1B2C3"_s);
        EXPECT_EQ(w.lblIB[11].caption(), c.modusText);
        EXPECT_EQ(w.lblIB[13].caption(), c.baudText);
        EXPECT_EQ(w.slbIB[12].caption(), c.englisch ? u"Data Rate (Baud)"_s : u"Datenrate (Baud)"_s);
        EXPECT_EQ(w.sevIBOK.caption(), c.englisch ? u"  Continue"_s : u"  Fortsetzung"_s);
        EXPECT_EQ(G().HilfeID, 33);
        EXPECT_TRUE(w.extra(vb::OnTopExtra).toBool());
        // Type 6 has a window of its own without the loco, track and voltage rows, so the test
        // asks whether the controls exist instead of reading their captions.
        if (c.digSys == 6) {
            EXPECT_FALSE(w.slbIB.exists(4));
            EXPECT_FALSE(w.lblIB.exists(15));
        } else {
            EXPECT_EQ(w.lblIB[5].caption(), c.lok);
            EXPECT_EQ(w.lblIB[7].caption(), c.startText);
            EXPECT_EQ(w.lblIB[9].caption(), c.gleisText);
            // The stored scale carries its own leading blank, so label and value are simply
            // joined.
            EXPECT_EQ(w.lblIB[15].caption(), (c.englisch ? u"Voltage"_s : u"Spannung"_s) + u" H0"_s);
            EXPECT_EQ(w.slbIB[8].caption(),
                      c.englisch ? u"Programming Track Mode"_s : u"Programmier- Gleis Modus"_s);
        }
        w.sevIBOK.click();
        EXPECT_FALSE(w.loaded());
    }
}

TEST_F(StationInfoTest, LocoFormatTable)
{
    const std::pair<int16_t, const char16_t*> faelle[] = {
        {2, u"DCC 14"}, {3, u"DCC 27"}, {4, u"DCC 28"}, {5, u"DCC 28 DAC"}, {6, u"DCC 128"},
        {7, u"DCC 128 DAC"}, {8, u"Selectrix"}, {9, u"DCC FMZ"}, {10, u"???"}, {-1, u"???"},
    };
    for (const auto& [format, text] : faelle)
        for (int16_t typ : {4, 5})
            EXPECT_EQ(IB_Lokformat_Text(format, typ), QString::fromUtf16(text)) << format;
}

// The window stays open from row to row of the same type, so a row also proves that labels of the
// row before disappear. Bit 0x40 selects scale N, otherwise it is H0. In 0x48 the other set bit
// has no label, so label 0 shows.
TEST_F(StationInfoTest, StatusBytesShowTheirLabelsAndScale)
{
    struct Fall {
        int digSys;
        int byte;
        bool haltKnopfAus;
        std::vector<int> labels;
        QString spur;
    };
    const Fall faelle[] = {
        {5, 0x00, false, {0}, u" H0"_s},
        {5, 0x15, false, {1, 4, 16}, u" H0"_s},
        // The station back on: S T O P goes with the others.
        {5, 0x00, false, {0}, u" H0"_s},
        {5, 0x01, false, {1}, u" H0"_s},
        {5, 0xC0, false, {0}, u" N"_s},
        {5, 0x00, true, {16}, u" H0"_s},
        {5, 0x04, true, {4, 16}, u" H0"_s},
        {4, 0x10, false, {16}, u" H0"_s},
        {6, 0x15, false, {1, 4, 16}, u" H0"_s},
        {6, 0x00, true, {16}, u" H0"_s},
        {6, 0x48, false, {0}, u" N"_s},
    };
    vb::ScopedManualClock uhr;
    for (const Fall& c : faelle) {
        SCOPED_TRACE(QStringLiteral("type %1 byte %2").arg(c.digSys).arg(c.byte, 2, 16).toStdString());
        // The answer came before the wait ended.
        L().IB_Statusbyte = static_cast<int16_t>(c.byte);
        // A disabled stop picture adds label 16 even if the status byte does not contain that bit,
        // as in the row with 0x04.
        frmKVL().picNothalt.setEnabled(!c.haltKnopfAus);
        FrmStationInfo& w = oeffnen(c.digSys);
        EXPECT_EQ(sichtbar(w), c.labels);
        // Bit 0x80 is cleared from the stored byte; the row with 0xC0 checks this.
        EXPECT_EQ(L().IB_Statusbyte & 0x80, 0);
        EXPECT_EQ(L().IB_Spannung, c.spur);
        if (c.digSys != 6) {
            // The scale of this answer shows from the next activation on.
            w.activate();
            EXPECT_EQ(w.lblIB[15].caption(), u"Spannung"_s + c.spur);
        }
    }
    EXPECT_EQ(frmIBinf().lblStatus[16].caption(), u"H A L T"_s);
    EXPECT_EQ(frmIBinf().lblStatus[4].caption(), u"Gerät überhitzt"_s);
}

// frmIBinf files a request only while none is outstanding, so two activations before an answer
// leave one in the stacks. The window of type 6 files one on each activation and ends with two.
TEST_F(StationInfoTest, TwoActivationsBeforeTheAnswerFileOneRequestFromIbTwoFromEc)
{
    vb::ScopedManualClock uhr;
    for (const auto& [typ, anfragen] : {std::pair{5, 1}, std::pair{4, 1}, std::pair{6, 2}}) {
        // The counts expected below need stacks without an old status request and a flag that says
        // none is outstanding.
        IB_Stack_Trace();
        L().IB_Status_Angefordert = 0;
        FrmStationInfo& w = oeffnen(typ);
        w.activate();
        EXPECT_EQ(statusAnfragen(), anfragen) << typ;
        EXPECT_EQ(L().IB_Status_Angefordert, -1);
        w.sevIBOK.click();
    }
    // A request the event parser filed keeps frmIBinf from filing its own.
    IB_Stack_Trace();
    // The flag alone is set and no request is filed, so a count of 0 shows that the window goes by
    // the flag and not by the contents of the stacks.
    L().IB_Status_Angefordert = -1;
    oeffnen(5);
    EXPECT_EQ(statusAnfragen(), 0);
}

TEST_F(StationInfoTest, ClosingClosesHelpAndF1OpensTheWindowsPage)
{
    vb::ScopedManualClock uhr;
    FrmStationInfo& w = oeffnen(5);
    G().HilfeID = 33;
    // The handler takes both by reference and sets the key code to 0 once it has used the key. 112
    // is F1.
    int16_t taste = 112, shift = 0;
    w.events.KeyDown(taste, shift);
    EXPECT_EQ(taste, 0);
    EXPECT_EQ(D().HilfeOffen, -1);
    // Set so that the check after closing can show that the pointer is put back.
    frmKVL().setMousePointer(vbHourglass);
    w.sevIBOK.click();
    EXPECT_EQ(frmKVL().mousePointer(), vbDefault);
    EXPECT_FALSE(w.loaded());
    EXPECT_EQ(D().HilfeOffen, 0);
}

TEST_F(StationInfoTest, ReturningToTheOpenWindowActivatesItAgain)
{
    vb::ScopedManualClock uhr;
    FrmStationInfo& w = oeffnen(5);
    int aktiviert = 0;
    // The capture copies the present handler before the new one replaces it, so the window still
    // does its work while the calls are counted. The activation by the menu has already happened
    // and is not included.
    w.onActivate = [inner = w.onActivate, &aktiviert] {
        ++aktiviert;
        inner();
    };
    FrmStationInfoView ansicht(w);
    ansicht.show();
    const auto senden = [&](QEvent::Type art) {
        QEvent e(art);
        // sendEvent delivers at once, so the counter can be checked on the next line without an
        // event loop.
        QCoreApplication::sendEvent(&ansicht, &e);
    };
    // Showing: the menu already activated it.
    senden(QEvent::WindowActivate);
    EXPECT_EQ(aktiviert, 0);
    senden(QEvent::WindowDeactivate);
    senden(QEvent::WindowActivate);
    EXPECT_EQ(aktiviert, 1);
    EXPECT_EQ(ansicht.findChild<QWidget*>(u"lblIB_15"_s) != nullptr, true);
    w.sevIBOK.click();
    // After closing, the view still exists and receives the events, but the form must not be
    // activated any more.
    senden(QEvent::WindowDeactivate);
    senden(QEvent::WindowActivate);
    EXPECT_EQ(aktiviert, 1);
}

TEST_F(StationInfoTest, ActivationOnTheStationPutsTheRequestOnTheWireAndShowsTheAnswer)
{
    station(5, -1);
    frmKVL().trfCom.setRThreshold(1);
    G().Ablauf_Aktiv = -1;
    L().IB_Bereit = -1;
    // Ties the form's timer to a real one, so the program's cycle runs every 50 ms while waitUntil
    // waits. It is the cycle that takes the request from the stack to the line.
    binder.bind(frmKVL().trmTimer1, &zyklus);
    frmKVL().trmTimer1.setInterval(50);
    frmKVL().trmTimer1.setEnabled(true);
    // Drops the frames sent while connecting, so the count on the line starts at 0.
    sim->clear();

    const auto anfragenAufDerLeitung = [this] {
        const auto f = sim->hexFrames();
        return int(std::count(f.begin(), f.end(), u"58 A2"_s));
    };
    // The labels show the byte of the last answer received: the station
    // answers each request with the same byte, so a slow answer shows it
    // at the following activation.
    struct Fall {
        char byte;
        std::vector<int> labels;
    };
    const Fall faelle[] = {{0x15, {1, 4, 16}}, {0x00, {0}}, {0x04, {4}}};
    int gesendet = 0;
    for (const Fall& c : faelle) {
        // Two answers per round: one for the request from oeffnen, one for the second activation
        // below.
        sim->queueAnswer(0xA2, QByteArray(1, c.byte));
        sim->queueAnswer(0xA2, QByteArray(1, c.byte));
        FrmStationInfo& w = oeffnen(5);
        ++gesendet;
        ASSERT_TRUE(sim::waitUntil([&] { return anfragenAufDerLeitung() == gesendet; }));
        // The flag returns to 0 when the answer has been processed; only then is the status byte
        // the new one.
        ASSERT_TRUE(sim::waitUntil([&] { return L().IB_Status_Angefordert == 0; }));
        EXPECT_EQ(L().IB_Statusbyte, c.byte);
        // This activation shows the byte just received and files the next request, hence the
        // second count.
        w.activate();
        ++gesendet;
        EXPECT_EQ(sichtbar(w), c.labels) << int(c.byte);
        // Waits for the second answer too. If the request were still outstanding, the next round
        // would file none and the count on the line would fall short.
        ASSERT_TRUE(sim::waitUntil([&] { return L().IB_Status_Angefordert == 0; }));
    }
    // Two requests in each of three rounds make six frames; a larger number would mean that
    // something else asked as well.
    EXPECT_EQ(anfragenAufDerLeitung(), gesendet);
    frmIBinf().sevIBOK.click();
}

} // namespace
} // namespace kvl::testing
