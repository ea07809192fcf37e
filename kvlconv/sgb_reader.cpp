/*
 * Reads the old track-layout file line by line and sorts what it finds into the tables of
 * ConvData. SGB_Lesen cleans a line, skips blanks and direct repeats, and hands it to zeileLesen,
 * which picks a parser by the first letter and then stores the parsed fields. Parsers report a
 * fault as a number, storing reports it by throwing Speicherfehler, and both end in the message of
 * SGB_Lesen. SymCode_Alt_Aufbauen has to run first: Gleissymbol_Lesen searches its table and
 * leaves the row found in SymCode_Nr, from where gleissymbolSpeichern takes it.
 */
#include "kvlconv/sgb_reader.h"

#include "kvlconv/conv_data.h"
#include "kvlconv/conv_texts.h"
#include "platform/file_table.h"
#include "platform/vb_msgbox.h"
#include "platform/vb_convert.h"
#include "platform/vb_strings.h"

#include <cstdlib>

namespace kvlconv {

namespace {

// A fault found while parsing or storing a line: its number (the place of the
// report) and the entry of SGB_Fehlertexte with what follows it.
struct Zeilenfehler {
    int16_t nr;
};

// Val reads the number at the start of the text and stops at the comma or star behind it, so
// callers may pass the whole rest of the line: "14,2*Nord" gives 14. A field without a number
// gives 0 and is no fault here; the callers check the range. CInt rounds to a whole number, and a
// value beyond 16 bits becomes the fault number passed in.
int16_t ganz(const QString& text, int16_t fehler)
{
    try {
        return vb::CInt(vb::Val(text));
    } catch (const vb::VbError&) {
        throw Zeilenfehler{fehler};
    }
}

// A coordinate keeps its fraction. The main program holds four times the
// coordinate as a 16-bit number, so a coordinate that does not round into
// -8192 to 8191 is a fault of its field.
float koordinate(const QString& text, int16_t fehler)
{
    double wert = 0;
    try {
        wert = vb::Val(text);
    } catch (const vb::VbError&) {
        throw Zeilenfehler{fehler};
    }
    // Only the check uses the rounded value, the result keeps its fraction. 8191.4 rounds to 8191
    // and passes, 8191.5 rounds to 8192 and is refused.
    const double gerundet = vb::roundHalfEven(wert);
    if (gerundet < Koordinate_Min || gerundet > Koordinate_Max)
        throw Zeilenfehler{fehler};
    return static_cast<float>(wert);
}

// 1-based position of the next comma after position nach; 0 when none.
long long komma(const QString& zeile, long long nach) { return vb::InStr(nach + 1, zeile, QStringLiteral(",")); }

// The text after the first "*" behind position nach; "" when there is none.
QString nachStern(const QString& zeile, long long nach)
{
    const long long stern = vb::InStr(nach + 1, zeile, QStringLiteral("*"));
    return stern == 0 ? QString() : vb::Mid(zeile, stern + 1);
}

// Runs a parser's body and turns a thrown Zeilenfehler into the number in Fehler. Fields read
// before the fault keep their values, so a caller must look at Fehler before it uses any of them.
// Other exceptions pass through.
template <class Parser>
void parse(int16_t& Fehler, Parser body)
{
    Fehler = 0;
    try {
        body();
    } catch (const Zeilenfehler& f) {
        Fehler = f.nr;
    }
}

} // namespace

QString Code3(const QString& text) { return text.left(3).leftJustified(3, u' '); }

QString Zeile_Saeubern(QString zeile)
{
    // One character replaces one, so the line keeps its length.
    for (QChar& c : zeile) {
        if (c.unicode() < 32)
            c = u' ';
        else if (c == u'"')
            c = u'\'';
    }
    return zeile;
}

// The row of a code is group * 4 + place in the group, and the place times 3 is its direction.
// "KL3" is place 1 of group 5, so it gets row 21, kind 3 and direction 3.
void SymCode_Alt_Aufbauen()
{
    struct Gruppe {
        const char* codes[4];
        int16_t art;
    };
    // The order of groups and of codes within them is part of the data: the row number is stored
    // with the symbols as Code_Nr, and the place decides the direction. A code moved or inserted
    // changes both.
    static const Gruppe gruppen[30] = {
        {{"GL0", "GL3", "GL6", "GL9"}, 0}, {{"GH0", "GH3", "GH6", "GH9"}, 0}, {{"DLO", "DRO", "DRU", "DLU"}, 1},
        {{"ELU", "ERU", "ERO", "ELO"}, 1}, {{"KR0", "KR3", "KR6", "KR9"}, 2}, {{"KL0", "KL3", "KL6", "KL9"}, 3},
        {{"KG0", "KG3", "KG6", "KG9"}, 3}, {{"KLO", "KRO", "KRU", "KLU"}, 4}, {{"MG0", "MG3", "MG6", "MG9"}, 5},
        {{"ME0", "ME3", "ME6", "ME9"}, 5}, {{"WL0", "WL3", "WL6", "WL9"}, 6}, {{"WR0", "WR3", "WR6", "WR9"}, 7},
        {{"WD0", "WD3", "WD6", "WD9"}, 8}, {{"KW0", "KW3", "KW6", "KW9"}, 9}, {{"SH0", "SH3", "SH6", "SH9"}, 10},
        {{"SD0", "SD3", "SD6", "SD9"}, 10}, {{"S30", "S33", "S36", "S39"}, 10}, {{"SL0", "SL3", "SL6", "SL9"}, 10},
        {{"SLO", "SRO", "SRU", "SLU"}, 11}, {{"2LO", "2RO", "2RU", "2LU"}, 11}, {{"3LO", "3RO", "3RU", "3LU"}, 11},
        {{"LLO", "LRO", "LRU", "LLU"}, 11}, {{"SB0", "SB3", "SB6", "SB9"}, 10}, {{"SA0", "SA3", "SA6", "SA9"}, 10},
        {{"SE0", "SE3", "SE6", "SE9"}, 10}, {{"SG0", "SG3", "SG6", "SG9"}, 12}, {{"VS0", "VS3", "VS6", "VS9"}, 13},
        {{"VD0", "VD3", "VD6", "VD9"}, 13}, {{"V30", "V33", "V36", "V39"}, 13}, {{"VL0", "VL3", "VL6", "VL9"}, 13},
    };
    ConvData& d = CD();
    d.SymCode_Alt.redim(119);
    for (int g = 0; g < 30; ++g) {
        for (int r = 0; r < 4; ++r) {
            SymCode_Satz& s = d.SymCode_Alt[g * 4 + r];
            s.Code = QString::fromLatin1(gruppen[g].codes[r]);
            s.Art = gruppen[g].art;
            s.Richtung = static_cast<int16_t>(r * 3);
        }
    }
}

// Takes a line of the form code, Y, X, number, then optionally a state and a time, then "*" and
// the text. "WL3,12,7.5,14,2,20*Nord" gives kind 6, direction 3, Y 12, X 7.5, Nummer 14, Angabe 2,
// Zeit 20 and the text "Nord". Fields left out stay 0.
void Gleissymbol_Lesen(const QString& Zeile, int16_t& Art, int16_t& Richtung, float& Y, float& X, int16_t& Nummer,
                       int16_t& Angabe, int16_t& Zeit, QString& Text, int16_t& Fehler)
{
    Art = Richtung = Nummer = Angabe = Zeit = 0;
    Y = X = 0;
    Text.clear();
    parse(Fehler, [&] {
        ConvData& d = CD();
        const QString code = vb::Left(Zeile, 3);
        // DDS has no row in the code table, so SymCode_Nr keeps the value of an earlier line and
        // must not be used for it. It is also the one code found in either case; the search below
        // compares exactly.
        if (vb::UCase(code) == u"DDS") {
            Art = 18;
        } else {
            int gefunden = -1;
            for (int i = 0; i <= d.SymCode_Alt.ubound(); ++i) {
                if (d.SymCode_Alt[i].Code == code) {
                    gefunden = i;
                    break;
                }
            }
            if (gefunden < 0)
                throw Zeilenfehler{11};
            Art = d.SymCode_Alt[gefunden].Art;
            Richtung = d.SymCode_Alt[gefunden].Richtung;
            d.SymCode_Nr = static_cast<int16_t>(gefunden);
        }
        const long long k1 = komma(Zeile, 0);
        const long long k2 = k1 ? komma(Zeile, k1) : 0;
        const long long k3 = k2 ? komma(Zeile, k2) : 0;
        // Once a comma is missing, the later positions are 0 too, so testing the third covers all
        // three.
        if (k3 == 0)
            throw Zeilenfehler{12};
        // The star is required even when no text follows, because it marks the end of the number
        // fields.
        const long long stern = vb::InStr(k3 + 1, Zeile, QStringLiteral("*"));
        if (stern == 0)
            throw Zeilenfehler{12};
        Y = koordinate(vb::Mid(Zeile, k1 + 1), 12);
        X = koordinate(vb::Mid(Zeile, k2 + 1), 12);
        // A comma behind the star belongs to the text. In "GL0,1,2,5*Hof, West" the fourth comma
        // is such a one, so Angabe stays 0.
        const auto vorStern = [stern](long long k) { return k != 0 && k < stern; };
        Nummer = ganz(vb::Mid(Zeile, k3 + 1), 12);
        const long long k4 = komma(Zeile, k3);
        if (vorStern(k4)) {
            Angabe = ganz(vb::Mid(Zeile, k4 + 1), 12);
            const long long k5 = komma(Zeile, k4);
            // The time is read only when the fifth comma is the last before the star; with a sixth
            // one Zeit stays 0. A time field that is there must be above 0, so an empty one is
            // fault 15.
            if (vorStern(k5) && !vorStern(komma(Zeile, k5))) {
                Zeit = ganz(vb::Mid(Zeile, k5 + 1), 15);
                if (Zeit <= 0)
                    throw Zeilenfehler{15};
            }
        }
        Text = vb::Trim(vb::Mid(Zeile, stern + 1));
    });
}

// The older form carries the route number right behind the X: "X12,5,8*Nord" is route 12 at Y 5
// and X 8. A missing star is no fault and leaves the text empty.
void XSymbol_Alt_Lesen(const QString& Zeile, int16_t& FSt_Nr, float& Y, float& X, QString& Text, int16_t& Fehler)
{
    FSt_Nr = 0;
    Y = X = 0;
    Text.clear();
    parse(Fehler, [&] {
        const long long k1 = komma(Zeile, 0);
        // The comma must stand at position 3 or later, so that at least one character lies between
        // it and the X. This also catches a line without a comma, where k1 is 0, and keeps the
        // length k1 - 2 below positive.
        if (k1 < 3)
            throw Zeilenfehler{41};
        FSt_Nr = ganz(vb::Mid(Zeile, 2, k1 - 2), 41);
        if (FSt_Nr < 1 || FSt_Nr > CD().Conv_MaxFst)
            throw Zeilenfehler{41};
        const long long k2 = komma(Zeile, k1);
        if (k2 == 0)
            throw Zeilenfehler{42};
        Y = koordinate(vb::Mid(Zeile, k1 + 1), 42);
        if (Y < 1)
            throw Zeilenfehler{42};
        X = koordinate(vb::Mid(Zeile, k2 + 1), 43);
        if (X < 1)
            throw Zeilenfehler{43};
        Text = nachStern(Zeile, k2);
    });
}

// The newer form has the route number as its fourth field: "X,5,8,12*Nord" is the same route 12 at
// Y 5 and X 8. Each coordinate is checked together with the comma behind it, so a line that breaks
// off is reported at its last field present.
void XSymbol_Neu_Lesen(const QString& Zeile, int16_t& FSt_Nr, float& Y, float& X, QString& Text, int16_t& Fehler)
{
    FSt_Nr = 0;
    Y = X = 0;
    Text.clear();
    parse(Fehler, [&] {
        const long long k1 = komma(Zeile, 0);
        if (k1 == 0)
            throw Zeilenfehler{51};
        Y = koordinate(vb::Mid(Zeile, k1 + 1), 52);
        const long long k2 = komma(Zeile, k1);
        if (Y < 1 || k2 == 0)
            throw Zeilenfehler{52};
        X = koordinate(vb::Mid(Zeile, k2 + 1), 53);
        const long long k3 = komma(Zeile, k2);
        if (X < 1 || k3 == 0)
            throw Zeilenfehler{53};
        FSt_Nr = ganz(vb::Mid(Zeile, k3 + 1), 54);
        if (FSt_Nr < 1 || FSt_Nr > CD().Conv_MaxFst)
            throw Zeilenfehler{54};
        Text = nachStern(Zeile, k3);
    });
}

// Coordinates below 1 are faults here, as for routes and special signs, while Gleissymbol_Lesen
// accepts them.
void PSymbol_Lesen(const QString& Zeile, int16_t& Ton_Nr, float& Y, float& X, QString& Datei, int16_t& Fehler)
{
    Ton_Nr = 0;
    Y = X = 0;
    Datei.clear();
    parse(Fehler, [&] {
        const long long k1 = komma(Zeile, 0);
        if (k1 == 0)
            throw Zeilenfehler{61};
        Y = koordinate(vb::Mid(Zeile, k1 + 1), 62);
        const long long k2 = komma(Zeile, k1);
        if (Y < 1 || k2 == 0)
            throw Zeilenfehler{62};
        X = koordinate(vb::Mid(Zeile, k2 + 1), 63);
        const long long k3 = komma(Zeile, k2);
        if (X < 1 || k3 == 0)
            throw Zeilenfehler{63};
        Ton_Nr = ganz(vb::Mid(Zeile, k3 + 1), 64);
        // The sound table ends at 99.
        if (Ton_Nr < 1 || Ton_Nr > CD().Conv_MaxTon)
            throw Zeilenfehler{64};
        const long long k4 = komma(Zeile, k3);
        if (k4 == 0)
            throw Zeilenfehler{65};
        // The name runs from the fourth comma to the end of the line, so it may itself contain
        // commas. No star is looked for.
        Datei = vb::Mid(Zeile, k4 + 1);
    });
}

// The type stands in positions 2 and 3, the other fields follow the commas.
// "Z05,10,20,3,8,2,4*Halt" gives type 5, Y 10, X 20, direction 3, size 8, width 2, colour 4 and
// the text "Halt". A one-digit type works as well, since reading "5," stops at the comma.
void Sonderzeichen_Lesen(const QString& Zeile, int16_t& Typ, float& Y, float& X, int16_t& Richtung, int16_t& Groesse,
                         int16_t& Breite, int16_t& Farbe, QString& Text, int16_t& Fehler)
{
    Typ = Richtung = Groesse = Breite = Farbe = 0;
    Y = X = 0;
    Text.clear();
    parse(Fehler, [&] {
        // Negative types, directions and colours have no symbol: faults too.
        Typ = ganz(vb::Mid(Zeile, 2, 2), 70);
        if (Typ < 0 || Typ > 11)
            throw Zeilenfehler{70};
        const long long k1 = komma(Zeile, 0);
        if (k1 == 0)
            throw Zeilenfehler{71};
        Y = koordinate(vb::Mid(Zeile, k1 + 1), 72);
        const long long k2 = komma(Zeile, k1);
        if (Y < 1 || k2 == 0)
            throw Zeilenfehler{72};
        X = koordinate(vb::Mid(Zeile, k2 + 1), 73);
        const long long k3 = komma(Zeile, k2);
        if (X < 1 || k3 == 0)
            throw Zeilenfehler{73};
        Richtung = ganz(vb::Mid(Zeile, k3 + 1), 74);
        const long long k4 = komma(Zeile, k3);
        if (Richtung < 0 || Richtung > 7 || k4 == 0)
            throw Zeilenfehler{74};
        Groesse = ganz(vb::Mid(Zeile, k4 + 1), 75);
        if (Groesse < 1 || Groesse > 16)
            throw Zeilenfehler{75};
        const long long k5 = komma(Zeile, k4);
        if (k5 == 0)
            throw Zeilenfehler{74};
        Breite = ganz(vb::Mid(Zeile, k5 + 1), 75);
        const long long k6 = komma(Zeile, k5);
        if (Breite < 1 || Breite > 5 || k6 == 0)
            throw Zeilenfehler{75};
        Farbe = ganz(vb::Mid(Zeile, k6 + 1), 76);
        if (Farbe < 0 || Farbe > 15)
            throw Zeilenfehler{76};
        // The star is searched only behind the sixth comma; without one the text is empty.
        Text = vb::Trim(nachStern(Zeile, k6));
    });
}

namespace {

// A fault while storing: the entry of SGB_Fehlertexte and what follows it.
struct Speicherfehler {
    int16_t text;
    QString zusatz;
    // The line parser's fault number, handed to the message as the place. It stays 0 when the line
    // was read well but could not be stored, as with a full table.
    int16_t ort = 0;
};

// Hands out the next free row of the symbol table. The count is raised before it is used as index,
// so rows run from 1 to Conv_MaxSym. The caller passes the message entry that suits its kind of
// line.
Conv_Sym_Satz& neuesSymbol(int16_t fehlertext)
{
    ConvData& d = CD();
    if (d.Conv_Sym_Anzahl >= d.Conv_MaxSym)
        throw Speicherfehler{fehlertext, {}};
    ++d.Conv_Sym_Anzahl;
    Conv_Sym_Satz& s = d.Conv_Sym_Tab[d.Conv_Sym_Anzahl];
    // Most callers do not set every field: Breite and Farbe are set only for special signs.
    // Clearing the row keeps out values of an earlier reading.
    s = Conv_Sym_Satz{};
    return s;
}

int16_t betrag(int16_t v)
{
    // The magnitude of -32768 is 32768, which 16 bits with sign cannot hold.
    if (v == -32768)
        throw Speicherfehler{6, {}};
    return static_cast<int16_t>(std::abs(v));
}

// Times from 2 to 5000 are kept; others, such as 1 or 5001, become 0 like a time that was not
// given.
int16_t zeitWert(int16_t zeit) { return zeit >= 2 && zeit <= 5000 ? zeit : 0; }

QString richtungsZiffer(int16_t richtung) { return QString::number(richtung); }

// One track-symbol line that Gleissymbol_Lesen has parsed.
void gleissymbolSpeichern(const QString& zeile, int16_t art, int16_t richtung, float y, float x, int16_t nummer,
                          int16_t angabe, int16_t zeit, const QString& text)
{
    ConvData& d = CD();
    const QString code = Code3(vb::Left(zeile, 3));
    // Kinds 0 to 2 are appended to the symbol table, so each line adds a row. Contacts and
    // accessories go to the row of their own number instead, where a later line with the same
    // number overwrites the earlier one.
    if (art >= 0 && art <= 2) {
        // Each E code becomes the D code of the same direction: ELO and DLU both have 9, ERU and
        // DRO both 3. Only the text of the code changes; Code_Nr still names the row of the E
        // code.
        static const std::pair<const char*, const char*> alt[] = {
            {"ELO", "DLU"}, {"ERO", "DRU"}, {"ELU", "DLO"}, {"ERU", "DRO"}};
        QString neu = code;
        for (const auto& [von, zu] : alt)
            if (code == QLatin1String(von))
                neu = QLatin1String(zu);
        Conv_Sym_Satz& s = neuesSymbol(6);
        s.Art = art;
        s.Richtung = richtung;
        s.Y = y;
        s.X = x;
        s.Code_Nr = d.SymCode_Nr;
        s.Laenge = nummer;
        s.Text = text;
        s.Code = neu;
        return;
    }
    if (art == 3 || art == 4) {
        if (nummer > d.Conv_MaxRM * 16 || nummer < 0)
            throw Speicherfehler{4, mitBlank(nummer) + QStringLiteral(" > MaxRM")};
        Conv_Kont_Satz& k = d.Conv_Kont_Tab[nummer];
        // This can throw, so it comes before the first write; a refused line then leaves the
        // contact's row as it was.
        const int16_t abs = betrag(angabe);
        k.Code = code;
        k.Angabe_Betrag = abs;
        k.Art = art;
        k.Code_Nr = d.SymCode_Nr;
        k.Richtung = richtung;
        k.Y = y;
        k.X = x;
        k.Angabe = angabe;
        k.Belegung = 0;
        // For a contact the time field is stored as its length, with 1 when it is missing.
        k.Laenge = zeit > 1 ? zeit : 1;
        k.Text = text;
        return;
    }
    // Kind 18 serves only between parser and storing. The stored row gets the turntable's kind and
    // a fixed code number, because the code table has no row for DDS.
    if (art == 18) {
        Conv_Sym_Satz& s = neuesSymbol(6);
        s.Code = code;
        s.Richtung = 0;
        s.Y = y;
        s.X = x;
        s.Laenge = nummer;
        s.Text = text;
        s.Art = Art_Drehscheibe;
        s.Code_Nr = CodeNr_DDS;
        return;
    }
    // Accessories, kinds 5 to 13. The main program reads numbers up to 256.
    const int16_t hoechste = std::min(d.Conv_MaxMag, Max_Magnet_Hauptprogramm);
    const QString zuGross = QStringLiteral(" > MaxMagnet");
    // A negative number with kind 13 sends the line to a table of its own, under the magnitude:
    // -12 goes to row 12. The code is then always VS with the direction, whichever code of the
    // kind the line had, and neither Angabe nor Zeit is kept.
    if (art == 13 && nummer < 0) {
        const int16_t n = betrag(nummer);
        if (n > hoechste)
            throw Speicherfehler{5, mitBlank(n) + zuGross};
        Conv_VS_Satz& v = d.Conv_VS_Tab[n];
        v.Richtung = richtung;
        v.Y = y;
        v.X = x;
        v.Code_Nr = d.SymCode_Nr;
        v.Code = QStringLiteral("VS") + richtungsZiffer(richtung);
        v.Text = text;
        return;
    }
    // Number 0 is accepted. Negative numbers get here only with kinds 5 to 12 and are refused.
    if (nummer > hoechste || nummer < 0)
        throw Speicherfehler{5, mitBlank(nummer) + zuGross};
    const int16_t abs = betrag(angabe);
    if (code.startsWith(QLatin1String("ME"))) {
        // The part's index needs state 2 or 3; any other falls on another
        // accessory's part.
        if (abs != 2 && abs != 3)
            throw Speicherfehler{6, {}};
        // Both ME lines of an accessory share this row, so its code has no direction, and
        // position, direction and text go to the part. Angabe_Betrag and Code_Nr hold those of the
        // line read last.
        Conv_Mag_Satz& m = d.Conv_Mag_Tab[nummer];
        m.Code = QStringLiteral("ME ");
        m.Code_Nr = d.SymCode_Nr;
        m.Art = 5;
        m.Angabe_Betrag = abs;
        // Two part rows belong to one number. Accessory 7 has state 2 in row 14 and state 3 in row
        // 13; a state 1 would land in row 15, which is state 3 of accessory 8.
        Conv_MagTeil_Satz& t = d.Conv_MagTeil_Tab[2 * nummer + 2 - abs];
        t.Zustand = abs;
        t.Art = art;
        t.Richtung = richtung;
        t.Y = y;
        t.X = x;
        t.Code_Nr = d.SymCode_Nr;
        t.Angabe = angabe;
        t.Zeit = zeitWert(zeit);
        t.Code = code;
        t.Text = text;
        return;
    }
    Conv_Mag_Satz& m = d.Conv_Mag_Tab[nummer];
    m.Angabe_Betrag = abs;
    m.Art = art;
    m.Code_Nr = d.SymCode_Nr;
    m.Richtung = richtung;
    m.Y = y;
    m.X = x;
    m.Angabe = angabe;
    m.Zeit = zeitWert(zeit);
    // SB becomes SH, and SE and SA become SD, with the direction kept: SA3 is stored as SD3.
    // Code_Nr keeps the row of the code read.
    if (code.startsWith(QLatin1String("SB")))
        m.Code = QStringLiteral("SH") + richtungsZiffer(richtung);
    else if (code.startsWith(QLatin1String("SE")) || code.startsWith(QLatin1String("SA")))
        m.Code = QStringLiteral("SD") + richtungsZiffer(richtung);
    else
        m.Code = code;
    m.Text = text;
}

// Parses and stores one cleaned line; throws Speicherfehler for a fault.
void zeileLesen(const QString& zeile, const QString& getrimmt)
{
    ConvData& d = CD();
    int16_t fehler = 0;
    // The trimmed line must not be empty, which SGB_Lesen ensures. No code in the symbol table
    // begins with P, X or Z, so the first letter alone decides.
    const QChar erstes = getrimmt[0].toUpper();
    float y = 0;
    float x = 0;
    QString text;
    if (erstes == u'P') {
        int16_t nr = 0;
        PSymbol_Lesen(zeile, nr, y, x, text, fehler);
        if (fehler)
            throw Speicherfehler{1, {}, fehler};
        Conv_Ton_Satz& t = d.Conv_Ton_Tab[nr];
        try {
            // Sounds and route heads hold whole coordinates, so 7.6 becomes 8. Both are converted
            // before the row is touched.
            const int32_t ty = vb::CLng(y);
            const int32_t tx = vb::CLng(x);
            t.Nummer = nr;
            t.Y = ty;
            t.X = tx;
        } catch (const vb::VbError&) {
            throw Speicherfehler{1, {}, 62};
        }
        t.Datei = vb::Trim(text);
    } else if (erstes == u'X') {
        int16_t nr = 0;
        // A digit right behind the X marks the older form.
        const bool alt = getrimmt.size() > 1 && getrimmt[1] >= u'0' && getrimmt[1] <= u'9';
        if (alt)
            XSymbol_Alt_Lesen(zeile, nr, y, x, text, fehler);
        else
            XSymbol_Neu_Lesen(zeile, nr, y, x, text, fehler);
        if (fehler)
            throw Speicherfehler{2, {}, fehler};
        int32_t fy = 0;
        int32_t fx = 0;
        try {
            fy = vb::CLng(y);
            fx = vb::CLng(x);
        } catch (const vb::VbError&) {
            throw Speicherfehler{2, {}, static_cast<int16_t>(alt ? 42 : 52)};
        }
        // Taken before the route's head is written, so a full symbol table leaves the head
        // unchanged. A second line for the same route replaces the head but still adds a symbol.
        Conv_Sym_Satz& s = neuesSymbol(2);
        Conv_FSt_Satz& f = d.Conv_FSt_Kopf[nr];
        f.FSt_Nr = nr;
        f.FSt_Y = fy;
        f.FSt_X = fx;
        f.FSt_Rest = 0;
        f.FSt_Text = text;
        s.Code = QStringLiteral("FST");
        s.Richtung = 0;
        s.Y = y;
        s.X = x;
        s.Laenge = 1;
        s.Text = text;
        s.Art = 19;
        s.Code_Nr = CodeNr_Fahrstrasse;
    } else if (erstes == u'Z') {
        int16_t typ = 0, richtung = 0, groesse = 0, breite = 0, farbe = 0;
        Sonderzeichen_Lesen(zeile, typ, y, x, richtung, groesse, breite, farbe, text, fehler);
        if (fehler)
            throw Speicherfehler{3, {}, fehler};
        Conv_Sym_Satz& s = neuesSymbol(3);
        // Types 0 to 11 become kinds 31 to 42 and codes Z01 to Z12, so a line with Z05 is stored
        // as kind 36 with the code Z06.
        s.Art = static_cast<int16_t>(typ + 31);
        // The main program codes a special sign of kind k as "Z" and k - 30.
        s.Code = QStringLiteral("Z%1").arg(s.Art - 30, 2, 10, QLatin1Char('0'));
        s.Richtung = richtung;
        s.Y = y;
        s.X = x;
        s.Laenge = groesse;
        s.Breite = breite;
        s.Farbe = farbe;
        s.Text = text;
        s.Code_Nr = CodeNr_Sonderzeichen;
    } else {
        int16_t art = 0, richtung = 0, nummer = 0, angabe = 0, zeit = 0;
        Gleissymbol_Lesen(zeile, art, richtung, y, x, nummer, angabe, zeit, text, fehler);
        if (fehler)
            throw Speicherfehler{6, {}, fehler};
        gleissymbolSpeichern(zeile, art, richtung, y, x, nummer, angabe, zeit, text);
    }
}

} // namespace

void SGB_Lesen()
{
    ConvData& d = CD();
    // Only the symbol count starts anew. The tables indexed by number are not cleared here, so a
    // row that no line names keeps what it held.
    d.Conv_Sym_Anzahl = 0;
    QString vorher;
    while (!vb::files().eof(Kanal_Alt)) {
        const QString zeile = Zeile_Saeubern(vb::file(Kanal_Alt).lineInput());
        const QString getrimmt = vb::Trim(zeile);
        // Drops a line equal to the one before it, apart from blanks at the ends. Only direct
        // neighbours count: blank lines are remembered too, so the same line is read again after
        // an empty one.
        if (getrimmt == vb::Trim(vorher))
            continue;
        vorher = zeile;
        if (getrimmt.isEmpty())
            continue;
        // Each line has its own try, so after OK the reading goes on with the next line.
        try {
            zeileLesen(zeile, getrimmt);
        } catch (const Speicherfehler& f) {
            const QString text = d.SGB_Fehlertexte[f.text] + f.zusatz + QStringLiteral(":\r\n") + getrimmt;
            int16_t antwort = 0;
            Conv_Fehler(26013, f.ort, vb::vbOKCancel, text, antwort);
            if (antwort != vb::vbOK) {
                // Marks the data as read only in part. What was stored up to here stays in the
                // tables.
                d.Lesen_Eingeschraenkt = -1;
                return;
            }
        }
    }
}

} // namespace kvlconv
