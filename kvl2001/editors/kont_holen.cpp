// Brings contact n into the contact dialog: a stored contact is copied into
// the edit buffer and shown in every control (whose handlers run as if the
// user typed), a contact symbol just placed gets the defaults of a new
// contact. Either way the preview shows the symbol in its initial state.

#include "kvl2001/editors/kont_dialog.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/renderer_frame.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/services/error_handler.h"
#include "platform/error_trap.h"
#include "platform/vb_convert.h"
#include "platform/vb_error.h"
#include "platform/vb_strings.h"

#include <cmath>

namespace kvl {

namespace {

constexpr int kUngueltigerWert = 380;

// Selecting a list entry that does not exist is refused as the list would.
void listeWaehlen(vb::Control& liste, int index)
{
    // Index -1 is let through because it means no selection. With two entries, 0 and 1 pass and 2
    // throws, and since the check comes before setValue a refused index leaves the former
    // selection in place.
    if (index < -1 || index >= liste.items().size())
        throw vb::VbError(kUngueltigerWert);
    liste.setValue(index);
}

// Loads slot 0 of Kont_Tab, the edit buffer, from slot n. It has to run before the steps of
// zeigenSchritte that read the buffer.
void kopieren(int16_t n)
{
    auto& g = G();
    const Kont_Satz quelle = g.Kont_Tab(n);
    Kont_Satz& p = g.Kont_Tab(0);
    // Only the run time keeps these: the buffer holds on to its own.
    const float sperrEnde = p.SperrEnde;
    // The whole-record assignment below would overwrite these four fields, so they are taken out
    // first and put back afterwards. A further field that must survive loading has to be added in
    // both places.
    const int16_t gekoppelt = p.Gekoppelt, gekoppeltVon = p.GekoppeltVon, verz = p.FreiAusstehend;
    p = quelle;
    p.SperrEnde = sperrEnde;
    p.Gekoppelt = gekoppelt;
    p.GekoppeltVon = gekoppeltVon;
    p.FreiAusstehend = verz;
}

// Sets the buffer field by field and not from an empty record, so a field not named here, such as
// WarteKont or MarkerNr, keeps what slot 0 already holds. No control is written: the dialog shows
// what Kont_Init and the form's load left in it.
void neuerKontakt()
{
    auto& g = G();
    auto& z = ZG();
    Kont_Satz& p = g.Kont_Tab(0);
    p.X = z.Sym_PosX;
    p.Y = z.Sym_PosY;
    p.Typ = g.Palette_Index;
    p.Art = g.Aufbau_Art;
    p.Richtung = g.Sym_Richtung;
    p.Laenge = z.Kont_Laenge;
    // State 2 is the first entry of lstGrSt, 3 the second; the list index is I_St - 2.
    p.I_St = 2;
    p.Stat = 2;
    p.Gesperrt = 0;
    p.KontArt = g.Std_KontArt;
    p.AutoFrei = -1;
    p.AnzSpezLok = 0;
    // SpezLok counts from 1, the dialog's boxes from 0. The mark for an unused place is -1, not 0,
    // because 0 is shown as a loco number.
    for (int i = 1; i <= 5; ++i)
        p.SpezLok(i) = -1;
    p.Loco = -1;
    // Both activity blocks start alike. The value -1 in FStNr1, FStNr2, MagArtikel and LokNr means
    // that the line is switched off; routeZeigen, magnetZeigen and lokZeigen test for exactly this
    // value.
    for (Kont_Aktion* a : {&p.Belegt, &p.Frei}) {
        a->WavDatei.clear();
        a->FStNr1 = -1;
        // Action 2 releases a route and 3 sets it, as routeZeigen reads them, so a new contact has
        // release for the first route and set for the second.
        a->FStAktion1 = 2;
        a->FStNr2 = -1;
        a->FStAktion2 = 3;
        a->MagArtikel = -1;
        a->MagStellung = 2;
        a->LokNr = -1;
        a->Geschw = 0.0f;
        a->Fahrtrichtung = 0;
        a->Licht = -1;
        // The mark for no function is -99, because the range from -12 to 12 without 0 holds
        // function numbers, with the sign telling on from off.
        a->Funktion = -99;
        a->LokVonKont = 0;
    }
    p.KoppelKont = 0;
    p.Sperrzeit = g.Sperrzeit_Std;
    p.SperrEnde = 0.0f;
    p.KoppelErledigt = 0;
    p.Code = vb::Left(g.SymCode(g.Palette_Index), 3);
    p.Bemerkung.clear();
    p.Gekoppelt = 0;
}

void zahlZeigen(vb::Control& box, long long n) { box.setText(Zahl_Text(n)); }

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The result has to fit into 16
// bits.
int16_t runden(double v) { return static_cast<int16_t>(vb::roundHalfEven(v)); }

// Turns the stored speed into percent option, sign and slider position. Numeric speeds lie on the
// negative side of the slider, while positions 0 to 5 stand for the fixed texts of
// vsbGeschw_Change. A value that meets no branch, such as 500, ends as absolute 0 without sign.
void geschwZeigen(KontSeite& s, float g)
{
    int option = 0;
    QString vz;
    bool begrenzt = false;
    int wert = 0;
    const double d = g;
    if (g == 0.0f) {
    } else if (g >= 0.01f && g <= 0.99f) {
        // Fractions below 1 are percentages: 0.5 selects the percent option and slider position
        // -50, which is displayed as 50%.
        option = 1, wert = -runden(d * 100), begrenzt = true;
    } else if (g >= 1.0f && g <= 126.0f) {
        wert = runden(-d), begrenzt = true;
    } else if (g == 991.0f || g == 992.0f || g == 993.0f) {
        // Maps 991, 992 and 993 to slider positions 3, 4 and 5, the texts L, M and H.
        wert = static_cast<int>(g) - 988;
    } else if (g == 997.0f) {
        wert = 2;
    } else if (g == 999.0f || g == 1000.0f || g == -1000.0f) {
        wert = 1;
    } else if (g >= 1000.01f && g <= 1000.99f) {
        // Beyond 1000 the value is a relative change, and its fraction a percentage: 1000.25
        // becomes "+", percent and position -25.
        option = 1, vz = QStringLiteral("+"), wert = -runden((d - 1000) * 100), begrenzt = true;
    } else if (g >= 1001.0f) {
        // Whole steps above 1000 are absolute changes: 1040 becomes "+" and position -40.
        vz = QStringLiteral("+"), wert = runden(-std::floor(d - 1000)), begrenzt = true;
    } else if (g >= -1000.99f && g <= -1000.01f) {
        // The negative side mirrors the two cases above. Adding 1000 already gives a negative
        // number, so no sign is turned: -1000.25 leads to -25, and -1040 in the next branch to
        // -40.
        option = 1, vz = QStringLiteral("-"), wert = runden((d + 1000) * 100), begrenzt = true;
    } else if (g <= -1001.0f) {
        vz = QStringLiteral("-"), wert = runden(d + 1000), begrenzt = true;
    }
    // The option has to come first: optGsArt_Click sets a new lower limit and puts the slider back
    // to 0, which would wipe out a speed set earlier. The limit check below also needs that new
    // limit.
    Option_Waehlen(s.optGsArt[option]);
    s.txbVz.setText(vz);
    // The lower limit depends on the loco. With a limit of -28 a stored speed of 80, position -80,
    // is shown as 28. The fixed texts have positions from 0 up and skip this check.
    if (begrenzt && wert < s.vsbGeschw.min())
        wert = s.vsbGeschw.min();
    s.vsbGeschw.setValue(wert);
}

// The scroll value first: its display is then overwritten by the number.
void funktionZeigen(KontSeite& s, int16_t f)
{
    const int n = G().FktBild_Anzahl;
    if (f == -99) {
        s.vsbFunkt.setValue(1);
        s.txbFunkt.setText(QString());
    } else if (f == 99) {
        s.vsbFunkt.setValue(0);
    } else if (f >= 1 && f <= 12) {
        // Function 5 puts the slider at -5, whose handler writes "F5" into the box; the next line
        // replaces it by "5". The sign of f does not reach the slider, it only chooses between the
        // options on and off.
        s.vsbFunkt.setValue(-f);
        zahlZeigen(s.txbFunkt, f);
        Option_Waehlen(s.optFunkt[0]);
    } else if (f >= -12 && f <= -1) {
        s.vsbFunkt.setValue(f);
        zahlZeigen(s.txbFunkt, -f);
        Option_Waehlen(s.optFunkt[1]);
    } else if (f >= 102 && f <= n + 100) {
        // Icons are stored with an offset of 100: 102 is slider position 2 switched on, and -103
        // in the next branch is position 3 switched off. The smallest is 102 because slider
        // positions 0 and 1 mean emergency stop and no function.
        s.vsbFunkt.setValue(f - 100);
        s.txbFunkt.setText(QStringLiteral(" ? "));
        Option_Waehlen(s.optFunkt[0]);
    } else if (f >= -(n + 100) && f <= -102) {
        s.vsbFunkt.setValue(-(f + 100));
        s.txbFunkt.setText(QStringLiteral(" ? "));
        Option_Waehlen(s.optFunkt[1]);
    }
}

// Shows the loco line in a fixed order: checkbox, loco number, then speed, function, direction and
// light. With LokNr -1 nothing is touched, so the page keeps the state it had.
void lokZeigen(KontSeite& s, const Kont_Aktion& a)
{
    if (a.LokNr == -1)
        return;
    // Checking comes before the number, since chkStell_Click empties a box whose text counts as 0
    // and would thus remove loco 0.
    s.chkStell[4].setChecked(true);
    if (a.LokNr == -2) {
        s.txbStell[4].setText(QStringLiteral("?"));
        // Writing "?" above makes txbStell_Change enter the number of the contact being edited
        // here. The stored contact has to be written afterwards to replace it.
        zahlZeigen(s.txbK2, a.LokVonKont);
        s.labK2T.setVisible(true);
        s.txbK2.setVisible(true);
    } else {
        zahlZeigen(s.txbStell[4], a.LokNr);
        s.labK2T.setVisible(false);
        s.txbK2.setVisible(false);
    }
    // Only now may the details follow: entering the loco ran Lok_Vorbereiten, which puts speed,
    // function, direction and light back to their defaults.
    geschwZeigen(s, a.Geschw);
    funktionZeigen(s, a.Funktion);
    switch (a.Fahrtrichtung) {
    case 0: Option_Waehlen(s.optRicht[0]); break;
    case 9: Option_Waehlen(s.optRicht[1]); break;
    case 1: Option_Waehlen(s.optRicht[2]); break;
    case -1: Option_Waehlen(s.optRicht[3]); break;
    default: break;
    }
    // Stored light runs from -1 to 2 and the options from 0 to 3: 0 selects optLicht[1], off, and
    // 1 selects optLicht[2], on. Other values leave the default option.
    if (a.Licht >= -1 && a.Licht <= 2)
        Option_Waehlen(s.optLicht[a.Licht + 1]);
}

// Serves both route lines. Their four options lie in one array, 0 and 1 for the first line, 2 and
// 3 for the second, each pair being release, then set. The second line with action 3 therefore
// selects index 2 + 1 = 3.
void routeZeigen(KontSeite& s, int zeile, int16_t nr, int16_t aktion)
{
    vb::Control& rahmen = zeile == 1 ? s.sevfraRahm1 : s.sevfraRahm2;
    const int freigeben = zeile == 1 ? 0 : 2;
    if (nr != -1) {
        s.chkStell[zeile].setChecked(true);
        zahlZeigen(s.txbStell[zeile], nr);
        s.txbStell[zeile].setVisible(true);
        Option_Waehlen(s.sevoptFSt[aktion == 3 ? freigeben + 1 : freigeben]);
        rahmen.setVisible(true);
    } else {
        s.chkStell[zeile].setChecked(false);
        s.txbStell[zeile].setVisible(false);
        s.txbStell[zeile].setText(QString());
        rahmen.setVisible(false);
        Option_Waehlen(s.sevoptFSt[zeile == 1 ? 1 : 2]);
    }
}

void markerZeigen(KontSeite& s, const Kont_Aktion& a)
{
    // Markers use 0 for none, unlike the other lines with their -1. The value to fill in is shown
    // only together with its marker.
    if (a.MarkerNr == 0) {
        s.txbMark[0].setText(QString());
        s.txbMarkFst[0].setText(QString());
    } else {
        zahlZeigen(s.txbMark[0], a.MarkerNr);
        zahlZeigen(s.txbMarkFst[0], a.MarkerWert);
    }
    if (a.MarkerLoeschen == 0)
        s.txbMark[1].setText(QString());
    else
        zahlZeigen(s.txbMark[1], a.MarkerLoeschen);
    if (a.MarkerFSt == 0) {
        s.chkStell[5].setChecked(false);
        s.txbMarkFst[1].setText(QString());
        // Unchecking the line lets chkStell_Click choose optFSt[5]; this choice comes later and
        // prevails, so an empty line shows release.
        Option_Waehlen(s.optFSt[4]);
    } else {
        s.chkStell[5].setChecked(true);
        zahlZeigen(s.txbMarkFst[1], a.MarkerFSt);
        Option_Waehlen(s.optFSt[a.MarkerFStAktion == 3 ? 5 : 4]);
    }
}

void magnetZeigen(KontSeite& s, const Kont_Aktion& a)
{
    if (a.MagArtikel != -1) {
        s.chkStell[3].setChecked(true);
        zahlZeigen(s.txbStell[3], a.MagArtikel);
        // Position 2 selects option 0 and 3 option 1; any other stored value falls to option 2.
        Option_Waehlen(s.sevoptMag[a.MagStellung == 2 ? 0 : a.MagStellung == 3 ? 1 : 2]);
    } else {
        s.chkStell[3].setChecked(false);
        s.txbStell[3].setText(QString());
        s.sevfraRahm3.setVisible(false);
        Option_Waehlen(s.sevoptMag[0]);
    }
}

void soundZeigen(KontSeite& s, const QString& datei)
{
    const QString name = vb::Trim(datei);
    if (!name.isEmpty()) {
        // The caption must be in place before the checkbox is set: chkStell_Click opens the file
        // dialog when it finds the line checked and the caption still "*.WAV".
        s.labWAV.setCaption(name);
        s.chkStell[0].setChecked(true);
    } else {
        s.labWAV.setCaption(QStringLiteral("*.WAV"));
        s.chkStell[0].setChecked(false);
    }
    // A label's caption change runs also when the same caption is set again.
    if (!s.frei())
        labWAV_Change();
}

// Builds the steps that show contact n, the copy into the buffer first. The small lambdas look up
// record, buffer and form when a step runs, not when the list is built, so no reference is carried
// from step to step.
std::vector<vb::TrapStep> zeigenSchritte(int16_t n)
{
    auto rec = [n]() -> const Kont_Satz& { return G().Kont_Tab(n); };
    auto puf = []() -> Kont_Satz& { return G().Kont_Tab(0); };
    auto seiten = [] { return std::array<KontSeite*, 2>{&frmKont().seite[0], &frmKont().seite[1]}; };
    auto block = [](const Kont_Satz& k, int i) -> const Kont_Aktion& { return i == 0 ? k.Belegt : k.Frei; };
    return {
        [n] { kopieren(n); },
        [n] {
            FrmKont& f = frmKont();
            zahlZeigen(f.txbKNr, n);
            // The tag is one of the three marks that Ueberpr_OK asks for before it enables OK.
            f.txbKNr.setTag(QStringLiteral("True"));
            f.txbKNr.setEnabled(false);
        },
        [puf] {
            FrmKont& f = frmKont();
            const int16_t i = puf().I_St;
            // A state other than 2 or 3 has no entry in the list. Nothing is selected then, and
            // the False tag keeps OK disabled.
            if (i == 2 || i == 3) {
                listeWaehlen(f.lstGrSt, i - 2);
                f.lstGrSt.setTag(QStringLiteral("True"));
            } else {
                listeWaehlen(f.lstGrSt, -1);
                f.lstGrSt.setTag(QStringLiteral("False"));
            }
        },
        [puf] {
            FrmKont& f = frmKont();
            const int16_t art = puf().KontArt;
            if (art > 0) {
                // Contact kinds count from 1 and list entries from 0. Kont_Init fills four
                // entries, so kinds 1 to 4 can be shown and 5 is refused by listeWaehlen.
                listeWaehlen(f.lstKArt, art - 1);
                f.lstKArt.setTag(QStringLiteral("True"));
            } else {
                listeWaehlen(f.lstKArt, -1);
            }
        },
        [puf] {
            FrmKont& f = frmKont();
            const Kont_Satz& p = puf();
            if (p.WarteKont == 0) {
                f.txtCheckKNr.setText(QString());
                f.txtCheckLNr.setText(QString());
                f.chkCheckKont.setChecked(false);
            } else {
                f.chkCheckKont.setChecked(true);
                zahlZeigen(f.txtCheckKNr, p.WarteKont);
                const int16_t lok = p.WarteLok;
                // Loco codes -3 and -1 both appear as an empty box and -2 as "?"; other values are
                // shown as numbers.
                f.txtCheckLNr.setText(lok == -3 || lok == -1 ? QString()
                                      : lok == -2           ? QStringLiteral("?")
                                                            : Zahl_Text(lok));
            }
        },
        [puf] {
            FrmKont& f = frmKont();
            // Works on a copy, so the loop reads stable numbers even if a control's handler writes
            // to the buffer.
            const Kont_Satz p = puf();
            if (p.AnzSpezLok <= 0)
                return;
            f.chkPLokNr.setChecked(true);
            // Each loco keeps its own place: with 7, -1, 9 stored, the first and third box are
            // filled and the second is left alone.
            for (int i = 0; i <= 4; ++i)
                if (p.SpezLok(i + 1) > -1)
                    zahlZeigen(f.txtPLokNr[i], p.SpezLok(i + 1));
        },
        [rec, seiten, block] {
            for (int i = 0; i <= 1; ++i)
                soundZeigen(*seiten()[i], block(rec(), i).WavDatei);
        },
        [rec, seiten, block] {
            for (int i = 0; i <= 1; ++i)
                routeZeigen(*seiten()[i], 1, block(rec(), i).FStNr1, block(rec(), i).FStAktion1);
        },
        [rec, seiten, block] {
            for (int i = 0; i <= 1; ++i)
                routeZeigen(*seiten()[i], 2, block(rec(), i).FStNr2, block(rec(), i).FStAktion2);
        },
        [rec, seiten, block] {
            for (int i = 0; i <= 1; ++i) {
                // The block is copied before the controls are set, as their handlers run in
                // between.
                const Kont_Aktion a = block(rec(), i);
                markerZeigen(*seiten()[i], a);
            }
        },
        [rec, seiten, block] {
            for (int i = 0; i <= 1; ++i) {
                const Kont_Aktion a = block(rec(), i);
                magnetZeigen(*seiten()[i], a);
            }
        },
        [rec, seiten, block] {
            for (int i = 0; i <= 1; ++i) {
                const Kont_Aktion a = block(rec(), i);
                lokZeigen(*seiten()[i], a);
            }
        },
        [rec, puf] {
            FrmKont& f = frmKont();
            zahlZeigen(f.txbSpZ, rec().Sperrzeit);
            // Only 0 removes the check mark; other values leave the box as the form set it.
            if (puf().AutoFrei == 0)
                f.chkAutofr.setChecked(false);
        },
        [rec, puf] {
            FrmKont& f = frmKont();
            if (puf().KoppelKont >= 0)
                zahlZeigen(f.txbZKNr, rec().KoppelKont);
            f.txbKBem.setText(vb::Trim(rec().Bemerkung));
        },
    };
}

void vorschau()
{
    Kont_Satz& p = G().Kont_Tab(0);
    int32_t x = 16, y = 16;
    int16_t art = p.Art, richtung = p.Richtung, zustand = 0, variante = 1;
    // The symbol is drawn twice at the same place, in state 0 and then in the state of I_St, so
    // the second drawing is the one that remains. Position, kind and direction are local copies,
    // which keeps the buffer out of the drawing call.
    Sym_Zeichnen(frmKont().picKont, x, y, art, richtung, zustand, variante);
    zustand = p.I_St;
    variante = 1;
    Sym_Zeichnen(frmKont().picKont, x, y, art, richtung, zustand, variante);
}

} // namespace

// A number above 0 loads a stored contact; 0 or less takes the new contact path, which fills the
// buffer only.
void KontNr_holen(int16_t n)
{
    vb::Trap trap;
    trap.report = [](const vb::VbError& fehler, int) {
        int16_t antwort = 0;
        Fehler_Box(QStringLiteral("KontNr_holen"), 29, fehler, antwort);
        return static_cast<int>(antwort);
    };
    // Repeating starts again at the first step, so each step must bear being run twice. The copy
    // into the buffer is then made afresh as well.
    trap.retry = vb::RetryFrom::FirstStep;
    std::vector<vb::TrapStep> schritte;
    if (n > 0)
        schritte = zeigenSchritte(n);
    else
        schritte.push_back(neuerKontakt);
    // The preview comes last on both paths because it reads kind, direction and state from the
    // buffer that the steps before have filled.
    schritte.push_back(vorschau);
    vb::runSteps(trap, schritte);
}

} // namespace kvl
