// The train-tracking dialog: its fields, selectors and buttons, the edit
// buffer LokV_Tab(., ., 0) with the working alternative LokV_Bed, and the
// store into the target's rules.

#include "kvl2001/editors/lokv_dialog.h"

#include "kvl2001/core/environment.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/records/tracking.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/renderer_frame.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/editors/dialog_view.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/texts/texts.h"
#include "platform/error_trap.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace kvl {

namespace {

// What the dialog keeps beyond its controls while it is open.
struct LokV_Zustand {
    // The tables as they were when the dialog opened: "Abbruch" puts them back.
    std::optional<Table<int16_t, 3>> Sicherung;
    // Filled and emptied together with Sicherung: schliessen tests only that one before it reads
    // both.
    std::optional<Table<int16_t>> Bed_Sicherung;
    // The target whose rules the edit buffer holds (0: none), and the target
    // shown when everything was deleted.
    int16_t Puffer_Ziel = 0;
    int16_t Loesch_Ziel = 0;
    // Makes the window's view; while it is empty, the dialog opens without one.
    std::function<QWidget*()> fabrik;
    // A QPointer turns null when the widget is destroyed elsewhere, so deleting through it later
    // does not hit a dead object.
    QPointer<QWidget> ansicht;
};

LokV_Zustand& Z()
{
    static LokV_Zustand z;
    return z;
}

// At -1 the dialog is only displayed: frmLokV_Activate returns before LokV_Def, so no backup is
// taken and no pick is accepted.
int16_t& NurAnzeige() { return ED().LokV_OhneWahl; }

void hilfe(vb::Control& c, int16_t id) { HilfeID_Zuweisen(c, 1, id); }

// The check gets a copy, so the field itself stays unchanged whatever Ziffern_Pruef does with its
// argument.
bool nurZiffern(const vb::Control& c)
{
    QString kopie = c.text();
    int16_t ok = 0;
    Ziffern_Pruef(kopie, ok);
    return ok != 0;
}

bool leer(const vb::Control& c) { return vb::Trim(c.text()).isEmpty(); }

// Both bars run downwards from -1, so the absolute value is a number counted from 1. Alternatives
// start at 0 in LokV_Tab, hence alt() - 1 there; conditions are used as they are, because slot 0
// of an alternative holds the start contact.
int alt() { return std::abs(frmLokV().vsbAlt.value()); }
int bed() { return std::abs(frmLokV().vsbBed.value()); }

QString magnetNr() { return Txt().Magnet_Nr + QStringLiteral(":"); }

// The accessory numbers a condition can hold: state x 1000 + number.
int16_t hoechsteMagNr() { return std::min<int16_t>(G().MaxMag, 999); }

// Gives 0 both for a number outside the table and for an entry without a kind; callers treat 0 as
// no accessory to draw or name.
int16_t magArt(int16_t n)
{
    auto& g = G();
    if (n < 0 || n > g.Mag_Tab.ubound())
        return 0;
    const int16_t k = g.Mag_Tab(n).Art;
    return k < 1 ? int16_t(0) : k;
}

// Chooses the field the next pick in the diagram goes to: 1 the target contact, 2 the start
// contact, 3 the accessory. An empty target field comes first, even when a start contact is
// entered.
void pickModus()
{
    FrmLokV& f = frmLokV();
    auto& g = G();
    if (!leer(f.txtZNr) && !leer(f.txtStNr))
        g.LokV_Modus = 3;
    else if (leer(f.txtZNr))
        g.LokV_Modus = 1;
    else
        g.LokV_Modus = 2;
}

void bedingungsLabel(int j, int16_t n, int16_t p)
{
    auto& g = G();
    vb::Control& l = frmLokV().lblBed[j];
    const int16_t k = magArt(n);
    QString stellung;
    if (k == 0) {
        // Without an accessory kind the text takes the background colour, so the caption is set
        // but cannot be seen.
        l.setForeColor(l.backColor());
        stellung = QStringLiteral("  ");
    } else {
        uint32_t farbe = 0;
        diensteHooks().MagStell_Text(k, n, p, farbe, stellung);
        l.setForeColor(farbe == 0xC0C0 ? 0u : farbe);
    }
    l.setCaption(g.Sym_Namen(LokV_Namensart(k)) + QStringLiteral(" ") + Txt().Nr + QStringLiteral(" ")
                 + QString::number(n) + QStringLiteral(" = ") + stellung);
}

// Shows condition slot |vsbBed| of the current alternative in the accessory field.
void bedingungZeigen()
{
    FrmLokV& f = frmLokV();
    // Reads the edit buffer and not LokV_Bed, so the slot shows what was last taken over into the
    // buffer.
    const int16_t v = G().LokV_Tab(alt() - 1, bed(), 0);
    if (v < 1) {
        f.txtMagNr.setText(QString());
        f.sevBedOk.setEnabled(false);
        f.sevBedLoe.setEnabled(false);
        f.slbMag.setCaption(magnetNr());
        f.picBild[2].cls();
        return;
    }
    const int16_t n = trackingConditionAccessory(v);
    const int16_t p = trackingConditionPosition(v);
    // Setting the number runs txtMagNr_Change, which notes the accessory and refills lstBed. The
    // position can therefore be selected only afterwards. Positions start at 2, so position 3 is
    // row 1.
    f.txtMagNr.setText(QString::number(n));
    if (p > 1 && p - 2 < f.lstBed.items().size())
        f.lstBed.setValue(p - 2);
    LokV_Bild(2, magArt(n), p);
}

void schliessen(bool zuruecklegen)
{
    auto& g = G();
    FrmLokV& f = frmLokV();
    // Without a backup, as when the dialog was only displayed, the tables stay as they are. They
    // have to be put back before the backups are dropped below.
    if (zuruecklegen && Z().Sicherung) {
        g.LokV_Tab = *Z().Sicherung;
        g.LokV_Bed = *Z().Bed_Sicherung;
    }
    Z().Sicherung.reset();
    Z().Bed_Sicherung.reset();
    // Marks the dialog as closed: the next activation centres the window and runs the setup step
    // of LokV_Def again.
    g.LokV_Modus = -2;
    NurAnzeige() = 0;
    frmKVL().setMousePointer(vbDefault);
    f.unload();
}

// Has to run for each form made by frmLokV_Neu, and before its load, so that onLoad is already in
// place when the form loads.
void verbinden()
{
    FrmLokV& f = frmLokV();
    f.onLoad = [] {
        FrmLokV& form = frmLokV();
        form.setCaption(G().LokV_Texte(0));
        Fenster_OnTop(form);
    };
    f.onActivate = frmLokV_Activate;
    f.onUnload = [] {
        Hilfe_Schliessen();
        Ansicht_Entlassen(Z().ansicht);
    };
    f.events.KeyDown = [](int16_t& KeyCode, int16_t&) { Dialog_Taste(frmLokV(), KeyCode); };
    Bei_Text(f.txtZNr, txtZNr_Change);
    Bei_Text(f.txtStNr, txtStNr_Change);
    Bei_Text(f.txtMagNr, txtMagNr_Change);
    Bei_Auswahl(f.lstBed, lstBed_Click);
    Bei_Wert(f.vsbBed, vsbBed_Change);
    Bei_Wert(f.vsbAlt, vsbAlt_Change);
    f.sevBedOk.onClick(sevBedOk_Click);
    f.sevBedLoe.onClick(sevBedLoe_Click);
    f.sevAltOk.onClick(sevAltOk_Click);
    f.sevAltLoe.onClick(sevAltLoe_Click);
    f.sevLoesch.onClick(sevLoesch_Click);
    f.sevNext.onClick(sevNext_Click);
    f.sevLVOK.onClick(sevLVOK_Click);
    f.sevLVCanc.onClick(sevLVCanc_Click);
    for (vb::Control* k : {&f.sevBedOk, &f.sevBedLoe, &f.sevAltOk, &f.sevAltLoe, &f.sevLoesch, &f.sevNext, &f.sevLVOK,
                           &f.sevLVCanc})
        Knopf_Tasten_Verbinden(*k);
}

} // namespace

