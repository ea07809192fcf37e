/*
 * Fills the settings table Ini_Tab from text lines and derives from it the table sizes of the
 * converter and the settings rows of the new file. Ini_Lesen passes the lines it does not skip to
 * Ini_Zeile, which finds the entry by one of its two names and checks the value by a rule chosen
 * by index; a refused value leaves the entry as it was. Init_Schreiben also needs Conv_MaxLok, so
 * Ini_Lesen has to run first. All of them work on the shared CD().
 */
#include "kvlconv/ini_file.h"

#include "kvlconv/conv_data.h"
#include "kvlconv/frm_conv.h"
#include "platform/file_table.h"
#include "platform/vb_convert.h"
#include "platform/vb_strings.h"

#include <optional>

namespace kvlconv {

namespace {

int32_t Ini(int nr) { return CD().Ini_Tab[nr].Wert; }

// Number and text have to change together, as Init_Schreiben writes Wert for some entries and
// Wert_Text for others.
void nehmen(Ini_Satz& s, int32_t wert)
{
    s.Wert = wert;
    s.Wert_Text = QString::number(wert);
}

// The value's leading number as a 16-bit integer; nothing when it does not
// fit, and the line is then ignored.
std::optional<int16_t> zahl16(const QString& wert)
{
    try {
        return vb::CInt(vb::Val(wert));
    } catch (const vb::VbError&) {
        return std::nullopt;
    }
}

// Yes is kept as -1 and no as 0, which is what flagge in Init_Schreiben tests. Any other word
// returns false and leaves the entry alone, so that traceFahrplan can go on to try a number.
bool jaNein(Ini_Satz& s, const QString& wert)
{
    if (wert == u"JA" || wert == u"YES") {
        s.Wert = -1;
        s.Wert_Text = QStringLiteral("Ja");
        return true;
    }
    if (wert == u"NEIN" || wert == u"NO") {
        s.Wert = 0;
        s.Wert_Text = QStringLiteral("Nein");
        return true;
    }
    return false;
}

// Besides the entry this sets Sys_Kennung, which limits the number of locos in Ini_Lesen, and
// Sys_Nummer, which goes into the new file. An unknown word changes nothing.
void digitalSystem(Ini_Satz& s, const QString& wert)
{
    struct System {
        const char16_t* wort;
        const char16_t* kennung;
        int16_t nummer;
        int32_t wert;
        const char* text;
    };
    static const System systeme[] = {
        {u"MAERKLIN", u"M", 0, 77, "Märklin"}, {u"MÄRKLIN", u"M", 0, 77, "Märklin"},
        {u"ARNOLD", u"A", 2, 65, "Arnold"},    {u"LENZ", u"L", 1, 76, "Lenz"},
        {u"ZNEL", u"L", 1, 76, "Lenz"},
    };
    for (const System& sys : systeme) {
        if (wert == QStringView(sys.wort)) {
            CD().Sys_Kennung = QString::fromUtf16(sys.kennung);
            CD().Sys_Nummer = sys.nummer;
            s.Wert = sys.wert;
            s.Wert_Text = QString::fromUtf8(sys.text);
            return;
        }
    }
}

// The first of the slots 1 to 35 with this name gives the number, and the text gets the table's
// own spelling. An unknown name keeps the entry's earlier colour.
void farbe(Ini_Satz& s, const QString& wert)
{
    const ConvData& d = CD();
    for (int slot = 1; slot <= 35; ++slot) {
        if (vb::UCase(d.Farb_Namen[slot]) == wert) {
            s.Wert = d.Farb_Werte[slot];
            s.Wert_Text = d.Farb_Namen[slot];
            return;
        }
    }
}

// Takes N when it lies in lo..hi.
void bereich(Ini_Satz& s, const QString& wert, int lo, int hi)
{
    const auto n = zahl16(wert);
    if (n && *n >= lo && *n <= hi)
        nehmen(s, *n);
}

// Takes N clamped to lo..hi.
void begrenzt(Ini_Satz& s, const QString& wert, int lo, int hi)
{
    // A number beyond 16 bits is not clamped but ignored: with the limits 1 and 62, 70 becomes 62,
    // while 40000 changes nothing.
    const auto n = zahl16(wert);
    if (n)
        nehmen(s, std::clamp<int32_t>(*n, lo, hi));
}

// Yes and no go through jaNein as -1 and 0, a slot is kept as its own number. Init_Schreiben
// recodes the first two: yes is written as 0, no as -1, slot 5 as 5.
void traceFahrplan(Ini_Satz& s, const QString& wert)
{
    if (jaNein(s, wert))
        return;
    // The main program reads the slot as a 16-bit number: a larger one is
    // ignored like every value beyond 16 bits.
    if (QString::compare(wert, QStringLiteral("1")) >= 0 && QString::compare(wert, QStringLiteral("9")) <= 0) {
        if (const auto n = zahl16(wert)) {
            s.Wert = *n;
            s.Wert_Text = wert;
        }
    }
}

} // namespace

void Ini_Zeile(QString Zeile)
{
    // Tabs and other control characters become blanks, so that they end a value just as a blank
    // does.
    for (QChar& c : Zeile)
        if (c.unicode() < 32)
            c = u' ';
    if (Zeile.startsWith(u';') || Zeile.startsWith(u'['))
        return;
    const qsizetype gleich = Zeile.indexOf(u'=');
    if (gleich < 0)
        return;
    QString schluessel = vb::UCase(Zeile.left(gleich));
    // A key spelled with a single R is accepted too: its first eight letters are exchanged, the
    // rest stays.
    if (schluessel.startsWith(QLatin1String("INTERUPT")))
        schluessel = QStringLiteral("INTERRUPT") + schluessel.mid(8);

    ConvData& d = CD();
    int nr = -1;
    for (int i = 0; i <= d.Ini_Tab.ubound(); ++i) {
        const Ini_Satz& s = d.Ini_Tab[i];
        if (vb::UCase(s.Name_D) == schluessel || vb::UCase(s.Name_E) == schluessel) {
            nr = i;
            break;
        }
    }
    if (nr < 0)
        return;

    // The value ends at its first blank, so a remark after it is dropped: "ja ; Test" gives JA.
    QString wert = vb::UCase(Zeile.mid(gleich + 1));
    const qsizetype blank = wert.indexOf(u' ');
    if (blank >= 0)
        wert = wert.left(blank);

    Ini_Satz& s = d.Ini_Tab[nr];
    // The index in Ini_Tab picks the rule, so the order of that table and these case numbers must
    // change together. bereich refuses a number outside its limits and begrenzt moves it to the
    // nearer one: 600 at index 2 is ignored, 70 at index 8 is stored as 62.
    switch (nr) {
    case 0: digitalSystem(s, wert); break;
    case 1: {
        const auto n = zahl16(wert);
        if (n && *n <= 4)
            nehmen(s, *n);
        break;
    }
    case 2:
    case 3: bereich(s, wert, 100, 500); break;
    case 4: bereich(s, wert, 1, 99); break;
    case 5: {
        const auto n = zahl16(wert);
        if (n && (*n == 80 || *n == 0))
            nehmen(s, *n);
        break;
    }
    case 6:
    case 11:
    case 13: bereich(s, wert, 1, 999); break;
    case 7: bereich(s, wert, 1, 256); break;
    case 8: begrenzt(s, wert, 1, 62); break;
    case 9: begrenzt(s, wert, 1, 9); break;
    case 10: bereich(s, wert, 1, 9999); break;
    case 12: bereich(s, wert, 1, 99); break;
    case 14: bereich(s, wert, 1, 40); break;
    case 15: bereich(s, wert, 100, 10000); break;
    case 16: begrenzt(s, wert, 1, 5000); break;
    case 17: {
        const auto n = zahl16(wert);
        if (n && (*n == 0 || (*n >= 100 && *n <= 5000)))
            nehmen(s, *n);
        break;
    }
    case 18: begrenzt(s, wert, 1, 18); break;
    case 19: begrenzt(s, wert, 1, 60); break;
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 52:
    case 53:
    case 56: jaNein(s, wert); break;
    case 27:
    case 28:
        s.Wert = -1;
        s.Wert_Text = wert;
        break;
    case 29: begrenzt(s, wert, 0, 60); break;
    case 30: {
        const auto n = zahl16(wert);
        // Unlike the other rules, a number outside 0 to 5000 is stored as 0 here and does not
        // leave the old value standing.
        if (n)
            nehmen(s, (*n < 0 || *n > 5000) ? 0 : *n);
        break;
    }
    case 51: traceFahrplan(s, wert); break;
    case 55: begrenzt(s, wert, 0, 10000); break;
    default:
        if (nr >= 33 && nr <= 49)
            farbe(s, wert);
        break; // 31, 32, 50, 54, 57, 58: refused
    }
}

void Ini_Lesen()
{
    FrmConv& f = frmConv();
    f.setMousePointer(vbHourglass);
    ConvData& d = CD();
    QString vorher;
    while (!vb::files().eof(Kanal_Alt)) {
        const QString zeile = vb::file(Kanal_Alt).lineInput();
        const QString getrimmt = vb::Trim(zeile);
        // Blank lines and lone semicolons never reach vorher, so a line repeated after them still
        // counts as a repeat.
        if (getrimmt == vb::Trim(vorher))
            continue;
        if (getrimmt.isEmpty() || getrimmt == u";")
            continue;
        vorher = zeile;
        Ini_Zeile(zeile + QLatin1Char(' '));
    }
    vb::files().close(Kanal_Alt);

    // The settings fix the table sizes from here on, so this must run before the other old files
    // are read into these tables.
    d.Conv_MaxSym = vb::add16(Ini(6), 1);
    d.Conv_Sym_Tab.redim(d.Conv_MaxSym);
    d.Conv_MaxMag = vb::add16(Ini(7), 1);
    d.Conv_Mag_Tab.redim(d.Conv_MaxMag);
    // Two parts for each accessory: those of accessory n are at 2n - 1 and 2n.
    d.Conv_MagTeil_Tab.redim(2 * d.Conv_MaxMag);
    d.Conv_VS_Tab.redim(d.Conv_MaxMag);
    d.Conv_Ton_Tab.redim(d.Conv_MaxTon);
    d.Conv_MaxRM = vb::toInt16(Ini(8));
    d.Conv_MaxKont = vb::add16(d.Conv_MaxRM * 16, 1);
    d.Conv_Kont_Tab.redim(d.Conv_MaxKont);
    d.Conv_MaxFst = vb::toInt16(Ini(12));
    d.Conv_MaxFstZeilen = vb::mul16(d.Conv_MaxFst, 20);
    d.Conv_FSt_Kopf.redim(d.Conv_MaxFstZeilen + 1);
    d.Conv_FSt_Zeilen.redim(d.Conv_MaxFstZeilen + 1, 3);
    d.Conv_MaxLok = vb::add16(Ini(4), 1);
    // The system can allow fewer locos than the setting: 99 has become 100 by the addition above
    // and is cut to 80 for M and A, or to 99 for L.
    if (d.Sys_Kennung == u"M" || d.Sys_Kennung == u"A")
        d.Conv_MaxLok = std::min<int16_t>(d.Conv_MaxLok, 80);
    else if (d.Sys_Kennung == u"L")
        d.Conv_MaxLok = std::min<int16_t>(d.Conv_MaxLok, 99);
    d.Conv_Lok_Tab.redim(d.Conv_MaxLok);
    d.Conv_MaxLokV = vb::toInt16(Ini(13));
    d.Conv_LokV_Tab.redim(d.Conv_MaxLokV, 16);
    d.Conv_MaxTon = 99;
    d.Conv_Ton_Tab.redim(d.Conv_MaxTon);
    f.setMousePointer(vbDefault);
}

void Init_Schreiben()
{
    const ConvData& d = CD();
    vb::FileChannel& k = vb::file(Kanal_Neu);
    const auto flagge = [](int nr) { return Ini(nr) == -1; };
    k.write("### INITIALIZATION ###");
    k.write(d.Sys_Nummer, Ini(1), Ini(2), Ini(3), Ini(8) * 16, 0, d.Conv_MaxLok, Ini(17), Ini(15), 1, Ini(9),
            Ini(10) > 200 ? Ini(10) : 3000, Ini(11) > 20 ? Ini(11) : 999);
    k.write(d.Ini_Tab[27].Wert_Text, d.Ini_Tab[28].Wert_Text);
    // The schedule trace is a number for the main program: -1 none, 0 every
    // slot, n slot n.
    const int32_t trace = Ini(51) == -1 ? 0 : Ini(51) == 0 ? -1 : Ini(51);
    k.write(flagge(23), flagge(24), flagge(25), trace, flagge(52), flagge(53), flagge(56), Ini(55));

    // The colour rows carry no number, so their place in the sequence is all that tells them
    // apart: 23 rows, 0 to 22, then 9999. r only repeats a row.
    const int32_t h = Ini(33);
    const int32_t g = Ini(37);
    const auto zeile = [&](int32_t a, int32_t b, int32_t c, int32_t e, int32_t f, int32_t x) {
        k.write(a, b, c, e, f, x);
    };
    zeile(h, Ini(35), 0, Ini(34), Ini(36), 0);
    for (int r = 1; r <= 3; ++r)
        zeile(h, g, 65280, 255, 65535, 0);
    for (int r = 4; r <= 5; ++r)
        zeile(h, g, Ini(38), Ini(39), 128, 0);
    zeile(h, g, Ini(48), Ini(49), 65535, 0);
    for (int r = 7; r <= 10; ++r)
        zeile(h, g, Ini(40), Ini(41), Ini(42), Ini(43));
    for (int r = 11; r <= 12; ++r)
        zeile(h, g, Ini(44), Ini(45), Ini(46), 0);
    zeile(h, g, Ini(47), Ini(45), Ini(46), 0);
    zeile(h, g, Ini(44), Ini(46), Ini(46), 0);
    for (int r = 15; r <= 17; ++r)
        zeile(h, g, 65280, 255, 65535, 0);
    for (int r = 18; r <= 20; ++r)
        zeile(h, g, 65535, 255, 0, 0);
    zeile(h, g, 65280, 255, 65535, 0);
    zeile(h, g, 16777215, 255, 0, 0);
    k.write(9999);
}

} // namespace kvlconv
