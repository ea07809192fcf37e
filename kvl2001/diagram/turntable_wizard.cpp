/*
 * Turns a checked keyboard number into one symbol record and four accessories, and draws the keys
 * at and around the point in Sym_X and Sym_Y. A change of the text box runs the check, which keeps
 * the accepted number in DDS_Nr and enables the OK button; OK takes the number from there, not
 * from the box. The first two keys are stored as parts and loaded into their accessories, the
 * other two are written to the accessory table directly. No record is written before OK, so Cancel
 * only has to erase the picture.
 */
#include "kvl2001/diagram/turntable_wizard.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/accessory_parts.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/labels.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/renderer_frame.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"
#include "platform/vb_convert.h"
#include "platform/vb_strings.h"

#include <cmath>

namespace kvl {

namespace {

constexpr uint32_t kBlau = 0xFF0000;
constexpr uint32_t kRot = 0x0000FF;

// The keyboard number the check accepted, 0 while none is.
int16_t DDS_Nr = 0;

FrmDDs& D() { return frmDDs(); }

bool symboleVoll() { return G().Sym_Anzahl >= G().MaxSym; }

void status(const QString& text, uint32_t farbe)
{
    D().lblDBem[1].setForeColor(farbe);
    D().lblDBem[1].setCaption(text);
}

void zeichnen(int32_t x, int32_t y, int16_t richtung, int16_t zustand)
{
    int16_t art = 5, variante = 0;
    Sym_Zeichnen(diagramPicture(), x, y, art, richtung, zustand, variante);
}

void beschriften(int16_t richtung, int16_t n, int32_t x, int32_t y)
{
    int16_t art = 5, modus = 0;
    Magn_Beschriftung(diagramPicture(), art, richtung, modus, n, x, y);
}

// Place and values of one key, kept together so that drawing, record and label use the same point.
struct Taste {
    int32_t x, y;
    int16_t richtung;
    int16_t typ;
    const char* code;
    int16_t stellung;
    QString text;
};

// A key stored as part (3: the first, 2: the second) and loaded into its
// accessory.
void teilTaste(int16_t n, int16_t teil, const Taste& t)
{
    auto& g = G();
    // Two parts belong to each accessory, the first at the odd place: accessory 225 has places 449
    // and 450.
    Mag_Teil_Satz& p = g.Mag_Teil_Tab(teil == 3 ? 2 * n - 1 : 2 * n);
    p.X = t.x;
    p.Y = t.y;
    p.Art = 5;
    p.Typ = t.typ;
    p.Richtung = t.richtung;
    p.Grundstellung = t.stellung;
    p.Stellung = teil;
    p.Schaltdauer = g.Schaltzeit_Std;
    p.Code = QString::fromLatin1(t.code);
    p.Bemerkung = t.text;
    int16_t nr = n, auswahl = teil, geladen = 0;
    Magn_Teil_Laden(nr, auswahl, geladen);
}

void magnetTaste(int16_t n, const Taste& t)
{
    auto& g = G();
    Mag_Satz& m = g.Mag_Tab(n);
    m.X = t.x;
    m.Y = t.y;
    m.Art = 5;
    m.Richtung = t.richtung;
    m.Typ = t.typ;
    m.Grundstellung = t.stellung;
    m.Stellung = t.stellung;
    m.Schaltdauer = g.Schaltzeit_Std;
    m.Code = QString::fromLatin1(t.code);
    m.Bemerkung = t.text;
}

void schliessen()
{
    frmKVL().setMousePointer(vbDefault);
    D().unload();
}

} // namespace

void frmDDs_Load()
{
    FrmDDs& d = D();
    const Texte& t = Txt();
    G().HilfeID = 65;
    HilfeID_Zuweisen(d, 1, 65);
    d.setCaption(QStringLiteral("  ") + t.Angaben_fuer_Maerklin_Digital);
    d.sevDOK.setCaption(t.Fortsetzung);
    d.sevDCanc.setCaption(t.Abbruch);
    d.slbKNr.setCaption(t.Keyboard_Nummer + QStringLiteral(":"));
    d.lblDBem[0].setCaption(t.Die_Keyboard_Standard_Nr_ist);
    d.sevDOK.setEnabled(false);
    DDS_Nr = 0;
    d.txtKNr.setCaption(QStringLiteral("15"));
    // Checked directly, as the listener ignores changes until the window counts as loaded.
    frmDDs_txtKNr_Change();
    if (symboleVoll())
        status(t.Max_Anzahl_von_Symbolen, kRot);
}

void frmDDs_txtKNr_Change()
{
    FrmDDs& d = D();
    const Texte& t = Txt();
    const double wert = vb::Val(d.txtKNr.caption().left(4));
    // Huge or non-finite input counts as 0, which keeps the later cast to int16_t in range. Halves
    // round to the even number, so 14.5 gives 14, but 15.5 gives 16 and is refused.
    const double k = std::isfinite(wert) && std::abs(wert) < 32767 ? vb::roundHalfEven(wert) : 0;
    // All 16 accessories of the keyboard must fit: 15 needs a MaxMag of at least 240, 14 needs
    // 224.
    if (16 * k > G().MaxMag || k > 15 || k < 14) {
        DDS_Nr = 0;
        status(t.Keyboard_Nr_falsch + QStringLiteral("!"), kRot);
        d.sevDOK.setEnabled(false);
        return;
    }
    DDS_Nr = static_cast<int16_t>(k);
    const int n = 16 * DDS_Nr;
    // For keyboard 15, n is 240 and the text names 225 to 228.
    status(t.Verwendet_werden_Nr_n + QStringLiteral("%1, %2, %3, %4").arg(n - 15).arg(n - 14).arg(n - 13).arg(n - 12),
           kBlau);
    d.sevDOK.setEnabled(true);
    // Tested last so that its message replaces the accepted one. DDS_Nr stays set, so the OK
    // handler has to test for a full table again.
    if (symboleVoll()) {
        status(t.Max_Anzahl_von_Symbolen, kRot);
        d.sevDOK.setEnabled(false);
    }
}

void frmDDs_sevDOK_Click()
{
    auto& g = G();
    const Texte& t = Txt();
    const int16_t k = DDS_Nr;
    // The button is enabled only for an accepted number; nothing is written
    // for another.
    if (k < 14 || k > 15 || symboleVoll() || 16 * k > g.MaxMag)
        return;
    // Keyboard 15 gives "1. " and 14 gives "2. ".
    const QString vorsilbe = QString::number(16 - k) + QStringLiteral(". ");
    const int32_t x = g.Sym_X, y = g.Sym_Y;

    // A negative count is treated as an empty table, so the record goes to place 1.
    const int32_t zeile = g.Sym_Anzahl < 0 ? 1 : g.Sym_Anzahl + 1;
    Sym_Satz& s = g.Sym_Tab(zeile);
    g.Sym_Anzahl = zeile;
    s.X = x;
    s.Y = y;
    s.Art = 26;
    s.CodeNr = g.Palette_Index;
    s.Richtung = 0;
    s.Code = QStringLiteral("DDS");
    s.Laenge = 1;
    s.Param1 = 1;
    s.Param2 = 0;
    s.Text = vorsilbe + t.Drehscheibe_Grafik_Symbol;

    // With 16 accessories to a keyboard, number 15 starts at 16 * 14 + 1 = 225.
    int16_t n = vb::toInt16(16 * (k - 1) + 1);
    const Taste ende{x - 16, y - 16, 3, 37, "ME3", 3, vorsilbe + t.Drehscheibe_Taste_end};
    zeichnen(ende.x, ende.y, 3, 3);
    // This key fills the first part of its accessory, part place 449 for keyboard 15; the next key
    // fills the second part of the following accessory, place 452.
    teilTaste(n, 3, ende);
    beschriften(3, n, ende.x, ende.y);
    ++n;
    const Taste drehen{x + 16, y - 16, 9, 39, "ME9", 2, vorsilbe + t.Drehscheibe_Taste_turn};
    zeichnen(drehen.x, drehen.y, 9, 2);
    teilTaste(n, 2, drehen);
    beschriften(9, n, drehen.x, drehen.y);
    ++n;
    const Taste schritt{x, y, 9, 35, "MG9", 3, vorsilbe + t.Drehscheibe_Tasten_step};
    zeichnen(schritt.x, schritt.y, 9, 3);
    magnetTaste(n, schritt);
    beschriften(9, n, schritt.x, schritt.y);
    ++n;
    const Taste richtung{x, y + 24, 9, 35, "MG9", 3, vorsilbe + t.Drehscheibe_Drehrichtung};
    zeichnen(richtung.x, richtung.y, 9, 3);
    magnetTaste(n, richtung);
    beschriften(9, n, richtung.x, richtung.y);

    g.AnlageVorhanden = -1;
    schliessen();
}

void frmDDs_sevDCanc_Click()
{
    auto& g = G();
    const int16_t art = g.Aufbau_Art;
    // Sym_Radieren gets the turntable's kind 26 through the global, and the former kind is put
    // back afterwards.
    g.Aufbau_Art = 26;
    Sym_Radieren(g.Aufbau_Art);
    g.Aufbau_Art = art;
    schliessen();
}

void frmDDs_Verbinden()
{
    FrmDDs& d = D();
    d.onLoad = frmDDs_Load;
    d.onUnload = [] { Hilfe_Schliessen(); };
    d.events.KeyDown = [](int16_t& k, int16_t&) { Hilfe_Taste(frmDDs(), k); };
    d.txtKNr.listen([](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Caption && frmDDs().loaded())
            frmDDs_txtKNr_Change();
    });
    d.sevDOK.onClick(frmDDs_sevDOK_Click);
    d.sevDCanc.onClick(frmDDs_sevDCanc_Click);
}

void DDs_Dialog_Zeigen()
{
    FrmDDs& d = D();
    d.show();
    vb::ui().showModal(d.name());
    // Closed other than by its buttons: as Cancel.
    if (d.loaded())
        frmDDs_sevDCanc_Click();
}

} // namespace kvl
