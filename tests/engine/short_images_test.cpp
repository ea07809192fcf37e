// Feedback images shorter than their full length, as they are until the
// station has reported once: every family reads, clears and sets their bits
// as if they were padded with zero bytes, and nothing raises an error.

#include "engine_fixture.h"

#include "kvl2001/core/feedback_bits.h"
#include "kvl2001/files/checkpoint_file.h"
#include "kvl2001/engine/run_cycle.h"

#include <functional>

namespace kvl::engine_test {
namespace {

constexpr int K = 13;

class ShortImages : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        alterDatenOrdner = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", ordner.path().toUtf8());
        vor();
    }
    void TearDown() override
    {
        if (alterDatenOrdner.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", alterDatenOrdner);
        EngineTest::TearDown();
    }

    // The images as the settings leave them before the first report.
    static void vor()
    {
        Glob& g = G();
        g.BufRM = g.BufTrn = g.BufTr = QByteArray(2 * g.MaxRM, '\0');
        g.BufRMa.clear();
        g.BufTra.clear();
    }

    // Contact K occupied and locked by an accessory, its free event due now.
    void gesperrtFreiFaellig(int16_t digSys, int16_t ibSyntax = 0)
    {
        Glob& g = G();
        g.DigSysNr = digSys;
        g.IB_Syntax = ibSyntax;
        Kont_Satz& k = kontakt(K, 3, 3);
        k.Gesperrt = -1;
        k.SperrEnde = SperrEnde_Magnet;
        freiFaellig();
    }
    static void freiFaellig()
    {
        int16_t kont = K, frei = Kont_Frei;
        float zeit = vb::Timer();
        Zeitauftrag_Eintragen(kont, frei, zeit);
        Kontaktereignis_Abarbeiten(vb::Timer());
    }

    QByteArray alterDatenOrdner;
};

TEST_F(ShortImages, BehaveAsPaddedWithZeroBytesInEveryFamily)
{
    struct Fall {
        const char* name;
        std::function<void()> tun;
        int fehler;             // run-time error number, 0 none
        QByteArray rma;         // BufRMa afterwards (full length: bild)
        int16_t stat = -99;     // the contact's state afterwards, -99 any
    };
    const QByteArray leer;
    const std::vector<Fall> faelle = {
        {"read past the end", [] { EXPECT_FALSE(kontaktBit(G().BufTra, K)); }, 0, leer},
        {"clear past the end",
         [] { kontaktBitLoeschen({&G().BufRMa, &G().BufTra}, K); }, 0, leer},
        {"set past the end pads to the full length",
         [] { kontaktBitSetzen(G().BufRMa, K, true); }, 0, bild({K})},
        {"set beyond the full length",
         [] { kontaktBitSetzen(G().BufRMa, 16 * G().MaxRM + 9, true); }, 9, leer},
        {"6050 family: a contact locked by an accessory frees",
         [this] { gesperrtFreiFaellig(1); }, 0, leer, Kont_Frei},
        {"P50X: a contact locked by an accessory frees",
         [this] { gesperrtFreiFaellig(4, -1); }, 0, leer, Kont_Frei},
        {"DIMAX: a locked contact's block time runs out",
         [this] {
             G().DigSysNr = 11;
             Kont_Satz& k = kontakt(K, 3, 3);
             k.Gesperrt = -1;
             k.SperrEnde = vb::Timer() - 1.0f;
             freiFaellig();
         },
         0, leer, Kont_Frei},
        {"check point written before the first report, then a locked contact frees",
         [this] {
             Kont_Satz& k = kontakt(K, 3, 3);
             k.Gesperrt = -1;
             k.SperrEnde = SperrEnde_Magnet;
             Checkpoint_Schreiben();
             G().BufRMa = G().BufTra = QByteArray(3, '\xff');
             Checkpoint_Lesen();
             ASSERT_TRUE(G().BufRMa.isEmpty());
             ASSERT_EQ(G().Kont_Tab(K).SperrEnde, SperrEnde_Magnet);
             G().DigSysNr = 11;
             freiFaellig();
         },
         0, leer, Kont_Frei},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        vor();
        int fehler = 0;
        try {
            f.tun();
        } catch (const vb::VbError& e) {
            fehler = e.number();
        }
        EXPECT_EQ(fehler, f.fehler);
        EXPECT_EQ(G().BufRMa, f.rma);
        EXPECT_TRUE(G().BufTra.isEmpty());
        if (f.stat != -99) {
            EXPECT_EQ(G().Kont_Tab(K).Stat, f.stat);
        }
    }
}

} // namespace
} // namespace kvl::engine_test
