// Lowering the highest contact number in the settings: every field that
// names a contact above the new limit goes with the contacts, so that the
// layout and the check point the program then writes load again.

#include "settings_fixture.h"

#include "kvl2001/core/records/accessories.h"
#include "kvl2001/core/defaults/contact_defaults.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/drawing/redraw.h"
#include "kvl2001/engine/contact_activities.h"
#include "kvl2001/engine/free_activities.h"
#include "kvl2001/engine/loco_activity.h"
#include "kvl2001/files/checkpoint_file.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/mainwindow/file_menu.h"
#include "kvl2001/schedule/interpreter.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/services/apply_settings.h"
#include "kvl2001/services/service_data.h"
#include "platform/error_trap.h"
#include "platform/file_table.h"
#include "platform/picture_box.h"
#include "platform/vb_msgbox.h"
#include "platform/win1252.h"

#include <QFile>
#include <QTemporaryDir>

#include <tuple>

namespace kvl::settings_test {
namespace {

class Kontaktgrenze : public SettingsTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        alterOrdner = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", ordner.path().toUtf8());
        SettingsTest::SetUp();
    }
    void TearDown() override
    {
        vb::files().abandonAll();
        SettingsTest::TearDown();
        if (alterOrdner.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", alterOrdner);
    }

    // A fresh program, as a new start is.
    void neuStart()
    {
        vb::files().abandonAll();
        SettingsTest::SetUp();
    }

    // A layout of 64 contacts: contact 3 placed, an accessory and a counter.
    static void anlage()
    {
        auto& g = G();
        ASSERT_EQ(g.Max_KontNr, 64);
        g.AnlageVorhanden = -1;
        g.Kont_Tab(3).Art = 3;
        g.Kont_Tab(3).X = 40;
        g.Kont_Tab(3).Y = 40;
        g.Mag_Tab(2).Art = 6;
        g.Mag_Tab(4).Art = 27;
    }

    // A loco the activities can drive.
    static void lokDefinieren(int16_t nr)
    {
        Lok_Satz& l = G().Lok_Tab(nr);
        l.Definiert = -1;
        l.Fahrtrichtung = 1;
        l.MinStufe = 1;
        l.MaxStufe = 14;
        l.Fahrstufen = 14;
    }

    // Contact 50 placed, above the limit the tests lower to.
    static Kont_Satz& kontakt50()
    {
        Kont_Satz& k = G().Kont_Tab(50);
        k.Art = 3;
        k.X = 80;
        k.Y = 80;
        return k;
    }

    // "Höchste Kontaktnummer" 45 (stored as 48), OK; the answer is given
    // when the dialog asks.
    void senken(int antwort)
    {
        FrmEinst& f = oeffnen();
        tippen(f.txbWINI[8], u"45"_s);
        if (antwort != 0)
            port.answerMsgBox(antwort);
        sevEOK_Click();
    }

    QString datei() const { return ordner.path() + u"/Anlage.kvl"_s; }

    // Writes the schedule's lines and loads it into the slot, as the
    // schedule menu does under schedule control.
    void fahrplan(int16_t slot, const QString& name, const QStringList& zeilen)
    {
        G().Fpl_Betrieb = 1;
        frmKVL().vsbFplName.setMin(-G().AnzFpl);
        const QString pfad = ordner.filePath(name);
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& z : zeilen)
            f.write(vb::toWin1252(z) + "\r\n");
        f.close();
        D().LadeDatei = pfad;
        int16_t antwort = 0;
        filesHooks().Fahrplan_Datei_Einlesen(slot, antwort);
        ASSERT_EQ(G().Fpl_Tab(slot).Status, FplStatus_Geladen);
    }

    void sichern()
    {
        FD().AnlagePfad = datei();
        int16_t modus = 0, slot = 0, antwort = 0;
        Anlage_Sichern(modus, slot, antwort);
    }

    void laden()
    {
        D().LadeDatei = datei();
        int16_t slot = 0, antwort = 0;
        Datei_Einlesen(0, slot, antwort);
    }

