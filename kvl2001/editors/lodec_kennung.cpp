// The decoder's identity: the default values of a new opening, the test
// CVs read at the start of every read range (and with them direct or
// register mode), and the naming of the decoder from maker, version and the
// maker's own CVs.

#include "kvl2001/editors/lodec_dialog.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/lodec_daten.h"
#include "kvl2001/editors/lodec_intern.h"
#include "kvl2001/editors/lodec_lesen.h"
#include "kvl2001/forms/frm_lodec.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

using namespace lodec;

namespace {

// Sets the CV defaults, reads the CVs that identify a decoder, and turns their values into a code,
// a descriptive text and a picture. Test_Eprom clears the old identity, then reads CV5, CV7 and
// CV8 and, for two makers, one CV more. Test_Dec_Typ evaluates what those reads left in the CV
// table and in LD(), so it has to run after them. Setting CV_Abbruch to -1 ends the reads early.
constexpr uint32_t kReinRot = 255;

// Init_CV fills both the CV table and the scroll bars from here, so the two start out equal.
int standardWert(int cv)
{
    switch (cv) {
    case 1: return 3;
    case 2:
    case 3: return 4;
    case 4: return 1;
    case 5: return 10;
    case 9: return 4;
    case 29: return 4;
    default: return 0;
    }
}

QString lesePrefix()
{
    const Texte& t = Txt();
    return t.Bitte_warten + QStringLiteral(" (") + t.Lesen;
}

bool abbruch() { return L().CV_Abbruch == -1; }

// First and last digit of a number, as the version is written ("5" gives 5.5).
QString versionText(int v)
{
    const QString s = QString::number(v);
    // 62 gives "6.2"; a three-digit number loses its middle digit, so 123 gives "1.3".
    return s.left(1) + QStringLiteral(".") + s.right(1);
}

// CV128 (x) is judged first, and the version (v) decides only when x is neither 1 to 10 nor 255.
// So v = 40 with x = 3 gives LX, v = 55 with x = 0 also gives LX, and v = 40 with x = 0 gives LE.
void lenz99(int v, int x)
{
    LoDec_Daten& d = LD();
    const QString M = Txt().Bedeutung_der_CV_Werte_siehe;
    Bild_Zeigen(2);
    QString typ;
    if (x >= 1 && x <= 10) {
        d.Dec_Kennung = QStringLiteral("LX");
        typ = v >= 60 ? QStringLiteral("Decoder Lenz Silver/Gold...: ") : QStringLiteral("Decoder Lenz XF...: ");
    } else if (x == 255) {
        d.Dec_Kennung = QStringLiteral("LE");
        typ = QStringLiteral("Decoder Lenz LE...: ");
    } else if (v >= 51 && v <= 69) {
        d.Dec_Kennung = QStringLiteral("LX");
        typ = QStringLiteral("Decoder Lenz XF/Silver/Gold...: ");
    } else {
        d.Dec_Kennung = QStringLiteral("LE");
        typ = QStringLiteral("Decoder Lenz LE...: ");
    }
    d.Dec_Typ_Text = typ + M;
}

// Works in two stages: the version's range sets the code, then the version's first digit decides
// how CV106 (c) is used for the text and picture. Version 22 gives M22 and goes through the long
// list of c ranges; version 17 gives M1 and takes the short list.
void lgb123(int v, int c)
{
    auto& g = G();
    const Texte& t = Txt();
    LoDec_Daten& d = LD();
    FrmLoDec& f = frmLoDec();
    const QString M = t.Bedeutung_der_CV_Werte_siehe;
    const QString k = QStringLiteral(", ");
    if (v < 16) {
        d.Dec_Kennung = QStringLiteral("M1");
        Bild_Zeigen(3);
    } else if (v <= 19) {
        d.Dec_Kennung = QStringLiteral("M1");
    } else if (v <= 22) {
        d.Dec_Kennung = QStringLiteral("M22");
        Bild_Zeigen(3);
    } else {
        d.Dec_Kennung = QStringLiteral("M23");
        Bild_Zeigen(3);
    }
    d.Dec_Typ_Text = t.LGB_Decoder_Typ;
    const QChar erste = QString::number(v).at(0);
    if (erste == QLatin1Char('1')) {
        if (c == 193) {
            d.Dec_Typ_Text += QStringLiteral("55027") + k + M;
            Bild_Zeigen(4);
        } else if (c == 202) {
            // The bound check covers a maker table too short to hold entry 123.
            const QString name = g.Hersteller_Namen.ubound() >= 123 ? g.Hersteller_Namen(123) : QString();
            d.Dec_Typ_Text = name + QStringLiteral(" ") + t.Typ + QStringLiteral("=eMotion") + k + M;
            Bild_Zeigen(5);
            // Replaces the M1 set from the version above.
            d.Dec_Kennung = QStringLiteral("M3");
        } else {
            d.Dec_Typ_Text += QStringLiteral("55020") + k + M;
            Bild_Zeigen(3);
        }
        return;
    }
    // Versions beginning with another digit, such as 7 or 40, keep the bare type prefix and the
    // picture already chosen.
    if (erste != QLatin1Char('2') && erste != QLatin1Char('3'))
        return;
    // Shows c in hexadecimal: 193 appears as X'C1'.
    f.lblBem[1].setCaption(f.lblBem[1].caption() + QStringLiteral(" (X'") + QString::number(c, 16).toUpper() +
                           QStringLiteral("')"));
    // Values outside these ranges, such as 0 or 200, keep the bare type prefix and the picture set
    // from the version.
    if ((c >= 1 && c <= 15) || (c >= 32 && c <= 63)) {
        d.Dec_Typ_Text += QStringLiteral("550..");
        Bild_Zeigen(3);
    } else if (c >= 16 && c <= 31) {
        d.Dec_Typ_Text += QStringLiteral("55022") + k + M;
        Bild_Zeigen(3);
    } else if (c >= 64 && c <= 127) {
        d.Dec_Typ_Text = t.LGB_Zentraldecoder_Typ_klein + M;
        Bild_Zeigen(3);
    } else if (c >= 128 && c <= 191) {
        d.Dec_Typ_Text = t.LGB_Zentraldecoder_Typ_gross + M;
        Bild_Zeigen(3);
    } else if (c == 192) {
        d.Dec_Typ_Text += QStringLiteral("55021") + k + M;
        Bild_Zeigen(3);
    } else if (c == 193) {
        d.Dec_Typ_Text += QStringLiteral("55027") + k + M;
        Bild_Zeigen(4);
    } else if (c >= 208 && c <= 254) {
        Bild_Zeigen(1);
    }
}

} // namespace

