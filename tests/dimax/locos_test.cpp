// Loco registration answers and loco data of the DIMAX central: the
// registration word and taken flag, the refusal on the panel, speed steps
// with clamped limits, the mode word, the symbol and the central's picture.

#include "dimax_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kvl::testing {
namespace {

// The cases send registration answers and loco data to Dimax_Input() and check the loco table, the
// panel label and the calls recorded by the hooks. MaxLok and Lok_Tab are both raised to 400 so
// that a number above 255, which needs the high address byte, can be used. Dimax_Buf(0) holds the
// header of the last command, and the refusal cases set it first because the meaning of an answer
// depends on it.
class Locos : public DimaxTest {
protected:
    void SetUp() override
    {
        DimaxTest::SetUp();
        dimaxStation();
        auto& g = G();
        g.MaxLok = 400;
        g.Lok_Tab.redim(g.MaxLok);
        frmKVL().slbLokBez.setCaption(QString());
        LinkHooks& h = linkHooks();
        h.Fahrpult_Anzeigen = [this](int16_t& s) { fahrpult.push_back(s); };
        h.Lokleiste_Stand = [this](int16_t& n, int16_t& s, int16_t& r) { leiste.push_back({n, s, r}); };
        h.Lokbez_anzeigen = [this] { ++lokbez; };
    }
    // The last DIMAX command was a loco query (header 0x64), or another.
    void letzterKopf(int kopf) { G().Dimax_Buf(0) = static_cast<int16_t>(kopf); }

