// The commands against the real engine: loco commands, accessories and
// markers, routes, random numbers and queues, contacts and conditions, and
// loading another schedule.

#include "schedule_fixture.h"
#include "support/button_faces.h"

#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/services/apply_settings.h"

#include <tuple>
#include <vector>

namespace kvl::schedule_test {

namespace {

using Aufruf = std::tuple<int, int, int, int, int>; // loco, speed, light, kind, reverse

} // namespace

// Runs short schedules through the engine and compares the trace records, the tables in G() and
// the recorded loco commands with what each line should cause. A test first fills the loco,
// accessory, contact or route records its lines refer to, then hands the lines to ausfuehren(),
// which returns the trace. Tests that must change something between loading and running call the
// load and run steps themselves. The slot's set variable, Fpl_SetVar, links many lines: a number 0
// in a line is replaced by its value, and other lines write it.
class CommandTest : public ScheduleTest {
protected:
    void SetUp() override
    {
        ScheduleTest::SetUp();
        // Replaces the loco command with a recorder, set after the base SetUp so that this
        // assignment is the one that stands. It changes no loco record, so a command that goes
        // through the hook leaves Fahrstufe as it was.
        scheduleHooks().Lok_Befehl = [this](int16_t& lok, int16_t& geschw, int16_t& licht, int16_t& art,
                                            int16_t umkehren, int16_t&, float&) {
            aufrufe.emplace_back(lok, geschw, licht, art, umkehren);
        };
    }
    // Gives loco n a full set of values and returns the table's own record, so a caller can still
    // override single fields. The limits are steps 1 to 14, with 7 as the medium speed that "S, M"
    // selects.
    static Lok_Satz& lok(int n, int16_t stufe)
    {
        Lok_Satz& l = G().Lok_Tab(n);
        l.Definiert = -1;
        l.Fahrstufe = stufe;
        l.Fahrtrichtung = 1;
        l.MinStufe = 1;
        l.MaxStufe = 14;
        l.Fahrstufen = 14;
        l.StdLangsam = 3;
        l.StdMittel = 7;
        l.StdHoch = 12;
        l.Licht = 0;
        l.Reglerstufe = 0;
        // Without a port a drive command is recorded for the loco at the panel.
        frmKVL().lblLokNr.setCaption(QString::number(n));
        return l;
    }
    // Places accessory n in position 2. X repeats every 20 numbers: 12 gives 40 + 8 * 12 = 136,
    // while 20 gives 40 again, so numbers 20 apart would share a place.
    static Mag_Satz& magnet(int n, int16_t art = 6)
    {
        Mag_Satz& m = G().Mag_Tab(n);
        m.Art = art;
        m.X = 40 + 8 * (n % 20);
        m.Y = 40;
        m.Richtung = 3;
        m.Stellung = 2;
        m.Grundstellung = 2;
        m.Schaltdauer = 110;
        return m;
    }
    // Copies the pending switching jobs in table order. Entries with Zeit 99999, a negative Zeit
    // or MagNr 0 do not count as jobs and are left out.
    static std::vector<Schaltauftrag_Satz> auftraege()
    {
        std::vector<Schaltauftrag_Satz> r;
        const auto& t = G().Schaltauftrag_Tab;
        for (int i = 1; i <= t.ubound(); ++i)
            if (t(i).Zeit != 99999.0f && t(i).Zeit >= 0 && t(i).MagNr != 0)
                r.push_back(t(i));
        return r;
    }
    std::vector<Aufruf> aufrufe;
};

TEST_F(CommandTest, LocoCommands)
{
    struct Fall {
        const char* zeile;
        int16_t stufe;
        int16_t fahrstufen;
        int16_t digSys;
        // Empty where no command may reach the hook. In these rows a whole-number B line and "S,
        // M" go through it, while S with a number and both commands with a percentage or fraction
        // set Fahrstufe at once.
        std::vector<Aufruf> aufrufe;
        int16_t stufeNach; // the loco's step afterwards (immediate commands)
        // A text starting with a bracket is expected under [1:2]: a line without effect leaves no
        // record of its own, so the first record already belongs to the next line.
        const char* satz;  // first record, "" = not checked
    };
    // Percentages and fractions count from MaxStufe 14: 50% is 7, and 20% is 2.8, rounded to 3,
    // which takes step 3 to 6. Minus 50% from step 6 would be -1 and ends at MinStufe 1, and 200
    // ends at 14. A drive command carries kind -99; a function carries its number, negative for
    // off, so F3 gives 3 or -3. P6 sends nothing here because no function of the loco has picture
    // 6.
    const Fall faelle[] = {
        {"L, 5, B, -2", 0, 14, 1, {}, 0, "(unausgeführt)"},
        {"L, 5, B, -2", 6, 14, 1, {{5, 4, 0, -99, 0}}, 6, "Lok 5 Geschw. verringern um: 2 (Geschw.: 6-->4)"},
        {"L, 5, B, 3", 2, 14, 1, {{5, 5, 0, -99, 0}}, 2, "Lok 5 Geschw. erhöhen um: 3 (Geschw.: 2-->5)"},
        {"L, 5, S, 50%", 0, 14, 1, {}, 7, "Lok 5 Geschwindigkeit 50% von max. (Geschw.: 0-->7)"},
        {"L, 5, S, 0.5", 0, 14, 1, {}, 7, ""},
        {"L, 5, B, 20%", 3, 14, 1, {}, 6, "Lok 5 Geschw. erhöhen um: 20% von max. (Geschw.: 3-->6)"},
        {"L, 5, B, -0.5", 6, 14, 1, {}, 1, ""},
        {"L, 5, B, -50%", 6, 14, 1, {}, 1, ""},
        {"L, 5, S, 0", 0, 14, 1, {}, 0, "Lok 5 anhalten"},
        {"L, 5, S, 0", 5, 0, 1, {}, 0, "Lok 5 anhalten"},
        {"L, 5, S, 9", 0, 0, 1, {}, 9, "Lok 5 Geschwindigkeit 9"},
        {"L, 5, S, 200", 0, 14, 1, {}, 14, ""},
        {"L, 5, B, 0, , 0", 5, 14, 1, {{5, 5, 0, -99, 0}}, 5, "Lok 5 Geschw. unverändert Licht HÄLT (Geschw.: 5-->5)"},
        {"L, 5, S, M", 2, 14, 1, {{5, 7, 0, -99, 0}}, 2, "Lok 5 Geschw. ==> mittlere (Geschw.: 2-->7)"},
        {"L, 5, U, R", 4, 14, 1, {{5, 4, 0, -99, -1}}, 4, "Lok 5 Richtung umkehren rückwärts (Ri.= -->)"},
        {"L, 5, U, V", 4, 14, 3, {}, 4, "Lok 5 Richtung umkehren vorwärts (Ri.= -->)"},
        {"C, 5, F3, 1", 0, 14, 1, {{5, 0, 0, 3, 0}}, 0, "F-Modul Adr.: 5  F3 --> EIN auslösen"},
        {"C, 5, F3, 0", 0, 14, 1, {{5, 0, 0, -3, 0}}, 0, ""},
        {"C, 5, P6, 0", 0, 14, 1, {}, 0, ""},
        {"C, 5, F17, 1", 0, 14, 1, {}, 0, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        aufrufe.clear();
        G().DigSysNr = f.digSys;
        // lok() resets the whole record to 14 steps, so the row's own Fahrstufen must be written
        // after it.
        lok(5, f.stufe).Fahrstufen = f.fahrstufen;
        const QStringList s = ausfuehren({QString::fromUtf8(f.zeile)});
        EXPECT_EQ(aufrufe, f.aufrufe);
        EXPECT_EQ(G().Lok_Tab(5).Fahrstufe, f.stufeNach);
        if (*f.satz) {
            ASSERT_FALSE(s.isEmpty());
            EXPECT_EQ(s[0], satz(QString::fromUtf8(*f.satz == '(' ? "[1:2]" : "[1:1]"), QString::fromUtf8(f.satz)));
        }
    }
}

TEST_F(CommandTest, LocoLineKeepsTheLightButtonsSign)
{
    G().DigSysNr = 1;
    lok(5, 3);
    // Loco 5 must be the panel's current loco, because the button under test belongs to the panel
    // and not to the loco record.
    G().AktLokNr = 5;
    const vb::Control& knopf = frmKVL().picLicht;
    // On comes before off, so both rounds have to change the button. The speed part is B with 0
    // and leaves the step alone.
    for (auto [zeile, an] : {std::pair{"L, 5, B, 0, , 1", true}, std::pair{"L, 5, B, 0, , 0", false}}) {
        SCOPED_TRACE(zeile);
        ausfuehren({QString::fromUtf8(zeile)});
        EXPECT_EQ(knopf.picture(), (an ? frmAbl().imgLicht_on : frmAbl().imgLicht_off).picture());
        EXPECT_EQ(knopf.tag(), an ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_TRUE(test::zeigtZeichen(knopf.picture())) << knopf.picture().toStdString();
    }
}

TEST_F(CommandTest, LocoFromTheSetVariableAndOldSpeed)
{
    lok(7, 0);
    // Loco 0 in the line stands for this value, so the S line below drives loco 7 while its record
    // still names loco 0 and adds the number found.
    G().Fpl_SetVar(1) = 7;
    frmKVL().lblLokNr.setCaption(QStringLiteral("7"));
    QStringList s = ausfuehren({QStringLiteral("L, 0, S, 10")});
    EXPECT_EQ(s[0], satz("[1:1]", "Lok 0 Geschwindigkeit 10 (Lok-Nr.= 7)"));
    EXPECT_EQ(G().Lok_Tab(7).Fahrstufe, 10);

    G().Fpl_SetVar(1) = 200; // beyond MaxLok: no effect, no record
    s = ausfuehren({QStringLiteral("L, 0, S, 3")});
    EXPECT_EQ(s[0], satz("[1:2]", "(unausgeführt)"));

    lok(5, 6);
    aufrufe.clear();
    // From step 6 the first line asks for 0, not -3, and ALT goes back to the step held before it.
    // That is why the two recorded commands carry the speeds 0 and 6.
    s = ausfuehren({QStringLiteral("L, 5, B, -9"), QStringLiteral("L, 5, B, ALT")});
    EXPECT_EQ(G().Lok_Tab(5).Zielstufe, 6);
    EXPECT_EQ(aufrufe, (std::vector<Aufruf>{{5, 0, 0, -99, 0}, {5, 6, 0, -99, 0}}));

    aufrufe.clear();
    G().Lok_Tab(5).Reglerstufe = 0;
    // Gives function 4 of loco 5 the picture 6. P6 is looked up by picture, so the line now
    // switches F4 off, recorded as kind -4; once the entry is 0 again the trace notes the missing
    // picture.
    G().Lok_FktBild(4, 5) = 6;
    s = ausfuehren({QStringLiteral("C, 5, P6, 0")});
    EXPECT_EQ(aufrufe, (std::vector<Aufruf>{{5, 0, 0, -4, 0}}));
    EXPECT_TRUE(trace().join(u'\n').contains(QStringLiteral("AUS auslösen (F4)")));
    G().Lok_FktBild(4, 5) = 0;
    ausfuehren({QStringLiteral("C, 5, P6, 0")});
    EXPECT_TRUE(trace().join(u'\n').contains(QStringLiteral("AUS auslösen (nein, Bild fehlt!)")));
}

TEST_F(CommandTest, AccessoriesMarkersAndHomePosition)
{
    magnet(12);
    // A reserved accessory gets no switching job, yet its record still takes the position asked
    // for.
    magnet(13).Reserviert = -1;
    magnet(14);
    magnet(7, 10);
    // The counter stands at 9 with a maximum of 10, so one more count reaches 10 and it starts
    // again at 0, as the trace shows.
    Mag_Satz& zaehler = magnet(20, 27);
    zaehler.Zaehlerstand = 9;
    zaehler.ZaehlerMax = 10;
    zaehler.ZaehlerStart = 0;
    // The line "M, 0, R" takes its accessory from here, which is why the job list has 14 in that
    // place.
    G().Fpl_SetVar(1) = 14;
    QString modus;
    int16_t teil = -1;
    scheduleHooks().Grundstellung_Schalten = [&](QString& m, int16_t& t) {
        modus = m;
        teil = t;
    };

    const QStringList s = ausfuehren({QStringLiteral("M, 12, G"), QStringLiteral("M, 13, R"), QStringLiteral("M, 20, G"),
                                      QStringLiteral("M, 0, R"), QStringLiteral("M, 30, G"), QStringLiteral("D, 5, 12"),
                                      QStringLiteral("D, 5, 0"), QStringLiteral("A, K"), QStringLiteral("S, 7, O")});
    // Eight lines give these nine records, since accessory 30 has no definition and adds a note to
    // its own record. The ninth line, for accessory 7, is checked through its job below.
    EXPECT_EQ(s.mid(0, 9), (QStringList{
        satz("[1:1]", "Magnet-Nr. 12 = GRÜN/GERADE stellen"),
        satz("[1:2]", "Magnet-Nr. 13 = ROT/ABZWEIGUNG stellen (kein Schalten, res.)"),
        satz("[1:3]", "Universalzähler Nr. 20 = VORWÄRTS-ZÄHLEN (10 -> 0)"),
        satz("[1:4]", "Magnet-Nr. 0 = ROT/ABZWEIGUNG stellen"),
        satz("[1:5]", "Magnet-Nr. 30 = GRÜN/GERADE stellen"),
        satz("[1:5]", "* Definition (30) nicht vorhanden, unausgeführter Befehl"),
        satz("[1:6]", "Definiere Marker Nr. 5 mit Wert  12 (0==>12)"),
        satz("[1:7]", "Marker-Nr. 5 löschen (12==>0)"),
        satz("[1:8]", "Nur Kontakte ==> Grundstellung"),
    }));
    EXPECT_EQ(G().Mag_Tab(13).Stellung, 3); // recorded although not switched
    std::vector<std::pair<int, int>> jobs;
    for (const Schaltauftrag_Satz& a : auftraege())
        jobs.emplace_back(a.MagNr, a.SollStellung);
    // The jobs follow the order of the lines. 13 is absent because it is reserved and 30 because
    // it is undefined.
    EXPECT_EQ(jobs, (std::vector<std::pair<int, int>>{{12, 2}, {20, 2}, {14, 3}, {7, 4}}));
    EXPECT_EQ(modus, QStringLiteral("F"));
    EXPECT_EQ(teil, 2);
}

TEST_F(CommandTest, RoutesSetReleaseAndReplace)
{
    // Both routes have the same start and target, which lets 6 stand in for 5. They hold no
    // elements, so setting one triggers 0 switchings.
    for (int r : {5, 6}) {
        FSt_Satz& f = G().FSt_Kopf(r);
        f.Definiert = -1;
        f.FStNr = static_cast<int16_t>(r);
        f.StartX = 16;
        f.StartY = 16;
        f.ZielX = 80;
        f.ZielY = 16;
    }
    G().Marker_Tab(3) = 9;
    // The first line sets route 5. The second finds it set and takes 6 instead, shown in brackets;
    // the third releases 5, so only 6 stays active. The last line reads its route number from
    // marker 3, where 9 names no defined route.
    const QStringList s = ausfuehren({QStringLiteral("X, 5"), QStringLiteral("X, 5"), QStringLiteral("X, 5, F"),
                                      QStringLiteral("Y, 3")});
    EXPECT_EQ(s.mid(0, 5), (QStringList{
        satz("[1:1]", "Fahrstr.-Nr. 5 stellen (0 Schaltungen ausgelöst)"),
        satz("[1:2]", "Fahrstr.-Nr. 5 stellen (6) (0 Schaltungen ausgelöst)"),
        satz("[1:3]", "Freigeben Fahrstr.-Nr. 5 (5)"),
        satz("[1:4]", "Fahrstraße via Marker-Nr. 3 stellen"),
        satz("[1:4]", "* Definition (9) nicht vorhanden, unausgeführter Befehl"),
    }));
    EXPECT_EQ(G().FSt_Kopf(5).Aktiv, 0);
    EXPECT_EQ(G().FSt_Kopf(6).Aktiv, -1);

    // A wait for the set route ends at once and sets it (refused: 6 is set).
    const QStringList w = ausfuehren({QStringLiteral("X, 6, W, R")});
    EXPECT_EQ(w.mid(0, 2), (QStringList{satz("[1:1]", "Warten auf Fahrstr.-Nr. 6 RESERVIERT"),
                                        satz("[1:1]", "Ende: Warten auf Fahrstr.-Nr. 6 RESERVIERT", true)}));
}

TEST_F(CommandTest, RandomNumbersAndQueues)
{
    // A fixed 0.5 makes the draws exact: the lower bound plus half the count of values, rounded
    // down. From 3 to 10 there are 8 values, so 3 + 4 = 7; from 1 to 6 there are 6, so 1 + 3 = 4,
    // and I2 puts that into the second variable.
    FL().Zufall = [] { return 0.5; };
    G().Fpl_SetVar(1) = 3;
    QStringList s = ausfuehren({QStringLiteral("I, 0, 10"), QStringLiteral("I, 5, 5"), QStringLiteral("I2, 1, 6"),
                                QStringLiteral("V, 9"), QStringLiteral("I, 0, 2")});
    EXPECT_EQ(s[0], satz("[1:1]", "Erzeuge Zufallszahl zwischen 0 <SETVar=3> und 10 =>SETVar[] <7>"));
    EXPECT_EQ(s[1], satz("[1:2]", "Erzeuge Zufallszahl zwischen 5 und 5 =>SETVar[] <5>"));
    EXPECT_EQ(G().Fpl_SetVar(2), 4);
    // Upper bound below the lower one: drawn between the two (2 .. 9).
    EXPECT_EQ(s[4], satz("[1:5]", "Erzeuge Zufallszahl zwischen 0 <SETVar=9> und 2 =>SETVar[] <6>"));

    // The queue holds 7, 8 and 9, and the S steps are relative and go round: 1 on from 7 is 8, 5
    // on from there is 7, and 1 back is 9. P with -20 ends at 0 and not below, and V delivers that
    // 0 to the set variable.
    s = ausfuehren({QStringLiteral("Q, A, 3, 7"), QStringLiteral("Q, E, 3, 8"), QStringLiteral("Q, E, 3, 9"),
                    QStringLiteral("Q, S, 3, 1"), QStringLiteral("Q, S, 3, 5"), QStringLiteral("Q, S, 3, -1"),
                    QStringLiteral("Q, P, 3, -20"), QStringLiteral("Q, V, 3"), QStringLiteral("V, 44"),
                    QStringLiteral("Q, G, 3, 1"), QStringLiteral("Q, M, 3")});
    EXPECT_TRUE(s[3].endsWith(QStringLiteral("(Wert= 8)")));
    EXPECT_TRUE(s[4].endsWith(QStringLiteral("(Wert= 7)")));
    EXPECT_TRUE(s[5].endsWith(QStringLiteral("(Wert= 9)")));
    EXPECT_TRUE(s[6].endsWith(QStringLiteral("(= 0)")));
    EXPECT_TRUE(s[7].endsWith(QStringLiteral("(SetVar= 0)")));
    // G stored the set variable's 44 in entry 1; entry 2 still has its 8.
    EXPECT_EQ(G().Fpl_Queue(3, 1, 1), 44);
    EXPECT_EQ(G().Fpl_Queue(3, 2, 1), 8);
    EXPECT_EQ(G().Fpl_Queue(3, 0, 1), 1);
}

TEST_F(CommandTest, ContactsSetAndRead)
{
    Kont_Satz& k = kontakt(12, 3, 3);
    k.Loco = 3;
    // Bits in BufRM count from 0, so contact 12 is bit 11. Freeing the contact has to clear this
    // bit along with the status and the loco.
    vb::SetBit(G().BufRM, 11, 1);
    ausfuehren({QStringLiteral("B, 12, F")});
    EXPECT_EQ(G().Kont_Tab(12).Loco, -1);
    EXPECT_EQ(G().Kont_Tab(12).Stat, 2);
    EXPECT_EQ(vb::GetBit(G().BufRM, 11), 0);

    // Contact 0 in the line means contact 12 from here. Afterwards the variable holds the loco
    // number 3, so a following line with 0 would refer to 3.
    G().Fpl_SetVar(1) = 12;
    QStringList s = ausfuehren({QStringLiteral("B, 0, B, 3")});
    EXPECT_EQ(s[0], satz("[1:1]", "Belege Kontakt 0 => BELEGT mit Lok-Nr. 3 (SetVar=12==>3)"));
    EXPECT_EQ(G().Kont_Tab(12).Stat, 3);
    EXPECT_EQ(G().Kont_Tab(12).Loco, 3);
    EXPECT_EQ(G().Fpl_SetVar(1), 3);

    G().LNV = -1;
    G().Kont_Tab(12).Loco = 8;
    // H copies the loco of contact 12 into the variable of the given number, here 2. Contact 40
    // has no definition, so its record is followed by a note under the same line.
    s = ausfuehren({QStringLiteral("H, 12, 2"), QStringLiteral("B, 40, B")});
    EXPECT_EQ(G().Fpl_SetVar(2), 8);
    EXPECT_EQ(s[1], satz("[1:2]", "Belege Kontakt 40 => BELEGT"));
    EXPECT_EQ(s[2], satz("[1:2]", "* Definition (40) nicht vorhanden, unausgeführter Befehl"));
}

// In a layout of 72 the tables hold contacts up to 64. A line naming 70 keeps
// its number and finds no contact placed there: B, K and F do not act, the
// trace says so and the slot goes on; H reads no loco. A number above 72 is
// taken as 72. Contact 64, where such numbers used to land, is left alone.
TEST_F(CommandTest, ContactsBetweenTheTablesAndTheHighestNumberAreNotPlaced)
{
    G().Max_KontNr = 72;
    int16_t geaendert = 1;
    Einstellungen_Anwenden(geaendert, 0);
    ASSERT_EQ(G().Kont_Tab.ubound(), 64);
    Kont_Satz& k = kontakt(64, 3, 3);
    k.Loco = 5;
    // Contact 64's bit, set here so that a line wrongly acting on the last contact would show as a
    // cleared bit.
    vb::SetBit(G().BufRM, 63, 1);
    G().LNV = -1;
    // A value other than -1, so that the -1 expected afterwards proves that H wrote its result for
    // "no loco".
    G().Fpl_SetVar(1) = 7;
    const QStringList s = ausfuehren({QStringLiteral("K, 70, B"), QStringLiteral("K, 80, B"),
                                      QStringLiteral("F, K, 70, B"), QStringLiteral("D, 1, 1"),
                                      QStringLiteral("B, 70, F"), QStringLiteral("H, 70"), QStringLiteral("D, 2, 2")});
    EXPECT_EQ(zeile(1).Modus, 70);
    EXPECT_EQ(zeile(2).Modus, 72);
    EXPECT_EQ(zeile(3).Wert1, 70.0f);
    EXPECT_EQ(zeile(5).Modus, 70);
    EXPECT_EQ(zeile(6).Modus, 70);
    const auto notiz = [](const char* kennung, int n) {
        return satz(QString::fromLatin1(kennung),
                    QStringLiteral("* Definition (%1) nicht vorhanden, unausgeführter Befehl").arg(n));
    };
    for (const auto& [kennung, n] : {std::pair{"[1:1]", 70}, {"[1:2]", 72}, {"[1:3]", 70}, {"[1:5]", 70}})
        EXPECT_TRUE(s.contains(notiz(kennung, n))) << kennung << "\n" << s.join(u'\n').toStdString();
    // The condition on contact 70 counts as false, so the marker line after it is skipped. Marker
    // 2 is set by the last line and shows that the slot got past all the others.
    EXPECT_EQ(G().Marker_Tab(1), 0);
    EXPECT_EQ(G().Marker_Tab(2), 2);
    EXPECT_EQ(G().Fpl_SetVar(1), -1);
    EXPECT_EQ(G().Kont_Tab(64).Stat, 3);
    EXPECT_EQ(G().Kont_Tab(64).Loco, 5);
    EXPECT_EQ(vb::GetBit(G().BufRM, 63), 1);
    // The notes go to the trace alone; no message box may have come up.
    EXPECT_TRUE(port.asked().empty());
}

// A schedule loaded before the highest contact was lowered keeps the numbers
// it was compiled with. Those above the new limit have no record: B, K and F
// do not act, the trace says so, the wait is abandoned and the slot goes on;
// H reads no loco. Nothing reaches past the tables.
TEST_F(CommandTest, ContactsOfAScheduleLoadedBeforeTheLimitWasLoweredAreNotPlaced)
{
    ASSERT_EQ(G().Max_KontNr, 64);
    kontakt(50, 3, 3).Loco = 5;
    G().LNV = -1;
    G().Fpl_SetVar(1) = 7;
    G().Trace_FplNr = 0;
    // Loads without starting, so the limit can be lowered between compiling and running. The
    // checks after it make sure the compiled lines hold 50 both before and after that change.
    fahrplan({QStringLiteral("K, 50, B"), QStringLiteral("B, 50, B"), QStringLiteral("F, K, 50, B"),
              QStringLiteral("D, 1, 1"), QStringLiteral("H, 50"), QStringLiteral("D, 2, 2")});
    ASSERT_EQ(zeile(1).Modus, 50);
    ASSERT_EQ(zeile(3).Wert1, 50.0f);

    G().Max_KontNr = 48;
    int16_t modus = 1;
    Einstellungen_Anwenden(modus, 0);
    ASSERT_EQ(G().Kont_Tab.ubound(), 48);
    ASSERT_EQ(zeile(1).Modus, 50);

    G().Fpl_StartStop(1) = 1;
    ablauf();
    const QStringList s = saetze();
    const QString notiz = QStringLiteral("* Definition (50) nicht vorhanden, unausgeführter Befehl");
    for (const char* kennung : {"[1:1]", "[1:2]", "[1:3]"}) {
        EXPECT_TRUE(s.contains(satz(QString::fromLatin1(kennung), notiz)))
            << kennung << "\n" << s.join(u'\n').toStdString();
    }
    // The K line would otherwise wait for contact 50; 0 means that no line is waiting any more.
    EXPECT_EQ(G().Fpl_Tab(1).WarteZeile, 0);
    EXPECT_EQ(G().Marker_Tab(1), 0);
    EXPECT_EQ(G().Marker_Tab(2), 2);
    EXPECT_EQ(G().Fpl_SetVar(1), -1);
    EXPECT_TRUE(port.asked().empty()) << port.last().prompt.toStdString();
}

TEST_F(CommandTest, ConditionsOnContactsKeepTheBlockTime)
{
    Kont_Satz& k = kontakt(5, 1, 3); // reed contact, occupied
    k.Sperrzeit = 5;
    // True, then false within the block time, true again after it.
    const QStringList s = ausfuehren({QStringLiteral("F, K, 5, B"), QStringLiteral("D, 1, 1"),
                                      QStringLiteral("F, K, 5, B"), QStringLiteral("D, 2, 1"), QStringLiteral("Z, 60"),
                                      QStringLiteral("F, K, 5, B"), QStringLiteral("D, 3, 1"), QStringLiteral("E")});
    EXPECT_EQ(G().Marker_Tab(1), 1);
    EXPECT_EQ(G().Marker_Tab(2), 0);
    EXPECT_EQ(G().Marker_Tab(3), 1);
    EXPECT_EQ(s[0], satz("[1:1]", "Falls Kontakt-Nr. 5 BELEGT, dann:  (ist: BELEGT)"));
    EXPECT_TRUE(s[2].startsWith(satz("[1:3]", "Falls Kontakt-Nr. 5 BELEGT, dann: (<5 Sek.!)"))) << s[2].toStdString();
    EXPECT_EQ(s[3], satz("[1:3]", "unausgeführt: D, 2, 1", true));

    // Just changed to free: true once after a test saw it occupied.
    G().Marker_Tab(1) = 0;
    G().Kont_Tab(5).I_St = 2; // each load sets the contacts to their initial state
    // X is true only on the change. The first run compares free with the occupied state seen by
    // the test above, the second finds free as before, so the marker is cleared in between to tell
    // them apart.
    const QStringList wechsel = {QStringLiteral("F, K, 5, X"), QStringLiteral("D, 1, 1"), QStringLiteral("E")};
    ausfuehren(wechsel);
    EXPECT_EQ(G().Marker_Tab(1), 1);
    G().Marker_Tab(1) = 0;
    ausfuehren(wechsel);
    EXPECT_EQ(G().Marker_Tab(1), 0);
}

TEST_F(CommandTest, TrueOrChainReleasesItsContact)
{
    G().LNV = -1;
    Kont_Satz& a = kontakt(5, 1, 3);
    a.AutoFrei = -1;
    a.Loco = 4;
    kontakt(6);
    // H is expected to deliver -1 when the conditions leave it no contact, and contact 0 is given
    // the same value.
    G().Kont_Tab(0).Loco = -1;
    const QStringList s = ausfuehren({QStringLiteral("F, K, 5, B, OR"), QStringLiteral("F, K, 6, B"),
                                      QStringLiteral("D, 1, 1"), QStringLiteral("H, ?"), QStringLiteral("E")});
    EXPECT_EQ(G().Marker_Tab(1), 1);
    // Contact 5 made the OR chain true and has AutoFrei set, so it is released although the line
    // that ended the chain was false.
    EXPECT_EQ(G().Kont_Tab(5).Stat, -2);
    EXPECT_EQ(G().Fpl_SetVar(1), -1); // the last line was false: no contact is left for H
    EXPECT_EQ(s[1], satz("[1:2]", "Falls Kontakt-Nr. 6 BELEGT, dann: (ist: FREI)", true));

    // The same with both true leaves contact 5 for "H, ?".
    G().Kont_Tab(6).I_St = 3; // each load sets the contacts to their initial state
    G().bTime(5) = 0;
    ausfuehren({QStringLiteral("F, K, 5, B, AND"), QStringLiteral("F, K, 6, B"), QStringLiteral("H, ?")});
    // Loco 4 is that of contact 5, the first of the two in the chain.
    EXPECT_EQ(G().Fpl_SetVar(1), 4);
}

TEST_F(CommandTest, LoadAnotherScheduleIntoASlotAtALabel)
{
    datei(QStringLiteral("ZUG2.SFP"), {QStringLiteral("D, 1, 1"), QStringLiteral("!ABFAHRT"), QStringLiteral("D, 2, 2"),
                                        QStringLiteral("E")});
    const QStringList s = ausfuehren({QStringLiteral("N3, zug2.sfp, 1, ABFAHRT"), QStringLiteral("D, 3, 3"),
                                      QStringLiteral("E")});
    EXPECT_EQ(s[0], satz("[1:1]", "Laden: ZUG2.SFP  (3:St-Fpl:ABFAHRT=2)"));
    EXPECT_EQ(G().Marker_Tab(1), 0);
    EXPECT_EQ(G().Marker_Tab(2), 2);
    EXPECT_EQ(G().Marker_Tab(3), 3);
    EXPECT_EQ(G().Fpl_Namen(3), QStringLiteral("ZUG2"));

    // Into the own slot: the slot goes on in the new schedule.
    G().Marker_Tab(1) = 0;
    // Without a number after N the slot replaces its own schedule. The line after it is gone by
    // then, so marker 3 keeps 3 and does not become 9.
    ausfuehren({QStringLiteral("N, ZUG2.SFP"), QStringLiteral("D, 3, 9")});
    EXPECT_EQ(G().Marker_Tab(1), 1);
    EXPECT_EQ(G().Marker_Tab(3), 3);

    // A label the file lacks: line 1, with a note.
    G().Marker_Tab(1) = 0;
    const QStringList f = ausfuehren({QStringLiteral("N, ZUG2.SFP, 1, WOANDERS")});
    EXPECT_EQ(G().Marker_Tab(1), 1);
    EXPECT_EQ(f[1], satz("[1:1]", "* Definition (St-Fpl:WOANDERS) nicht vorhanden"));
}

TEST_F(CommandTest, OperatingLines)
{
    G().Fpl_SetVar(1) = 12;
    const QStringList s = ausfuehren({QStringLiteral("/, T, 0"), QStringLiteral("D, 1, 1"), QStringLiteral("/, T, 1"),
                                      QStringLiteral("/, I, Wert &setvar& erreicht")});
    EXPECT_EQ(s.mid(0, 3), (QStringList{satz("[1:1]", "TRACE ausschalten!"), satz("[1:3]", "TRACE einschalten!"),
                                        satz("[1:4]", "INFO: Wert &setvar& erreicht")}));
    EXPECT_EQ(frmKVL().lblMagnBez.caption(), QStringLiteral("INFO(1):  Wert 12 erreicht"));
    EXPECT_EQ(frmKVL().lblMagnBez.foreColor(), 0x00FFFF00u);

    // Without a trace the switch is "not executed".
    G().Trace_FplNr = -1;
    G().Fpl_AlleBef = -1;
    fahrplan({QStringLiteral("/, T, 1")});
    G().Fpl_StartStop(1) = 1;
    int16_t modus = 1;
    // Cleared after loading and before the start, so the check below can tell that the T line did
    // not switch it on.
    G().Fpl_Tab(1).TraceAn = 0;
    Fpl_Ablauf_Start();
    Fpl_Durchlauf();
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral(" 1: TRACE einschalten!(unausgeführt)"));
    EXPECT_EQ(G().Fpl_Tab(1).TraceAn, 0);
    (void)modus;
    laufen();
    Fpl_Ablauf_Ende(false);
}

} // namespace kvl::schedule_test

namespace kvl::schedule_test {

TEST_F(CommandTest, SoundsByNumberAndByFileBesideTheSchedule)
{
    // Only the name handed to the player is compared, so no such file has to exist.
    G().Wav_Tab(5).WavDatei = QStringLiteral("C:\\WAV\\HUPE.WAV");
    const QString gong = datei(QStringLiteral("gong.wav"), {});
    vb::Control& mm = frmKVL().mmTon;
    ausfuehren({QStringLiteral("P, 5")});
    EXPECT_EQ(mm.extra(QStringLiteral("FileName")).toString(), QStringLiteral("C:\\WAV\\HUPE.WAV"));
    // The name as written on the line, found beside the schedule whatever its case.
    ausfuehren({QStringLiteral("P, GONG.WAV  * Bemerkung")});
    EXPECT_EQ(mm.extra(QStringLiteral("FileName")).toString(), gong);

    // A sound number beyond the table is an error of the line.
    port.answerMsgBox(vb::vbIgnore);
    ausfuehren({QStringLiteral("P, 100"), QStringLiteral("D, 1, 1")});
    EXPECT_TRUE(port.last().prompt.endsWith(QStringLiteral("AblaufFahrplan")));
    EXPECT_EQ(G().Marker_Tab(1), 1);
}

} // namespace kvl::schedule_test

namespace kvl::schedule_test {

TEST_F(CommandTest, ConditionChainStopsAtTheSlotsLastLine)
{
    // Slot 1 holds three lines, slot 2 follows directly.
    Glob& g = G();
    g.Fpl_Tab(1).Kapazitaet = 2;
    g.Fpl_Tab(2).ErsteZeile = 4;
    for (int k : {5, 6, 7, 8})
        kontakt(k, 3, 3);
    fahrplan({QStringLiteral("F, K, 8, F")}, 2, QStringLiteral("ZWEI.SFP"));
    // The third line also ends in AND and so asks for another condition where the slot has none.
    // Reading on would reach slot 2's false one, turn the chain false and leave a record of an
    // unexecuted line.
    const QStringList s = ausfuehren({QStringLiteral("F, K, 5, B, AND"), QStringLiteral("F, K, 6, B, AND"),
                                      QStringLiteral("F, K, 7, B, AND")});
    // Slot 2's line (contact 8 free: false) is not part of slot 1's chain.
    for (const QString& z : s)
        EXPECT_FALSE(z.contains(QStringLiteral("Kontakt-Nr. 8"))) << z.toStdString();
    EXPECT_FALSE(s.join(u'\n').contains(QStringLiteral("unausgeführt:")));
    EXPECT_EQ(g.Fpl_Tab(1).Status, FplStatus_Beendet);
}

} // namespace kvl::schedule_test