    // The check point read as the restart menu reads it: the error that
    // reached the menu's trap (number 0: none) and its text.
    static vb::VbError checkpointLesen()
    {
        vb::VbError fehler(0);
        vb::runSteps(vb::Trap{[&](const vb::VbError& e, int) {
                         fehler = e;
                         return vb::vbCancel;
                     }},
                     {[] { Checkpoint_Lesen(); }});
        vb::files().abandon(4);
        return fehler;
    }

    QTemporaryDir ordner;
    QByteArray alterOrdner;
};

// The contact an activity takes its loco from; the loco number where it
// names none.
int16_t lokVonKontakt(const Kont_Aktion& a) { return a.LokNr == -2 ? a.LokVonKont : a.LokNr; }

// One kind of field that names a contact: set to a number, read back.
struct Verweis {
    const char* name;
    void (*setzen)(int16_t nummer);
    int16_t (*lesen)(int16_t nummer);
    int16_t keiner;         // the field's "none"
    bool imCheckpoint;      // the check point holds the field
    bool wartet = false;    // contact 3's activities wait on the number
};

const Verweis verweise[] = {
    {"placed contact",
     [](int16_t n) {
         G().Kont_Tab(n).Art = 3;
         G().Kont_Tab(n).X = 80;
         G().Kont_Tab(n).Y = 80;
     },
     [](int16_t n) -> int16_t { return n <= G().Kont_Tab.ubound() && G().Kont_Tab(n).Art == 3 ? n : 0; }, 0,
     true},
    {"wait contact", [](int16_t n) { G().Kont_Tab(3).WarteKont = n; },
     [](int16_t) { return G().Kont_Tab(3).WarteKont; }, 0, true, true},
    {"coupled contact", [](int16_t n) { G().Kont_Tab(3).KoppelKont = n; },
     [](int16_t) { return G().Kont_Tab(3).KoppelKont; }, 0, true},
    {"loco from contact when occupied", [](int16_t n) { G().Kont_Tab(3).Belegt.LokVonKont = n; },
     [](int16_t) { return G().Kont_Tab(3).Belegt.LokVonKont; }, 0, true},
    {"loco from contact when free", [](int16_t n) { G().Kont_Tab(3).Frei.LokVonKont = n; },
     [](int16_t) { return G().Kont_Tab(3).Frei.LokVonKont; }, 0, true},
    {"accessory's trigger on every switching", [](int16_t n) { G().Mag_Tab(2).AuslKont(1) = n; },
     [](int16_t) { return G().Mag_Tab(2).AuslKont(1); }, 0, true},
    {"accessory's trigger at its third position", [](int16_t n) { G().Mag_Tab(2).AuslKont(4) = n; },
     [](int16_t) { return G().Mag_Tab(2).AuslKont(4); }, 0, true},
    {"counter's contact at the maximum", [](int16_t n) { G().Mag_Tab(4).AuslKont(2) = n; },
     [](int16_t) { return G().Mag_Tab(4).AuslKont(2); }, 0, true},
    {"lock contact in the green list", [](int16_t n) { G().Mag_SperrKont(0, 2) = n; },
     [](int16_t) { return G().Mag_SperrKont(0, 2); }, 0, true},
    {"lock contact in the red list", [](int16_t n) { G().Mag_SperrKont(10, 2) = n; },
     [](int16_t) { return G().Mag_SperrKont(10, 2); }, 0, true},
    {"clock contact at a fixed time", [](int16_t n) { G().UhrSt_Zeit(0).Kontakte(1) = n; },
     [](int16_t) { return G().UhrSt_Zeit(0).Kontakte(1); }, 0, false},
    {"clock contact at intervals", [](int16_t n) { G().UhrSt_Takt(5).Kontakte(5) = n; },
     [](int16_t) { return G().UhrSt_Takt(5).Kontakte(5); }, 0, false},
    {"tracking start contact", [](int16_t n) { G().LokV_Tab(0, 0, 3) = n; },
     [](int16_t) { return G().LokV_Tab(0, 0, 3); }, -1, true},
    {"tracking target contact", [](int16_t n) { G().LokV_Tab(0, 0, n) = 3; },
     [](int16_t n) -> int16_t { return n <= G().LokV_Tab.ubound(3) && G().LokV_Tab(0, 0, n) == 3 ? n : 0; }, 0,
     true},
    // Loco "?" of an activity: the loco on that contact. Where the contact
    // goes, the activity has no loco (-1), not the loco on its own contact.
    {"loco \"?\" from contact when occupied",
     [](int16_t n) {
         G().Kont_Tab(3).Belegt.LokNr = -2;
         G().Kont_Tab(3).Belegt.LokVonKont = n;
     },
     [](int16_t) { return lokVonKontakt(G().Kont_Tab(3).Belegt); }, -1, true},
    {"loco \"?\" from contact when free",
     [](int16_t n) {
         G().Kont_Tab(3).Frei.LokNr = -2;
         G().Kont_Tab(3).Frei.LokVonKont = n;
     },
     [](int16_t) { return lokVonKontakt(G().Kont_Tab(3).Frei); }, -1, true},
};

