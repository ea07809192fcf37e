// Copying a loco record into the loco editor's controls and back, the
// standard-speed ranges and the pictures of the function keys.

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/editors/lok_dialog.h"
#include "kvl2001/editors/lok_intern.h"
#include "kvl2001/editors/lok_sicherung.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/small_helpers.h"
#include "platform/rare32.h"
#include "platform/vb_strings.h"

#include <algorithm>

namespace kvl::lok {

// The bar runs on negated numbers, so the limits swap sides: the range 3..28 becomes min -28 and
// max -3, and a bar standing at -40 moves to -28. When hi lies below lo the range shrinks to the
// one number lo.
void Bereich(vb::Control& balken, int lo, int hi)
{
    hi = std::max(hi, lo);
    balken.setMin(-hi);
    balken.setMax(-lo);
    balken.setValue(std::clamp(balken.value(), -hi, -lo));
}

void Stellen(vb::Control& balken, int zahl, const std::function<void()>& aenderung)
{
    // The limits are sorted because std::clamp needs the smaller one first. Number 40 on a bar
    // running from -28 to -1 gives -28.
    const int wert = std::clamp(-zahl, std::min(balken.min(), balken.max()), std::max(balken.min(), balken.max()));
    if (balken.value() == wert)
        aenderung();
    else
        balken.setValue(wert);
}

int16_t Stufen_Zahl(int position)
{
    static constexpr int16_t zahlen[] = {14, 27, 28, 126};
    return zahlen[std::clamp(position, 0, 3)];
}

QString Stufen_Text(int position)
{
    static const char* const texte[] = {"14", "27", "28", "128"};
    return QString::fromLatin1(texte[std::clamp(position, 0, 3)]);
}

int16_t Stufen_Gezeigt()
{
    const int16_t c = Zahl(frmLok().txtLEinst[0].text());
    return std::min<int16_t>(c, 126);
}

bool Ohne_27_Stufen()
{
    const auto& g = G();
    const int16_t s = g.DigSysNr;
    return s == 1 || s == 2 || s == 11 || (s >= 4 && s <= 6 && g.IB_Syntax == 0);
}

bool Datei_Da(const QString& name)
{
    QString hier = name;
    hier.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return vb::Exist(hier) != 0;
}

void Funkt_Bild_Setzen(int p)
{
    auto& g = G();
    FrmAbl& a = frmAbl();
    // Icon 0 is a shared picture, icon 1 the one belonging to key p itself, 2 up to FktBild_Anzahl
    // shared ones again. With another number, or when no such control exists, the key keeps the
    // picture it has.
    const int16_t bild = g.FktBild_Puffer(p);
    vb::Control& taste = frmLok().picFunkt[p];
    if (bild == 0)
        taste.setPicture(a.sevFunkt[0].picture());
    else if (bild == 1)
        taste.setPicture(a.sevFunktZ[p].picture());
    else if (bild >= 2 && bild <= g.FktBild_Anzahl && a.sevFunkt.exists(bild))
        taste.setPicture(a.sevFunkt[bild].picture());
}

} // namespace kvl::lok

