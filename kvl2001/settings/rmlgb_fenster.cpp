// The LGB DIP-switch window: switches 1 to 6 are the bits of n in the
// first address a = 1 + 4n, switch 7 is always OFF and 8 always ON; the
// eight inputs a/b of the four addresses are the contact numbers.

#include "kvl2001/settings/rmlgb_fenster.h"

#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

#include <cstdlib>

namespace kvl {

namespace {

// A switch's state is kept in its picture control's tag, and these are the two values it takes;
// there is no second copy.
const QString kAus = QStringLiteral("1");
const QString kAn = QStringLiteral("2");

bool an(int k) { return frmRMLGB().picDIP[k].tag() == kAn; }

// Picture and tag are changed together here, so what is seen and what an() reads cannot drift
// apart.
void schalten(int k, bool ein)
{
    vb::Control& s = frmRMLGB().picDIP[k];
    s.setPicture(ein ? DIP_Bild_An : DIP_Bild_Aus);
    s.setTag(ein ? kAn : kAus);
}

void ereignisse()
{
    if (mainWindowHooks().DoEvents)
        mainWindowHooks().DoEvents();
}

void bereichZeigen(int a)
{
    FrmRMLGB& f = frmRMLGB();
    f.txbAdr[0].setText(QString::number(a));
    f.txbAdr[1].setText(QString::number(a + 3));
}

void kontakteZeigen(int a)
{
    for (int i = 1; i <= 8; ++i)
        frmRMLGB().sevKNr[i].setText(QString::number(RMLGB_Kontakt(a, i)));
}

// Brings switch k to state s (1 ON, 0 OFF, -1 unchanged).
void DIP_Setzen(const int (&s)[9])
{
    // picDIP_Click toggles, so it is called just for switches that differ. Each click recomputes
    // the address on the way: from 1 to 21 the steps are 5 and then 21, and the last click lands
    // on the address wanted.
    for (int k = 1; k <= 6; ++k)
        if (s[k] != -1 && an(k) != (s[k] == 1))
            picDIP_Click(k);
    schalten(7, false);
    schalten(8, true);
    ereignisse();
}

} // namespace

// Integer division makes the block number, so a = 1 gives contacts 1 to 8 and a = 5 gives 9 to 16.
// Above 128 the count starts again at 513: a = 129 gives 513 to 520, and a = 253 gives 761 to 768.
int RMLGB_Kontakt(int a, int i)
{
    if (a <= 128)
        return (a / 4) * 8 + i;
    return ((a - 128) / 4) * 8 + 512 + i;
}

void DIPAnz(int Adresse)
{
    // The sign is dropped because the scroll bar holds addresses negated. An address that does not
    // start a group of four, or lies outside 1 to 253, leaves the switches alone.
    const int a = std::abs(Adresse);
    if (a < 1 || a > 253 || (a - 1) % 4 != 0)
        return;
    const int n = (a - 1) / 4;
    int s[9] = {0};
    // Switch 1 is the lowest bit: a = 21 gives n = 5, binary 101, so switches 1 and 3 are ON.
    for (int k = 1; k <= 6; ++k)
        s[k] = (n >> (k - 1)) & 1;
    s[7] = 0;
    s[8] = 1;
    DIP_Setzen(s);
}

void picDIP_Click(int Index)
{
    FrmRMLGB& f = frmRMLGB();
    // Switches 7 and 8 are clickable too but have a fixed state, so their clicks end here.
    if (Index < 1 || Index > 6)
        return;
    // While this tag is "1" the address comes from the switches. Setting the bar below may call
    // vscAdr_Change, which would otherwise run DIPAnz and start clicking switches in turn.
    f.picDIPbild.setTag(QStringLiteral("1"));
    schalten(Index, !an(Index));
    int n = 0;
    // The sum is taken after the toggle and reads all six tags, so the address follows from the
    // switches themselves and not from its former value.
    for (int k = 1; k <= 6; ++k)
        if (an(k))
            n += 1 << (k - 1);
    const int a = 1 + 4 * n;
    bereichZeigen(a);
    f.vscAdr.setValue(-a);
    kontakteZeigen(a);
    ereignisse();
    f.picDIPbild.setTag(QStringLiteral("0"));
}

void vscAdr_Change()
{
    FrmRMLGB& f = frmRMLGB();
    const int a = std::abs(f.vscAdr.value());
    // The two hints exclude each other: the turnout decoder text shows up to address 128, the
    // feedback module text above it.
    f.lblHinw3.setVisible(a <= 128);
    f.lblHinw4.setVisible(a > 128);
    if (f.picDIPbild.tag() == QLatin1String("1")) {
        bereichZeigen(a);
        return;
    }
    // DIPAnz clicks nothing when the switches already match, so range and contacts are written
    // here as well and do not depend on a click.
    DIPAnz(a);
    bereichZeigen(a);
    kontakteZeigen(a);
}

void frmRMLGB_Load()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmRMLGB& f = frmRMLGB();
    g.HilfeID = 1;
    HilfeID_Zuweisen(f, 1, 1);
    f.setCaption(QStringLiteral(" ") + t.Hilfe_zur_Umrechnung_der);
    f.lblBem.setCaption(t.Zum_Programmieren_eines_LGB);
    f.fraTyp.setCaption(t.Rueckmeldungen_von);
    f.lblHinw4.setCaption(t.Rueckmeldermodul_Belegtmeldemodul);
    f.lblHinw3.setCaption(t.Weichendecoder_1_bis_128);
    f.lblHinw1.setCaption(t.DIP_Schalter_von_LGB_55070_und);
    f.lblHinw2.setCaption(t.DIP_Schalter_Nr_8_bei);
    f.lblHinw5.setCaption(t.Geben_Sie_den_gewuenschten);
    f.sevAdr[0].setCaption(t.Gewuenschte_Addresse_von);
    f.sevAdr[1].setCaption(QStringLiteral(" ") + vb::Trim(t.bis_up_to) + QStringLiteral(":"));
    f.lblHinw6.setCaption(t.jeweils_a_und_b_Eingang);
    f.lblHinw7.setCaption(t.T55070_55075_Etikett);
    f.sevHinw3.setCaption(t.Es_ergeben_sich_folgende_8);
    f.sevHinweis.setCaption(QString());
    f.sevHinweis.setCaption(t.Die_obigen_acht_Kontaktnummern);
    f.sevOK.setCaption(QStringLiteral("&OK"));
    // Comes last because the change handler overwrites what it shows. The start address 129 gives
    // n = 32, so switch 6 alone of the first six is ON and the contacts run from 513 to 520.
    f.vscAdr.setValue(-129);
}