// Each kind at 50 in a layout of 64, lowered to 48: No leaves the limit
// and the reference; Yes clears the reference to its "none", and the saved
// layout and a check point written then load without a box. A reference at
// 48 stays, through the save and the load, and nothing is asked.
TEST_F(Kontaktgrenze, LoweringClearsEveryReferenceAboveTheLimitSoThatTheSavedLayoutLoads)
{
    // Each row on its own: a failed one does not hide the others.
    const auto pruefen = [&](const Verweis& v, int16_t nummer) {
        SCOPED_TRACE(std::string(v.name) + " " + std::to_string(nummer));
        const QString frage =
            u"Höchste Kontaktnummer 48: belegte Nummern 49 bis 50 und alle Verweise auf sie gehen verloren. "_s
            + (v.wartet ? u"Die Aktivitäten der Kontakte 3 warten auf sie und werden gelöscht. "_s : QString())
            + u"Trotzdem übernehmen?"_s;
        const int16_t erwartet = nummer == 50 ? v.keiner : nummer;
        neuStart();
        anlage();
        v.setzen(nummer);

        if (nummer == 50) {
            senken(vb::vbNo);
            const bool gefragt = port.asked().size() == 1u;
            EXPECT_TRUE(gefragt) << "no question";
            if (gefragt) {
                EXPECT_EQ(port.last().prompt.toStdString(), frage.toStdString());
                EXPECT_EQ(port.last().style, vb::vbYesNo + vb::vbQuestion);
                EXPECT_TRUE(frmEinst().loaded());
                EXPECT_EQ(G().Max_KontNr, 64);
                EXPECT_EQ(v.lesen(nummer), nummer) << "No changed the reference";
                sevECanc_Click();
                port.clearRecord();
                senken(vb::vbYes);
                EXPECT_EQ(port.asked().size(), 1u);
            }
        } else {
            senken(0);
            EXPECT_EQ(port.asked().size(), 0u) << port.last().prompt.toStdString();
        }
        EXPECT_FALSE(frmEinst().loaded());
        ASSERT_EQ(G().Max_KontNr, 48);
        EXPECT_EQ(v.lesen(nummer), erwartet);

        sichern();
        Checkpoint_Schreiben();
        port.clearRecord();

        neuStart();
        laden();
        EXPECT_EQ(port.asked().size(), 0u) << port.last().prompt.toStdString();
        EXPECT_EQ(FD().AnlagePfad, datei());
        EXPECT_EQ(G().Max_KontNr, 48);
        EXPECT_EQ(v.lesen(nummer), erwartet) << "after the load";

        neuStart();
        const vb::VbError fehler = checkpointLesen();
        EXPECT_EQ(fehler.number(), 0) << fehler.description().toStdString();
        EXPECT_EQ(port.asked().size(), 0u) << port.last().prompt.toStdString();
        EXPECT_EQ(G().Max_KontNr, 48);
        if (v.imCheckpoint) {
            EXPECT_EQ(v.lesen(nummer), erwartet) << "after the restart";
        }
    };
    for (const Verweis& v : verweise)
        for (const int16_t nummer : {int16_t(50), int16_t(48)})
            pruefen(v, nummer);
}