void Init_CV()
{
    auto& g = G();
    FrmLoDec& f = frmLoDec();
    LoDec_Daten& d = LD();
    // Stops at whichever is smaller, the configured CV count or the end of the array.
    for (int n = 1; n <= g.AnzCV && n <= g.CV_Werte.ubound(); ++n)
        g.CV_Werte(n) = static_cast<int16_t>(standardWert(n));
    // Matches the default of CV1; CV29_Bilden puts this address back when the long address is off.
    d.KurzAdresse = 3;
    d.CV17_Wert = 0;
    d.CV18_Wert = 0;
    for (int cv : {1, 2, 3, 4, 5, 9})
        Zahl_Setzen(f.vscEWert[cv], standardWert(cv));
    // Option 1 of pair 2 has weight 4, the default of CV29.
    CV29_Option_Waehlen(2, 1);
    // Comes last because choosing the CV29 option can select CV29 as the single CV by way of
    // CV29_Bilden.
    Einzel_CV_Waehlen(1);
}

// Leaves at once when an abort is pending, before the previous identity is cleared. CV5 serves as
// the probe: if no value comes, CV7 and CV8 are not tried and maker and version stay 0.
void Test_Eprom()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmLoDec& f = frmLoDec();
    LoDec_Daten& d = LD();
    Link_Daten& l = L();
    if (abbruch())
        return;
    d.Dec_Direkt = -1;
    g.CV_Werte(8) = 0;
    d.Dec_Hersteller = 0;
    d.Dec_Version = 0;
    l.CV_Antwort = 0;
    l.CV_Gelesen = 0;
    d.Dec_Kennung.clear();
    d.Dec_Typ_Text.clear();
    f.slbHinweis.setCaption(t.Bitte_warten + QStringLiteral(", ") + t.Test_CV_s_5_7_8_werden_gelesen +
                            QStringLiteral("!"));
    f.slbHinweis.setCaption(lesePrefix() + f.lblEprom[5].caption() + QStringLiteral(") !"));
    const bool antwort = CV_Lesen_Merken(5);
    Warten_Ereignisse(4.0f);
    // CV_LeseOK is looked at after the wait, so a failed return value alone does not make the
    // decoder count as old.
    if (!antwort && l.CV_LeseOK != -1) {
        // No value came (nothing, or the station found no data): an old
        // decoder, reached in register mode only.
        l.CV_Antwort = 0;
        Hinweis(t.Alter_Decodertyp_Es_sind_nur, kReinRot);
        d.Dec_Typ_Text = t.Alter_Decodertyp_Es_sind_nur;
        g.CV_Direktmodus = 0;
        return;
    }
    // Covers the case where the read returned false but CV_LeseOK was -1 after the wait.
    if (l.CV_LeseOK == -1)
        d.CV_Bekannt[5] = true;
    g.CV_Direktmodus = d.Dec_Direkt;
    int16_t fuenf = 5;
    frmLoDec_Anz_CVs(fuenf);
    f.slbHinweis.setCaption(lesePrefix() + QStringLiteral(" CV7: Version)"));
    CV_Lesen_Merken(7);
    if (abbruch())
        return;
    f.slbHinweis.setCaption(lesePrefix() + QStringLiteral(" CV8: ") + t.Firmen_Code + QStringLiteral(")"));
    CV_Lesen_Merken(8);
    if (abbruch())
        return;
    // Test_Dec_Typ needs CV106 to tell the types of maker 123 apart, and CV128 for maker 99.
    if (d.Dec_Hersteller == 123) {
        f.slbHinweis.setCaption(lesePrefix() + QStringLiteral(" CV106)"));
        CV_Lesen_Merken(106);
    } else if (d.Dec_Hersteller == 99) {
        f.slbHinweis.setCaption(lesePrefix() + QStringLiteral(" CV128)"));
        CV_Lesen_Merken(128);
    }
}