// The order of the numbers is part of the data: row r of the list is stored as position r + 2. For
// kind 8, not inverted, the texts 2, 12 and 14 stand for positions 2, 3 and 4. Rearranging a list
// would change what stored rules mean.
QStringList LokV_Stellungen(int16_t Art, bool invertiert)
{
    std::vector<int> nr;
    switch (Art) {
    case 6:
    case 7: nr = invertiert ? std::vector<int>{11, 13} : std::vector<int>{2, 8}; break;
    case 8: nr = invertiert ? std::vector<int>{2, 18, 19} : std::vector<int>{2, 12, 14}; break;
    case 9: nr = {2, 8}; break;
    case 10:
    case 11: nr = {3, 9, 15}; break;
    case 12: nr = {21, 20}; break;
    case 13: nr = {6, 16, 17}; break;
    default: nr = {4, 10}; break;
    }
    QStringList texte;
    for (int i : nr)
        texte << G().MagStell_Texte(i);
    return texte;
}

// Kind 11 shares the name of kind 10. Kinds outside 5..14, among them the 0 from magArt, fall back
// to name 5, so the index into Sym_Namen stays among the accessory names.
int16_t LokV_Namensart(int16_t Art)
{
    if (Art == 11)
        return 10;
    if (Art >= 5 && Art <= 14)
        return Art;
    return 5;
}

