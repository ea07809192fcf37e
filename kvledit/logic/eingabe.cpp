/*
 * Runs the edit row while the user types and moves through it. msk(0) holds the line number,
 * msk(1) the command code, and parameter k sits in msk(k + 1); parameters 1 and 2 also have a
 * plain text box, and the command decides which of the two controls shows. Ereignisse_Verbinden
 * hooks up the controls: text changes go to Test_Eingabe or the text boxes' change handlers, while
 * focus comes in through GotFocus. All of them share Glob(), above all Akt_Befehl and Befehl_Tab,
 * whose help texts the focus handlers rewrite before Hinweis reads them.
 */
#include "kvledit/logic/eingabe.h"

#include "kvledit/logic/befehle.h"
#include "kvledit/logic/befehlsliste.h"
#include "kvledit/logic/dateien.h"
#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "kvledit/logic/pruefen.h"
#include "kvledit/logic/start.h"
#include "kvledit/logic/suchen.h"
#include "kvledit/logic/texte.h"
#include "kvledit/logic/zeilen.h"
#include "kvledit/logic/zerlegen.h"
#include "platform/ui_port.h"
#include "platform/vb_convert.h"
#include "platform/vb_strings.h"

namespace kvledit {

using vb::Trim;
using vb::UCase;

namespace {

KVLEdit_Form& F() { return W().KVLEdit; }

// Hands on whatever EdHilfeID holds at this moment, so a new ID must be stored before the call.
void Hilfe_Weitergeben() { Hilfe_ID_Setzen(F(), 1, Glob().EdHilfeID); }

bool aktiv(const vb::Control& c) { return F().ActiveControl == &c; }

// With zeigen false only the place and text of the hint change: a hidden hint stays hidden and a
// visible one stays visible.
void Hinweis_Setzen(const vb::Control& feld, int k, int c, bool zeigen, bool mit_eingeben)
{
    auto& f = F();
    f.lblHinweise.setLeft(feld.left());
    f.lblHinweise.setCaption(Hinweis(k, c, mit_eingeben));
    if (zeigen)
        f.lblHinweise.setVisible(true);
}

void Erklaerung_Zeigen() { F().lblBemerkung.setCaption(Erklaerung_bis(7)); }

// Caret home and let pending events run when the field is empty on entry.
void Leer_Betreten(vb::Control& feld, bool caret)
{
    if (!Trim(feld.text()).isEmpty())
        return;
    if (caret) {
        if (auto* m = dynamic_cast<vb::MaskedEdit*>(&feld)) {
            m->setSelStart(0);
            m->setSelLength(0);
        }
    }
    // Other handlers may run in here, so callers should read fields and Glob() values afterwards
    // where they need the current state.
    DoEvents();
}

QString Code1() { return UCase(vb::Left(Trim(msk(1).text()), 1)); }

// Hides the fields beyond the command's field count (never field 1).
void Felder_Ausblenden()
{
    const int n = Feldanzahl(Glob().Akt_Befehl);
    // k counts parameters. With n = 3 it runs from 6 down to 4 and hides msk(7) to msk(5); with n
    // = 0 it still stops at 2, so msk(2) stays. Parameter 2 has two controls, hence the extra
    // txbTxt3.
    for (int k = 6; k >= std::max(n + 1, 2); --k) {
        msk(k + 1).setVisible(false);
        if (k == 2)
            F().txbTxt3.setVisible(false);
    }
}

void Feld0_Aendern()
{
    auto& g = Glob();
    auto& f = F();
    const QString t = Trim(msk(0).text());
    if (t.isEmpty())
        return;
    const double wert = vb::Val(t);
    // Text without a leading number gives 0 and is refused here too. Checking before CInt keeps
    // the row within 1 to Max_Zeilen for the code below.
    if (wert < 1 || wert > Max_Zeilen) {
        vb::Beep();
        f.lblBemerkung.setCaption(Tx(u8"Falsche Zeilenummer!"));
        return;
    }
    const int R = vb::CInt(wert);
    const int vorher = f.grdFahrpl.row();
    // The highest row reachable without growing is Zeilen_Anzahl - 1. With 100 lines and row 120
    // wanted, n = 120 - 99 = 21 rows are added.
    if (R > g.Zeilen_Anzahl - 1) {
        const int16_t n = static_cast<int16_t>(R - (g.Zeilen_Anzahl - 1));
        Tab_Erweitern(n);
        // A growth of 100 rows or more that leaves EdAntwort at 9 counts as not done: the field
        // gets the old row number back and the grid does not move. For smaller growths EdAntwort
        // has no say.
        if (n >= 100 && g.EdAntwort == 9) {
            msk(0).setText(QString::number(vorher));
            return;
        }
    }
    f.grdFahrpl.setRow(R);
    f.lblBemerkung.setCaption(Tx(u8"Zeilen-Nr. für Fahrplanbefehl"));
}

void Feld1_Aendern()
{
    auto& g = Glob();
    auto& f = F();
    const QString code = msk(1).text();
    if (code.isEmpty()) {
        f.lblBemerkung.setCaption(Tx(u8"Bitte Fahrplanbefehl aussuchen oder eingeben"));
        // Goes first because a real change of the list runs lstBefehle_Click; the two steps after
        // it then have the last word on the selection and the fields shown.
        Liste_Waehlen(0);
        g.Befehl_Auswahl = 0;
        Felder_Zeigen(1);
        return;
    }
    // A search is needed only when the first character no longer fits the current command. The
    // clamp keeps the table index within rows 0 to 28 whatever Akt_Befehl holds.
    if (vb::Left(code, 1) != g.Befehl_Tab(std::clamp<int>(g.Akt_Befehl, 0, 28), 0))
        Befehl_Suchen(code, g.Akt_Befehl);
    if (g.Akt_Befehl == Befehl_Leer) {
        f.lblBemerkung.setCaption(g.Befehl_Tab(Befehl_Leer, 1));
        Felder_Zeigen(1);
        return;
    }
    // When the list already stands on this command, the fields are not laid out again with each
    // further character.
    if (W().KVLEdit_FPL.lstBefehle.value() != g.Akt_Befehl) {
        Felder_Zeigen(g.Akt_Befehl);
        Liste_Waehlen(g.Akt_Befehl);
    }
    Feld_Pruefen(1);
    // Read afresh from the field after Feld_Pruefen instead of reusing code, and in upper case, so
    // a typed n or p counts as well.
    const QString erster = UCase(vb::Left(msk(1).text(), 1));
    // N and P take free text as their first parameter, so the text box replaces the masked field.
    if (erster == QLatin1String("N") || erster == QLatin1String("P")) {
        g.EdHilfeID = erster == QLatin1String("N") ? 1090 : 1100;
        Hilfe_Weitergeben();
        f.txbTxt2.setVisible(true);
        msk(2).setVisible(false);
    }
}

void mskTxt1_GotFocus()
{
    auto& g = Glob();
    auto& f = F();
    // A Fokus_Merker above 0 switches this whole handler off, so neither labels nor list react to
    // the focus.
    if (g.Fokus_Merker > 0)
        return;
    Leer_Betreten(msk(1), true);
    Erklaerung_Zeigen();
    f.lblHinweise.setVisible(false);
    const QString code = UCase(Trim(msk(1).text()));
    if (code.isEmpty()) {
        f.lblBemerkung.setCaption(Tx(u8"Bitte Fahrplanbefehl aussuchen oder eingeben"));
        Felder_Zeigen(g.Akt_Befehl);
        return;
    }
    // Compares the whole trimmed entry, unlike Feld1_Aendern, which looks at the first character.
    // Row 28 is not searched.
    for (int i = 1; i <= 27; ++i)
        if (g.Befehl_Tab(i, 0) == code) {
            if (g.Akt_Befehl != i) {
                // The list moves first and may run its click handler; the assignment after it
                // makes sure Akt_Befehl ends up as i.
                Liste_Waehlen(i);
                g.Akt_Befehl = static_cast<int16_t>(i);
            }
            f.lblBemerkung.setCaption(g.Befehl_Tab(i, 1));
            return;
        }
    f.lblBemerkung.setCaption(Tx(u8"Bitte Fahrplanbefehl aussuchen oder eingeben"));
    vb::Beep();
    Felder_Zeigen(g.Akt_Befehl);
}

void mskTxt2_GotFocus()
{
    auto& g = Glob();
    auto& f = F();
    if (Trim(msk(1).text()).isEmpty()) {
        f.lblBemerkung.setCaption(Tx(u8"Bitte zuerst Fahrplanbefehl aussuchen oder eingeben"));
        return;
    }
    Leer_Betreten(msk(2), true);
    Erklaerung_Zeigen();
    if (g.Akt_Befehl < 1)
        return;
    // Must come before the branches, which show single fields again, such as msk(4) for K; called
    // later it could hide them.
    Felder_Ausblenden();
    const QString c = Code1();
    if (c == QLatin1String("*")) {
        msk(2).setVisible(false);
        f.txbTxt2.setVisible(true);
    } else if (c == QLatin1String("K")) {
        msk(4).setVisible(true);
    } else if (c == QLatin1String("N") || c == QLatin1String("P")) {
        msk(2).setVisible(false);
        f.txbTxt2.setVisible(true);
        msk(3).setVisible(c == QLatin1String("P"));
        f.txbTxt2.setLeft(msk(2).left());
    } else if (c == QLatin1String("/")) {
        const QString f1 = UCase(msk(2).text());
        if (f1 == QLatin1String("I") || f1 == QLatin1String("M")) {
            msk(3).setVisible(false);
            f.txbTxt3.setVisible(true);
            f.txbTxt3.setLeft(msk(3).left());
        } else {
            f.txbTxt3.setVisible(false);
            msk(3).setVisible(true);
        }
        f.txbTxt2.setLeft(msk(2).left());
    } else {
        f.txbTxt2.setVisible(false);
        f.txbTxt3.setVisible(false);
    }
    Erklaerung_Zeigen();
    Hinweis_Setzen(msk(2), 1, g.Befehl_Auswahl, true, true);
}

void Maske(int feld, const char* mask, QChar prompt)
{
    msk(feld).setMask(QString::fromLatin1(mask));
    msk(feld).setPromptChar(prompt);
}

// Fits the masks and help texts of the later parameters to the letter in msk(2). The texts are
// written into the shared Befehl_Tab and stay there until the next rewrite, so they reflect the
// last entry into this field.
void mskTxt3_GotFocus()
{
    auto& g = Glob();
    auto& tab = g.Befehl_Tab;
    const QString zw = g.Zeilenwechsel;
    Leer_Betreten(msk(3), true);
    Erklaerung_Zeigen();
    tab(6, 5) = Tx(u8"wahlweise: AND oder OR");
    tab(9, 3) = Tx(u8"größten Wert¶0 bis 9999");
    F().lblHinweise.setLeft(msk(3).left());
    F().lblHinweise.setVisible(true);
    const QString f1 = UCase(msk(2).text());
    // S stands for a signal, except under Q, where the next field takes a signed step and the help
    // text belongs to row 15 instead of row 6.
    const bool istQ = Code1() == QLatin1String("Q");
    const QString rgo = Tx(u8"R (rot), G (grün) oder O (orange)");
    if (f1 == QLatin1String("K")) {
        Maske(3, "####", u'_');
        tab(6, 3) = Tx(u8"Kontaktnummer¶0 bis 1056");
        tab(6, 4) = Tx(u8"B (belegt) oder¶F (frei) oder¶X (Wechsel auf frei)");
    } else if (f1 == QLatin1String("M")) {
        Maske(3, "####", u'_');
        Maske(4, "A", u' ');
        tab(6, 3) = Tx(u8"Magnetartikel-Nr.¶0 bis 1024");
        tab(6, 4) = rgo;
    } else if (f1 == QLatin1String("S") && !istQ) {
        Maske(3, "####", u'_');
        Maske(4, "A", u' ');
        tab(6, 3) = Tx(u8"Signal-Nr. ") + zw + Tx(u8"0 bis 1024");
        tab(6, 4) = rgo;
    } else if (f1 == QLatin1String("S")) {
        // Signed steps must be typable: "C9" takes the sign.
        Maske(4, "C9", u'_');
        tab(15, 4) = Tx(u8"Step ") + Tx(u8"-9 bis +9");
    } else if (f1 == QLatin1String("T")) {
        Maske(3, "C##", u'_');
        Maske(4, "##", u'_');
        tab(6, 3) = Tx(u8"Modell-Stunde¶0 bis 23");
        tab(6, 4) = Tx(u8"Modell-Minute¶0 bis 59");
    } else if (f1 == QLatin1String("V")) {
        // C also accepts characters that are not digits, which # would refuse, so a comparison
        // such as <500 fits the four places.
        Maske(4, "CCCC", u'_');
        msk(4).setMaxLength(4);
        tab(6, 3) = Tx(u8"Wert der SET-Variable¶0 bis 9999,¶< oder > Zeichen sind möglich");
        tab(6, 4) = Tx(u8"wahlweise: AND oder OR");
        msk(5).setVisible(false);
    } else if (f1 == QLatin1String("X")) {
        Maske(4, "A", u' ');
        tab(6, 3) = Tx(u8"Fahrstraßen-Nr.¶0 bis 512");
        tab(6, 4) = Tx(u8"R (reserviert) oder F (frei)");
    } else if (f1 == QLatin1String("Z")) {
        Maske(3, "####", u'_');
        // The two free places ahead of five digits make room for a comparison sign and a minus:
        // <-99999 fills all seven. A single G or U fits as well.
        Maske(4, "CC#####", u' ');
        tab(6, 3) = Tx(u8"Universalzähler-Nr.¶0 bis 1024");
        tab(6, 4) = Tx(u8"Zählerwert¶-99999 bis 99999¶< oder > Zeichen sind möglich;¶oder G=gerade oder U=ungerade");
    }
    Erklaerung_Zeigen();
    // Has to follow the rewriting above, because Hinweis copies its text from Befehl_Tab at the
    // time of the call.
    Hinweis_Setzen(msk(3), 2, g.Befehl_Auswahl, true, true);
}

void mskTxt456_GotFocus(int feld)
{
    Leer_Betreten(msk(feld), true);
    Erklaerung_Zeigen();
    // Parameter numbers run one behind the field index: msk(4) shows the hint for parameter 3.
    Hinweis_Setzen(msk(feld), feld - 1, Glob().Akt_Befehl, true, true);
}

void txbTxt2_GotFocus()
{
    auto& g = Glob();
    auto& f = F();
    auto& tab = g.Befehl_Tab;
    Leer_Betreten(f.txbTxt2, false);
    Erklaerung_Zeigen();
    if (g.Akt_Befehl < 1)
        return;
    Felder_Ausblenden();
    const QString c = Code1();
    // Here one long text takes the room of the following field, so msk(3) is hidden and the box
    // widened to 480.
    if (c == QLatin1String("*") || c == QLatin1String("P")) {
        g.EdHilfeID = c == QLatin1String("*") ? 1230 : 1100;
        Hilfe_Weitergeben();
        msk(3).setVisible(false);
        f.txbTxt2.setLeft(msk(2).left());
        f.txbTxt2.setWidth(480);
        f.txbTxt2.setExtra(QStringLiteral("MaxLength"), 76);
    } else if (c == QLatin1String("N")) {
        g.EdHilfeID = 1090;
        Hilfe_Weitergeben();
        // Three fields are placed in a chain, each left edge computed from the one before, so the
        // order of these calls matters. With msk(2) at 100, the text box spans 100 to 380, msk(3)
        // starts at 388 and, being 56 wide, puts msk(4) at 452.
        f.txbTxt2.setLeft(msk(2).left());
        f.txbTxt2.setWidth(280);
        f.txbTxt2.setExtra(QStringLiteral("MaxLength"), 76);
        f.txbTxt3.setVisible(false);
        tab(13, 3) = Tx(u8"Start mit Zeile:¶1 bis max. 9999");
        Maske(3, "9999", u'_');
        msk(3).setMaxLength(4);
        msk(3).setWidth(56);
        msk(3).setLeft(f.txbTxt2.left() + f.txbTxt2.width() + 8);
        msk(3).setVisible(true);
        Maske(4, "&&&&&&&&&&&&", u' ');
        msk(4).setMaxLength(12);
        msk(4).setWidth(128);
        msk(4).setLeft(msk(3).left() + msk(3).width() + 8);
        msk(4).setVisible(true);
        tab(13, 4) = Tx(u8"wahlweise: Start bei¶Einsprung-Adresse¶max. 12stellig");
    } else if (c == QLatin1String("/")) {
        const QString f1 = UCase(Trim(msk(2).text()));
        if (f1 == QLatin1String("I") || f1 == QLatin1String("M")) {
            msk(3).setVisible(false);
            f.txbTxt3.setVisible(true);
        }
    } else {
        // The command has no free text, so the text boxes give way to the masked field.
        f.txbTxt2.setVisible(false);
        f.txbTxt3.setVisible(false);
        msk(2).setVisible(true);
    }
    Erklaerung_Zeigen();
    Hinweis_Setzen(f.txbTxt2, 1, g.Akt_Befehl, true, true);
}

void txbTxt3_GotFocus()
{
    auto& f = F();
    if (Trim(f.txbTxt3.text()).isEmpty())
        DoEvents();
    Erklaerung_Zeigen();
    Hinweis_Setzen(f.txbTxt3, 2, Glob().Akt_Befehl, true, true);
}

} // namespace

QString Hinweis(int k, int c, bool mit_eingeben)
{
    const auto& g = Glob();
    // Columns 0 and 1 hold the code and description, so parameter k is found in column k + 1:
    // parameter 2 of command 6 reads Befehl_Tab(6, 3). A command outside 0 to 28 gives a hint
    // without help text.
    const QString hilfe = c >= 0 && c <= 28 ? g.Befehl_Tab(c, k + 1) : QString();
    QString s = Tx(u8" Bitte ") + QString::number(k) + QStringLiteral(". ") + Tx(u8"Parameter") + g.Zeilenwechsel + hilfe;
    if (mit_eingeben)
        s += QLatin1Char(' ') + Tx(u8"¶eingeben.");
    return s;
}

// Fields 0 and 1 are evaluated on every text change, including those made by the program. Fields 2
// to 6 are checked only while they have the focus, so filling them from code starts no check here.
void Test_Eingabe(int16_t& Feld)
{
    Hilfe_Weitergeben();
    switch (Feld) {
    case 0:
        Feld0_Aendern();
        break;
    case 1:
        Feld1_Aendern();
        break;
    case 2:
        Hinweis_Setzen(msk(2), 1, Glob().Akt_Befehl, false, false);
        if (aktiv(msk(2)))
            Feld_Pruefen(2);
        break;
    case 3:
    case 4:
    case 5:
    case 6:
        if (aktiv(msk(Feld)))
            Feld_Pruefen(Feld);
        break;
    default:
        break;
    }
}

void txbTxt2_Change()
{
    Hilfe_Weitergeben();
    Hinweis_Setzen(F().txbTxt2, 1, Glob().Akt_Befehl, false, false);
    // The text box stands in for field 2, so it is checked under that number, and likewise only
    // while the user is in it.
    if (aktiv(F().txbTxt2))
        Feld_Pruefen(2);
}

void txbTxt3_Change()
{
    Hilfe_Weitergeben();
    Hinweis_Setzen(F().txbTxt3, 2, Glob().Befehl_Auswahl, false, false);
    if (aktiv(F().txbTxt3))
        Feld_Pruefen(3);
}

// Finds the control by its address, not by its name; a control not listed here is ignored.
void GotFocus(vb::Control& control)
{
    auto& f = F();
    if (&control == &msk(0)) {
        Hilfe_Weitergeben();
        Leer_Betreten(msk(0), false);
        f.lblBemerkung.setCaption(Tx(u8"Zeilen-Nr. für Fahrplanbefehl"));
    } else if (&control == &msk(1)) {
        Hilfe_Weitergeben();
        mskTxt1_GotFocus();
    } else if (&control == &msk(2)) {
        Hilfe_Weitergeben();
        mskTxt2_GotFocus();
    } else if (&control == &msk(3)) {
        Hilfe_Weitergeben();
        mskTxt3_GotFocus();
    } else if (&control == &msk(4) || &control == &msk(5) || &control == &msk(6)) {
        Hilfe_Weitergeben();
        // Takes the field number from the last character of the control's name, so these names
        // must end in 4, 5 or 6. An ending that is no digit would yield 0 and address the line
        // number field.
        mskTxt456_GotFocus(control.name().right(1).toInt());
    } else if (&control == &msk(7)) {
        Hilfe_Weitergeben();
    } else if (&control == &f.txbTxt2) {
        Hilfe_Weitergeben();
        txbTxt2_GotFocus();
    } else if (&control == &f.txbTxt3) {
        Hilfe_Weitergeben();
        txbTxt3_GotFocus();
    }
}

// The handlers reach their controls through W(), not through w, so w must be the set that W()
// returns once events arrive.
void Ereignisse_Verbinden(Fenster_Satz& w)
{
    auto& f = w.KVLEdit;
    for (int i = 0; i < 8; ++i)
        f.mskTxt[static_cast<std::size_t>(i)].listen([i](vb::Control&, vb::Prop p) {
            // A changed text is reported as Caption. Other properties are passed over, since the
            // handlers themselves move, show and hide these controls, which must not count as
            // typing.
            if (p == vb::Prop::Caption) {
                int16_t feld = static_cast<int16_t>(i);
                Test_Eingabe(feld);
            }
        });
    f.txbTxt2.listen([](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Caption)
            txbTxt2_Change();
    });
    f.txbTxt3.listen([](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Caption)
            txbTxt3_Change();
    });
    f.grdFahrpl.onRowColChange(grdFahrpl_RowColChange);
    f.grdFahrpl.onKeyPress(grdFahrpl_KeyPress);
    f.grdFahrpl.onDblClick(cmdHol_Zei_Click);
    f.cmdHol_Zei.onClick(cmdHol_Zei_Click);
    f.cmdUeb_Zei.onClick(cmdUeb_Zei_Click);
    f.cmdUeb_leerZ.onClick(cmdUeb_leerZ_Click);
    f.cmdEinf_leerZ.onClick(cmdEinf_leerZ_Click);
    f.cmdLoe_Zei.onClick(cmdLoe_Zei_Click);
    for (int16_t i = 1; i <= 4; ++i)
        f.menDat[i].onClick([i] {
            // menDat_Click takes its index by reference, so it gets a local copy that it may
            // change without touching the captured value.
            int16_t index = i;
            menDat_Click(index);
        });
    // Starts at 1 because entry 0 is the separator line that GetRecentFiles captions with a dash.
    for (int16_t i = 1; i <= 4; ++i)
        f.Myfiles[i].onClick([i] { MyFiles_Click(i); });
    for (int16_t i = 1; i <= 2; ++i)
        f.menSu_Ers[i].onClick([i] { menSu_Ers_Click(i); });
    f.menOpt[1].onClick([] { menOpt_Click(1); });
    f.menHilfe.onClick(menHilfe_Click);
    f.Hilfe_F1.onClick(Hilfe_F1_Click);
    f.Hilfe_Info.onClick(Hilfe_Info_Click);
    Fensterereignisse_Verbinden(w);
    Suchfenster_Verbinden(w);
}

} // namespace kvledit
