/*
 * Checks Einstellungen_Anwenden, which turns the settings held in the global state into a working
 * program: serial parameters, table sizes, default entries, the diagram window, menu states and
 * trace files. The tests set fields of G(), call apply and read back G(), the forms or the files
 * written. Mode 0 with flag -1 builds the tables afresh and mode 1 with flag 0 keeps their
 * contents, so many tests make a fresh state first, change it and then apply mode 1. State from
 * the earlier call, such as the previous table sizes, matters to the later one.
 */
#include "services_fixture.h"

#include "kvl2001/services/apply_settings.h"
#include "kvl2001/services/trace_files.h"
#include "platform/win1252.h"

namespace kvl::testing {
namespace {

class ApplySettings : public ServicesTest {
protected:
    static void apply(int16_t mode, int16_t flag)
    {
        // The call works on a variable of this helper, so tests can pass plain numbers and are not
        // affected if it is changed.
        int16_t m = mode;
        Einstellungen_Anwenden(m, flag);
    }
};

// A station number and rate going in, and what the call must make of them. The loco number 5 and
// the limit of 120 locos are the same going in for all rows.
struct StationCase {
    int16_t station;
    QString baud;
    int16_t stationAfter;
    QString settings;
    int16_t loco0;
    int16_t maxLokAfter; // from 120
};

TEST_F(ApplySettings, SerialSettingsByStationType)
{
    // Stations 1 and 2 are fixed to 2400 with two stop bits, 3 and 7 to 9600, whatever rate is
    // set. The others take the given rate: 4 and 5 with two stop bits, 6 and 8 to 11 with one. The
    // numbers 0 and 12 lie outside the range and become station 1.
    const StationCase cases[] = {
        {0, QStringLiteral("9600"), 1, QStringLiteral("2400,n,8,2"), 0, 80},
        {1, QStringLiteral("9600"), 1, QStringLiteral("2400,n,8,2"), 0, 80},
        {2, QStringLiteral("19200"), 2, QStringLiteral("2400,n,8,2"), 80, 80},
        {3, QStringLiteral("19200"), 3, QStringLiteral("9600,n,8,1"), 0, 120},
        {4, QStringLiteral("19200"), 4, QStringLiteral("19200,n,8,2"), 0, 120},
        {5, QStringLiteral("19200"), 5, QStringLiteral("19200,n,8,2"), 0, 120},
        {6, QStringLiteral("19200"), 6, QStringLiteral("19200,n,8,1"), 0, 120},
        {7, QStringLiteral("2400"), 7, QStringLiteral("9600,n,8,1"), 0, 120},
        {8, QStringLiteral("19200"), 8, QStringLiteral("19200,n,8,1"), 0, 120},
        {9, QStringLiteral("19200"), 9, QStringLiteral("19200,n,8,1"), 0, 120},
        {10, QStringLiteral("4800"), 10, QStringLiteral("4800,n,8,1"), 0, 120},
        {11, QStringLiteral("19200"), 11, QStringLiteral("19200,n,8,1"), 0, 120},
        {12, QStringLiteral("19200"), 1, QStringLiteral("2400,n,8,2"), 0, 80},
    };
    for (const StationCase& c : cases) {
        SCOPED_TRACE(c.station);
        auto& g = G();
        // The call overwrites these fields, so each row has to set them again; otherwise the limit
        // of 80 from one station would carry over to the next.
        g.DigSysNr = c.station;
        g.BaudZahl = c.baud;
        g.MaxLok = 120;
        g.Lok0_Nr = 5;
        g.ComPortNr = 3;
        apply(0, -1);
        EXPECT_EQ(g.DigSysNr, c.stationAfter);
        EXPECT_EQ(frmKVL().trfCom.settings(), c.settings);
        // The rate and the remaining parameters are stored apart, but joined they must give
        // exactly the text handed to the port.
        EXPECT_EQ(g.BaudZahl + g.ComParameter, c.settings);
        EXPECT_EQ(g.Baud_Wert, c.settings.section(u',', 0, 0).toFloat());
        // The loco number 5 is not kept: it becomes 80 for station 2 and 0 for the others.
        EXPECT_EQ(g.Lok0_Nr, c.loco0);
        EXPECT_EQ(g.MaxLok, c.maxLokAfter);
        EXPECT_EQ(g.Lok_Tab.ubound(), c.maxLokAfter);
        EXPECT_EQ(g.ComName, QStringLiteral("COM3"));
        // Sixty jobs for each loco, but no more than 6000: 80 locos give 4800, while 120 give 6000
        // and not 7200.
        EXPECT_EQ(g.AnzLokAuftrag, c.maxLokAfter > 100 ? 6000 : 60 * c.maxLokAfter);
    }
}

// A mark in every group of tables, to see which sizing kept it.
void markTables()
{
    auto& g = G();
    // Every mark differs from the value of a fresh entry, so a lost one reads as 0 or empty.
    // Mag_Tab and Lok_Tab stand for group A; contacts, loco jobs, schedule lines, addresses,
    // LokV_Tab and repeat counts stand for group B.
    g.Mag_Tab(5).Art = 6;
    g.Lok_Tab(3).Definiert = -1;
    g.Lok_Tab(3).Langname = QStringLiteral("BR 01");
    g.Kont_Tab(7).Art = 3;
    g.Lok_Auftrag_Tab(1).Zeit = 5.0f;
    g.FplZeilen(10).Quelltext = QStringLiteral("S 1");
    g.Fpl_AdrName(1, 1) = QStringLiteral("Start");
    g.LokV_Tab(1, 0, 7) = 9;
    g.Zeitauftrag_Tab(3).Zeit = 12.0f;
    g.Kont_Zusatz(3).WartenderKont = 4;
    g.Fpl_WdhZahl(1) = 4;
    g.Fpl_VerzZeit(1) = 2.5f;
    g.Fpl_StartStop(1) = 1;
}

// The two arguments of the call and, for each of the two groups of tables, whether its contents
// must survive.
struct MatrixCase {
    int16_t mode;
    int16_t flag;
    bool groupAKept;
    bool groupBKept;
};

TEST_F(ApplySettings, ModeAndFlagDecideWhichTablesKeepTheirContents)
{
    const MatrixCase cases[] = {
        {1, 0, true, true},    // settings dialog OK
        {0, -1, false, false}, // layout or check point read afresh
        {0, 0, false, true},   // layout read while none was present
        {1, -1, true, true},   // the flag counts only in mode 0
        {5, 0, true, false},   // any other mode: group A untouched, group B afresh
    };
    for (const MatrixCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " flag " << c.flag);
        auto& g = G();
        // Builds the tables afresh before marking, so that a row does not inherit what the row
        // before it left behind.
        apply(0, -1);
        markTables();
        apply(c.mode, c.flag);
        EXPECT_EQ(g.Mag_Tab(5).Art, c.groupAKept ? 6 : 0);
        EXPECT_EQ(g.Lok_Tab(3).Langname, c.groupAKept ? QStringLiteral("BR 01") : QString());
        EXPECT_EQ(g.Kont_Tab(7).Art, c.groupBKept ? 3 : 0);
        EXPECT_EQ(g.Lok_Auftrag_Tab(1).Zeit, c.groupBKept ? 5.0f : 0.0f);
        EXPECT_EQ(g.FplZeilen(10).Quelltext, c.groupBKept ? QStringLiteral("S 1") : QString());
        EXPECT_EQ(g.Fpl_AdrName(1, 1), c.groupBKept ? QStringLiteral("Start") : QString());
        EXPECT_EQ(g.LokV_Tab(1, 0, 7), c.groupBKept ? 9 : 0);
        EXPECT_EQ(g.Fpl_WdhZahl(1), c.groupBKept ? 4 : 0);
        // Contact jobs, their waits and the slots' delay times are kept in
        // every case; the start/stop requests are always new.
        EXPECT_EQ(g.Zeitauftrag_Tab(3).Zeit, 12.0f);
        EXPECT_EQ(g.Kont_Zusatz(3).WartenderKont, 4);
        EXPECT_EQ(g.Fpl_VerzZeit(1), 2.5f);
        EXPECT_EQ(g.Fpl_StartStop(1), 0);
    }
}

TEST_F(ApplySettings, FeedbackModulesAndImagesFollowTheContactCount)
{
    auto& g = G();
    // 1056 contacts at 16 for each module give 66 modules. MaxRM_real stops at 31 here, while for
    // the small counts further down it equals MaxRM.
    g.Max_KontNr = 1056;
    apply(0, -1);
    EXPECT_EQ(g.MaxRM, 66);
    EXPECT_EQ(g.MaxRM_real, 31);
    // Two bytes for each module: 2 * 66 = 132. BufAusw has one byte more.
    EXPECT_EQ(g.BufRM.size(), 132);
    EXPECT_EQ(g.BufTrn.size(), 132);
    EXPECT_EQ(g.BufTr.size(), 132);
    EXPECT_EQ(g.BufAusw.size(), 133);
    EXPECT_EQ(g.BufRM, QByteArray(132, '\0'));
    EXPECT_EQ(g.Kont_Tab.ubound(), 1056);
    EXPECT_EQ(g.Kont_Zusatz.ubound(), 1056);
    EXPECT_EQ(g.bTime.ubound(), 1056);
    EXPECT_EQ(g.LokV_Tab.ubound(3), 1056);
    // There is room for two jobs for each contact: 2 * 1056 = 2112.
    EXPECT_EQ(g.Zeitauftrag_Tab.ubound(), 2112);

    // A half rounds to the even neighbour.
    for (const auto& [contacts, modules] : {std::pair{40, 2}, std::pair{56, 4}, std::pair{64, 4}}) {
        // 40 / 16 = 2.5 becomes 2 and 56 / 16 = 3.5 becomes 4, whereas 64 / 16 is exactly 4.
        // Rounding halves up would give 3 for the first.
        g.Max_KontNr = static_cast<int16_t>(contacts);
        apply(1, 0);
        EXPECT_EQ(g.MaxRM, modules) << contacts;
        EXPECT_EQ(g.MaxRM_real, modules);
    }
}

TEST_F(ApplySettings, UnusedContactsGetTheirDefaultsWhenKept)
{
    auto& g = G();
    apply(0, -1);
    // Contact 5 keeps Art 0 from the fresh tables and so counts as unused; contact 6 gets an Art
    // below. Both have a blocking time of 0, and only the unused one may have it replaced.
    Kont_Satz& unused = g.Kont_Tab(5);
    unused.Sperrzeit = 0;
    unused.SpezLok(1) = 9;
    unused.Code = QStringLiteral("abc");
    unused.Frei.LokNr = 4;
    unused.X = 40;
    Kont_Satz& used = g.Kont_Tab(6);
    used.Art = 3;
    used.Sperrzeit = 0;
    // Job 5 is empty and has its time set to 99999. Job 6 also has time 0, but its other fields
    // are filled, so it must be left as it is.
    g.Zeitauftrag_Tab(5) = Zeitauftrag_Satz{};
    g.Zeitauftrag_Tab(6) = Zeitauftrag_Satz{0.0f, 2, 3};

    apply(1, 0);
    // Fetched again after the call, because the call sizes the tables and an earlier reference
    // might no longer be valid.
    const Kont_Satz& k = g.Kont_Tab(5);
    EXPECT_EQ(k.Sperrzeit, g.Sperrzeit_Std);
    // The first special loco is kept, while entries 2 to 5 are set to -1.
    EXPECT_EQ(k.SpezLok(1), 9);
    for (int s = 2; s <= 5; ++s)
        EXPECT_EQ(k.SpezLok(s), -1);
    EXPECT_EQ(k.Loco, -1);
    // The code becomes three blanks, not an empty text.
    EXPECT_EQ(k.Code, QStringLiteral("   "));
    EXPECT_EQ(k.Belegt.FStNr1, -1);
    EXPECT_EQ(k.Belegt.FStNr2, -1);
    EXPECT_EQ(k.Belegt.MagArtikel, -1);
    EXPECT_EQ(k.Belegt.LokNr, -1);
    EXPECT_EQ(k.Belegt.Licht, -1);
    EXPECT_EQ(k.Belegt.Funktion, -99);
    EXPECT_EQ(k.Frei.LokNr, 4); // the FREE block keeps its values
    EXPECT_EQ(k.X, 40);
    EXPECT_EQ(g.Kont_Tab(6).Sperrzeit, 0); // a contact in use is not touched
    EXPECT_EQ(g.Zeitauftrag_Tab(5).Zeit, 99999.0f);
    EXPECT_EQ(g.Zeitauftrag_Tab(6).Zeit, 0.0f);
}

TEST_F(ApplySettings, ChangedSettingsKeepDefinedLocosAndFillNewOnes)
{
    auto& g = G();
    // Station 3 does not limit the locos to 80, so the 100 set below stays in force.
    g.DigSysNr = 3;
    apply(0, -1);
    // Defined but otherwise zero. Its direction must still be 0 afterwards, where an entry filled
    // with defaults gets 1.
    g.Lok_Tab(2) = Lok_Satz{};
    g.Lok_Tab(2).Definiert = -1;
    g.Lok_Tab(2).MaxStufe = 28;
    // This entry is not marked as defined; the DoppelLok value alone shows that it was filled
    // before and protects its 20 steps and its Lok_Wert.
    g.Lok_Tab(4).DoppelLok = DoppelLok_Keine; // filled once: left alone
    g.Lok_Tab(4).MaxStufe = 20;
    g.Lok_Wert(4) = 7;
    g.MaxLok = 100;
    apply(1, 0);
    EXPECT_EQ(g.Lok_Tab.ubound(), 100);
    EXPECT_EQ(g.Lok_Tab(2).MaxStufe, 28);
    EXPECT_EQ(g.Lok_Tab(2).Fahrtrichtung, 0);
    EXPECT_EQ(g.Lok_Tab(4).MaxStufe, 20);
    EXPECT_EQ(g.Lok_Wert(4), 7);
    // Entry 95 was not touched by the test and shows the complete set of defaults.
    const Lok_Satz& fresh = g.Lok_Tab(95);
    EXPECT_EQ(fresh.MaxStufe, 14);
    EXPECT_EQ(fresh.Fahrstufen, 14);
    EXPECT_EQ(fresh.Fahrtrichtung, 1);
    EXPECT_EQ(fresh.DoppelLok, DoppelLok_Keine);
    EXPECT_EQ(fresh.VerzBeschl, 2);
    EXPECT_EQ(fresh.VerzBrems, 2);
    EXPECT_EQ(fresh.StufenCode, -1);
    EXPECT_EQ(fresh.StufenCodeZentrale, -1);
    EXPECT_EQ(fresh.MinStufe, 1);
    EXPECT_EQ(fresh.Wendezeit, g.Wendezeit_Std);
    EXPECT_EQ(g.Lok_Wert(95), 999);
    // The first 16 function pictures start at 1 and those from 17 on at 0; the two indices on
    // either side of the limit are checked.
    EXPECT_EQ(g.Lok_FktBild(1, 95), 1);
    EXPECT_EQ(g.Lok_FktBild(16, 95), 1);
    EXPECT_EQ(g.Lok_FktBild(17, 95), 0);
    EXPECT_EQ(g.Fkt_Zeit.ubound(), 100);
    EXPECT_EQ(g.Lok_Zeit.ubound(), 100);
}

TEST_F(ApplySettings, ScheduleMemoryIsDividedAmongTheSlots)
{
    auto& g = G();
    apply(0, -1);
    g.Fpl_Tab(1).Status = FplStatus_Laeuft;
    g.Fpl_Namen(1) = QStringLiteral("Plan");
    g.AnzFpl = 9;
    g.MaxFplBef = 3000;
    apply(1, 0);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(g.Fpl_Tab(k).Kapazitaet, 332) << k;
        EXPECT_EQ(g.Fpl_Tab(k).ErsteZeile, 1 + 333 * (k - 1)) << k;
    }
    // Slot 9 starts at 1 + 333 * 8 = 2665, and 2665 + 332 = 2997 stays within the 3000 lines.
    EXPECT_EQ(g.Fpl_Tab(9).ErsteZeile + g.Fpl_Tab(9).Kapazitaet, 2997);
    // Dividing the memory anew must not lose the state or the name of a schedule that is loaded.
    EXPECT_EQ(g.Fpl_Tab(1).Status, FplStatus_Laeuft);
    EXPECT_EQ(g.Fpl_Namen(1), QStringLiteral("Plan"));
    EXPECT_EQ(g.AnzFpl_Alt, 9);
    EXPECT_EQ(g.Fpl_Queue.ubound(3), 9);
}