// Branches on the maker number and shows the resulting text in the hint line. Maker 255 counts as
// unreadable data: it returns early with the error colour and Dec_Direkt at 0.
void Test_Dec_Typ()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmLoDec& f = frmLoDec();
    LoDec_Daten& d = LD();
    d.Dec_Direkt = -1;
    f.slbHinweis.setForeColor(Normalfarbe());
    const int m = d.Dec_Hersteller;
    const int v = g.CV_Werte(7);
    const int c = g.CV_Werte(106);
    const int x = g.CV_Werte(128);
    const QString M = t.Bedeutung_der_CV_Werte_siehe;
    if (m == 0) {
        // With a version of 20 or less the text stays as it was, for instance the old-decoder
        // message from Test_Eprom.
        if (v > 20) {
            d.Dec_Kennung = QStringLiteral("M1");
            d.Dec_Typ_Text = t.LGB_Decoder_Typ + QStringLiteral("55020, ") + M;
            Bild_Zeigen(3);
        }
    } else if (m == 99) {
        lenz99(v, x);
    } else if (m == 123) {
        lgb123(v, c);
    } else if (m == 255) {
        d.Dec_Typ_Text = t.keine_Daten_lesbar_oder_Daten;
        d.Dec_Direkt = 0;
        f.slbHinweis.setForeColor(Fehlerfarbe());
        return;
    } else {
        // The index is checked first, since the maker number comes from the decoder and may lie
        // beyond the table.
        const QString name = m >= 0 && m <= g.Hersteller_Namen.ubound() ? g.Hersteller_Namen(m) : QString();
        if (!name.isEmpty() && m < 220) {
            d.Dec_Typ_Text = t.Decoder_von_Hersteller + QStringLiteral(" ") + name + QStringLiteral(" (") + M +
                             QStringLiteral(")");
        } else {
            // The space separates the number from the text before it; a negative number has its
            // minus sign there instead.
            const QString zahl = m < 0 ? QString::number(m) : QStringLiteral(" ") + QString::number(m);
            d.Dec_Typ_Text = t.Decoder_von_Hersteller + zahl + QStringLiteral("  , Version/") + t.Typ +
                             QStringLiteral(": ") + versionText(v);
            d.Dec_Kennung = QStringLiteral("??");
        }
        d.Dec_Direkt = -1;
        Bild_Zeigen(1);
    }
    f.slbHinweis.setCaption(d.Dec_Typ_Text);
}

} // namespace kvl
