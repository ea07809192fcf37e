// The speed table CV67 to CV94 with its bars on the full (0 to 255) or the
// small (0 to 63) scale, and CV29 composed from its five option pairs.

#include "kvl2001/editors/lodec_dialog.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/editors/lodec_daten.h"
#include "kvl2001/editors/lodec_intern.h"
#include "kvl2001/forms/frm_lodec.h"

namespace kvl {

using namespace lodec;

namespace {

// Keeps the speed-table scroll bars, the drawn bars, their captions and the stored CV values in
// step, and translates between CV29 and its option pairs. The tag of sroEprom[0] holds the active
// scale: skalaSetzen writes it and Kennl_Balken reads it for each bar. CV29_Bilden goes from
// options to number, CV29_Optionen_Setzen from number to options. While the tag of sevInout[0] is
// "1", option clicks do not recompute CV29.
constexpr int kGrundlinie = 3050;
constexpr uint32_t kGrau = 0x808080;

vb::ControlArray& paar(int Paar)
{
    FrmLoDec& f = frmLoDec();
    switch (Paar) {
    case 1: return f.optCV29_1;
    case 2: return f.optCV29_2;
    case 3: return f.optCV29_3;
    case 4: return f.optCV29_4;
    default: return f.optCV29_5;
    }
}

bool gesetzt(int Paar) { return paar(Paar)[1].checked(); }

bool dateiLaedt() { return frmLoDec().sevInout[0].tag() == QLatin1String("1"); }

// Decoder types that use only every second step in 14-step mode.
bool halbeStufen()
{
    const QString& k = LD().Dec_Kennung;
    return k == QLatin1String("ML1") || k.startsWith(QLatin1String("ML2")) || k == QLatin1String("LeX");
}

// The tag is written before the loop because Kennl_Balken reads it to choose the factor. Bars are
// redrawn explicitly, since the same number has another height on the other scale.
void skalaSetzen(const QString& marke, int oben)
{
    FrmLoDec& f = frmLoDec();
    f.sroEprom[0].setTag(marke);
    for (int i = 0; i <= 27; ++i) {
        vb::Control& bar = f.vscEprom[i];
        Bereich_Setzen(bar, 0, oben);
        Kennl_Balken(static_cast<int16_t>(i), static_cast<int16_t>(Zahl_Von(bar)));
    }
}

} // namespace

// On the small scale the value counts fourfold: 63 becomes 252, so the bar is 2520 high with its
// top at 520. Heights of 1 to 3 are drawn as a flat strip on the base line.
void Kennl_Balken(int16_t i, int16_t w)
{
    vb::Control& balken = frmLoDec().sroEprom[i];
    // Hidden first, so zero and values outside 0 to 255 stay hidden.
    balken.setVisible(false);
    int h = w;
    if (frmLoDec().sroEprom[0].tag() == QLatin1String("63"))
        h = 4 * h;
    if (h == 0) {
        balken.setTop(kGrundlinie);
        balken.setHeight(30);
    } else if (h >= 1 && h <= 3) {
        balken.setTop(kGrundlinie);
        balken.setHeight(30);
        balken.setVisible(true);
    } else if (h >= 4 && h <= 255) {
        balken.setTop(kGrundlinie - 10 * h - 10);
        balken.setHeight(10 * h);
        balken.setVisible(true);
    }
}

void frmLoDec_vscEprom_Change(int16_t Index)
{
    auto& g = G();
    FrmLoDec& f = frmLoDec();
    const int v = Zahl_Von(f.vscEprom[Index]);
    const int cv = 67 + Index;
    Kennl_Balken(Index, static_cast<int16_t>(v));
    g.CV_Werte(cv) = static_cast<int16_t>(v);
    f.lblEprW[Index].setCaption(QString::number(v));
    // Outside a CV run the moved bar is also shown as the single CV; index 27 shows CV94.
    if (LD().CV_Lauf == 0) {
        f.txbEWert[0].setText(QString::number(cv));
        f.txbCV_AWert.setText(QString::number(v));
    }
}

void frmLoDec_sevoptCV67_Click(int16_t Index)
{
    FrmLoDec& f = frmLoDec();
    if (Index == 1) {
        for (int i = 0; i <= 27; ++i)
            if (Zahl_Von(f.vscEprom[i]) > 63) {
                Option_Waehlen(f.sevoptCV67[0]);
                return;
            }
        // Reached once all 28 values fit, so the narrower range cuts none of them.
        skalaSetzen(QStringLiteral("63"), 63);
        return;
    }
    f.sevoptCV67[1].setChecked(false);
    skalaSetzen(QStringLiteral("255"), 255);
}

// The options add up by weight: pairs 2 and 5 on give 4 + 32 = 36.
void CV29_Bilden()
{
    auto& g = G();
    FrmLoDec& f = frmLoDec();
    LoDec_Daten& d = LD();
    if (f.lblCV[0].tag() == QLatin1String("0")) {
        int wert = 0;
        if (gesetzt(1))
            wert += 1;
        if (gesetzt(2))
            wert += 4;
        if (gesetzt(3))
            wert += 16;
        if (gesetzt(4))
            wert += 2;
        vb::Control& adresse = f.vscEWert[1];
        if (gesetzt(5)) {
            wert |= 32;
            g.CV_Werte(29) = static_cast<int16_t>(wert);
            Bereich_Setzen(adresse, 1, 9999);
            if (d.CV17_Wert > 192 || (d.CV17_Wert == 192 && d.CV18_Wert >= 128)) {
                // The short address is kept here so that switching pair 5 back can restore it.
                d.KurzAdresse = g.CV_Werte(1);
                // CV17 = 195 and CV18 = 232 give 3 * 256 + 232 = 1000.
                const int lang = (d.CV17_Wert - 192) * 256 + d.CV18_Wert;
                if (lang >= Unten(adresse) && lang <= Oben(adresse))
                    Zahl_Setzen(adresse, lang);
            }
        } else {
            g.CV_Werte(29) = static_cast<int16_t>(wert);
            Zahl_Setzen(adresse, d.KurzAdresse >= 1 && d.KurzAdresse <= 127 ? d.KurzAdresse : 127);
        }
    }
    if (d.CV_DateiLaden == 0) {
        Einzel_CV_Waehlen(29);
        f.txbCV_AWert.setText(QString::number(g.CV_Werte(29)));
    }
}

void frmLoDec_optCV29_Click(int Paar, int16_t Index)
{
    FrmLoDec& f = frmLoDec();
    if (Paar == 4) {
        if (dateiLaedt())
            return;
        CV29_Bilden();
        if (Index == 0) {
            f.lblHinw[1].setVisible(false);
            if (halbeStufen())
                for (int i = 0; i <= 26; i += 2)
                    f.sroEprom[i].setBackColor(kGrau);
        } else if (halbeStufen()) {
            f.lblHinw[1].setVisible(true);
        }
        return;
    }
    if (!dateiLaedt())
        CV29_Bilden();
    // Runs during a file load too, unlike the recomputation above.
    if (Paar == 5) {
        f.sevEprom[3].setEnabled(true);
        f.sevEprom[4].setEnabled(true);
        f.sevInout[0].setEnabled(true);
        f.sevInout[1].setEnabled(true);
    }
}

void CV29_Option_Waehlen(int Paar, int Index)
{
    vb::Control& option = paar(Paar)[Index];
    if (!option.checked())
        Option_Waehlen(option);
}

// Reverse of CV29_Bilden: 38 = 32 + 4 + 2 switches pairs 5, 2 and 4 on, 3 and 1 off. Bits 8, 64
// and 128 have no pair and are ignored.
void CV29_Optionen_Setzen(int Wert)
{
    CV29_Option_Waehlen(5, (Wert & 32) ? 1 : 0);
    CV29_Option_Waehlen(3, (Wert & 16) ? 1 : 0);
    CV29_Option_Waehlen(2, (Wert & 4) ? 1 : 0);
    CV29_Option_Waehlen(4, (Wert & 2) ? 1 : 0);
    CV29_Option_Waehlen(1, (Wert & 1) ? 1 : 0);
}

} // namespace kvl