void LokV_Ansicht_Setzen(std::function<QWidget*()> fabrik)
{
    // A view of the old kind goes now, while the state it shows still exists.
    delete Z().ansicht.data();
    // Takes effect at the next opening; a dialog that is open now gets no new view from here.
    Z().fabrik = std::move(fabrik);
}

void LokV_Zeigen()
{
    FrmLokV* f = &frmLokV();
    // A dialog already loaded is just brought to the front with its entries. A closed one is built
    // anew, and the pointer is fetched again because frmLokV_Neu replaces the form.
    if (!f->loaded()) {
        // A view of the dialog closed before goes with its state.
        delete Z().ansicht.data();
        frmLokV_Neu();
        f = &frmLokV();
        verbinden();
        f->load();
        if (Z().fabrik)
            Z().ansicht = Z().fabrik();
    }
    f->show();
    f->activate();
}

void frmLokV_Activate()
{
    auto& g = G();
    FrmLokV& f = frmLokV();
    // The mode goes from -2 to 0 here, LokV_Def does its setup on 0, and afterwards the mode
    // becomes 1. Raising it to 1 before that call would skip the captions and the backup. Later
    // activations find 1 to 3 and only hand over a pick.
    if (g.LokV_Modus == -2) {
        const StartEnvironment& env = startEnvironment();
        f.setLeft((env.screenWidthTwips() - f.width()) / 2);
        f.setTop((env.screenHeightTwips() - f.height()) / 2);
        g.LokV_Modus = 0;
    }
    if (NurAnzeige() == -1)
        return;
    LokV_Def(PZ().Such_Nr, PZ().Such_Art);
    if (g.LokV_Modus == 0)
        g.LokV_Modus = 1;
    hilfe(f, 41);
}

void LokV_Def(int16_t Nr, int16_t Art)
{
    vb::Trap trap;
    trap.report = [](const vb::VbError& fehler, int) {
        int16_t antwort = 0;
        Fehler_Box(QStringLiteral("Rou/D"), 41, fehler, antwort);
        return static_cast<int>(antwort);
    };
    // After an error the steps may run again from the first one, so each must bear repeating; they
    // set captions, tags and button states and copy the tables.
    trap.retry = vb::RetryFrom::FirstStep;
    const int16_t modus = G().LokV_Modus;
    if (modus == 0) {
        vb::runSteps(trap, {
            [] {
                FrmLokV& f = frmLokV();
                f.sevfraBed.setCaption(G().LokV_Texte(1) + QStringLiteral(" ") + QString::number(alt()));
            },
            [] {
                auto& g = G();
                const Texte& t = Txt();
                FrmLokV& f = frmLokV();
                f.lblWunsch.setCaption(g.LokV_Texte(2));
                f.slbMag.setCaption(magnetNr());
                f.lblKon[0].setCaption(g.LokV_Texte(3));
                f.lblKon[1].setCaption(g.LokV_Texte(4));
                f.lblBed[0].setCaption(g.LokV_Texte(5));
                f.sevBedOk.setCaption(g.LokV_Texte(6));
                f.lblAlt.setCaption(g.LokV_Texte(7));
                f.sevAltOk.setCaption(g.LokV_Texte(8));
                f.sevLoesch.setCaption(g.LokV_Texte(9));
                f.sevNext.setCaption(g.LokV_Texte(10));
                f.sevLVOK.setCaption(g.LokV_Texte(11));
                f.sevLVCanc.setCaption(t.Abbruch);
                f.sevBedLoe.setCaption(t.loeschen);
                f.sevAltLoe.setCaption(t.loeschen);
                // One label fewer than there are conditions, since each stands between two of
                // them.
                for (int j = 1; j <= g.LokV_MaxBed - 1; ++j)
                    f.lblUND[j].setCaption(t.UND);
                f.lblBem.setCaption(g.LokV_Texte(12));
            },
            [] {
                FrmLokV& f = frmLokV();
                // Two tags serve as flags. The form's tag becomes "True" when OK is pressed and
                // keeps sevAltOk_Click from moving on; the tag of txtZNr becomes "False" after
                // everything was deleted and keeps txtZNr_Change from loading the old rules.
                f.setTag(QStringLiteral("False"));
                f.txtZNr.setTag(QStringLiteral("True"));
            },
            [] {
                FrmLokV& f = frmLokV();
                for (vb::Control* k : {&f.sevAltLoe, &f.sevBedLoe, &f.sevAltOk, &f.sevBedOk, &f.sevLoesch})
                    k->setEnabled(false);
                // Every table as it is now: "Abbruch" leaves them so.
                Z().Sicherung = G().LokV_Tab;
                Z().Bed_Sicherung = G().LokV_Bed;
                Z().Puffer_Ziel = 0;
                Z().Loesch_Ziel = 0;
            },
        });
        return;
    }
    auto& e = ED();
    // Goes on only with a fresh pick (-1) and a mode that names a field.
    if (e.Such_Gewaehlt != -1 || modus < 1 || modus > 3)
        return;
    const bool kontakt = Art == 3 || Art == 4;
    FrmLokV& f = frmLokV();
    // Setting the text runs the field's change handler, which may move the mode on. The mode read
    // at the start decides, so one pick fills at most one field. A pick of the wrong kind fills
    // none but is used up all the same.
    vb::runSteps(trap, {[&] {
                     if (modus == 1 && kontakt)
                         f.txtZNr.setText(QString::number(Nr));
                     else if (modus == 2 && kontakt)
                         f.txtStNr.setText(QString::number(Nr));
                     else if (modus == 3 && Art >= 5 && Art <= 14)
                         f.txtMagNr.setText(QString::number(Nr));
                 }});
    // A pick is taken over once; coming back to the window takes nothing.
    e.Such_Gewaehlt = 0;
}

