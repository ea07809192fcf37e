// The turntable wizard: its keyboard check, the records it writes for
// keyboards 15 and 14, and Cancel.

#include "editor_fixture.h"

#include "kvl2001/diagram/turntable_wizard.h"
#include "kvl2001/drawing/turntable_counter.h"

namespace kvl::editor_test {
namespace {

// Runs the turntable wizard through its modal form and checks the message and button state it
// shows and the records it writes. A change in the number box is checked at once, and the OK
// button is enabled only for an accepted keyboard. OK then adds one symbol and fills four magnet
// records with their parts, placed around G().Sym_X and G().Sym_Y. Cancel leaves the tables alone
// and takes the picture off the diagram.
constexpr uint32_t kBlau = 0xFF0000;
// Red is the low byte and blue the high one in these colour values, the reverse of the usual web
// notation.
constexpr uint32_t kRot = 0x0000FF;

class WizardTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        frmDDs_Verbinden();
        // The centre of the turntable; the key positions expected below are offsets from 200, 120.
        G().Sym_X = 200;
        G().Sym_Y = 120;
        G().Palette_Index = 151;
        G().Aufbau_Art = 26;
    }
    FrmDDs& d() { return frmDDs(); }
    QString status() { return d().lblDBem[1].caption(); }
    void oeffnen(std::function<void()> benutzer)
    {
        port.answerModal(QStringLiteral("frmDDs"), std::move(benutzer));
        DDs_Dialog_Zeigen();
    }
};

TEST_F(WizardTest, KeyboardNumberIsChecked)
{
    struct Fall {
        const char* text;
        int16_t maxMag;
        const char* erwartet; // "" the red message
    };
    // The first number is (keyboard - 1) * 16 + 1, so 14 gives 209 and 15 gives 225. Reading stops
    // at the first character that does not belong to a number, which makes " 14x" a 14. 99999 is
    // more than an int16_t holds and still has to end in the red message. With MaxMag 239 keyboard
    // 15 is refused although its four numbers end at 228; the last of its sixteen would be 240.
    const Fall faelle[] = {
        {"15", 256, "Verwendet werden Nr'n: 225, 226, 227, 228"},
        {"14", 256, "Verwendet werden Nr'n: 209, 210, 211, 212"},
        {" 14x", 256, "Verwendet werden Nr'n: 209, 210, 211, 212"},
        {"14.5", 256, "Verwendet werden Nr'n: 209, 210, 211, 212"}, // half to even
        {"15.5", 256, ""},
        {"13", 256, ""},
        {"16", 256, ""},
        {"", 256, ""},
        {"abc", 256, ""},
        {"99999", 256, ""},
        {"15", 239, ""},
        {"14", 239, "Verwendet werden Nr'n: 209, 210, 211, 212"},
    };
    oeffnen([&] {
        EXPECT_EQ(d().caption(), QStringLiteral("  Angaben für Märklin-Digital-Drehscheibe"));
        EXPECT_EQ(d().txtKNr.caption(), QStringLiteral("15"));
        for (const Fall& f : faelle) {
            // Set while the form is open, so the check must read the limit when the text changes
            // and not once on opening.
            G().MaxMag = f.maxMag;
            // The box already holds 15 when the first row sets 15; the dash in between makes the
            // row's text a real change.
            d().txtKNr.setCaption(QStringLiteral("-"));
            d().txtKNr.setCaption(QString::fromLatin1(f.text));
            const bool gut = *f.erwartet != 0;
            EXPECT_EQ(status(), gut ? QString::fromLatin1(f.erwartet) : QStringLiteral("Keyboard-Nr. falsch!"))
                << f.text;
            EXPECT_EQ(d().lblDBem[1].foreColor(), gut ? kBlau : kRot) << f.text;
            EXPECT_EQ(d().sevDOK.enabled(), gut) << f.text;
        }
        d().sevDCanc.click();
    });
}

TEST_F(WizardTest, FullSymbolTableDisablesContinue)
{
    // A full table outranks a valid keyboard: the box is preset with an acceptable number, yet the
    // message about the number of symbols appears and OK is locked.
    G().MaxSym = 5;
    G().Sym_Anzahl = 5;
    oeffnen([this] {
        EXPECT_EQ(status(), Txt().Max_Anzahl_von_Symbolen);
        EXPECT_EQ(d().lblDBem[1].foreColor(), kRot);
        EXPECT_FALSE(d().sevDOK.enabled());
        d().sevDCanc.click();
    });
}

