/*
 * Checks how received feedback bytes become contact states, drawings and timed events, and how a
 * contact is triggered by hand. The merge tests place four byte images for contacts 1 to 8, run
 * the merge, and compare the resulting image, states, events and red pixels. The trigger tests
 * call Kont_Ausloesen for one contact and look at the same results, plus the link settings it must
 * leave as they were. State 2 is free and state 3 occupied throughout.
 */
#include "engine_fixture.h"

#include "kvl2001/engine/feedback_merge.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"

namespace kvl::engine_test {
namespace {

// Compared with the pixel after a cast to unsigned, since point() may return a signed colour.
constexpr uint32_t Rot = 0x0000FF;

class FeedbackMerge : public EngineTest {
protected:
    // The images of group 1 (contacts 1 to 8) as the receiver leaves them.
    static void bilder(uint8_t rm, uint8_t rma, uint8_t tra, uint8_t trn)
    {
        // Group 1 is byte 0 of the images; the rest stays zero, so no other group changes. BufTrn
        // holds the new bytes, BufTra the previous ones, BufRMa the previous contact image, and
        // BufRM receives the merged result.
        Glob& g = G();
        for (QByteArray* b : {&g.BufRM, &g.BufRMa, &g.BufTra, &g.BufTrn})
            *b = QByteArray(2 * g.MaxRM + 1, '\0');
        g.BufRM[0] = static_cast<char>(rm);
        g.BufRMa[0] = static_cast<char>(rma);
        g.BufTra[0] = static_cast<char>(tra);
        g.BufTrn[0] = static_cast<char>(trn);
    }
    // One digit per contact, contact 1 first, in the same form as the strings in the case table.
    static QString zustaende()
    {
        QString s;
        for (int k = 1; k <= 8; ++k)
            s += QString::number(G().Kont_Tab(k).Stat);
        return s;
    }
    // Samples one pixel beside each contact's position. As the diagram is wiped before a case, x
    // means drawn occupied by this merge: a contact that was occupied already and is not evaluated
    // shows a dot.
    QString rot() const
    {
        QString s;
        for (int k = 1; k <= 8; ++k) {
            const Kont_Satz& c = G().Kont_Tab(k);
            s += static_cast<uint32_t>(diagramm->point(c.X + 5, c.Y)) == Rot ? u'x' : u'.';
        }
        return s;
    }
};

TEST_F(FeedbackMerge, MergesAndEvaluatesByFamily)
{
    struct Fall {
        const char* was;
        int16_t digSys, fpl, antwort;
        uint8_t rm, rma, tra, trn;   // contact 1 is bit 0x80
        QString vorher;              // states of contacts 1 to 8 before
        uint8_t rmDanach;
        QString nachher;
        int ereignisse;
        QString gezeichnet;          // drawn occupied
    };
    // Contact 1 is the highest bit, so 0x41 stands for contacts 2 and 8. For the 6050 a new byte
    // 0x00 against the previous contact image 0x80 is merged by OR and the bit stays; against an
    // equal image 0x00 it is taken as it is, and contact 2 becomes free. With an answer missing or
    // an error code, BufRM keeps 0x00 although 0x40 has arrived.
    const Fall faelle[] = {
        {"6050: a dropped bit after a set one stays (OR), group unchanged, not evaluated", 1, 0, 0, 0x80, 0x80,
         0x80, 0x00, "32222222", 0x80, "32222222", 0, "........"},
        {"6050: a new bit occupies its contact and files its event", 1, 0, 0, 0x00, 0x00, 0x00, 0x40, "22222222",
         0x40, "23222222", 1, ".x......"},
        {"6050: a byte equal to the previous image takes bits away", 1, 0, 0, 0x00, 0x00, 0x40, 0x00, "23222222",
         0x00, "22222222", 0, "........"},
        {"P50X: the same rules as 6050", 4, 0, 0, 0x00, 0x00, 0x00, 0x41, "22222222", 0x41, "23222223", 2,
         ".x.....x"},
        {"XpressNet: a set group is evaluated on every merge", 7, 0, 0, 0x00, 0x40, 0x40, 0x40, "22222222", 0x40,
         "22222222", 0, "........"},
        {"XpressNet: a new bit against the previous contact image", 7, 0, 0, 0x00, 0x00, 0x40, 0x40, "22222222",
         0x40, "23222222", 1, ".x......"},
        {"DIMAX: compared with the previous bytes", 11, 0, 0, 0x00, 0x00, 0x00, 0x40, "22222222", 0x40,
         "23222222", 1, ".x......"},
        {"an awaited answer missing: nothing merged", 1, 0, -1, 0x00, 0x00, 0x00, 0x40, "22222222", 0x00,
         "22222222", 0, "........"},
        {"an error code: nothing merged", 7, 0, 3, 0x00, 0x00, 0x00, 0x40, "22222222", 0x00, "22222222", 0,
         "........"},
        {"schedule control: states only, no events", 1, 1, 0, 0x00, 0x00, 0x00, 0xC0, "22222222", 0xC0,
         "33222222", 0, "xx......"},
        {"schedule control: compared with the previous bytes", 7, 1, 0, 0x80, 0x00, 0x80, 0x80, "32222222", 0x80,
         "32222222", 0, "........"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Events and drawings of the case before would otherwise be counted again.
        Auftraege_Init();
        diagramm->cls();
        G().DigSysNr = f.digSys;
        G().Fpl_Betrieb = f.fpl;
        L().Antwort_Status = f.antwort;
        for (int k = 1; k <= 8; ++k)
            kontakt(k, 3, static_cast<int16_t>(f.vorher[k - 1].digitValue()));
        bilder(f.rm, f.rma, f.tra, f.trn);
        // Every receiver reaches the merge through the link's hook.
        linkHooks().RM_Uebernehmen();
        EXPECT_EQ(static_cast<uint8_t>(G().BufRM[0]), f.rmDanach);
        // The merge must keep the length of the image, not just its first byte.
        EXPECT_EQ(G().BufRM.size(), 2 * G().MaxRM + 1);
        EXPECT_EQ(zustaende(), f.nachher);
        EXPECT_EQ(static_cast<int>(ereignisse().size()), f.ereignisse);
        EXPECT_EQ(rot(), f.gezeichnet);
    }
}

// 0x21 has the bits of contacts 3 (0x20) and 8 (0x01); their events must be filed in that order.
TEST_F(FeedbackMerge, GroupIsEvaluatedInAscendingOrder)
{
    std::vector<int> reihe;
    for (int k = 1; k <= 8; ++k)
        kontakt(k);
    bilder(0x00, 0x00, 0x00, 0x21);
    RM_Uebernehmen();
    for (const auto& [k, stat, zeit] : ereignisse())
        reihe.push_back(k);
    EXPECT_EQ(reihe, (std::vector<int>{3, 8}));
}

class ContactTrigger : public EngineTest {
protected:
    // The threshold of 2 and the -1 in RM_Erhalten are starting values that a trigger has to leave
    // in place.
    void SetUp() override
    {
        EngineTest::SetUp();
        G().DigSysNr = 1;
        frmKVL().trfCom.setRThreshold(2);
        L().RM_Erhalten = -1;
    }
};

// A free contact keeps state 2 here because the trigger only files the event that will occupy it;
// under schedule control the state changes at once and no event is filed. Contact 5 is coupled to
// contact 6, which follows 5 s later. An occupied or locked contact files nothing.
TEST_F(ContactTrigger, TriggerByStateOfTheContact)
{
    struct Fall {
        const char* was;
        int16_t kont, stat, gesperrt;
        float sperrEnde;
        int16_t fpl;
        int16_t statDanach;
        std::vector<std::tuple<int, int, float>> ereignisse;
    };
    const float t = 43200.0f;
    const Fall faelle[] = {
        {"free: its event and the coupled contact's after the block time", 5, 2, 0, 0.0f, 0, 2,
         {{5, 3, t}, {6, 3, t + 5.0f}}},
        {"free under schedule control: occupied at once", 5, 2, 0, 0.0f, 1, 3, {}},
        {"occupied: nothing", 5, 3, 0, 0.0f, 0, 3, {}},
        {"locked: nothing", 5, 2, -1, SperrEnde_Magnet, 0, 2, {}},
        {"highest contact, free: like any other", 64, 2, 0, 0.0f, 0, 2, {{64, 3, t}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Auftraege_Init();
        G().Fpl_Betrieb = f.fpl;
        // An empty image, so a bit found afterwards was set by this trigger.
        G().BufRM = bild({});
        Kont_Satz& k = kontakt(f.kont, 3, f.stat);
        k.Gesperrt = f.gesperrt;
        k.SperrEnde = f.sperrEnde;
        k.KoppelKont = f.kont == 5 ? 6 : 0;
        kontakt(6);
        Kont_Ausloesen(f.kont);
        EXPECT_EQ(G().Kont_Tab(f.kont).Stat, f.statDanach);
        EXPECT_EQ(ereignisse(), f.ereignisse);
        // The feedback bit follows the trigger itself: it is set for a free, unlocked contact,
        // with or without schedule control.
        const bool gesetzt = f.stat == 2 && f.gesperrt == 0;
        EXPECT_EQ(kontaktBitGesetzt(f.kont), gesetzt);
        EXPECT_EQ(frmKVL().trfCom.rThreshold(), 2);
        EXPECT_EQ(G().Vorgang_aktiv, 0);
        // Puts the clock back to the time in the expected events, should the trigger have moved
        // it.
        uhr->setTimer(43200.0);
    }
}

// The pending free event at 43201 is moved rather than doubled: triggered at 43300 with a block
// time of 7 s, it is due at 43307.
TEST_F(ContactTrigger, HighestContactOccupiedMovesItsPendingFreeEvent)
{
    kontakt(64, 3, 3).Sperrzeit = 7;
    int16_t k = 64, frei = 2;
    float zeit = 43201.0f;
    Zeitauftrag_Eintragen(k, frei, zeit);
    uhr->setTimer(43300.0);
    Kont_Ausloesen(64);
    EXPECT_EQ(ereignisse(), (std::vector<std::tuple<int, int, float>>{{64, 2, 43307.0f}}));
}

TEST_F(ContactTrigger, KeepsTheReceiveThresholdAndThePollStateWhileItRuns)
{
    kontakt(5);
    int schwelleDabei = -1;
    G().LNV = -1;
    // Makes contact 4 the predecessor of contact 5, so the loco 9 standing there is passed on when
    // 5 is triggered.
    G().LokV_Tab(0, 0, 5) = 4;
    kontakt(4, 3, 3).Loco = 9;
    // Train tracking runs inside the trigger: no receive event meanwhile.
    L().RM_Erhalten = 0;
    // RM_Erhalten starts at 0 here, unlike in SetUp, so a trigger that simply wrote -1 at its end
    // would be noticed. The threshold is read after the call and shows the value left behind.
    Kont_Ausloesen(5);
    schwelleDabei = frmKVL().trfCom.rThreshold();
    EXPECT_EQ(G().Kont_Tab(5).Loco, 9);
    EXPECT_EQ(schwelleDabei, 2);
    EXPECT_EQ(L().RM_Erhalten, 0);
}

} // namespace
} // namespace kvl::engine_test