// Takes the bar's value, so -1 is the first alternative and 0 does nothing. The labels and
// LokV_Bed are emptied whichever alternative is meant. The start contact in slot 0 is left to the
// caller.
void Bed_Loesch(int16_t altv)
{
    if (altv == 0)
        return;
    auto& g = G();
    const int a = std::abs(altv) - 1;
    for (int j = 1; j <= g.LokV_MaxBed; ++j) {
        frmLokV().lblBed[j].setCaption(QString());
        g.LokV_Bed(j) = 0;
        g.LokV_Tab(a, j, 0) = 0;
    }
}

// Stores the working alternative in the edit buffer and closes gaps: the conditions 2005, 0, 3007
// arrive as 2005, 3007, 0. The start contact goes over unchanged, also as -1, which makes
// Sich_Kont drop the alternative.
void Bed_Uebern(int16_t altv)
{
    if (altv == 0)
        return;
    auto& g = G();
    const int a = std::abs(altv) - 1;
    g.LokV_Tab(a, 0, 0) = g.LokV_Bed(0);
    int k = 1;
    for (int j = 1; j <= g.LokV_MaxBed; ++j)
        if (g.LokV_Bed(j) > 0)
            g.LokV_Tab(a, k++, 0) = g.LokV_Bed(j);
    for (; k <= g.LokV_MaxBed; ++k)
        g.LokV_Tab(a, k, 0) = 0;
}

void Sich_Kont()
{
    auto& g = G();
    const int16_t t = ED().Akt_KontNr;
    // Only the target whose rules the buffer holds takes them.
    if (t < 1 || t != Z().Puffer_Ziel)
        return;
    // k counts the alternatives kept, so those without a start contact leave no gap: when 0 and 2
    // are filled, they are stored as 0 and 1.
    int k = -1;
    for (int i = 0; i <= g.LokV_Max - 1; ++i) {
        if (g.LokV_Tab(i, 0, 0) <= 0)
            continue;
        ++k;
        g.LokV_Tab(k, 0, t) = g.LokV_Tab(i, 0, 0);
        for (int j = 1; j <= g.LokV_MaxBed; ++j) {
            g.LokV_Tab(k, j, t) = g.LokV_Tab(i, j, 0);
            g.LokV_Bed(j) = 0;
            // The buffer's conditions are emptied along the way. Row k never lies behind row i, so
            // this clears cells that have already been copied.
            g.LokV_Tab(k, j, 0) = 0;
        }
    }
    // The rows left over are marked unused with -1; otherwise rules the target had before would
    // remain behind the new ones.
    for (int i = k + 1; i <= g.LokV_Max - 1; ++i) {
        g.LokV_Tab(i, 0, t) = -1;
        for (int j = 1; j <= g.LokV_MaxBed; ++j)
            g.LokV_Tab(i, j, t) = 0;
    }
}