void frmRMLGB_sevOK_Click()
{
    frmKVL().setMousePointer(vbDefault);
    frmRMLGB().unload();
}

void frmRMLGB_Laden()
{
    // A fresh form drops the switch tags of the last showing. The bar's handler must be attached
    // before load(), as frmRMLGB_Load relies on it to show the first address.
    frmRMLGB_Neu();
    FrmRMLGB& f = frmRMLGB();
    f.onLoad = frmRMLGB_Load;
    f.onUnload = [] { Hilfe_Schliessen(); };
    f.events.KeyDown = [](int16_t& KeyCode, int16_t&) { Dialog_Taste(frmRMLGB(), KeyCode); };
    f.events.MouseDown = [](int16_t& Button, int16_t&, float&, float&) { Dialog_Verschieben(frmRMLGB(), Button); };
    Bei_Wert(f.vscAdr, vscAdr_Change);
    for (int k = 1; k <= 8; ++k)
        f.picDIP[k].onClick([k] { picDIP_Click(k); });
    f.sevOK.onClick(frmRMLGB_sevOK_Click);
    Knopf_Tasten_Verbinden(f.sevOK);
    const StartEnvironment& env = startEnvironment();
    f.setLeft((env.screenWidthTwips() - f.width()) / 2);
    f.setTop((env.screenHeightTwips() - f.height()) / 2);
    f.load();
}

void RMLGB_Zeigen(bool)
{
    frmRMLGB_Laden();
    FrmRMLGB& f = frmRMLGB();
    f.show();
    f.activate();
    if (f.loaded())
        vb::ui().showModal(f.name());
    // Covers a modal wait that ended without the OK button, so that the form does not stay loaded.
    if (frmRMLGB().loaded())
        frmRMLGB().unload();
}

} // namespace kvl