TEST_F(WizardTest, KeyboardFifteenWritesTheTurntableAndItsFourKeys)
{
    // A negative count is treated as an empty table, so the new symbol lands in place 1 and not in
    // place 0.
    G().Sym_Anzahl = -1;
    oeffnen([this] { d().sevDOK.click(); });
    auto& g = G();
    ASSERT_EQ(g.Sym_Anzahl, 1);
    const Sym_Satz& s = g.Sym_Tab(1);
    EXPECT_EQ(s.Art, 26);
    EXPECT_EQ(s.Code, QStringLiteral("DDS"));
    EXPECT_EQ(s.X, 200);
    EXPECT_EQ(s.Y, 120);
    EXPECT_EQ(s.Laenge, 1);
    EXPECT_EQ(s.Param1, 1);
    EXPECT_EQ(s.Text, QStringLiteral("1. Drehscheibe Grafik-Symbol"));

    struct Taste {
        int n;
        int32_t x, y;
        const char* code;
        int16_t stellung, richtung;
        const char* text;
    };
    // Seen from the centre, 225 lies 16 left and 16 up, 226 lies 16 right and 16 up, 227 is on the
    // centre and 228 is 24 below it. The digit that ends a code equals the direction.
    const Taste tasten[] = {
        {225, 184, 104, "ME3", 3, 3, "1. Drehscheibe Taste: end"},
        {226, 216, 104, "ME9", 2, 9, "1. Drehscheibe Taste: turn"},
        {227, 200, 120, "MG9", 3, 9, "1. Drehscheibe Tasten: step"},
        {228, 200, 144, "MG9", 3, 9, "1. Drehscheibe Drehrichtung"},
    };
    for (const Taste& t : tasten) {
        const Mag_Satz& m = g.Mag_Tab(t.n);
        EXPECT_EQ(m.Art, 5) << t.n;
        EXPECT_EQ(m.X, t.x) << t.n;
        EXPECT_EQ(m.Y, t.y) << t.n;
        EXPECT_EQ(m.Code, QString::fromLatin1(t.code)) << t.n;
        // Typ is an index into the palette codes and must lead back to an entry that begins with
        // the same three characters as Code.
        EXPECT_EQ(g.SymCode(m.Typ).left(3), m.Code) << "palette number of the code";
        EXPECT_EQ(m.Grundstellung, t.stellung) << t.n;
        EXPECT_EQ(m.Stellung, t.stellung) << t.n;
        EXPECT_EQ(m.Richtung, t.richtung) << t.n;
        EXPECT_EQ(m.Schaltdauer, 110) << t.n;
        EXPECT_EQ(m.Bemerkung, QString::fromUtf8(t.text)) << t.n;
    }
    // The parts of magnet n are at 2n - 1 and 2n. Key 225 with position 3 uses 449, key 226 with
    // position 2 uses 452, and 454, the second part of 227, stays at position 0.
    const Mag_Teil_Satz& ende = g.Mag_Teil_Tab(2 * 225 - 1);
    EXPECT_EQ(ende.Stellung, 3);
    EXPECT_EQ(ende.X, 184);
    EXPECT_EQ(ende.Code, QStringLiteral("ME3"));
    const Mag_Teil_Satz& drehen = g.Mag_Teil_Tab(2 * 226);
    EXPECT_EQ(drehen.Stellung, 2);
    EXPECT_EQ(drehen.X, 216);
    EXPECT_EQ(g.Mag_Teil_Tab(2 * 227).Stellung, 0);
    EXPECT_EQ(g.AnlageVorhanden, -1);
    EXPECT_GT(gezeichnet(184, 104, 6), 0);
    EXPECT_GT(gezeichnet(200, 144, 6), 0);
    EXPECT_FALSE(d().loaded());
}

TEST_F(WizardTest, KeyboardFourteenUsesItsNumbersAndPrefix)
{
    // This symbol is of kind 0 and not a turntable, so the 2 that starts the texts is the place in
    // the symbol table and not a count of turntables.
    symbol(1, 0, 8, 8);
    oeffnen([this] {
        d().txtKNr.setCaption(QStringLiteral("14"));
        d().sevDOK.click();
    });
    EXPECT_EQ(G().Sym_Anzahl, 2);
    EXPECT_EQ(G().Sym_Tab(2).Text, QStringLiteral("2. Drehscheibe Grafik-Symbol"));
    EXPECT_EQ(G().Mag_Tab(209).Bemerkung, QStringLiteral("2. Drehscheibe Taste: end"));
    EXPECT_EQ(G().Mag_Tab(212).Bemerkung, QStringLiteral("2. Drehscheibe Drehrichtung"));
    // The preset keyboard 15 must leave no record behind once another number has been entered.
    EXPECT_EQ(G().Mag_Tab(225).Art, 0);
}

TEST_F(WizardTest, CancelWritesNothingAndErasesThePicture)
{
    DDS_Zeichnen();
    ASSERT_GT(gezeichnet(200, 120, 30), 0);
    // A copy of the whole global data, since the comparison needs the tables as they were before
    // the dialog.
    const Glob vorher = G();
    oeffnen([this] { d().sevDCanc.click(); });
    EXPECT_TRUE(G().Sym_Tab == vorher.Sym_Tab);
    EXPECT_TRUE(G().Mag_Tab == vorher.Mag_Tab);
    EXPECT_TRUE(G().Mag_Teil_Tab == vorher.Mag_Teil_Tab);
    EXPECT_EQ(G().Sym_Anzahl, vorher.Sym_Anzahl);
    EXPECT_EQ(G().Aufbau_Art, 26);
    EXPECT_EQ(gezeichnet(200, 120, 30), 0);
}

TEST_F(WizardTest, EnglishTexts)
{
    // Switched before the form opens so that its captions come up in English; the message after
    // typing 3 shows that the check uses the same texts.
    Texte_Englisch();
    oeffnen([this] {
        EXPECT_EQ(d().caption(), QStringLiteral("  Details of Märklin digital turntable"));
        EXPECT_EQ(d().slbKNr.caption(), QStringLiteral("Keyboard number:"));
        EXPECT_EQ(d().sevDOK.caption(), QStringLiteral("Continue"));
        EXPECT_EQ(status(), QStringLiteral("Used numbers are: 225, 226, 227, 228"));
        d().txtKNr.setCaption(QStringLiteral("3"));
        EXPECT_EQ(status(), QStringLiteral("False keyboard no. !"));
        d().sevDCanc.click();
    });
}

} // namespace
} // namespace kvl::editor_test