// Index is 0 for the target, 1 for the start contact and 2 for the accessory. Art only selects the
// branch: the symbol comes from the table entry at Akt_KontNr or MagNr, so the caller must set
// that number first. The symbol is drawn in state 0 and then in the state wanted.
void LokV_Bild(int Index, int16_t Art, int16_t Zustand)
{
    auto& g = G();
    auto& e = ED();
    vb::PictureBox& bild = frmLokV().picBild[static_cast<size_t>(Index)];
    bild.cls();
    int32_t x = 16, y = 16;
    if (Art == 3 || Art == 4) {
        const Kont_Satz& k = g.Kont_Tab(e.Akt_KontNr);
        int16_t art = k.Art, richtung = k.Richtung, zustand = 0, variante = 2;
        Sym_Zeichnen(bild, x, y, art, richtung, zustand, variante);
        zustand = Zustand;
        variante = 2;
        Sym_Zeichnen(bild, x, y, art, richtung, zustand, variante);
    } else if (Art >= 5 && Art <= 14) {
        const Mag_Satz& m = g.Mag_Tab(e.MagNr);
        int16_t art = m.Art, richtung = m.Richtung, zustand = 0, variante = 0;
        Sym_Zeichnen(bild, x, y, art, richtung, zustand, variante);
        zustand = Zustand;
        // An inverted accessory, one with a negative Grundstellung, passes its state negated as
        // the variant: state 3 gives -3.
        variante = m.Grundstellung < 0 ? static_cast<int16_t>(-Zustand) : int16_t(0);
        Sym_Zeichnen(bild, x, y, art, richtung, zustand, variante);
    }
}

void txtZNr_Change()
{
    auto& g = G();
    FrmLokV& f = frmLokV();
    hilfe(f.txtZNr, 126);
    if (!nurZiffern(f.txtZNr)) {
        // Emptying the field runs this handler again, and that run clears the picture and sets the
        // mode.
        f.txtZNr.setText(QString());
        return;
    }
    if (leer(f.txtZNr)) {
        f.picBild[0].cls();
        f.sevLoesch.setEnabled(false);
        pickModus();
        return;
    }
    f.sevLoesch.setEnabled(true);
    g.LokV_Modus = 2;
    const int16_t n = Zahl(f.txtZNr.text());
    if (n < g.MinKont) {
        // A single digit below the lowest contact may be the beginning of a longer number and
        // stays, with a hint. With a lowest contact of 10, "1" is kept while "09" is cleared.
        if (vb::Trim(f.txtZNr.text()).size() > 1) {
            vb::Beep();
            f.txtZNr.setText(QString());
        } else {
            f.picBild[0].cls();
            f.lblBem.setCaption(g.LokV_Texte(15));
        }
        pickModus();
        return;
    }
    if (n > highestContact()) {
        vb::Beep();
        f.txtZNr.setText(QString());
        f.picBild[0].cls();
        f.lblBem.setCaption(g.LokV_Texte(12));
        pickModus();
        return;
    }
    const int16_t art = g.Kont_Tab(n).Art;
    // For a number without a contact the buffer keeps its earlier target. Sich_Kont compares the
    // two numbers and stores nothing under the wrong one.
    if (art == 0)
        return;
    f.lblBem.setCaption(g.LokV_Texte(13));
    ED().Akt_KontNr = n;
    LokV_Bild(0, art < 1 ? int16_t(0) : art, 2);
    // Loading from the table here would bring back the rules just deleted, since the table still
    // holds them until Sich_Kont runs. Another target number takes the normal path below.
    if (f.txtZNr.tag() == QLatin1String("False") && n == Z().Loesch_Ziel) {
        // After "Gesamtloeschung": the emptied buffer is this target's now.
        f.txtZNr.setTag(QStringLiteral("True"));
        Z().Puffer_Ziel = n;
        f.vsbBed.setValue(-1);
        f.vsbAlt.setValue(-1);
        pickModus();
        return;
    }
    // From here on editing works on the copy under target 0; the rules of contact n change when
    // Sich_Kont writes them back.
    for (int a = 0; a <= g.LokV_Max - 1; ++a)
        for (int s = 0; s <= g.LokV_MaxBed; ++s)
            g.LokV_Tab(a, s, 0) = g.LokV_Tab(a, s, n);
    for (int s = 0; s <= g.LokV_MaxBed; ++s)
        g.LokV_Bed(s) = g.LokV_Tab(0, s, 0);
    Z().Puffer_Ziel = n;
    f.txtZNr.setTag(QStringLiteral("True"));
    // A bar already at -1 need not report a change, so the fields of the first alternative are
    // filled explicitly below as well.
    f.vsbBed.setValue(-1);
    f.vsbAlt.setValue(-1);
    if (g.LokV_Tab(0, 0, 0) > 0) {
        f.txtStNr.setText(QString::number(g.LokV_Tab(0, 0, 0)));
        f.lblBem.setCaption(g.LokV_Texte(14));
    } else {
        f.txtStNr.setText(QString());
        f.lblBem.setCaption(g.LokV_Texte(13));
    }
    const int16_t erste = g.LokV_Tab(0, 1, 0);
    if (erste > 0) {
        f.txtMagNr.setText(QString::number(trackingConditionAccessory(erste)));
        const int16_t p = trackingConditionPosition(erste);
        if (p > 1 && p - 2 < f.lstBed.items().size())
            f.lstBed.setValue(p - 2);
    } else {
        f.txtMagNr.setText(QString());
        f.slbMag.setCaption(magnetNr());
    }
    for (int j = 1; j <= g.LokV_MaxBed; ++j) {
        const int16_t v = g.LokV_Tab(0, j, 0);
        if (v > 0) {
            g.LokV_Bed(j) = v;
            bedingungsLabel(j, trackingConditionAccessory(v), trackingConditionPosition(v));
        } else {
            f.lblBed[j].setCaption(QString());
        }
    }
    pickModus();
}