TEST_F(ApplySettings, AddressTablesKeepTheCommonEntries)
{
    auto& g = G();
    apply(0, -1);
    // Row 100 is the last that survives the new limit and row 101 the first that is cut off. The
    // number in each text shows whether a slot kept its own entry when the second dimension
    // changed.
    for (int s = 0; s <= 3; ++s) {
        g.Fpl_AdrName(100, s) = QStringLiteral("A%1").arg(s);
        g.Fpl_AdrZeile(100, s) = static_cast<int16_t>(10 + s);
        g.Fpl_AdrName(101, s) = QStringLiteral("gone");
    }
    g.MaxFplAdr = 100;
    g.AnzFpl = 5;
    apply(1, 0);
    EXPECT_EQ(g.Fpl_AdrName.ubound(1), 100);
    EXPECT_EQ(g.Fpl_AdrName.ubound(2), 5);
    for (int s = 0; s <= 3; ++s) {
        EXPECT_EQ(g.Fpl_AdrName(100, s), QStringLiteral("A%1").arg(s));
        EXPECT_EQ(g.Fpl_AdrZeile(100, s), 10 + s);
    }
    // Slots 4 and 5 were given no names, so they must be empty instead of holding entries shifted
    // from another slot.
    EXPECT_EQ(g.Fpl_AdrName(100, 4), QString());
    EXPECT_EQ(g.Fpl_AdrName(100, 5), QString());
    // The call records the sizes it has just used; the next call relies on them to know how much
    // to copy.
    EXPECT_EQ(g.MaxFplAdr_Alt, 100);
    EXPECT_EQ(g.AnzFpl_Alt, 5);

    // Counts of the last sizing that do not fit the tables: the copy fails
    // and the tables are resized keeping what they hold.
    g.AnzFpl_Alt = 8;
    g.MaxFplAdr = 50;
    apply(1, 0);
    EXPECT_EQ(g.Fpl_AdrName.ubound(1), 50);
    EXPECT_EQ(g.Fpl_AdrZeile.ubound(2), 5);
}