namespace kvl {

using namespace lok;

namespace {

// Turns a stored count back into the bar position, the reverse of Stufen_Zahl. A count not listed,
// such as 0, is shown as position 0, that is 14 steps.
int position(int16_t stufen)
{
    switch (stufen) {
    case 27: return 1;
    case 28: return 2;
    case 126: return 3;
    default: return 0;
    }
}

// Bar i feeds the text of the same index: 0 holds the step-count position, 1 MinStufe, 2 MaxStufe,
// 3 Wendezeit, 4 VerzBeschl, 5 VerzBrems and 6 AnzFkt.
void einstellung(int i, int zahl) { Stellen(frmLok().vsbLEinst[i], zahl, [i] { vsbLEinst_Change(i); }); }
void standard(int i, int zahl) { Stellen(frmLok().vsbStndGS[i], zahl, [i] { vsbStndGS_Change(i); }); }

void stufenzahl(int pos)
{
    if (pos == 1 && Ohne_27_Stufen())
        pos = 2;
    einstellung(0, pos);
}

// The three standard speeds in the range L..U of the loco shown.
void standardwerte(int16_t low, int16_t mid, int16_t high)
{
    FrmLok& f = frmLok();
    const int L = Zahl_Von(f.vsbLEinst[1]);
    const int U = Zahl_Von(f.vsbLEinst[2]);
    for (int i = 1; i <= 3; ++i)
        Bereich(f.vsbStndGS[i], L, U);
    // A value out of range is replaced: with L 1 and U 28, three zeros become 2, 14 and 27. A
    // fallback that leaves the range, such as 14 with L 20, is moved to the nearest limit by
    // Stellen, so the ranges have to be set first.
    standard(1, L <= low && low < U ? low : L + 1);
    standard(2, L < mid && mid <= U ? mid : (U + 1) / 2);
    standard(3, L < high && high <= U ? high : U - 1);
}

void bildZeigen(const QString& datei)
{
    FrmLok& f = frmLok();
    if (Trim(datei).isEmpty()) {
        f.txtLDatei.setText(QString());
        f.imgLBild.setPicture(QString());
        return;
    }
    f.txtLDatei.setText(datei);
    if (!f.txtLDatei.text().isEmpty() && Datei_Da(f.txtLDatei.text())) {
        f.imgLBild.setPicture(f.txtLDatei.text());
    } else {
        f.txtLDatei.setText(QString());
        f.imgLBild.setPicture(QString());
    }
}

// The order matters: the step count must stand in its text before Stufen_Gezeigt reads it, the bar
// for MinStufe before the upper limit is compared with it, and both limits before standardwerte
// takes its range from them.
void definiertLaden(int16_t n)
{
    auto& g = G();
    FrmLok& f = frmLok();
    FrmKVL& k = frmKVL();
    Lok_Satz& l = g.Lok_Tab(n);
    f.AnzFkt_Alt = l.AnzFkt;
    // The main window's bars follow only when it shows this loco. The blank test is needed because
    // Val gives 0 for a blank caption, which would match loco 0.
    if (!Trim(k.lblLokNr.caption()).isEmpty() && vb::Val(k.lblLokNr.caption()) == n) {
        k.sliGSHebel.setMax(l.Fahrstufen);
        k.prbGSAnz.setMax(l.Fahrstufen);
    }
    // The correction goes through Lok_Schreiben, so leaving without OK puts the old steps back; a
    // record in order is not noted at all.
    if (l.MaxStufe > l.Fahrstufen || l.Fahrstufe > std::min(l.MaxStufe, l.Fahrstufen))
        Lok_Schreiben(n, [&l] {
            if (l.MaxStufe > l.Fahrstufen)
                l.MaxStufe = l.Fahrstufen;
            // Comes second because it uses the limit just corrected: Fahrstufen 28, MaxStufe 126
            // and Fahrstufe 40 end with both steps at 28.
            if (l.Fahrstufe > l.MaxStufe)
                l.Fahrstufe = l.MaxStufe;
        });
    f.lbxFunkt.setValue(-1);
    f.labFktNr.setCaption(QString());
    f.chkLokUeb[0].setChecked(true);
    f.chkLokUeb[1].setChecked(l.InLeiste == -1);
    stufenzahl(position(l.Fahrstufen));
    const int c = Stufen_Gezeigt();
    einstellung(1, l.MinStufe > 0 ? l.MinStufe : 1);
    const int L = Zahl_Von(f.vsbLEinst[1]);
    // A MaxStufe of 0 or less counts as not set, so the shown count is used; the next line keeps
    // the result from falling below the lower limit.
    int U = l.MaxStufe > 0 ? std::min<int>(c, l.MaxStufe) : c;
    einstellung(2, std::max(U, L));
    standardwerte(l.StdLangsam, l.StdMittel, l.StdHoch);
    einstellung(3, l.Wendezeit > 55 ? l.Wendezeit : g.Wendezeit_Std);
    einstellung(4, std::max<int16_t>(l.VerzBeschl, 0));
    einstellung(5, std::max<int16_t>(l.VerzBrems, 0));
    f.chkmitNothalt.setChecked(l.Soforthalt == -1);
    einstellung(6, l.AnzFkt);
    f.txtLokKBez.setText(Trim(vb::UCase(l.Kurzname.left(15))));
    f.txtLokBez.setText(Trim(l.Langname.left(80)));
    bildZeigen(Trim(l.Bilddatei));
    Option_Waehlen(f.optFkt_ps[l.SeriellFkt == -1 ? 1 : 0]);
    for (int i = 1; i <= 16; ++i) {
        // Keys past the loco's count are hidden. Their 0 in the buffer is not stored: Lokwerte_Aus
        // writes icon 1 for them.
        if (i > l.AnzFkt) {
            f.picFunkt[i].setVisible(false);
            g.FktBild_Puffer(i) = 0;
        } else {
            g.FktBild_Puffer(i) = g.Lok_FktBild(i, n);
            Funkt_Bild_Setzen(i);
            f.picFunkt[i].setVisible(true);
        }
    }
    // The key being edited shows this loco's icon in the list.
    if (l.AnzFkt >= 1 && l.AnzFkt <= 16)
        picFunkt_Click(l.AnzFkt);
}

void neuLaden(int16_t n)
{
    auto& g = G();
    FrmLok& f = frmLok();
    if (Zahl_Von(f.vsbLokNr) != n) {
        f.Nr_vom_Text = true;
        // Nr_vom_Text is up just while the bar moves. With the empty function nothing runs when n
        // lies past a limit at which the bar already stands.
        Stellen(f.vsbLokNr, n, [] {});
        f.Nr_vom_Text = false;
    }
    f.lbxFunkt.setValue(-1);
    f.labFktNr.setCaption(QString());
    f.chkLokUeb[0].setChecked(false);
    f.chkLokUeb[1].setChecked(false);
    stufenzahl(0);
    einstellung(1, 1);
    einstellung(2, std::min<int>(Stufen_Gezeigt(), 126));
    einstellung(3, g.Wendezeit_Std);
    // Zeros lie below the range, so the fallbacks apply: with the limits 1 and 14 they are 2, 7
    // and 13.
    standardwerte(0, 0, 0);
    einstellung(4, 1);
    einstellung(5, 1);
    einstellung(6, 0);
    f.chkmitNothalt.setChecked(false);
    f.txtLokKBez.setText(QString());
    f.txtLokBez.setText(QString());
    bildZeigen(QString());
    Option_Waehlen(f.optFkt_ps[0]);
    for (int i = 1; i <= 16; ++i) {
        g.FktBild_Puffer(i) = 1;
        Funkt_Bild_Setzen(i);
    }
    f.AnzFkt_Alt = 16;
}

} // namespace

void Lokwerte_Ein(int16_t n)
{
    auto& g = G();
    if (g.Lok_Tab(n).Definiert == -1)
        definiertLaden(n);
    else
        neuLaden(n);
    HilfeID_Zuweisen(frmLok(), 1, 76);
}

void Lokwerte_Aus(int16_t n)
{
    auto& g = G();
    FrmLok& f = frmLok();
    // The record and its icons are written inside this call so that Lok_Zuruecknehmen can undo
    // them. Lok_Geaendert_Setzen stays outside because it notes its two values itself.
    Lok_Schreiben(n, [&] {
        Lok_Satz& l = g.Lok_Tab(n);
        l.Definiert = -1;
        l.Fahrstufen = std::min<int16_t>(Zahl(f.txtLEinst[0].text()), 126);
        // A negative StufenCode is left alone; otherwise the code follows the count stored just
        // above.
        if (l.StufenCode >= 0)
            l.StufenCode = speedStepCode(l.Fahrstufen);
        l.MinStufe = Zahl(f.txtLEinst[1].text());
        l.MaxStufe = Zahl(f.txtLEinst[2].text());
        l.StdLangsam = Zahl(f.txtStndGS[1].text());
        l.StdMittel = Zahl(f.txtStndGS[2].text());
        l.StdHoch = Zahl(f.txtStndGS[3].text());
        l.Wendezeit = Zahl(f.txtLEinst[3].text());
        l.VerzBeschl = Zahl(f.txtLEinst[4].text());
        l.VerzBrems = Zahl(f.txtLEinst[5].text());
        l.Soforthalt = f.chkmitNothalt.checked() ? -1 : 0;
        l.AnzFkt = Zahl(f.txtLEinst[6].text());
        l.Bilddatei = f.txtLDatei.text();
        l.Kurzname = Trim(vb::UCase(f.txtLokKBez.text().left(15)));
        l.Langname = Trim(f.txtLokBez.text().left(80));
        l.SeriellFkt = f.optFkt_ps[1].checked() ? -1 : 0;
        l.InLeiste = f.chkLokUeb[1].checked() ? -1 : 0;
        const int anzahl = std::clamp<int>(l.AnzFkt, 0, 16);
        for (int i = 1; i <= 16; ++i)
            g.Lok_FktBild(i, n) = i <= anzahl ? g.FktBild_Puffer(i) : int16_t(1);
    });
    Lok_Geaendert_Setzen();
}

// k tells what changed: 0 the step count, 1 the lower limit, 2 the upper limit; another value does
// nothing. While Lok_Marke is -1 the bars stay as they are.
void Pruef_StndGS(int16_t k)
{
    FrmLok& f = frmLok();
    if (f.Lok_Marke == -1)
        return;
    for (int i = 1; i <= 3; ++i) {
        vb::Control& b = f.vsbStndGS[i];
        switch (k) {
        case 0: {
            const int c = Zahl(f.txtLEinst[0].text());
            const int U = std::min(c, 126);
            Bereich(b, 1, U);
            // A count of 28 gives 2, 14 and 27. For "128" the middle speed comes from the
            // unclipped count and is 64, while the high one comes from 126 and is 125.
            const int wert = i == 1 ? 2 : i == 2 ? c / 2 : U - 1;
            standard(i, wert);
            break;
        }
        // A bar holds -upper..-lower.
        case 1: Bereich(b, Zahl_Von(f.vsbLEinst[1]), -b.min()); break;
        case 2: Bereich(b, -b.max(), Zahl_Von(f.vsbLEinst[2])); break;
        default: return;
        }
    }
}

} // namespace kvl