void txtStNr_Change()
{
    auto& g = G();
    FrmLokV& f = frmLokV();
    hilfe(f.txtStNr, 126);
    if (!nurZiffern(f.txtStNr)) {
        f.txtStNr.setText(QString());
        return;
    }
    // Differs from pickModus in one case: with a start contact but no target the next pick goes to
    // the accessory, not to the target.
    auto modus = [&f, &g] {
        if (leer(f.txtZNr) && leer(f.txtStNr))
            g.LokV_Modus = 1;
        else if (leer(f.txtStNr))
            g.LokV_Modus = 2;
        else
            g.LokV_Modus = 3;
    };
    if (leer(f.txtStNr)) {
        f.picBild[1].cls();
        f.lblBem.setCaption(g.LokV_Texte(13));
        f.sevBedOk.setEnabled(false);
        f.sevAltOk.setEnabled(false);
        f.sevAltLoe.setEnabled(false);
        // No start contact: the alternative is dropped when it is stored.
        g.LokV_Bed(0) = -1;
        modus();
        return;
    }
    f.sevAltLoe.setEnabled(true);
    f.sevAltOk.setEnabled(true);
    // A condition also needs a position, so the button waits for a selected row.
    f.sevBedOk.setEnabled(f.lstBed.value() >= 0);
    const int16_t n = Zahl(f.txtStNr.text());
    if (n < g.MinKont) {
        if (vb::Trim(f.txtStNr.text()).size() == 1) {
            vb::Beep();
        } else {
            f.picBild[1].cls();
            f.lblBem.setCaption(g.LokV_Texte(15));
        }
        modus();
        return;
    }
    if (n > highestContact()) {
        vb::Beep();
        f.txtStNr.setText(QString());
        f.sevBedOk.setEnabled(false);
        f.sevAltOk.setEnabled(false);
        f.picBild[1].cls();
        f.lblBem.setCaption(g.LokV_Texte(13));
        modus();
        return;
    }
    ED().Akt_KontNr = n;
    const int16_t art = g.Kont_Tab(n).Art;
    if (art == 0)
        return;
    f.lblBem.setCaption(g.LokV_Texte(14));
    LokV_Bild(1, art, 2);
    // Goes into the working alternative only; the edit buffer gets it through Bed_Uebern or
    // sevBedOk_Click.
    g.LokV_Bed(0) = n;
    modus();
}