    std::vector<int> fahrpult;
    std::vector<std::array<int, 3>> leiste;
    int lokbez = 0;
};

const QString belegt5 = QStringLiteral("*** Lok-Nr. 5 bei anderem Fahrgerät oder bereits angemeldet!***");

TEST_F(Locos, TakenAnswerAfterALocoQueryRefusesThePanelLocoAndMarksTheLoco)
{
    lok(5);
    lok(7);
    amPult(5);
    letzterKopf(0x64);
    // The data after the length 4 are the answer 0x82, the loco number in two bytes and the marker
    // 0x64 = 100. Byte 1 is the XOR of all the others.
    empfangen("40 A7 04 82 00 05 64");
    EXPECT_EQ(frmKVL().slbLokBez.caption(), belegt5);
    EXPECT_EQ(frmKVL().slbLokBez.foreColor(), alarm());
    EXPECT_EQ(G().Lok_Tab(5).DimaxAngemeldet, -1);
    // Another loco on the panel: only the flag.
    frmKVL().slbLokBez.setCaption(QString());
    amPult(7);
    G().Lok_Tab(5).DimaxAngemeldet = 0;
    empfangen("40 A7 04 82 00 05 64");
    EXPECT_EQ(frmKVL().slbLokBez.caption(), QString());
    EXPECT_EQ(G().Lok_Tab(5).DimaxAngemeldet, -1);
}

TEST_F(Locos, RegistrationAnswersThatChangeNothing)
{
    lok(5);
    lok(3);
    amPult(5);
    // The check byte is right in every row, so a frame is dropped for the reason in its name and
    // not by the check. In the row beyond MaxLok the number is 0x01F5 = 501, above the 400 set in
    // SetUp().
    const struct {
        const char* name;
        int kopf;
        const char* rahmen;
    } faelle[] = {
        {"after another command", 0x61, "40 A7 04 82 00 05 64"},
        {"marker not 100", 0x64, "40 A0 04 82 00 05 63"},
        {"undefined loco", 0x64, "40 A6 04 82 00 04 64"},
        {"beyond MaxLok", 0x64, "40 56 04 82 01 F5 64"},
        {"answer 0x80", 0x64, "40 A5 04 80 00 05 64"},
        {"answer 0x83", 0x64, "40 A6 04 83 00 05 64"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        letzterKopf(f.kopf);
        empfangen(f.rahmen);
        EXPECT_EQ(frmKVL().slbLokBez.caption(), QString());
        EXPECT_EQ(G().Lok_Tab(5).DimaxAngemeldet, 0);
        EXPECT_EQ(G().Lok_Tab(5).DimaxFlag, 0);
    }
    // Bit 7 of the high byte does not count: loco 3.
    letzterKopf(0x64);
    // The high byte 0x80 loses bit 7 and becomes 0, which leaves loco 3 from the low byte. Answer
    // 0x81 then sets DimaxFlag to -1.
    empfangen("40 22 04 81 80 03 64");
    EXPECT_EQ(G().Lok_Tab(3).DimaxFlag, -1);
}

TEST_F(Locos, AcceptedAnswerSetsTheRegistrationWordOfALocoAbove255)
{
    lok(300);
    // The address is 0x01 * 256 + 0x2C = 256 + 44 = 300. Answer 0x81 sets DimaxFlag and leaves
    // DimaxAngemeldet at 0; answer 0x82 is the one that sets the latter.
    empfangen("40 8C 04 81 01 2C 64");
    EXPECT_EQ(G().Lok_Tab(300).DimaxFlag, -1);
    EXPECT_EQ(G().Lok_Tab(300).DimaxAngemeldet, 0);
}

TEST_F(Locos, AnswerWithoutALocoRefusesTheLocoOfTheLastMessage)
{
    lok(5);
    letzterKopf(0x64);
    // Two numbers play different parts here. Dimax_LokAdr supplies the loco named in the text,
    // while the panel loco is compared with LokNr_Gewaehlt to decide whether the text is shown at
    // all. So the label names loco 5 although loco 9 is on the panel.
    DX().Dimax_LokAdr = 5;
    G().LokNr_Gewaehlt = 9;
    amPult(9);
    empfangen("20 A2 82");
    EXPECT_EQ(frmKVL().slbLokBez.caption(), belegt5);
    EXPECT_EQ(frmKVL().slbLokBez.foreColor(), alarm());
    // The panel shows another loco than the one last chosen: nothing.
    frmKVL().slbLokBez.setCaption(QString());
    // Loco 5 is now both refused and on the panel, but LokNr_Gewaehlt is still 9, so the label
    // stays blank.
    amPult(5);
    empfangen("20 A2 82");
    EXPECT_EQ(frmKVL().slbLokBez.caption(), QString());
}

TEST_F(Locos, RegistrationTracesOfTheReservedAndFutureAnswers)
{
    traceEin();
    lok(5);
    empfangen("40 A6 04 83 00 05 64");
    empfangen("20 A0 80");
    empfangen("20 A4 84");
    const QStringList z = traceZeilen();
    // Each frame writes its own receiver line first. The 0x83 answer adds two lines and the other
    // two add one each: 3 + 2 + 2 = 7, with the frame lines at 0, 3 and 5.
    ASSERT_EQ(z.size(), 7) << z.join(u'|').toStdString();
    EXPECT_EQ(z[1], QStringLiteral("Befehl: 32 0 0000 0000 (Reserved)= noch keine Input-Routine!"));
    EXPECT_EQ(z[2], QStringLiteral("oder (Max. space of storeable area in central station reached)= noch keine "
                                   "Input-Routine!"));
    EXPECT_EQ(z[4], QStringLiteral("Befehl: 32 0 0000 0000 (Info max. count of active vehicles reached)= noch keine "
                                   "Input-Routine"));
    EXPECT_EQ(z[6], QStringLiteral("Befehl: 32 0 0000 0000 (Future use)= noch keine Input-Routine"));
}

TEST_F(Locos, LongLocoDataSetStepsLimitsModeAndSymbolAndPrefixThePanelLocosName)
{
    Lok_Satz& l = lok(5, 14);
    // All five values lie outside what 28 steps allow. The four large ones are cut to 28, and
    // StdLangsam = 2 is raised to the new MinStufe, so all end at 28.
    l.MinStufe = 30;
    l.MaxStufe = 60;
    l.StdLangsam = 2;
    l.StdMittel = 40;
    l.StdHoch = 70;
    l.Langname = QStringLiteral("Mogul");
    // The flag starts at -1 because loco data must clear it; the check below expects 0.
    l.DimaxFlag = -1;
    amPult(5);
    G().AktGeschw = 6;
    frmKVL().sevLok.load(1).setCaption(QStringLiteral("5"));
    // After the length 8 come the loco number, the mode byte 1, the symbol 0x17 = 23, three zero
    // bytes and the marker 100. Mode 1 means 28 steps with code 2, and the symbol becomes the
    // three-digit prefix #023.
    empfangen("40 3F 08 00 05 01 17 00 00 00 64");
    EXPECT_EQ(l.Fahrstufen, 28);
    EXPECT_EQ(l.StufenCode, 2);
    EXPECT_EQ(l.StufenCodeZentrale, 2);
    EXPECT_EQ(std::vector<int>({l.MinStufe, l.MaxStufe, l.StdLangsam, l.StdMittel, l.StdHoch}),
              std::vector<int>({28, 28, 28, 28, 28}));
    EXPECT_EQ(l.SeriellFkt, -1);
    EXPECT_EQ(l.Datenformat, 2);
    EXPECT_EQ(l.DimaxFlag, 0);
    EXPECT_EQ(l.DimaxByte, 23);
    EXPECT_EQ(l.Langname, QStringLiteral("#023 Mogul"));
    EXPECT_EQ(frmKVL().sevLok[1].fontSize(), 14);
    // For the loco on the panel the current speed AktGeschw is shown again, and the button hook is
    // not called.
    EXPECT_EQ(fahrpult, std::vector<int>({6}));
    EXPECT_TRUE(leiste.empty());
}

TEST_F(Locos, NamePrefixReplacesAnOldOneAndFillsAnEmptyName)
{
    // An old prefix is exchanged and not stacked, and a name of blanks counts as empty, so nothing
    // follows the new prefix and its space.
    const std::pair<const char*, const char*> faelle[] = {
        {"#017 Mogul", "#005 Mogul"}, {"Mogul", "#005 Mogul"}, {"   ", "#005 "}};
    amPult(5);
    for (const auto& [vorher, nachher] : faelle) {
        Lok_Satz& l = lok(5, 14);
        l.Langname = QString::fromUtf8(vorher);
        empfangen("40 2D 08 00 05 01 05 00 00 00 64");
        EXPECT_EQ(l.Langname, QString::fromUtf8(nachher));
    }
}

TEST_F(Locos, SpeedStepModesAndClamping)
{
    struct Fall {
        const char* name;
        int modus;
        int16_t stufenVorher, minS, maxS, lang, mittel, hoch;
        int16_t stufen, code, minN, maxN, langN, mittelN, hochN;
    };
    // The steps follow the mode: 0 gives 14, 1 gives 28, 2 gives 126, and 3 keeps what the loco
    // had. The limits are cut but never raised to a larger range: from 14 to 126 steps MaxStufe
    // stays 14. Mode 0 cuts 28, 18 and 27 to 14, and mode 3 still cuts MaxStufe 20 and StdHoch 18
    // to the 14 steps kept.
    const Fall faelle[] = {
        {"mode 0", 0, 28, 3, 28, 5, 18, 27, 14, 0, 3, 14, 5, 14, 14},
        {"mode 1", 1, 14, 1, 14, 4, 8, 12, 28, 2, 1, 14, 4, 8, 12},
        {"mode 2", 2, 14, 1, 14, 4, 8, 12, 126, 3, 1, 14, 4, 8, 12},
        {"mode 3 keeps the steps", 3, 14, 1, 20, 4, 8, 18, 14, 0, 1, 14, 4, 8, 14},
    };
    amPult(0);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Lok_Satz& l = lok(5, f.stufenVorher);
        l.MinStufe = f.minS;
        l.MaxStufe = f.maxS;
        l.StdLangsam = f.lang;
        l.StdMittel = f.mittel;
        l.StdHoch = f.hoch;
        const int b3 = f.modus;
        // The check byte starts as 0 and is filled in once the mode is known. The high address
        // byte and the symbol are 0, so header, 5 and mode are enough for the XOR.
        QByteArray rahmen = dxBytes("85 00 00 05");
        rahmen.append(char(b3)).append(char(0));
        rahmen[1] = char(0x85 ^ 0x05 ^ b3);
        ankommen(rahmen);
        Dimax_Input();
        EXPECT_EQ(l.Fahrstufen, f.stufen);
        EXPECT_EQ(l.StufenCode, f.code);
        EXPECT_EQ(l.StufenCodeZentrale, f.code);
        EXPECT_EQ(std::vector<int>({l.MinStufe, l.MaxStufe, l.StdLangsam, l.StdMittel, l.StdHoch}),
                  std::vector<int>({f.minN, f.maxN, f.langN, f.mittelN, f.hochN}));
    }
}

TEST_F(Locos, LongLocoDataOfAnotherLocoRefreshItsButtonAndStopAtSymbol190)
{
    Lok_Satz& l = lok(5, 14);
    l.Fahrstufe = 4;
    l.Fahrtrichtung = -1;
    amPult(7);
    // Bits 2 and 3 of the mode byte: parallel functions, mode word 0.
    empfangen("40 32 08 00 05 0C 17 00 00 00 64");
    EXPECT_EQ(l.SeriellFkt, 0);
    EXPECT_EQ(l.Datenformat, 0);
    ASSERT_EQ(leiste.size(), 1u);
    EXPECT_EQ(leiste[0], (std::array<int, 3>{5, 4, -1}));
    // 0xBE is 190. The symbol is stored, but the handling ends before the button refresh, so the
    // count stays at 1.
    empfangen("40 97 08 00 05 00 BE 00 00 00 64");
    EXPECT_EQ(l.DimaxByte, 190);
    EXPECT_EQ(l.Fahrstufen, 14);
    EXPECT_EQ(leiste.size(), 1u);
    // Marker not 100: nothing at all.
    empfangen("40 92 08 00 05 01 BD 00 00 00 63");
    EXPECT_EQ(l.DimaxByte, 190);
    EXPECT_EQ(l.Fahrstufen, 14);
}

TEST_F(Locos, CentralsPictureIsTakenOnlyWhenItExists)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    auto& g = G();
    // The folder is given with a closing backslash on purpose: the path must be built with a
    // single one, and PfadLoco is expected without it afterwards.
    g.PfadLoco = ordner.path() + QStringLiteral("\\");
    const QString artikel = g.LGB_Nummern(23);
    ASSERT_FALSE(artikel.isEmpty());
    QFile bild(ordner.path() + QStringLiteral("/") + artikel + QStringLiteral(".bmp"));
    ASSERT_TRUE(bild.open(QIODevice::WriteOnly));
    // The picture stays an empty file, since its existence is all that this case needs.
    bild.close();
    Lok_Satz& l = lok(5, 14);
    amPult(5);
    // The button caption has a leading blank here, whereas the earlier case uses a plain 5.
    frmKVL().sevLok.load(1).setCaption(QStringLiteral(" 5"));
    empfangen("40 3F 08 00 05 01 17 00 00 00 64");
    const QString erwartet = ordner.path() + QStringLiteral("\\") + artikel + QStringLiteral(".bmp");
    EXPECT_EQ(l.Bilddatei, erwartet);
    EXPECT_EQ(g.PfadLoco, ordner.path());
    // The image control may not be loaded. The expected path is then compared with itself, so the
    // check counts just when the control exists.
    EXPECT_EQ(frmKVL().imgLDummy.exists(1) ? frmKVL().imgLDummy[1].picture() : erwartet, erwartet);
    // A loco with an existing picture keeps it, and its name.
    l.Langname = QStringLiteral("Mogul");
    empfangen("40 2D 08 00 05 01 05 00 00 00 64");
    EXPECT_EQ(l.Bilddatei, erwartet);
    EXPECT_EQ(l.Langname, QStringLiteral("Mogul"));
    // Short loco data: a chosen picture is replaced only by one that exists.
    l.Bilddatei = QStringLiteral("C:\\Bilder\\eigen.bmp");
    // Symbol 5 has no picture in the temporary folder, so the chosen file stays. Symbol 0x17 = 23
    // in the next frame has one and replaces it.
    empfangen("85 87 00 05 02 05");
    EXPECT_EQ(l.Bilddatei, QStringLiteral("C:\\Bilder\\eigen.bmp"));
    empfangen("85 95 00 05 02 17");
    EXPECT_EQ(l.Bilddatei, erwartet);
    // No picture: nothing taken from the table.
    l.Bilddatei.clear();
    empfangen("85 95 00 05 02 17");
    EXPECT_EQ(l.Bilddatei, QString());
}

TEST_F(Locos, ShortLocoDataSetsStepsAndFunctionsAndShowsThePanelName)
{
    Lok_Satz& l = lok(5, 14);
    // Datenformat and DimaxByte get values that differ from the frame's. Short data reset the
    // first to 0 but leave the second at 7, although the frame carries symbol 23.
    l.Datenformat = 2;
    l.DimaxByte = 7;
    amPult(5);
    empfangen("85 95 00 05 02 17");
    EXPECT_EQ(l.Fahrstufen, 126);
    EXPECT_EQ(l.StufenCode, 3);
    EXPECT_EQ(l.SeriellFkt, -1);
    EXPECT_EQ(l.Datenformat, 0);
    EXPECT_EQ(l.DimaxByte, 7);
    EXPECT_EQ(lokbez, 1);
    // An undefined loco (defined flag not -1) is left alone.
    l.Definiert = 1;
    // Mode 0 would set 14 steps, so the unchanged 126 shows that the frame was dropped.
    empfangen("85 91 00 05 00 11");
    EXPECT_EQ(l.Fahrstufen, 126);
    EXPECT_EQ(lokbez, 1);
}

} // namespace
} // namespace kvl::testing