// The lists that end at their first empty entry lose only the number that
// goes: a lock list and a target's tracking alternatives close up. A
// contact coupled from one that goes is no longer coupled.
TEST_F(Kontaktgrenze, ListsCloseUpAndACouplingFromAContactThatGoesEnds)
{
    auto& g = G();
    anlage();
    g.Mag_SperrKont(0, 2) = 50;
    g.Mag_SperrKont(1, 2) = 5;
    g.Mag_SperrKont(10, 2) = 50;
    g.Mag_SperrKont(11, 2) = 7;
    g.LokV_Tab(0, 0, 3) = 50;
    g.LokV_Tab(0, 1, 3) = 2002;
    g.LokV_Tab(1, 0, 3) = 5;
    g.LokV_Tab(1, 1, 3) = 3004;
    g.Kont_Tab(50).Art = 3;
    g.Kont_Tab(50).KoppelKont = 3;
    g.Kont_Tab(3).Gekoppelt = -1;
    g.Kont_Tab(3).GekoppeltVon = 50;
    senken(vb::vbYes);
    ASSERT_EQ(g.Max_KontNr, 48);
    EXPECT_EQ(g.Kont_Tab(3).Gekoppelt, 0);
    EXPECT_EQ(g.Kont_Tab(3).GekoppeltVon, 0);
    sichern();
    neuStart();
    laden();
    // The tables as the new start read them.
    auto& h = G();
    EXPECT_TRUE(port.asked().empty()) << port.last().prompt.toStdString();
    EXPECT_EQ(h.Mag_SperrKont(0, 2), 5);
    EXPECT_EQ(h.Mag_SperrKont(1, 2), 0);
    EXPECT_EQ(h.Mag_SperrKont(10, 2), 7);
    EXPECT_EQ(h.Mag_SperrKont(11, 2), 0);
    EXPECT_EQ(h.LokV_Tab(0, 0, 3), 5);
    EXPECT_EQ(h.LokV_Tab(0, 1, 3), 3004);
    EXPECT_EQ(h.LokV_Tab(1, 0, 3), -1);
    EXPECT_EQ(h.LokV_Tab(1, 1, 3), 0);
}

// The question in English, No: nothing changes.
TEST_F(Kontaktgrenze, TheQuestionInEnglishSaysTheReferencesGoToo)
{
    Texte_Englisch();
    anlage();
    G().UhrSt_Takt(0).Kontakte(1) = 50;
    senken(vb::vbNo);
    ASSERT_EQ(port.asked().size(), 1u);
    EXPECT_EQ(port.last().prompt.toStdString(), "Highest contact number 48: numbers in use 49 to 50 and all "
                                                "references to them will be lost. Apply anyway?");
    EXPECT_EQ(G().Max_KontNr, 64);
    EXPECT_EQ(G().UhrSt_Takt(0).Kontakte(1), 50);
    sevECanc_Click();
}

// Where a contact goes, what depended on it goes too. An activity whose
// loco was the one on that contact loses its loco item, as the editor
// stores an activity without one: run, it drives no loco at all, neither
// the one that was on that contact nor the one on its own. A wait on that
// contact waits for no loco either.
TEST_F(Kontaktgrenze, WhatDependedOnAContactThatGoesGoesWithIt)
{
    auto& g = G();
    anlage();
    for (const int16_t nr : {int16_t(3), int16_t(5)})
        lokDefinieren(nr);
    g.Kont_Tab(3).Loco = 3;
    kontakt50().Loco = 5;
    for (Kont_Aktion* a : {&g.Kont_Tab(3).Belegt, &g.Kont_Tab(3).Frei}) {
        a->LokNr = -2;
        a->LokVonKont = 50;
        a->Geschw = 8.0f;
        a->Fahrtrichtung = 9;
        a->Licht = 1;
        a->Funktion = 3;
    }
    g.Kont_Tab(3).WarteKont = 50;
    g.Kont_Tab(3).WarteLok = 5;
    senken(vb::vbYes);
    ASSERT_EQ(g.Max_KontNr, 48);

    const auto lokTeil = [](const Kont_Aktion& a) {
        return std::tuple(a.LokNr, a.LokVonKont, a.Geschw, a.Fahrtrichtung, a.Licht, a.Funktion);
    };
    const auto keineLok = std::tuple(int16_t(-1), int16_t(0), 0.0f, int16_t(0), int16_t(-1), int16_t(-99));
    // The loco jobs the activity filed.
    const auto auftraege = [&g] {
        int n = 0;
        for (int i = 1; i <= g.Lok_Auftrag_Tab.ubound(); ++i)
            n += jobRowPending(g.Lok_Auftrag_Tab(i).Zeit) ? 1 : 0;
        return n;
    };
    for (const Block b : {Block::Belegt, Block::Frei}) {
        SCOPED_TRACE(b == Block::Belegt ? "occupied" : "free");
        EXPECT_EQ(lokTeil(b == Block::Belegt ? g.Kont_Tab(3).Belegt : g.Kont_Tab(3).Frei), keineLok);
        Lok_Aktivitaet(3, b, 0.0f);
        EXPECT_EQ(auftraege(), 0);
        EXPECT_EQ(g.Lok_Tab(3).Zielstufe, 0);
    }
    EXPECT_EQ(g.Kont_Tab(3).WarteKont, 0);
    EXPECT_EQ(g.Kont_Tab(3).WarteLok, -1);
}

