// The old track-layout file: each line becomes a symbol, accessory, part,
// distant signal, contact, sound or route record, or a fault with its
// number, place and message box.

#include "conv_fixture.h"

#include "kvlconv/sgb_reader.h"

namespace kvlconv::testing {
namespace {

// Feeds lines of the old track-layout format to the reader and checks the tables it fills in CD().
// One test calls the parsers for single lines directly and compares fault numbers. The others
// write a whole file and let SGB_Lesen sort its lines into the tables, with message box answers
// queued in port where a fault is expected. The limits for route, accessory and contact numbers
// come from the INI data, so readIni has to run before any line is read.
class SgbReader : public ConvTest {
protected:
    void SetUp() override
    {
        ConvTest::SetUp();
        // These limits decide some results below: route 7 is accepted and route 8 is a fault, and
        // accessory 22 is too large.
        readIni({QStringLiteral("MaxFahrstrZahl=7"), QStringLiteral("MaxMagnetzahl=20")});
    }
    void read(const QStringList& lines)
    {
        // The file has to exist before SGB_Lesen runs, since the reader takes no lines as
        // arguments.
        oldFile(lines);
        SGB_Lesen();
    }
    const ConvData& d() const { return CD(); }
};

TEST_F(SgbReader, ParsersGiveTheirFaultNumbers)
{
    // The tens of a fault number tell the parser: 1 for track and accessory lines, 4 for the old X
    // form, 5 for the new one, 6 for P, 7 for Z. The last digit tells the place, so XA,100,0,7
    // gives 53 for its third value.
    struct Case {
        const char* line;
        // A value with nothing behind it can take the blame itself: XA,100 gives 52 and XA,100,200
        // gives 53, although 100 and 200 are in range.
        int16_t fault;
    } cases[] = {
        {"GL3,120,40,1*Gleis", 0}, {"gl3,120,40,1*x", 11},       {" GL3,120,40,1*x", 11},
        {"GL3,120,40,1", 12},      {"GL3,120*x", 12},            {"WL0,40,80,5,-17,0*W", 15},
        {"WL0,40,80,5,-17,300,9*W", 0}, {"WL0,40,80,99999*W", 12}, {"dds,8,8,1*", 0},
        {"GL0,8191.4,-8192,1*", 0},  {"GL0,8191.5,1,1*", 12},     {"GL0,1,-8193,1*", 12},
        {"X7,9000,200*S", 42},     {"X7,100,9000*S", 43},        {"XA,9000,200,7", 52},
        {"XA,100,9000,7", 53},     {"P,9000,70,3,H", 62},        {"P,50,9000,3,H", 63},
        {"Z3,9000,20,2,8,1,12", 72}, {"Z3,10,9000,2,8,1,12", 73},
        {"X7,100,200*Start", 0},   {"X7,0,200*S", 42},           {"X7,100,0*S", 43},
        {"X7", 41}, {"X,100,200", 53}, {"X8,100,200", 41},           {"X7,100", 42},
        {"XA,100,200,7*Start", 0}, {"XA", 51},                   {"XA,0,200,7", 52},
        {"XA,100", 52},            {"XA,100,0,7", 53},           {"XA,100,200", 53},
        {"XA,100,200,0", 54},      {"XA,100,200,8", 54},         {"P,50,70,3,HORN.WAV", 0},
        {"P", 61},                 {"P,0,70,3,H", 62},           {"P,50", 62},
        {"P,50,0,3,H", 63},        {"P,50,70", 63},              {"P,50,70,0,H", 64},
        {"P,50,70,100,H", 64},     {"P,50,70,3", 65},            {"Z3,10,20,2,8,1,12*Text", 0},
        {"Z12,10,20,2,8,1,12", 70}, {"Z-1,10,20,2,8,1,12", 70},  {"Z3", 71},
        {"Z3,0,20,2,8,1,12", 72},  {"Z3,10", 72},                {"Z3,10,0,2,8,1,12", 73},
        {"Z3,10,20", 73},          {"Z3,10,20,8,8,1,12", 74},    {"Z3,10,20,2", 74},
        {"Z3,10,20,2,17,1,12", 75}, {"Z3,10,20,2,8", 74},         {"Z3,10,20,2,8,6,12", 75},
        {"Z3,10,20,2,8,1", 75},    {"Z3,10,20,2,8,1,16", 76},
    };
    for (const Case& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        // fault starts at -1, so a parser that forgets to set it fails even the cases that expect
        // 0.
        int16_t a = 0, b = 0, e = 0, g = 0, h = 0, fault = -1;
        float y = 0, x = 0;
        QString text;
        // Trimming serves only to choose the parser. The parser gets the line as it stands, which
        // is why a leading space before GL3 gives fault 11.
        switch (line.trimmed()[0].toUpper().unicode()) {
        case 'X':
            // A digit after the X means the old form, with the route number in the code itself.
            // Anything else goes to the new form, so X,100,200 ends there with 53.
            if (line[1].isDigit())
                XSymbol_Alt_Lesen(line, a, y, x, text, fault);
            else
                XSymbol_Neu_Lesen(line, a, y, x, text, fault);
            break;
        case 'P': PSymbol_Lesen(line, a, y, x, text, fault); break;
        case 'Z': Sonderzeichen_Lesen(line, a, y, x, b, e, g, h, text, fault); break;
        default: Gleissymbol_Lesen(line, a, b, y, x, e, g, h, text, fault); break;
        }
        EXPECT_EQ(fault, c.fault) << c.line;
    }
}

TEST_F(SgbReader, TrackLinesFillSymbolsWithTheirCodes)
{
    read({QStringLiteral("GL3,120,40.5,1*Gleis"), QStringLiteral("ELO,16,8,1*"), QStringLiteral("ELU,16,8,1*"),
          QStringLiteral("dds,8,8,2*Scheibe"), QStringLiteral("Z3,10,20,2,8,1,12*Text"),
          QStringLiteral("z11,10,20,7,16,5,15*"), QStringLiteral("X7,100,200*Start"),
          QStringLiteral("XA,100,220,6 * Ziel")});
    // An ASSERT, since the loop below reads entries 1 to 8.
    ASSERT_EQ(d().Conv_Sym_Anzahl, 8);
    // Old codes may change on the way. ELO becomes DLU and ELU becomes DLO, and a Z number goes up
    // by one and gets two digits, so Z3 turns into Z04. Both X forms end as FST.
    struct Soll {
        const char* code;
        int16_t codeNr, art, richtung, laenge, breite, farbe;
        float y, x;
        const char* text;
    } soll[] = {
        {"GL3", 1, 0, 3, 1, 0, 0, 120, 40.5f, "Gleis"},
        {"DLU", 15, 1, 9, 1, 0, 0, 16, 8, ""},
        {"DLO", 12, 1, 0, 1, 0, 0, 16, 8, ""},
        {"dds", 151, 26, 0, 2, 0, 0, 8, 8, "Scheibe"},
        {"Z04", 152, 34, 2, 8, 1, 12, 10, 20, "Text"},
        {"Z12", 152, 42, 7, 16, 5, 15, 10, 20, ""},
        {"FST", 141, 19, 0, 1, 0, 0, 100, 200, "Start"},
        {"FST", 141, 19, 0, 1, 0, 0, 100, 220, " Ziel"},
    };
    for (int i = 1; i <= 8; ++i) {
        // The table counts from 1, the expected values from 0.
        const Conv_Sym_Satz& s = d().Conv_Sym_Tab[i];
        const Soll& e = soll[i - 1];
        EXPECT_EQ(s.Code, QString::fromUtf8(e.code)) << i;
        EXPECT_EQ(s.Code_Nr, e.codeNr) << i;
        EXPECT_EQ(s.Art, e.art) << i;
        EXPECT_EQ(s.Richtung, e.richtung) << i;
        EXPECT_EQ(s.Laenge, e.laenge) << i;
        EXPECT_EQ(s.Breite, e.breite) << i;
        EXPECT_EQ(s.Farbe, e.farbe) << i;
        EXPECT_EQ(s.Y, e.y) << i;
        EXPECT_EQ(s.X, e.x) << i;
        EXPECT_EQ(s.Text, QString::fromUtf8(e.text)) << i;
    }
    // Symbols are stored in the order of the file, routes under their own number: the XA line with
    // number 6 fills element 6, the X7 line element 7.
    const Conv_FSt_Satz& f = d().Conv_FSt_Kopf[6];
    EXPECT_EQ(f.FSt_Nr, 6);
    EXPECT_EQ(f.FSt_Y, 100);
    EXPECT_EQ(f.FSt_X, 220);
    // The space before the star does not disturb the number, and the one after it stays part of
    // the text.
    EXPECT_EQ(f.FSt_Text, QStringLiteral(" Ziel"));
    EXPECT_EQ(d().Conv_FSt_Kopf[7].FSt_Nr, 7);
}

TEST_F(SgbReader, AccessoryLinesFillAccessoriesPartsAndDistantSignals)
{
    read({QStringLiteral("WL0,40,80,5,-17,300*Weiche"), QStringLiteral("WR3,40,80,6,-17,6000*W"),
          QStringLiteral("WL0,40,80,9,4,300*W"), QStringLiteral("WL0,40,80,9*W"), QStringLiteral("ME3,40,80,7,3*M"),
          QStringLiteral("ME6,44,80,7,2*N"), QStringLiteral("VS0,40,80,-12,5*V"), QStringLiteral("VD3,40,80,12,5*V"),
          QStringLiteral("SB3,40,80,4,4*S"), QStringLiteral("SE6,40,80,3,3*S"), QStringLiteral("SA6,40,80,2,2*S"),
          QStringLiteral("WL0,40,80,0,1*Null")});
    // Accessories lie under their number, so m[5] is the line with 5 as its third value, wherever
    // it stood in the file.
    const auto& m = d().Conv_Mag_Tab;
    // The signed value and its magnitude are kept side by side.
    EXPECT_EQ(m[5].Angabe, -17);
    EXPECT_EQ(m[5].Angabe_Betrag, 17);
    EXPECT_EQ(m[5].Zeit, 300);
    EXPECT_EQ(m[5].Code_Nr, 40);
    EXPECT_EQ(m[5].Y, 40);
    EXPECT_EQ(m[5].X, 80);
    EXPECT_EQ(m[5].Text, QStringLiteral("Weiche"));
    // The 6000 given in the line is not taken over, while the 300 above is.
    EXPECT_EQ(m[6].Zeit, 0);
    EXPECT_EQ(m[6].Art, 7);
    EXPECT_EQ(m[9].Angabe, 0); // the later line gives only the number
    EXPECT_EQ(m[9].Angabe_Betrag, 0);
    EXPECT_EQ(m[9].Zeit, 0);

    // Both ME lines carry number 7 and share one accessory record. Its code has no digit and its X
    // stays 0, because code and place belong to the parts.
    EXPECT_EQ(m[7].Code, QStringLiteral("ME "));
    EXPECT_EQ(m[7].Art, 5);
    EXPECT_EQ(m[7].Code_Nr, 38);
    EXPECT_EQ(m[7].Angabe_Betrag, 2);
    EXPECT_EQ(m[7].X, 0);
    // The parts of accessory 7 lie in elements 13 and 14, which is 2 * 7 - 1 and 2 * 7. Zustand
    // takes the last value of each line.
    const auto& t = d().Conv_MagTeil_Tab;
    EXPECT_EQ(t[13].Code, QStringLiteral("ME3"));
    EXPECT_EQ(t[13].Zustand, 3);
    EXPECT_EQ(t[13].Richtung, 3);
    EXPECT_EQ(t[14].Code, QStringLiteral("ME6"));
    EXPECT_EQ(t[14].Zustand, 2);
    EXPECT_EQ(t[14].Text, QStringLiteral("N"));

    // Distant signals have a table of their own, filed by magnitude, so VS0 with -12 and VD3 with
    // 12 do not overwrite each other.
    EXPECT_EQ(d().Conv_VS_Tab[12].Code, QStringLiteral("VS0"));
    EXPECT_EQ(d().Conv_VS_Tab[12].Code_Nr, 104);
    EXPECT_EQ(m[12].Code, QStringLiteral("VD3"));
    EXPECT_EQ(m[12].Art, 13);
    // The old codes SB, SE and SA are replaced while their digit is kept: SB3 becomes SH3, and SE6
    // and SA6 both become SD6.
    EXPECT_EQ(m[4].Code, QStringLiteral("SH3"));
    EXPECT_EQ(m[3].Code, QStringLiteral("SD6"));
    EXPECT_EQ(m[2].Code, QStringLiteral("SD6"));
    EXPECT_EQ(m[0].Text, QStringLiteral("Null")); // number 0 lands in element 0
}

TEST_F(SgbReader, ContactsSoundsAndRepeatedLines)
{
    // Four modules allow contact numbers up to 64. The line below uses just this last number, and
    // 65 is a fault in the test after this one.
    readIni({QStringLiteral("MaxRModulzahl=4")});
    read({QStringLiteral("KL3,100,60,64,-2,3*Kontakt"), QStringLiteral("KLO,100,60,63*K"),
          QStringLiteral("P,50,70,3, HORN.WAV "), QStringLiteral("GL3,1,1,1*a"), QStringLiteral("GL3,1,1,1*a"),
          QStringLiteral("GL3,2,2,1*b"), QStringLiteral(""), QStringLiteral("GL3,2,2,1*b")});
    const Conv_Kont_Satz& k = d().Conv_Kont_Tab[64];
    EXPECT_EQ(k.Code, QStringLiteral("KL3"));
    EXPECT_EQ(k.Art, 3);
    EXPECT_EQ(k.Code_Nr, 21);
    EXPECT_EQ(k.Angabe, -2);
    EXPECT_EQ(k.Angabe_Betrag, 2);
    EXPECT_EQ(k.Laenge, 3);
    EXPECT_EQ(k.Y, 100);
    EXPECT_EQ(k.X, 60);
    // The KLO line ends after its number, so the length falls back to 1.
    EXPECT_EQ(d().Conv_Kont_Tab[63].Laenge, 1);
    EXPECT_EQ(d().Conv_Kont_Tab[63].Art, 4);
    const Conv_Ton_Satz& t = d().Conv_Ton_Tab[3];
    EXPECT_EQ(t.Nummer, 3);
    EXPECT_EQ(t.Y, 50);
    EXPECT_EQ(t.X, 70);
    // Spaces around the sound file's name are removed.
    EXPECT_EQ(t.Datei, QStringLiteral("HORN.WAV"));
    // A line equal to the one directly before it is skipped, so the second a does not count.
    EXPECT_EQ(d().Conv_Sym_Anzahl, 3); // a, b, and b again after the blank line
}

TEST_F(SgbReader, FaultsShowTheirBoxAndOkReadsOn)
{
    readIni({QStringLiteral("MaxRModulzahl=4"), QStringLiteral("MaxFahrstrZahl=7"),
             QStringLiteral("MaxMagnetzahl=20")});
    const QString ende = QStringLiteral("\n\r");
    // Positive numbers appear with a space in front and negative ones without. VS0 shows -300 as
    // 300 because its sign is allowed and only the magnitude is checked. Double quotes turn into
    // single ones, and the line is shown trimmed.
    struct Case {
        const char* line;
        QString tail; // after "Fehlerhafte Eingabedaten" LF CR
    } cases[] = {
        {"XA,100,0,7*S", QStringLiteral("Fahrstraßenfehler:\r\nXA,100,0,7*S") + ende + QStringLiteral("X-Symbol, 3. Wert")},
        {"X7,0,200*S", QStringLiteral("Fahrstraßenfehler:\r\nX7,0,200*S") + ende + QStringLiteral("X-Symbol alt, 2. Wert")},
        {"P,50,70,0,H", QStringLiteral("Sound Symbolfehler:\r\nP,50,70,0,H") + ende + QStringLiteral("P-Symbol, 4. Wert")},
        {"Z3,10,20,2,8,1,16", QStringLiteral("Sonderzeichenfehler:\r\nZ3,10,20,2,8,1,16") + ende
                                  + QStringLiteral("Sonderzeichen, 6. Wert")},
        {"Z12,10,20,2,8,1,12", QStringLiteral("Sonderzeichenfehler:\r\nZ12,10,20,2,8,1,12") + ende},
        {"KL0,8,8,65*K \"x\"", QStringLiteral("Kontaktnummer zu groß 65 > MaxRM:\r\nKL0,8,8,65*K 'x'") + ende},
        {"KL0,8,8,-1*K", QStringLiteral("Kontaktnummer zu groß-1 > MaxRM:\r\nKL0,8,8,-1*K") + ende},
        {"WL0,8,8,-3*W", QStringLiteral("Magnetartikelnummer zu groß-3 > MaxMagnet:\r\nWL0,8,8,-3*W") + ende},
        {"WL0,8,8,22*W", QStringLiteral("Magnetartikelnummer zu groß 22 > MaxMagnet:\r\nWL0,8,8,22*W") + ende},
        {"VS0,8,8,-300*V", QStringLiteral("Magnetartikelnummer zu groß 300 > MaxMagnet:\r\nVS0,8,8,-300*V") + ende},
        {"ME0,8,8,4,5*M", QStringLiteral("Gleissymbolfehler:\r\nME0,8,8,4,5*M") + ende},
        {"  gl3,1,1,1*x  ", QStringLiteral("Gleissymbolfehler:\r\ngl3,1,1,1*x") + ende},
    };
    for (const Case& c : cases) {
        port.answerMsgBox(vb::vbOK);
        // The second line is valid and serves as proof that reading went on after the fault.
        read({QString::fromUtf8(c.line), QStringLiteral("GL0,1,1,1*danach")});
        // An ASSERT, because last() needs at least one recorded box.
        ASSERT_FALSE(port.asked().empty());
        const auto& box = port.last();
        EXPECT_EQ(box.title, QStringLiteral("KARVINDOL Meldung  26013")) << c.line;
        EXPECT_EQ(box.prompt, QStringLiteral("Fehlerhafte Eingabedaten") + ende + c.tail) << c.line;
        // The second button, Cancel, is the default, so going on takes a deliberate OK.
        EXPECT_EQ(box.style, vb::vbOKCancel + vb::vbQuestion + vb::vbDefaultButton2) << c.line;
        // OK: the next line is read.
        EXPECT_EQ(d().Conv_Sym_Tab[d().Conv_Sym_Anzahl].Text, QStringLiteral("danach")) << c.line;
        // Answering OK drops the faulty line without marking the file as incompletely read.
        EXPECT_EQ(d().Lesen_Eingeschraenkt, 0);
    }
}

TEST_F(SgbReader, CancelEndsTheReadingAndMarksTheFile)
{
    port.answerMsgBox(vb::vbCancel);
    // The third line lacks a value and raises the box. The fourth is valid, so its absence shows
    // that Cancel stopped the reading.
    read({QStringLiteral("GL0,1,1,1*eins"), QStringLiteral("GL0,2,2,1*zwei"), QStringLiteral("GL9,3,3*drei"),
          QStringLiteral("GL0,4,4,1*vier")});
    // The symbols read before the fault are kept.
    EXPECT_EQ(d().Conv_Sym_Anzahl, 2);
    EXPECT_EQ(d().Lesen_Eingeschraenkt, -1);
}

} // namespace
} // namespace kvlconv::testing
