/*
 * Writes the symbol, accessory, contact and sound tables as rows of the new file, each list closed
 * by 9999. Sym_Magn_Kont_Schreiben calls one writer for each section in a fixed order. On the way
 * the writers change the tables themselves: twin markers move from the texts into number fields,
 * and signal codes get their current names. They must therefore run once on freshly read tables,
 * since a second run would rename codes that are already converted. The settings in Ini_Tab supply
 * some columns, and the tables must have been sized and filled before.
 */
#include "kvlconv/layout_sections.h"

#include "kvlconv/conv_data.h"
#include "platform/file_table.h"
#include "platform/rare32.h"
#include "platform/vb_convert.h"
#include "platform/vb_strings.h"

#include <optional>

namespace kvlconv {

namespace {

int32_t Ini(int nr) { return CD().Ini_Tab[nr].Wert; }
// Makes a stored number a truth value, so that write gets a bool and not the number itself.
bool Boolean(long long wert) { return wert != 0; }

// A twin marker ("ZWILLING=", "TWIN=") at the start of a text, in any case:
// the number after it, and the text without marker, number and one more
// character. Nothing when the text has no such marker, or a number that
// does not fit 16 bits.
struct Zwilling {
    int16_t nummer;
    QString rest;
};

std::optional<Zwilling> zwilling(const QString& text, const QString& marke)
{
    if (vb::UCase(vb::Left(text, marke.size())) != marke)
        return std::nullopt;
    // Example: "ZWILLING=12 Gleis" has a marker of 9 characters and 2 digits, so the number is 12
    // and the rest starts at position 13, which is "Gleis". The one more character skipped is the
    // blank between them.
    int16_t nummer = 0;
    try {
        nummer = vb::CInt(vb::Val(vb::Mid(text, marke.size() + 1)));
    } catch (const vb::VbError&) {
        return std::nullopt;
    }
    const long long ziffern = QString::number(std::abs(static_cast<int>(nummer))).size();
    return Zwilling{nummer, vb::Mid(text, marke.size() + ziffern + 2)};
}

// The markers must be in capitals, because zwilling compares them with the start of the text in
// upper case.
const QString ZWILLING = QStringLiteral("ZWILLING=");
const QString TWIN = QStringLiteral("TWIN=");

// Takes a marker's number into ziel and cuts the marker from the text.
bool zwillingNehmen(QString& text, const QString& marke, int16_t& ziel)
{
    const auto z = zwilling(text, marke);
    if (!z)
        return false;
    ziel = z->nummer;
    text = z->rest;
    return true;
}

QString zweiBuchstaben(const QString& code) { return vb::Left(code, 2) + QLatin1Char(' '); }

// The current names of the old signal codes; the code numbers stay.
QString codeUmsetzen(const QString& code)
{
    // All tests look at the code as it came in, so a code moves one step only: SD becomes S3, and
    // an old S3 becomes S4. Replacing in the code itself, one test after the other, would carry SD
    // on to S4.
    const QString zwei = vb::Left(code, 2);
    const QString letztes = vb::Right(code, 1);
    if (zwei == u"SD" || zwei == u"VD")
        return vb::Left(code, 1) + QLatin1Char('3') + letztes;
    if (zwei == u"S3" || zwei == u"V3")
        return vb::Left(code, 1) + QLatin1Char('4') + letztes;
    if (zwei == u"2L" || zwei == u"2R")
        return QLatin1Char('3') + vb::Mid(code, 2);
    if (zwei == u"3L" || zwei == u"3R")
        return QLatin1Char('4') + vb::Mid(code, 2);
    return code;
}

void symboleSchreiben(vb::FileChannel& k)
{
    ConvData& d = CD();
    k.write("### SYMBOLS ###");
    Symbole_Sortieren();
    // The sort has already put the symbols in code order; this pass limits the output to the codes
    // 0 to 152, and a symbol with another code is left out.
    for (int code = 0; code <= 152; ++code) {
        for (int i = 1; i <= d.Conv_Sym_Anzahl; ++i) {
            Conv_Sym_Satz& s = d.Conv_Sym_Tab[i];
            if (s.Code_Nr != code)
                continue;
            s.Text = vb::Trim(s.Text);
            k.write(s.Code_Nr, s.X, s.Y, s.Richtung, s.Laenge);
            k.write(s.Art, s.Breite, s.Farbe);
            k.write(s.Code, s.Text);
        }
    }
    k.write(9999);
}

void magneteSchreiben(vb::FileChannel& k)
{
    // Four lists follow one another, each ended by its own 9999 even when it is empty: the
    // accessories, the parts of the ME accessories, the locked contacts, and the rows from
    // Conv_VS_Tab.
    ConvData& d = CD();
    const bool tausch = Boolean(Ini(26));
    k.write("### MAGNETICS ###");
    k.write(256);

    for (int n = 1; n <= d.Conv_MaxMag; ++n) {
        Conv_Mag_Satz& m = d.Conv_Mag_Tab[n];
        if (m.Art < 5 || m.Art > 13)
            continue;
        k.write(static_cast<int16_t>(n), m.X, m.Y, m.Code_Nr, m.Art);
        k.write(m.Richtung, m.Angabe, m.Angabe_Betrag, m.Zeit);
        k.write(tausch);
        const int16_t naechste = static_cast<int16_t>(n + 1);
        if (m.Art == 8) {
            // The second marker is tried only when the first is missing. Without a usable marker
            // the second address is the next number, so accessory 20 gets 21.
            if (!zwillingNehmen(m.Text, ZWILLING, m.Zweit_Nr) && !zwillingNehmen(m.Text, TWIN, m.Zweit_Nr))
                m.Zweit_Nr = naechste;
        } else if (m.Art == 10 || m.Art == 11 || m.Art == 13) {
            m.Code = zweiBuchstaben(m.Code);
            const QString zwei = vb::Left(m.Code, 2);
            // SH and VS signals keep the second number they have; the others take the next
            // address.
            if (zwei != u"SH" && zwei != u"VS")
                m.Zweit_Nr = naechste;
            zwillingNehmen(m.Text, ZWILLING, m.Zwilling_Nr);
            zwillingNehmen(m.Text, TWIN, m.Zwilling_Nr);
            // This comes after the markers on purpose: an entry in Conv_VS_Tab with a code from
            // 104 to 119 overrides a twin number from the text, and accessory 20 then gets -20.
            // The last list writes exactly these entries.
            const int16_t vs = d.Conv_VS_Tab[n].Code_Nr;
            if (vs >= 104 && vs <= 119)
                m.Zwilling_Nr = static_cast<int16_t>(-n);
        } else {
            zwillingNehmen(m.Text, ZWILLING, m.Zwilling_Nr);
            zwillingNehmen(m.Text, TWIN, m.Zwilling_Nr);
        }
        m.Text = vb::Trim(m.Text);
        m.Code = codeUmsetzen(m.Code);
        k.write(m.Zweit_Nr, m.Zwilling_Nr, Boolean(m.Merker), m.Code, m.Text);
    }
    k.write(9999);

    for (int n = 1; n <= d.Conv_MaxMag; ++n) {
        if (vb::Left(d.Conv_Mag_Tab[n].Code, 2) != u"ME")
            continue;
        Conv_MagTeil_Satz& rot = d.Conv_MagTeil_Tab[2 * n - 1];
        Conv_MagTeil_Satz& gruen = d.Conv_MagTeil_Tab[2 * n];
        rot.Code = zweiBuchstaben(rot.Code);
        gruen.Code = zweiBuchstaben(gruen.Code);
        // Both codes are cut to two letters first; the pair is passed over only when neither part
        // is an ME.
        if (vb::Left(rot.Code, 2) != u"ME" && vb::Left(gruen.Code, 2) != u"ME")
            continue;
        // Green, state 2, is written before red, state 3, although red comes first in the table. A
        // part with no Angabe gets no row.
        for (auto [teil, zustand] : {std::pair{&gruen, int16_t{2}}, std::pair{&rot, int16_t{3}}}) {
            if (teil->Angabe == 0)
                continue;
            // The division is done in floating point, so the fraction is kept: a Richtung of 4 is
            // written as 37.33 and not as 37.
            k.write(static_cast<int16_t>(n), zustand, teil->X, teil->Y, static_cast<double>(teil->Richtung) / 3 + 36,
                    teil->Art);
            k.write(teil->Richtung, teil->Angabe, teil->Zustand, teil->Zeit);
            k.write(tausch);
            teil->Text = vb::Trim(teil->Text);
            k.write(teil->Zweit_Nr, Boolean(teil->Merker), teil->Code, teil->Text);
        }
    }
    k.write(9999);

    // No contacts locked by accessories.
    k.write(9999);

    for (int n = 1; n <= d.Conv_MaxMag; ++n) {
        Conv_VS_Satz& v = d.Conv_VS_Tab[n];
        if (v.Code_Nr < 104 || v.Code_Nr > 119)
            continue;
        const Conv_Mag_Satz& m = d.Conv_Mag_Tab[n];
        k.write(static_cast<int16_t>(n), v.X, v.Y, v.Code_Nr, 13);
        k.write(v.Richtung, m.Angabe, m.Angabe_Betrag, m.Zeit);
        k.write(tausch);
        v.Text = vb::Trim(v.Text);
        v.Code = zweiBuchstaben(v.Code);
        k.write(Boolean(m.Merker), v.Code, v.Text);
    }
    k.write(9999);
}

void kontakteSchreiben(vb::FileChannel& k)
{
    ConvData& d = CD();
    k.write("### CONTACTS ###");
    for (int n = 1; n <= d.Conv_MaxKont; ++n) {
        Conv_Kont_Satz& c = d.Conv_Kont_Tab[n];
        if (c.Code_Nr < 20 || c.Code_Nr > 31)
            continue;
        k.write(static_cast<int16_t>(n), c.X, c.Y, c.Code_Nr, c.Art);
        k.write(c.Richtung, c.Laenge, c.Angabe, c.Angabe_Betrag, false);
        k.write(Ini(29), Ini(20) != 0 ? 3 : 1);
        k.write(Boolean(Ini(21)));
        // An empty Belegung is stored as -1, like the unused columns of the same row.
        if (c.Belegung == 0)
            c.Belegung = -1;
        k.write(0, -1, -1, -1, -1, -1, c.Belegung);
        k.write(-1, 0, -1, 0, -1, 0);
        k.write(-1, 0, 0, false, -1);
        // The contact keeps the marker in its text.
        for (const QString& marke : {ZWILLING, TWIN})
            if (const auto z = zwilling(c.Text, marke))
                c.Zwilling_Nr = z->nummer;
        c.Text = vb::Trim(c.Text);
        k.write(c.Zwilling_Nr, 0, 0, false, "", c.Code, c.Text);
    }
    k.write(9999);
}

void toeneSchreiben(vb::FileChannel& k)
{
    const ConvData& d = CD();
    k.write("### SOUNDS ###");
    for (int n = 1; n <= d.Conv_MaxTon; ++n) {
        const Conv_Ton_Satz& t = d.Conv_Ton_Tab[n];
        if (t.Nummer > 0)
            k.write(t.Nummer, t.X, t.Y, t.Datei, "");
    }
    k.write(9999);
}

} // namespace

void Symbole_Sortieren()
{
    ConvData& d = CD();
    const std::vector<vb::SortKey<Conv_Sym_Satz>> Sortierschluessel = {
        vb::sortKey(&Conv_Sym_Satz::Code_Nr), vb::sortKey(&Conv_Sym_Satz::X), vb::sortKey(&Conv_Sym_Satz::Y),
        vb::sortKey(&Conv_Sym_Satz::Laenge), vb::sortKey(&Conv_Sym_Satz::Richtung)};
    // Only the first Conv_Sym_Anzahl elements take part; the table is larger, and its unused
    // elements stay behind them.
    vb::KeySort(vb::fnAV(d.Conv_Sym_Tab), d.Conv_Sym_Anzahl, Sortierschluessel);
}

void Sym_Magn_Kont_Schreiben()
{
    vb::FileChannel& k = vb::file(Kanal_Neu);
    symboleSchreiben(k);
    magneteSchreiben(k);
    kontakteSchreiben(k);
    toeneSchreiben(k);
}

} // namespace kvlconv