// Contact 5's activities wait for contact 50's OCCUPIED event, and would
// drive loco 3 and switch accessory 2. Below 50 that wait could never be
// met: the question names contact 5, and in the layout saved after Ja and
// read again, contact 5 occupied and free again drives and switches
// nothing; occupied, it goes on to its own FREE event.
TEST_F(Kontaktgrenze, ActivitiesThatWaitedForAContactThatGoesAreNamedAndNeverRun)
{
    auto& g = G();
    anlage();
    lokDefinieren(3);
    g.Mag_Tab(2).Stellung = 2;
    g.Mag_Tab(2).Grundstellung = 2;
    Kont_Satz& k = g.Kont_Tab(5);
    k.Art = 3;
    k.X = 80;
    k.Y = 40;
    k.KontArt = 1;
    k.Sperrzeit = 5;
    k.WarteKont = 50;
    k.WarteLok = -3;
    for (Kont_Aktion* a : {&k.Belegt, &k.Frei}) {
        *a = defaultContactAction();
        a->LokNr = 3;
        a->Geschw = 8.0f;
        a->MagArtikel = 2;
        a->MagStellung = 3;
    }
    senken(vb::vbYes);
    ASSERT_EQ(port.asked().size(), 1u);
    EXPECT_EQ(port.last().prompt.toStdString(),
              "Höchste Kontaktnummer 48: belegte Nummern 49 bis 50 und alle Verweise auf sie gehen verloren. "
              "Die Aktivitäten der Kontakte 5 warten auf sie und werden gelöscht. Trotzdem übernehmen?");
    ASSERT_EQ(g.Max_KontNr, 48);
    sichern();
    neuStart();
    laden();
    ASSERT_TRUE(port.asked().empty()) << port.last().prompt.toStdString();

    auto& h = G();
    ASSERT_EQ(h.Kont_Tab(5).Art, 3);
    h.Ablauf_Aktiv = -1;
    const auto ausstehend = [](const auto& tabelle, auto passt) {
        for (int i = 1; i <= tabelle.ubound(); ++i)
            if (jobRowPending(tabelle(i).Zeit) && passt(tabelle(i)))
                return true;
        return false;
    };
    const auto jede = [](const auto&) { return true; };
    h.Kont_Tab(5).Stat = Kont_Belegt;
    Kont_Aktivitaeten(5, 0);
    // The contact's own end of the occupation: its FREE event.
    ASSERT_TRUE(ausstehend(h.Zeitauftrag_Tab,
                           [](const Zeitauftrag_Satz& z) { return z.KontNr == 5 && z.NeuStat == Kont_Frei; }));
    EXPECT_FALSE(ausstehend(h.Lok_Auftrag_Tab, jede)) << "occupied";
    EXPECT_EQ(h.Lok_Tab(3).Zielstufe, 0);
    EXPECT_EQ(h.Mag_Tab(2).Stellung, 2) << "occupied";

    h.Kont_Tab(5).Stat = Kont_Frei;
    EXPECT_FALSE(Kont_Aktivitaeten_Frei(5, 0)) << "held back by a wait";
    EXPECT_FALSE(ausstehend(h.Lok_Auftrag_Tab, jede)) << "free";
    EXPECT_EQ(h.Lok_Tab(3).Zielstufe, 0);
    EXPECT_EQ(h.Mag_Tab(2).Stellung, 2) << "free";
}