TEST_F(ApplySettings, DiagramWindowFromScreenAndPercentages)
{
    auto& g = G();
    // The frame takes 120 twips of the width and 600 of the height, which explains the picture
    // sizes: 16896 - 120 = 16776 and 12672 - 600 = 12072.
    frmAbl().setFrame(120, 600);
    g.Abl_Breite_Proz = 110;
    g.Abl_Hoehe_Proz = 110;
    apply(0, -1);
    EXPECT_EQ(frmAbl().width(), 16896);  // 1024 px * 15 twips * 1.1
    EXPECT_EQ(frmAbl().height(), 12672); // 768 px * 15 twips * 1.1
    EXPECT_EQ(frmAbl().picGlBild.width(), 16776);
    EXPECT_EQ(frmAbl().picGlBild.height(), 12072);
    // The grid is worked out from the picture inside the frame, not from the window: 16776 / 15 =
    // 1118.4.
    EXPECT_EQ(g.Raster_Breite, 1114); // 1118.4 px cut, less 4
    EXPECT_EQ(g.Raster_Hoehe, 800);   // 804.8 px cut, less 4
}

TEST_F(ApplySettings, MenuStatesAndHint)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    // A caption of blanks counts as empty and hides its entry, while one with a leading blank
    // before a name stays visible.
    const QString captions[] = {QStringLiteral("a.sfp"), QStringLiteral("   "), QString(), QStringLiteral(" b.sfp"),
                                QString()};
    for (int i = 0; i <= 4; ++i)
        f.MySchedules[i].setCaption(captions[i]);
    f.lblHinweis.setCaption(QStringLiteral("hint"));

    g.Fpl_Betrieb = 1;
    g.ComPortNr = 0;
    apply(0, -1);
    EXPECT_TRUE(f.EinlMen[2].enabled());
    const bool visible[] = {true, false, false, true, false};
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(f.MySchedules[i].visible(), visible[i]) << i;
    EXPECT_TRUE(f.OptMen[9].enabled());
    EXPECT_EQ(f.lblHinweis.caption(), QString());

    // The captions are unchanged, so the entries now disappear because of the changed operating
    // state and port, not for want of a name.
    g.Fpl_Betrieb = 0;
    g.ComPortNr = 3;
    apply(1, 0);
    EXPECT_FALSE(f.EinlMen[2].enabled());
    for (int i = 0; i <= 4; ++i)
        EXPECT_FALSE(f.MySchedules[i].visible()) << i;
    EXPECT_FALSE(f.OptMen[9].enabled());
}