void txtMagNr_Change()
{
    auto& g = G();
    FrmLokV& f = frmLokV();
    hilfe(f.txtMagNr, 127);
    if (!nurZiffern(f.txtMagNr)) {
        f.txtMagNr.setText(QString());
        return;
    }
    f.lblBem.setCaption(g.LokV_Texte(14));
    auto liste = [&f] {
        f.lstBed.setValue(-1);
        f.lstBed.clearItems();
    };
    if (leer(f.txtMagNr)) {
        f.picBild[2].cls();
        liste();
        f.sevBedOk.setEnabled(false);
        f.sevBedLoe.setEnabled(false);
        return;
    }
    const int16_t n = Zahl(f.txtMagNr.text());
    // The upper limit keeps the number within three digits. A condition is state x 1000 + number,
    // so 1000 would run into the state.
    if (n < 1 || n > hoechsteMagNr()) {
        vb::Beep();
        f.picBild[2].cls();
        liste();
        f.txtMagNr.setText(QString());
        f.sevBedOk.setEnabled(false);
        f.sevBedLoe.setEnabled(false);
        return;
    }
    ED().MagNr = n;
    f.sevBedLoe.setEnabled(true);
    const int16_t k = magArt(n);
    f.picBild[2].cls();
    liste();
    f.lstBed.setItems(LokV_Stellungen(k, g.Mag_Tab(n).Grundstellung < 0));
    // The new list has no selection yet; lstBed_Click enables the button once a row is chosen.
    f.sevBedOk.setEnabled(false);
    f.slbMag.setCaption(g.Sym_Namen(LokV_Namensart(k)) + QStringLiteral(" ") + Txt().Nr + QStringLiteral(":"));
}

void lstBed_Click()
{
    FrmLokV& f = frmLokV();
    auto& e = ED();
    // The number is noted again because LokV_Bild draws the accessory found in MagNr.
    e.MagNr = Zahl(f.txtMagNr.text());
    const int16_t k = magArt(e.MagNr);
    if (k > 0)
        LokV_Bild(2, k, static_cast<int16_t>(f.lstBed.value() + 2));
    if (f.lstBed.value() >= 0)
        f.sevBedOk.setEnabled(true);
}

void vsbBed_Change()
{
    FrmLokV& f = frmLokV();
    hilfe(f.vsbBed, 128);
    f.lblBedNr.setCaption(QString::number(bed()));
    // Refills the accessory field from the buffer, so an entry not taken over with sevBedOk is
    // replaced when the slot changes.
    bedingungZeigen();
}

void vsbAlt_Change()
{
    auto& g = G();
    FrmLokV& f = frmLokV();
    hilfe(f.vsbAlt, 127);
    for (int j = 1; j <= g.LokV_MaxBed; ++j)
        f.lblBed[j].setCaption(QString());
    f.lblAltNr.setCaption(QString::number(alt()));
    f.sevfraBed.setCaption(g.LokV_Texte(1) + QStringLiteral(" ") + QString::number(alt()));
    const int a = alt() - 1;
    const int16_t start = g.LokV_Tab(a, 0, 0);
    f.txtStNr.setText(start > 0 ? QString::number(start) : QString());
    // Has to follow the text: txtStNr_Change writes LokV_Bed(0) itself and sets -1 for an empty
    // field, whereas the buffer's own value should stand here.
    g.LokV_Bed(0) = start;
    bedingungZeigen();
    for (int j = 1; j <= g.LokV_MaxBed; ++j) {
        const int16_t v = g.LokV_Tab(a, j, 0);
        g.LokV_Bed(j) = v;
        if (v < 1)
            f.lblBed[j].setCaption(QString());
        else
            bedingungsLabel(j, trackingConditionAccessory(v), trackingConditionPosition(v));
    }
    f.vsbBed.setValue(-1);
}

void sevBedOk_Click()
{
    auto& g = G();
    FrmLokV& f = frmLokV();
    hilfe(f.sevBedOk, 128);
    const int16_t n = Zahl(f.txtMagNr.text());
    // Without an accessory number only the start contact below is stored, and the dialog still
    // moves to the next slot.
    if (n > 0) {
        const int16_t p = static_cast<int16_t>(f.lstBed.value() + 2);
        bedingungsLabel(bed(), n, p);
        // Accessory 12 with row 1 selected is position 3 and is stored as 3012. Both places need
        // it: bedingungZeigen reads the buffer, and Bed_Uebern later overwrites the buffer from
        // LokV_Bed.
        const int16_t v = trackingCondition(p, n);
        g.LokV_Bed(bed()) = v;
        g.LokV_Tab(alt() - 1, bed(), 0) = v;
    }
    g.LokV_Tab(alt() - 1, 0, 0) = Zahl(f.txtStNr.text());
    // The bar counts downwards, so minus one is the next slot; at the last one it stays.
    if (f.vsbBed.value() > -g.LokV_MaxBed)
        f.vsbBed.setValue(f.vsbBed.value() - 1);
}

void sevBedLoe_Click()
{
    auto& g = G();
    FrmLokV& f = frmLokV();
    hilfe(f.sevBedLoe, 128);
    const int b = bed();
    f.lblBed[b].setCaption(QString());
    f.txtMagNr.setText(QString());
    f.sevBedLoe.setEnabled(false);
    g.LokV_Bed(b) = 0;
    // The slot becomes a gap in the buffer until Bed_Uebern closes it up.
    g.LokV_Tab(alt() - 1, b, 0) = 0;
}