// A slot whose K wait ended on contact 50 left it for "H, ?". The highest
// contact lowered to 48 before the slot goes on, "H, ?" finds no loco there
// and no error: the slot runs to its end.
TEST_F(Kontaktgrenze, HQuestionMarkAfterAWaitOnAContactThatWentFindsNoLoco)
{
    auto& g = G();
    anlage();
    Kont_Satz& k = kontakt50();
    k.Stat = Kont_Belegt;
    k.I_St = Kont_Belegt;
    k.KontArt = 3;
    k.Loco = 5;
    g.LNV = -1;
    g.Trace_FplNr = 0;
    fahrplan(1, u"HOLEN.SFP"_s, {u"K, 50, B"_s, u"H, ?"_s, u"E"_s});
    g.Fpl_Namen(1) = u"HOLEN"_s;
    g.Fpl_SetVar(1) = 7;
    port.clearRecord();
    g.Fpl_StartStop(1) = 1;
    ASSERT_TRUE(Fpl_Ablauf_Start());
    Fpl_Durchlauf();
    ASSERT_EQ(g.Fpl_Tab(1).LaufZeile, g.Fpl_Tab(1).ErsteZeile) << "the wait ended in the first visit";
    ASSERT_EQ(g.Fpl_Tab(1).WarteZeile, 0);

    senken(vb::vbYes);
    ASSERT_EQ(port.asked().size(), 1u);
    port.clearRecord();
    ASSERT_EQ(G().Max_KontNr, 48);
    for (int i = 0; i < 10 && G().Fpl_Aktiv == -1; ++i)
        Fpl_Durchlauf();
    EXPECT_NE(G().Fpl_Aktiv, -1) << "the slot did not end";
    EXPECT_EQ(G().Fpl_SetVar(1), -1);
    EXPECT_TRUE(port.asked().empty()) << port.last().prompt.toStdString();
    // The chain's contact is forgotten with the lowering, as after a chain
    // that left none.
    QFile trace(ordner.filePath(u"KVL2001/KVLTRACE.DAT"_s));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QString inhalt = vb::fromWin1252(trace.readAll());
    EXPECT_TRUE(inhalt.contains(u"Hole Lok-Nr. von 1. belegtem Kontakt(0) (Lok-Nr.=-1)"_s)) << inhalt.toStdString();
}

// The build view after Ja shows what the tables still hold: a contact
// that went is not left on the picture.
TEST_F(Kontaktgrenze, TheBuildViewAfterYesShowsNoContactThatWent)
{
    auto& g = G();
    anlage();
    kontakt50();
    // The picture has the diagram's colour since the program's first use.
    vb::PictureBox& bild = frmAbl().picGlBild;
    bild.setBackColor(g.Farb_Tab(0, 0));
    bild.cls();
    Gleisbild_Zeichnen(0);
    ASSERT_FALSE(bild.image().isNull());
    const QImage mit50 = bild.image().copy();

    senken(vb::vbYes);
    ASSERT_EQ(g.Max_KontNr, 48);
    const QImage nachJa = bild.image().copy();
    // The same tables drawn on an empty picture.
    bild.cls();
    Gleisbild_Zeichnen(0);
    EXPECT_EQ(nachJa, bild.image());
    const QRect um50(60, 60, 40, 40);
    EXPECT_NE(mit50.copy(um50), bild.image().copy(um50)) << "contact 50 was never drawn";
}