TEST_F(ApplySettings, TracesFollowTheWantedState)
{
    auto& g = G();
    // These values are set because they appear word for word in the header lines compared further
    // down.
    g.VersionText = QStringLiteral(" Version  12.0.001");
    g.DigSysNr = 4;
    g.IB_Syntax = -1;
    g.BaudZahl = QStringLiteral("19200");
    g.ComPortNr = 2;
    g.Windows_Version = 501;
    // The fields ending in _Neu hold the wanted state; the call opens or closes the files to match
    // and updates the fields without the ending.
    g.TraceError_Neu = -1;
    g.TraceInOut_Neu = -1;
    apply(0, -1);
    EXPECT_EQ(g.TraceError, -1);
    EXPECT_EQ(g.TraceInOut, -1);
    EXPECT_EQ(g.TraceError_Zahl, 1);
    EXPECT_TRUE(vb::files().isOpen(TraceErrorDateiNr));
    EXPECT_TRUE(vb::files().isOpen(TraceInOutDateiNr));

    // Switched off: closed without an end line; the error trace stays on.
    g.TraceError_Neu = 0;
    g.TraceInOut_Neu = 0;
    apply(1, 0);
    // Closing does not clear TraceError. That the file is closed shows in TraceError_Zahl, which
    // turns from 1 to -1.
    EXPECT_EQ(g.TraceError, -1);
    EXPECT_EQ(g.TraceError_Zahl, -1);
    EXPECT_EQ(g.TraceInOut_Zahl, -1);
    EXPECT_FALSE(vb::files().isOpen(TraceErrorDateiNr));
    EXPECT_FALSE(vb::files().isOpen(TraceInOutDateiNr));

    // The Now value is the time of day in seconds: 13 * 3600 + 5 * 60 + 7 = 47107, plus the half
    // second that the clock text does not show.
    const QString stamp = QStringLiteral("25.12.2004 13:05:07 Now=47107.5 *****\r\n");
    // The file must hold the two header lines and nothing after them, which proves that closing
    // wrote no end line.
    EXPECT_EQ(dataFile(QStringLiteral("KVLERROR.DAT")),
              vb::toWin1252(QStringLiteral("***** Start TRACE Errors  Version  12.0.001 ") + stamp +
                            QStringLiteral("***** System=4 Baud=19200 RS232=2  Windows-Version=501 *****\r\n")));
    EXPECT_EQ(dataFile(QStringLiteral("KVLINOUT.DAT")),
              vb::toWin1252(QStringLiteral("***** Start TRACE InOut  Version  12.0.001 ") + stamp +
                            QStringLiteral(" P50X=True Baud=19200 RS232=2  Windows-Version=501 *****\r\n")));

    // The next run start opens the error trace again and appends.
    Trace_Start();
    // The count goes on from the first opening, although it stood at -1 while the file was closed.
    EXPECT_EQ(g.TraceError_Zahl, 2);
    // Closed before the file is read, so that the new header is sure to have been written out.
    vb::files().close(TraceErrorDateiNr);
    EXPECT_EQ(dataFile(QStringLiteral("KVLERROR.DAT")).count("***** Start TRACE Errors"), 2);
}

TEST_F(ApplySettings, ErrorTraceSwitchedOnInTheDialogStaysClosedUntilTheRunStart)
{
    auto& g = G();
    // Sets the current state directly and leaves the wanted one at 0, so the two disagree when the
    // settings are applied.
    g.TraceError = -1; // what the settings dialog does; TraceError_Neu stays 0
    apply(1, 0);
    EXPECT_EQ(g.TraceError, -1);
    // The count of 0 shows that the file has not been opened yet: the call neither opens the trace
    // nor switches it off.
    EXPECT_EQ(g.TraceError_Zahl, 0);
    EXPECT_FALSE(vb::files().isOpen(TraceErrorDateiNr));
}

} // namespace
} // namespace kvl::testing