void sevAltOk_Click()
{
    auto& g = G();
    FrmLokV& f = frmLokV();
    hilfe(f.sevAltOk, 127);
    Bed_Uebern(static_cast<int16_t>(f.vsbAlt.value()));
    // During OK the alternative is stored but the bar stays, as the dialog is about to close.
    // Otherwise moving it loads the next alternative through vsbAlt_Change.
    if (f.tag() == QLatin1String("True"))
        return;
    if (f.vsbAlt.value() > -g.LokV_Max)
        f.vsbAlt.setValue(f.vsbAlt.value() - 1);
    f.vsbBed.setValue(-1);
}

void sevAltLoe_Click()
{
    auto& g = G();
    FrmLokV& f = frmLokV();
    hilfe(f.sevAltLoe, 127);
    Bed_Loesch(static_cast<int16_t>(f.vsbAlt.value()));
    // Bed_Loesch leaves slot 0 alone, so the start contact is marked unused here, in the working
    // alternative and in the buffer.
    g.LokV_Bed(0) = -1;
    g.LokV_Tab(alt() - 1, 0, 0) = -1;
    f.txtMagNr.setText(QString());
    f.txtStNr.setText(QString());
}

void sevLoesch_Click()
{
    auto& g = G();
    FrmLokV& f = frmLokV();
    hilfe(f.sevLoesch, 128);
    // Empties the edit buffer only. The target's own rules go when the buffer is stored with OK or
    // the button for the next target.
    for (int a = 0; a <= g.LokV_Max - 1; ++a) {
        g.LokV_Tab(a, 0, 0) = -1;
        for (int j = 1; j <= g.LokV_MaxBed; ++j)
            g.LokV_Tab(a, j, 0) = 0;
    }
    g.LokV_Bed(0) = -1;
    for (int j = 1; j <= g.LokV_MaxBed; ++j) {
        g.LokV_Bed(j) = 0;
        f.lblBed[j].setCaption(QString());
    }
    f.txtMagNr.setText(QString());
    f.txtZNr.setTag(QStringLiteral("False"));
    Z().Loesch_Ziel = Zahl(f.txtZNr.text());
    f.txtStNr.setText(QString());
    // Called directly because the number in the field has not changed. The tag and Loesch_Ziel set
    // above make it accept the emptied buffer for this target.
    txtZNr_Change();
}

void sevNext_Click()
{
    FrmLokV& f = frmLokV();
    hilfe(f.sevNext, 126);
    Bed_Uebern(static_cast<int16_t>(f.vsbAlt.value()));
    // Akt_KontNr may hold the start contact by now, as txtStNr_Change writes it too. Sich_Kont
    // needs the target, so it is read from its field again.
    ED().Akt_KontNr = Zahl(f.txtZNr.text());
    Sich_Kont();
    // The buffer is emptied after storing, with negative numbers as the bar gives them, so the
    // next target does not start with these conditions.
    for (int a = 1; a <= G().LokV_Max; ++a)
        Bed_Loesch(static_cast<int16_t>(-a));
    f.txtMagNr.setText(QString());
    f.txtZNr.setText(QString());
    f.txtStNr.setText(QString());
}

void sevLVOK_Click()
{
    auto& g = G();
    FrmLokV& f = frmLokV();
    hilfe(f.sevLVOK, 41);
    // Must be set before sevAltOk_Click, which would otherwise move on to the next alternative.
    f.setTag(QStringLiteral("True"));
    sevAltOk_Click();
    ED().Akt_KontNr = Zahl(f.txtZNr.text());
    Sich_Kont();
    // What "Naechster Zielkontakt" stored meanwhile is kept now as well.
    g.LNV = -1;
    g.Daten_Geaendert = -1;
    schliessen(false);
}

void sevLVCanc_Click()
{
    hilfe(frmLokV().sevLVCanc, 41);
    // The backup dates from the opening of the dialog, so this also takes back targets stored
    // meanwhile with sevNext.
    schliessen(true);
}

void LokV_Laufzustand_Ruecksetzen()
{
    // Closes without putting the backup back, so the tables keep their present content. Dropping
    // the backups again below covers a dialog that is not loaded.
    if (frmLokV().loaded())
        schliessen(false);
    Z().Sicherung.reset();
    Z().Bed_Sicherung.reset();
}

} // namespace kvl