// A schedule loaded before the lowering keeps its contact numbers: one that
// names a number that goes makes the lowering ask, even where nothing else
// does, and the question names it. A schedule naming only the new highest
// number is not named.
TEST_F(Kontaktgrenze, ALoadedScheduleNamingANumberThatGoesAsksAndIsNamed)
{
    anlage();
    fahrplan(1, u"KLEIN.SFP"_s, {u"K, 50, B"_s, u"B, 50, B"_s});
    fahrplan(2, u"GROSS.SFP"_s, {u"K, 48, B"_s});
    port.clearRecord();
    senken(vb::vbNo);
    ASSERT_EQ(port.asked().size(), 1u);
    EXPECT_EQ(port.last().prompt.toStdString(),
              "Höchste Kontaktnummer 48: belegte Nummern 49 bis 50 und alle Verweise auf sie gehen verloren. "
              "In den geladenen Fahrplänen KLEIN werden die Befehle zu diesen Kontakten übersprungen, auch das "
              "Warten auf sie. Wird ein Fahrplan neu eingelesen, wirken diese Befehle auf den höchsten Kontakt 48. "
              "Trotzdem übernehmen?");
    EXPECT_EQ(G().Max_KontNr, 64);
    sevECanc_Click();
    port.clearRecord();

    Texte_Englisch();
    senken(vb::vbYes);
    ASSERT_EQ(port.asked().size(), 1u);
    EXPECT_EQ(port.last().prompt.toStdString(),
              "Highest contact number 48: numbers in use 49 to 50 and all references to them will be lost. "
              "In the loaded schedules KLEIN the commands on these contacts will be skipped, waits for them "
              "too. Where a schedule is read again, these commands act on the highest contact 48. Apply anyway?");
    EXPECT_EQ(G().Max_KontNr, 48);
    EXPECT_EQ(G().FplZeilen(G().Fpl_Tab(1).ErsteZeile).Modus, 50);
}

// An erased contact or accessory keeps fields that nothing reads or saves:
// they ask nothing, and go all the same.
TEST_F(Kontaktgrenze, FieldsOfErasedRecordsAskNothing)
{
    auto& g = G();
    anlage();
    g.Kont_Tab(5).WarteKont = 50;
    g.Mag_Tab(7).AuslKont(1) = 50;
    senken(0);
    EXPECT_EQ(port.asked().size(), 0u) << port.last().prompt.toStdString();
    EXPECT_EQ(g.Max_KontNr, 48);
    EXPECT_EQ(g.Kont_Tab(5).WarteKont, 0);
    EXPECT_EQ(g.Mag_Tab(7).AuslKont(1), 0);
}

// A check point whose contact field names a contact above the layout's
// highest is the load error naming the block and the number, as a layout
// is; Cancel leaves the restart.
TEST_F(Kontaktgrenze, ACheckPointWithAContactAboveTheLimitIsTheLoadErrorNamingIt)
{
    struct Fall {
        const char* block;
        const Verweis& verweis;
    };
    const Fall faelle[] = {
        {"Contacts", verweise[1]},  {"Contacts", verweise[2]},  {"Contacts", verweise[4]},
        {"Magnetics", verweise[5]}, {"Magnetics", verweise[9]}, {"Tracking", verweise[12]},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.verweis.name);
        neuStart();
        anlage();
        fall.verweis.setzen(50);
        // The highest contact lowered under the reference, as nothing in
        // the program does any longer.
        G().Max_KontNr = 48;
        int16_t modus = 1;
        Einstellungen_Anwenden(modus, 0);
        Checkpoint_Schreiben();

        neuStart();
        port.answerMsgBox(vb::vbCancel);
        frmKVL().chkpMen[0].setEnabled(true);
        frmKVL_chkpMen_Click(0);
        ASSERT_EQ(port.asked().size(), 1u);
        EXPECT_EQ(port.last().prompt.toStdString(),
                  (u"Fehlerhafte Eingabedaten\r\nEinlesen Datei "_s + Checkpoint_Datei() + u"\r\n"_s
                   + QString::fromLatin1(fall.block) + u"\r\nKontakt-Nr. 50\r\n\r\n"_s)
                      .toStdString());
        EXPECT_EQ(port.last().title.toStdString(), "KARVINDOL 2001 Meldung  26013");
        EXPECT_EQ(port.last().style & 7, vb::vbRetryCancel);
    }
}

} // namespace
} // namespace kvl::settings_test
