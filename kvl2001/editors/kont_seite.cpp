// The two activity pages of the contact dialog: page change, the lines and
// their number boxes, markers, the sound file, and the loco controls. The
// pages keep their values in their controls; OK reads them.

#include "kvl2001/editors/kont_dialog.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/engine/sound.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/common_dialog.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/texts/texts.h"
#include "platform/rare32.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

namespace kvl {

namespace {

// Besides assigning the topic to the control, this stores it in G().HilfeID, so the control used
// last decides the current topic. Filling the dialog changes it too, which is why frmKont_Activate
// sets it again at the end.
void hilfe(vb::Control& c, int16_t id)
{
    G().HilfeID = id;
    HilfeID_Zuweisen(c, 1, id);
}

// The check gets a copy of the text, because Ziffern_Pruef works on the variable handed to it and
// the box must not change here: setting its text would start the change handler.
bool nurZiffern(const vb::Control& c)
{
    QString kopie = c.text();
    int16_t ok = 0;
    Ziffern_Pruef(kopie, ok);
    return ok != 0;
}

// The whole trimmed text has to be "?" or an X in either case; "?5" does not count.
bool lokAufKontakt(const QString& text)
{
    const QString t = vb::Trim(text);
    return t == QLatin1String("?") || t.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0;
}

KontSeite& belegt() { return frmKont().seite[0]; }
KontSeite& frei() { return frmKont().seite[1]; }

// The loco of the line: the number in its box, record 0 for "?" and "X".
const Lok_Satz& lok(KontSeite& s)
{
    auto& g = G();
    int16_t n = Zahl(s.txbStell[4].text());
    // A number outside the table falls back to record 0 as well, so the callers get a record they
    // can read in any case.
    if (n < 0 || n > g.Lok_Tab.ubound())
        n = 0;
    return g.Lok_Tab(n);
}

// The focus is set only on the page being shown. This matters while a stored contact is loaded,
// when the boxes of the hidden page are filled too.
void fokusWennSichtbar(KontSeite& s, vb::Control& box)
{
    if (s.fraKont.visible())
        Fokus_Setzen(box);
}

// The sound line checked without a file: the file dialog of the main window.
void soundWaehlen(KontSeite& s)
{
    auto& g = G();
    const Texte& t = Txt();
    CommonDialogState& dialog = frmKVL().cmdDialog;
    dialog.DialogTitle = t.Datei_Auswahl_fuer + t.LADEN + QStringLiteral("  ") + t.WAV_Dateiname;
    dialog.FileName = QStringLiteral("*.wav");
    dialog.Filter = t.WAV_Dateiname + QStringLiteral(" (*.wav)|*.wav");
    dialog.DefaultExt = QStringLiteral("wav");
    dialog.InitDir = g.PfadWav;
    dialog.Flags = vb::cdlOFNHideReadOnly;
    // Without a chosen file the function ends here, and caption, path and button stay as they
    // were.
    if (!Dialog_Oeffnen())
        return;
    const QString name = vb::Trim(dialog.FileName);
    if (name.isEmpty()) {
        s.chkStell[0].setChecked(false);
        s.labWAV.setCaption(QStringLiteral("*.WAV"));
        s.sevTon.setEnabled(false);
        return;
    }
    // A name beginning with a star is still the preset pattern and no file, so the line is
    // switched off again.
    if (name.startsWith(QLatin1Char('*'))) {
        s.chkStell[0].setChecked(false);
        s.sevTon.setVisible(false);
        s.labWAV.setCaption(QStringLiteral("*.WAV"));
        s.sevTon.setEnabled(false);
        return;
    }
    InitDir_setzen();
    // InitDir is read back only after InitDir_setzen has run. The next selection then starts in
    // the folder kept in PfadWav.
    g.PfadWav = dialog.InitDir;
    if (vb::Exist(dialog.FileName) == 0) {
        vb::Beep();
        // Removing the check mark runs chkStell_Click, which puts back "*.WAV" and disables the
        // play button.
        s.chkStell[0].setChecked(false);
        return;
    }
    s.labWAV.setCaption(dialog.FileName);
    s.sevTon.setEnabled(true);
}

// Undoes what the loco line shows. The slider positions are left alone; Lok_Vorbereiten sets them
// when a loco is entered again.
void lokZuruecksetzen(KontSeite& s)
{
    s.fraFunkt.setVisible(false);
    s.txbStell[4].setVisible(false);
    // Emptying the box starts txbStell_Change, which returns at once for an empty text. Otherwise
    // it would show the loco controls again.
    s.txbStell[4].setText(QString());
    for (vb::Control* c : {&s.labTxt2, &s.labTxt3, &s.txbGeschw, &s.vsbGeschw})
        c->setVisible(false);
    s.txbVz.setText(QString());
    s.txbVz.setVisible(false);
    for (vb::Control* c : {&s.txbFunkt, &s.vsbFunkt, &s.fraRicht})
        c->setVisible(false);
    Option_Waehlen(s.optLicht[0]);
    s.picFunkt.setVisible(false);
    s.labTxt4.setVisible(false);
    s.txbK2.setText(QString());
    s.txbK2.setVisible(false);
    s.labK2T.setVisible(false);
    for (vb::Control* c : {&s.optGsArt[0], &s.optGsArt[1], &s.optFunkt[0], &s.optFunkt[1], &s.fraLicht})
        c->setVisible(false);
}

void lokZeileAn(KontSeite& s)
{
    s.txbStell[4].setVisible(true);
    // On the first page only the box appears here. The other loco controls follow from
    // Lok_Vorbereiten once a number has been entered.
    if (!s.frei()) {
        fokusWennSichtbar(s, s.txbStell[4]);
        return;
    }
    // On the free page it depends on which page is being looked at. If it is this one, the loco
    // parts change over to it.
    if (s.fraKont.visible()) {
        belegt().fraKont.setVisible(false);
        belegt().fraFunkt.setVisible(false);
        s.fraFunkt.setVisible(true);
        Fokus_Setzen(s.txbStell[4]);
    } else {
        // The line was switched on while the first page is shown, as happens when a stored contact
        // is loaded. The free page stays hidden and the first keeps its loco part, so loading does
        // not turn the page.
        s.fraKont.setVisible(false);
        s.fraFunkt.setVisible(false);
        belegt().fraFunkt.setVisible(true);
        // The box may be hidden if the first page has no loco line, and then it must not get the
        // focus.
        if (belegt().txbStell[4].visible())
            Fokus_Setzen(belegt().txbStell[4]);
    }
}

} // namespace

// Changes between the two pages. Which one is shown is read from the option itself and not from
// Index, and the old page is hidden before the new one appears. Values stay in the controls, so
// changing back loses nothing.
void optBel_Frei_Click(int Index)
{
    FrmKont& f = frmKont();
    hilfe(f.optBel_Frei[Index], 68);
    const bool zeigeFrei = f.optBel_Frei[1].checked();
    KontSeite& an = zeigeFrei ? frei() : belegt();
    KontSeite& aus = zeigeFrei ? belegt() : frei();
    aus.fraKont.setVisible(false);
    aus.fraFunkt.setVisible(false);
    an.fraKont.setVisible(true);
    an.fraFunkt.setVisible(true);
}

// Reaction to a line being switched on or off, by the user or by the loading of a contact.
// Switching off empties the line's number box, so a line switched on again starts without its old
// number.
void chkStell_Click(KontSeite& s, int Index)
{
    // A box whose text counts as 0 is emptied first, with the effect that a loco number 0 has to
    // be entered after the line is checked.
    if (Index >= 1 && Index <= 4 && Zahl(s.txbStell[Index].text()) == 0)
        s.txbStell[Index].setText(QString());
    // Indexed by line; both route lines share topic 71. The order follows the array index and not
    // the numbers in the captions.
    static const int16_t hilfeIds[] = {70, 71, 71, 73, 74, 72};
    hilfe(s.chkStell[Index], hilfeIds[Index]);
    const bool an = s.chkStell[Index].value() == 1;
    switch (Index) {
    case 0:
        if (an) {
            s.sevTon.setVisible(true);
            // The file dialog opens only while the caption is still the placeholder. Loading a
            // contact sets the name first and so does not open it.
            if (s.labWAV.caption() == QLatin1String("*.WAV"))
                soundWaehlen(s);
        } else {
            s.labWAV.setCaption(QStringLiteral("*.WAV"));
            s.sevTon.setEnabled(false);
        }
        break;
    case 1:
    case 2:
    case 3: {
        vb::Control& rahmen = Index == 1 ? s.sevfraRahm1 : Index == 2 ? s.sevfraRahm2 : s.sevfraRahm3;
        s.txbStell[Index].setVisible(an);
        rahmen.setVisible(an);
        if (an) {
            // The magnet box on the free page is shown like the others but does not take the
            // focus.
            if (Index != 3 || !s.frei())
                fokusWennSichtbar(s, s.txbStell[Index]);
        } else {
            s.txbStell[Index].setText(QString());
        }
        break;
    }
    case 4:
        if (an)
            lokZeileAn(s);
        else
            lokZuruecksetzen(s);
        break;
    case 5:
        for (vb::Control* c : {&s.txbMarkFst[1], &s.labTxt(11), &s.optFSt[4], &s.optFSt[5]})
            c->setVisible(an);
        if (!an) {
            // Leaves the option at set. markerZeigen chooses release after this handler has run
            // for an empty line.
            Option_Waehlen(s.optFSt[5]);
            s.txbMarkFst[1].setText(QString());
        }
        break;
    default:
        break;
    }
}

// Checks each change of a number box. A correction is written with setText, which starts this
// handler again for the new text, so the outer run returns right after it.
void txbStell_Change(KontSeite& s, int Index)
{
    auto& g = G();
    vb::Control& box = s.txbStell[Index];
    // One wrong character empties the whole box. Only the loco line may also hold "?" or X.
    if (!(Index == 4 && lokAufKontakt(box.text())) && !nurZiffern(box)) {
        box.setText(QString());
        return;
    }
    if (vb::Trim(box.text()).isEmpty())
        return;
    const int16_t n = Zahl(box.text());
    switch (Index) {
    case 1:
    case 2: {
        vb::Control& rahmen = Index == 1 ? s.sevfraRahm1 : s.sevfraRahm2;
        if (n < 1 || n > g.MaxFst) {
            vb::Beep();
            // A number beyond the range becomes the nearest limit: with MaxFst 200, 250 turns into
            // 200 and 0 into 1.
            box.setText(n > g.MaxFst ? QString::number(g.MaxFst) : QStringLiteral("1"));
            rahmen.setVisible(false);
            return;
        }
        rahmen.setVisible(true);
        break;
    }
    case 3:
        if (n < 1 || n > g.MaxMag) {
            vb::Beep();
            box.setText(n > g.MaxMag ? QString::number(g.MaxMag) : QStringLiteral("1"));
            return;
        }
        break;
    case 4: {
        const QString erstes = vb::Left(vb::Trim(box.text()), 1);
        if (erstes == QLatin1String("?") || erstes.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0) {
            // The suggested source is the contact being edited. lokZeigen replaces it by the
            // stored one.
            s.txbK2.setText(frmKont().txbKNr.text());
            s.txbK2.setVisible(true);
            s.labK2T.setVisible(true);
        } else {
            s.txbK2.setText(QString());
            s.txbK2.setVisible(false);
            s.labK2T.setVisible(false);
            if (n < 0 || n > g.MaxLok) {
                vb::Beep();
                // Unlike routes and magnets, locos start at 0, so the lower limit is 0 and not 1.
                box.setText(n > g.MaxLok ? QString::number(g.MaxLok) : QStringLiteral("0"));
                return;
            }
            // Speeds are negative slider positions, hence the minus: 28 steps give a lower limit
            // of -28.
            s.vsbGeschw.setMin(static_cast<int16_t>(-lok(s).MaxStufe));
        }
        // Runs on each accepted loco entry and resets speed, function, direction and light. Code
        // that fills these has to do so after the number.
        Lok_Vorbereiten(s);
        break;
    }
    default:
        break;
    }
    fokusWennSichtbar(s, box);
}

void txbMark_Change(KontSeite& s, int Index)
{
    vb::Control& box = s.txbMark[Index];
    const bool ziffern = nurZiffern(box);
    const int16_t v = Zahl(box.text());
    // Here 0 is removed as well, since a marker number of 0 means none. The value boxes in
    // txbMarkFst_Change may keep a 0.
    if (!ziffern || v < 0 || v > G().AnzMarker || v == 0)
        box.setText(QString());
}

void txbMarkFst_Change(KontSeite& s, int Index)
{
    vb::Control& box = s.txbMarkFst[Index];
    const bool ziffern = nurZiffern(box);
    const int16_t v = Zahl(box.text());
    // The marker value and the route box share this one limit, MaxFst. Numbers outside are removed
    // and not cut down to the limit as in txbStell_Change.
    if (!ziffern || v < 0 || v > G().MaxFst)
        box.setText(QString());
}

void labWAV_Change()
{
    KontSeite& s = belegt();
    // A star at the start marks the placeholder "*.WAV", for which there is nothing to play.
    s.sevTon.setEnabled(!vb::Trim(s.labWAV.caption()).startsWith(QLatin1Char('*')));
}

void labBfr_WAV_Click()
{
    KontSeite& s = frei();
    s.sevTon.setEnabled(!vb::Trim(s.labWAV.caption()).startsWith(QLatin1Char('*')));
}

void sevTon_Click(KontSeite& s)
{
    hilfe(s.sevTon, 70);
    // The caption serves as the file name, so it must hold the full stored name and not a
    // shortened one.
    Sound_Abspielen(s.labWAV.caption());
}

void txbStell_MouseMove(int Index)
{
    KontSeite& s = belegt();
    if (Index == 4)
        s.txbStell[4].setToolTip(Txt().Lok_Nr_0_bis_MaxLok);
    else if (Index >= 1 && Index <= 3)
        s.txbStell[Index].setToolTip(QString());
}

void Lok_Vorbereiten(KontSeite& s)
{
    if (!s.frei()) {
        // The loco parts of the pages exclude each other, so the other one is hidden first. For
        // the free page nothing is done here; lokZeileAn and the page change decide about it.
        frei().fraFunkt.setVisible(false);
        s.fraFunkt.setVisible(true);
    }
    // Showing comes before the slider values below, because the handler for function position 1
    // hides the on and off options again and would otherwise be overruled.
    for (vb::Control* c : {&s.labTxt2, &s.labTxt3, &s.txbGeschw, &s.vsbGeschw, &s.txbFunkt, &s.vsbFunkt, &s.fraRicht,
                           &s.fraLicht, &s.optGsArt[0], &s.optGsArt[1], &s.optFunkt[0], &s.optFunkt[1], &s.labTxt4})
        c->setVisible(true);
    s.picFunkt.setPicture(frmKont().picBfr_Funkt_a.picture());
    // Position 1 stands for "====" on the speed slider and for no function on the other; their
    // handlers write the matching texts.
    s.vsbGeschw.setValue(1);
    s.vsbFunkt.setValue(1);
    Option_Waehlen(s.optRicht[0]);
    Option_Waehlen(s.optLicht[0]);
}

void optGsArt_Click(KontSeite& s, int)
{
    if (s.optGsArt[0].checked()) {
        // With the loco taken from a contact its steps are not known yet, so the limit is 126.
        // Otherwise the steps of the entered loco count: 28 gives -28.
        const int oben = lokAufKontakt(s.txbStell[4].text()) ? -126 : -lok(s).Fahrstufen;
        s.vsbGeschw.setMin(oben);
    } else {
        s.vsbGeschw.setMin(-99);
    }
    // The old position was measured in the other unit, so the slider starts again at 0.
    s.vsbGeschw.setValue(0);
}

// Positions 0 to 5 are fixed texts without a sign. Below 0 the position is the speed with its sign
// turned: -45 shows 45, or 45% with the percent option.
void vsbGeschw_Change(KontSeite& s)
{
    const int v = s.vsbGeschw.value();
    if (v >= 0 && v <= 5) {
        static const char* const anzeige[] = {"0", "====", "", " L", " M", " H"};
        // The empty third entry only holds the place; the text for position 2 comes from the
        // language texts.
        s.txbGeschw.setText(v == 2 ? vb::UCase(Txt().ALT) : QString::fromLatin1(anzeige[v]));
        s.txbVz.setVisible(false);
        if (v >= 3 && !s.optGsArt[0].checked())
            Option_Waehlen(s.optGsArt[0]);
        return;
    }
    s.txbVz.setVisible(true);
    s.txbGeschw.setText(QString::number(-v) + (s.optGsArt[1].checked() ? QStringLiteral("%") : QString()));
}

void txbVz_Change(KontSeite& s)
{
    const QString t = s.txbVz.text();
    if (t == QLatin1String("-") || t == QLatin1String("+") || vb::Trim(t).isEmpty())
        return;
    vb::Beep();
    // Emptying the box starts the handler again, which accepts an empty text and ends there.
    s.txbVz.setText(QString());
}

void optRicht_Click(KontSeite& s, int Index)
{
    s.fraRicht.setTag(QString::number(Index));
}

// Shows what a slider position means: 0 is the emergency stop, 1 no function, -1 to -16 the
// functions F1 to F16, and from 2 up the icons. funktionZeigen converts stored numbers to the same
// positions.
void vsbFunkt_Change(KontSeite& s)
{
    auto& g = G();
    const Texte& t = Txt();
    const int v = s.vsbFunkt.value();
    auto optionen = [&s](bool zeigen) {
        s.optFunkt[0].setVisible(zeigen);
        s.optFunkt[1].setVisible(zeigen);
    };
    if (v == 0) {
        s.labTxt3.setCaption(t.Funktion_ueber_Nummer + QStringLiteral(":"));
        s.labTxt4.setCaption(t.NOTHALT);
        s.labTxt4.setVisible(true);
        s.picFunkt.setPicture(frmKVL().picNothalt.picture());
        s.picFunkt.setVisible(true);
        s.txbFunkt.setText(QStringLiteral("0"));
        // Stop and no function cannot be switched on or off, so the two options disappear.
        optionen(false);
    } else if (v == 1) {
        s.labTxt3.setCaption(t.Funktion_ueber_Nummer + QStringLiteral(":"));
        s.labTxt4.setCaption(t.ohne_Funktion);
        s.labTxt4.setVisible(true);
        s.picFunkt.setPicture(s.frei() ? frmAbl().sevFunkt[0].picture() : frmKont().picBfr_Funkt_a.picture());
        s.picFunkt.setVisible(true);
        s.txbFunkt.setText(QString());
        optionen(false);
    } else if (v >= -16 && v <= -1) {
        const int n = -v;
        s.labTxt3.setCaption(t.Funktion_ueber_Nummer + QStringLiteral(":"));
        s.txbFunkt.setText(QStringLiteral("F") + QString::number(n));
        const Lok_Satz& l = lok(s);
        s.picFunkt.setPicture(frmAbl().sevFunktZ[n].picture());
        // The free page hides the picture if the loco has no functions; the first page shows it
        // regardless.
        s.picFunkt.setVisible(!s.frei() || l.AnzFkt != 0);
        // A loco whose SeriellFkt is -1 is offered no choice between on and off, here and for the
        // icons below.
        optionen(l.SeriellFkt != -1);
        s.labTxt4.setVisible(false);
    } else if (v >= 2 && v <= g.FktBild_Anzahl) {
        optionen(lok(s).SeriellFkt != -1);
        s.picFunkt.setPicture(frmAbl().sevFunkt[v].picture());
        s.txbFunkt.setText(QStringLiteral(" ? "));
        s.labTxt3.setCaption(t.Funktion_ueber_Bild + QStringLiteral(":"));
        s.labTxt4.setVisible(false);
    }
}

} // namespace kvl
