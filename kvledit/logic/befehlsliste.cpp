/*
 * Runs the window that lists the commands and sets up the editor's input fields for the one
 * chosen. A click, or Liste_Waehlen from code, leads to lstBefehle_Click, which records the
 * command in Glob(), empties the fields, applies the masks from Layout, writes the help texts,
 * lines the fields up and sets the focus. The command's number ties everything together: it is the
 * row in the list, in Befehl_Tab and in the layout table. Befehl_Tab must therefore hold its
 * letters, names and counts before the list is filled.
 */
#include "kvledit/logic/befehlsliste.h"

#include "kvledit/logic/befehle.h"
#include "kvledit/logic/eingabe.h"
#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "kvledit/logic/start.h"
#include "kvledit/logic/texte.h"

namespace kvledit {

namespace {

// How one input field is set up: mask, longest input and width. An empty mask is not the same as
// nullptr: it removes the mask but still sets length and width, as for the second field of "/".
struct Maske {
    const char* mask = nullptr; // nullptr: the field is not prepared
    int laenge = 0;
    int breite = 0;
};

// code is for field 1, which holds the command letter, and felder[0] to felder[4] are for fields 2
// to 6. Entries a row leaves out have no mask and are not prepared.
struct Befehl_Layout {
    Maske code{"&", 1, 32};
    Maske felder[5];
};

// The layout per command, rows 1..27 (row 0 unused). Long texts (N, P, "/",
// "*") are completed in code.
const Befehl_Layout& Layout(int c)
{
    // The rows must stay in the order of Befehl_Buchstaben, since the command's number is the
    // index. The blank, number 28, has no row here, so c may be 27 at most.
    static const Befehl_Layout tabelle[28] = {
        {},
        /* A */ {{"&", 1, 32}, {{"a", 1, 32}}},
        /* B */ {{"&", 1, 32}, {{"####", 4, 56}, {"A", 1, 32}, {"####", 4, 56}}},
        /* C */ {{"&", 1, 32}, {{"####", 4, 56}, {"A##", 3, 48}, {"A", 1, 32}}}, // P2 to P37 need three
        /* D */ {{"&", 1, 32}, {{"##", 2, 40}, {"####", 4, 56}}},
        /* E */ {{"&", 1, 32}, {{"?", 1, 40}}},
        /* F */ {{"&", 1, 32}, {{"?", 1, 32}, {"####", 4, 56}, {"?", 1, 32}, {"CCC", 3, 48}}},
        /* G */ {{"&", 1, 32}, {{"&&&&&&&&&&&&", 12, 168}}},
        /* H */ {{"&", 1, 32}, {{"####", 4, 56}, {"9", 1, 32}}},
        /* I */ {{"A#", 2, 40}, {{"####", 4, 56}, {"####", 4, 56}}},
        /* K */ {{"&", 1, 32}, {{"####", 4, 56}, {"?", 1, 32}, {"CCC", 3, 48}}},
        /* L */ {{"&", 1, 32}, {{"####", 4, 56}, {"A", 1, 32}, {"aaaa", 4, 56}, {"a", 1, 32}, {"a", 1, 32}}},
        /* M */ {{"&", 1, 32}, {{"####", 4, 56}, {"A", 1, 32}}},
        /* N */ {{"A#", 2, 40}, {{}, {"####", 4, 56}}},
        /* P */ {{"&", 1, 32}, {}},
        /* Q */ {{"A#", 2, 40}, {{"A", 1, 32}, {"#", 1, 32}, {"9999", 4, 56}}},
        /* R */ {{"&", 1, 32}, {{"&&&&&&&&&&&&", 12, 168}, {"####", 4, 56}}},
        /* S */ {{"&", 1, 32}, {{"####", 4, 56}, {"A", 1, 32}}},
        /* T */ {{"&", 1, 32}, {{"##", 2, 40}, {"##", 2, 40}, {"A", 1, 32}}},
        /* U */ {{"&", 1, 32}, {{"&&&&&&&&&&&&", 12, 168}}},
        /* V */ {{"A#", 2, 40}, {{"####", 4, 56}}},
        /* W */ {{"&", 1, 32}, {{"###", 3, 48}}},
        /* X */ {{"&", 1, 32}, {{"###", 3, 48}, {"a", 1, 32}, {"a", 1, 32}}},
        /* Y */ {{"&", 1, 32}, {{"##", 2, 40}, {"a", 1, 32}, {"a", 1, 32}}},
        /* Z */ {{"&", 1, 32}, {{"###", 3, 48}}},
        /* / */ {{"&", 1, 32}, {{"a", 1, 32}, {"", 1, 32}}},
        /* ! */ {{"&", 1, 32}, {{"&&&&&&&&&&&&", 12, 168}}},
        /* * */ {{"&", 1, 32}, {}},
    };
    return tabelle[c];
}

// The prompt character of a mask: "_" for the number and three-position
// masks, a blank for the others.
QChar Prompt_fuer(const QString& mask)
{
    static const QStringList unterstrich = {QStringLiteral("##"),  QStringLiteral("###"), QStringLiteral("####"),
                                            QStringLiteral("9999"), QStringLiteral("A##"), QStringLiteral("CCC"),
                                            QStringLiteral("aaaa")};
    return unterstrich.contains(mask) ? QChar(u'_') : QChar(u' ');
}

void Maske_Setzen(vb::MaskedEdit& m, const Maske& maske)
{
    const QString mask = QString::fromLatin1(maske.mask);
    m.setMask(mask);
    m.setMaxLength(maske.laenge);
    m.setWidth(maske.breite);
    m.setPromptChar(Prompt_fuer(mask));
}

QString ZW() { return Glob().Zeilenwechsel; }

// Gives the phrase that opens a line's explanation; lstBefehle_Click puts it into
// Zeilen_Erklaerung[1]. A character without a case gives an empty text.
QString Erklaerung_Befehl(QChar c)
{
    switch (c.unicode()) {
    case 'A': return Tx(u8"Alles auf Grundstellung setzen");
    case 'B': return Tx(u8"Belege Kontakt-Nr. ");
    case 'C': return Tx(u8"Auslösen Funktionsmodul ");
    case 'D': return Tx(u8"Definiere Marker ");
    case 'E': return Tx(u8"Ende") + QLatin1Char(' ');
    case 'F': return Tx(u8"Falls") + QLatin1Char(' ');
    case 'G': return Tx(u8"Gehe zu Adresse") + QLatin1Char(' ');
    case 'H': return Tx(u8"Hole Loknummer von Kontakt-Nr. ");
    case 'I': return Tx(u8"Erzeuge Zufallszahl") + Tx(u8" zwischen ");
    case 'K': return Tx(u8"Warten bis Kontakt-Nr. ");
    case 'L': return Tx(u8"Lok-Nr.") + QLatin1Char(' ');
    case 'M': return Tx(u8"Magnetartikel-Nr. ");
    case 'N': return Tx(u8"Nachladen von Fahrplan ");
    case 'P': return Tx(u8"Starten des Geräusches ");
    case 'Q': return Tx(u8"Queue") + QLatin1Char(':');
    case 'R': return Tx(u8"Rufe Unterprogramm ");
    case 'S': return Tx(u8"Signal-Nr. ");
    case 'T': return Tx(u8"Modelluhrzeit") + QLatin1Char(' ');
    case 'U': return Tx(u8"Begin Unterprogramm ");
    case 'V': return Tx(u8"Setze SET-Variable auf ");
    case 'W': return Tx(u8"Wiederhole ");
    case 'X': return Tx(u8"Fahrstraße Nr. ");
    case 'Y': return Tx(u8"Fahrstraße via Marker-Nr. ");
    case 'Z': return Tx(u8"Zeitverzögerung von ");
    case '/': return Tx(u8"Ablaufbefehl");
    case '!': return Tx(u8"Einsprung-Adresse") + QStringLiteral(": ");
    case '*': return QStringLiteral("* ");
    default: return {};
    }
}

} // namespace

void Hilfetexte_Setzen(int befehl)
{
    auto& tab = Glob().Befehl_Tab;
    // Clears just the help columns. Letter, name and field count in columns 0, 1 and 7 stay.
    for (int k = 2; k <= 6; ++k)
        tab(befehl, k).clear();
    // The help of field n stands in column n + 1, so h(1) writes column 2 and h(5) column 6.
    auto h = [&](int feld, const QString& text) { tab(befehl, feld + 1) = text; };
    const QString markerNr = Tx(u8"Marker-Nr.") + QStringLiteral(" (") + Tx(u8"1 bis 99") + QLatin1Char(')');
    const QString stellwunsch = Tx(u8"Stellwunsch¶G (grün),¶R (rot) oder¶O (orange)");
    const QString upName = Tx(u8"Unterprogramm-Name¶max. 12stellig");
    const QString fsAktion = Tx(u8"S oder leer = Stellen,¶R = Reservieren mit Stellen,¶F = Freigeben oder ¶W = Warten auf ...");
    const QString fsZustand = Tx(u8"F = FREI oder ¶R = RESERVIERT");
    // A row without a letter is treated as a blank and ends with empty help columns.
    switch (Glob().Befehl_Tab(befehl, 0).isEmpty() ? u' ' : Glob().Befehl_Tab(befehl, 0)[0].unicode()) {
    case 'A': h(1, Tx(u8"wahlweise: Art¶leer (Alles),¶M (Magnetartikel),¶K oder C (Kontakte) oder¶F oder R (Fahrstraßen)")); break;
    case 'B':
        h(1, Tx(u8"Kontaktnummer¶0 bis 1056"));
        h(2, Tx(u8"B (belegt) oder¶F (frei)"));
        h(3, Tx(u8"wahlweise: Loknummer¶0 bis 9999"));
        break;
    case 'C':
        h(1, Tx(u8"Funktionsmodul-Nr.¶0 bis 9999"));
        h(2, Tx(u8"Funktions-Nr. F..¶1 bis 16 oder¶Funktionsbild ¶P2 bis P37"));
        h(3, Tx(u8"Funktionswert¶A oder 0 = aus bzw.¶E oder 1 = ein"));
        break;
    case 'D':
        h(1, markerNr);
        h(2, Tx(u8"Wert_Hilfe") + QStringLiteral(" (") + Tx(u8"0 bis 9999") + QLatin1Char(')'));
        break;
    case 'E': h(1, Tx(u8"U (Ende Unterprogramm),¶W (Ende Wiederholung) oder¶leer = Ende Hauptprogramm")); break;
    case 'F':
        h(1, Tx(u8"K (Kontakt),             M (Magnetartikel),¶S (Signal),                T (Modellzeit),¶X (Fahrstraße),        D (Marker),¶V (SET-Variable)     oder¶Z (Universalzähler)"));
        break;
    case 'G': h(1, Tx(u8"Adresse¶max. 12stellig")); break;
    case 'H': h(1, Tx(u8"Kontaktnummer¶0 bis 1056")); break;
    case 'I': h(1, Tx(u8"kleisten Wert¶0 bis 9999")); break;
    case 'K':
        h(1, Tx(u8"Kontaktnummer¶0 bis 1056"));
        h(2, Tx(u8"B (belegt) oder¶F (frei)"));
        h(3, Tx(u8"wahlweise: AND oder OR"));
        break;
    case 'L':
        h(1, Tx(u8"Loknummer¶0 bis 9999"));
        h(2, Tx(u8"Steuerungsart¶S (absolute Stufe),¶B (beschleunigen, bremsen) oder¶U (umschalten)"));
        h(3, Tx(u8"absolute Fahrstufe") + QStringLiteral(" , ALT ") + Tx(u8"oder Änderung (-126 bis +126)"));
        h(4, Tx(u8"wahlweise: Lichtfunktion¶F"));
        h(5, Tx(u8"0 (aus) oder 1 (ein)"));
        break;
    case 'M':
        h(1, Tx(u8"Magnetartikel-Nr.¶0 bis 1024"));
        h(2, stellwunsch);
        break;
    case 'N':
        h(1, Tx(u8"vollen Datennamen einer sfp-Fahrplandatei"));
        h(2, Tx(u8"Startzeile für Fahrplan"));
        break;
    case 'P': h(1, Tx(u8"1 bis 99 (Geräuschsymbol-Nr.) oder vollen WAV-Dateinamen")); break;
    case 'Q':
        h(1, Tx(u8"Queue-Def-Art: A (Anfang),¶ E (Ende/Erw.), G (Gehe zu),¶P (addiere), M (Bringe), S (Step)¶oder V (Übernahme)"));
        h(2, Tx(u8"Queue-Nr.¶1 bis 9"));
        h(3, Tx(u8"Wert_Hilfe") + ZW() + Tx(u8"1 bis 9999"));
        break;
    case 'R':
        h(1, upName);
        h(2, Tx(u8"wahlweise: Wert (SET-Variable)¶0 bis 9999"));
        break;
    case 'S':
        h(1, Tx(u8"Signal-Nr. ") + ZW() + Tx(u8"0 bis 1024"));
        h(2, stellwunsch);
        break;
    case 'T':
        h(1, Tx(u8"Modell-Stunde¶0 bis 23"));
        h(2, Tx(u8"Modell-Minute¶0 bis 59"));
        h(3, Tx(u8"wahlweise: Code:¶S (Setzen Uhrzeit) oder¶H (Uhr anhalten)"));
        break;
    case 'U': h(1, upName); break;
    case 'V': h(1, Tx(u8"Wert der SET-Variable¶0 bis 9999")); break;
    case 'W': h(1, Tx(u8"Wiederholzähler¶0 bis 999")); break;
    case 'X':
        h(1, Tx(u8"Fahrstraßen-Nr.¶0 bis 512"));
        h(2, fsAktion);
        h(3, fsZustand);
        break;
    case 'Y':
        h(1, markerNr);
        h(2, fsAktion);
        h(3, fsZustand);
        break;
    case 'Z': h(1, Tx(u8"Zeitverzögerung in 1/10 Sek.¶0 bis 999")); break;
    case '/': h(1, Tx(u8"Befehlsart¶I = Information,¶M = Meldung oder¶T = Trace")); break;
    case '!': h(1, Tx(u8"Einsprung-Adresse¶max. 12stellig")); break;
    case '*': h(1, Tx(u8"Bemerkung¶freier Text, max. 76 Zeichen")); break;
    default: break;
    }
}

void Befehlsliste_Fuellen()
{
    auto& fpl = W().KVLEdit_FPL;
    const auto& g = Glob();
    // The window measures in units of which 15 make one unit of the list: a window 2070 wide gives
    // 138 - 10 = 128. The list is placed only while Neu_Init is 0.
    if (g.Neu_Init == 0)
        fpl.lstBefehle.move(0, 0, fpl.width() / 15 - 10, fpl.lstBefehle.height());
    fpl.setCaption(Tx(u8"Fahrplan-Befehle für KARVINDOL 2001"));
    QStringList zeilen;
    // This heading takes row 0, so command i stands in row i and the selected row can be used
    // directly as the command's number.
    zeilen << Tx(u8" Mögliche Codes") + QStringLiteral(":   ") + Tx(u8"Weitere Hilfe-Information jeweils über F1-Taste");
    // Stops at 27 because row 28 stands for "no valid command" and is not offered.
    for (int i = 1; i <= 27; ++i)
        zeilen << QLatin1Char(' ') + g.Befehl_Tab(i, 0) + QStringLiteral(" = ") + g.Befehl_Tab(i, 1);
    // Clearing the list removes its selection.
    fpl.lstBefehle.setItems(zeilen);
}

// Hides fields 2 to 7 with both text boxes, then shows as many fields as the command's count says:
// 5 for L shows fields 2 to 6. Nothing changes while the command window is hidden, nor for "*",
// number 27, whose fields lstBefehle_Click handles itself.
void Felder_Zeigen(int befehl)
{
    auto& f = W().KVLEdit;
    if (!W().KVLEdit_FPL.visible() || befehl < 1 || befehl > 26)
        return;
    msk(2).setVisible(false);
    f.txbTxt2.setVisible(false);
    msk(3).setVisible(false);
    f.txbTxt3.setVisible(false);
    for (int i = 4; i <= 7; ++i)
        msk(i).setVisible(false);
    const int n = std::min(Feldanzahl(befehl), 6);
    for (int k = 1; k <= n; ++k)
        msk(k + 1).setVisible(true);
    DoEvents();
}

// Puts the fields in a row, each 3 behind the right edge of the one before. It uses the current
// widths, so it must run after the masks are set. For D, with widths 40 and 56, field 3 starts 43
// and field 4 starts 102 to the right of field 2. Hidden fields take up room as well.
void Felder_Anordnen()
{
    auto& f = W().KVLEdit;
    msk(1).setLeft(f.lblCode.left());
    msk(2).setLeft(f.lblCode.left() + f.lblCode.width() + 3);
    for (int k = 3; k <= 7; ++k)
        msk(k).setLeft(msk(k - 1).left() + msk(k - 1).width() + 3);
}

// Prepares the editor for the command selected in the list. The order matters: old contents and
// explanations go first, then come the new masks and texts, then the positions that depend on the
// new widths, and the focus last.
void lstBefehle_Click()
{
    auto& g = Glob();
    auto& w = W();
    auto& f = w.KVLEdit;
    g.EdHilfeID = 960;
    Hilfe_ID_Setzen(f, 1, g.EdHilfeID);
    g.Befehl_Auswahl = static_cast<int16_t>(w.KVLEdit_FPL.lstBefehle.value());
    // Row 0 is the heading and -1 means no selection. Both leave the current command and the
    // fields as they are; only the help topic has gone back to 960.
    if (g.Befehl_Auswahl <= 0)
        return;
    g.Akt_Befehl = g.Befehl_Auswahl;
    const int c = g.Akt_Befehl;
    const QString buchstabe = g.Befehl_Tab(c, 0);
    f.lblBemerkung.setCaption(g.Befehl_Tab(c, 1));
    msk(1).setText(buchstabe);

    Felder_Zeigen(c);
    msk(1).setWidth(32);
    // The limit comes from the new command's count: 1 for E clears the masks of fields 2 and 3,
    // and 5 for L is held at field 6.
    const int bis = std::min(Feldanzahl(c) + 2, 6);
    for (int k = 2; k <= bis; ++k)
        msk(k).setMask(QString());
    // Fields 2 to 6 are emptied, along with the text boxes that can stand in for fields 2 and 3.
    // Field 1 keeps its letter, and field 7 is only tested.
    for (int k = 1; k <= 7; ++k) {
        if (k >= 2 && k <= 6) {
            msk(k).setText(QString());
            if (k == 2)
                f.txbTxt2.setText(QString());
            if (k == 3)
                f.txbTxt3.setText(QString());
        }
        // A copy of k, so a change made to it by the call could not disturb the loop.
        int16_t feld = static_cast<int16_t>(k);
        Test_Eingabe(feld);
        // Cleared after the test, so that nothing the test may have written there remains. The
        // phrase for field 1 must therefore be set after this loop.
        g.Zeilen_Erklaerung[static_cast<std::size_t>(k)].clear();
    }
    f.txbAnmerk.setText(QString());
    msk(1).setMask(QStringLiteral("&"));
    msk(1).setPromptChar(u' ');
    msk(1).setWidth(32);
    msk(1).setText(buchstabe);

    // Lines with these two commands have no separate remark. The controls keep their state from
    // one click to the next, so the other commands have to show them again.
    const bool ohneAnmerkung = buchstabe == QLatin1String("/") || buchstabe == QLatin1String("*");
    for (vb::Control* c2 : {&f.lblAnmerk, &f.txbStern, &f.txbAnmerk})
        c2->setVisible(!ohneAnmerkung);

    // The command's layout.
    const Befehl_Layout& layout = Layout(c);
    // I, N, Q and V take a digit behind their letter, so their field 1 gets the mask "A#" and the
    // width 40.
    Maske_Setzen(msk(1), layout.code);
    for (int k = 1; k <= 5; ++k)
        if (layout.felder[k - 1].mask)
            Maske_Setzen(msk(k + 1), layout.felder[k - 1]);
    const QChar b = buchstabe.isEmpty() ? QChar(u' ') : buchstabe[0];
    switch (b.unicode()) {
    case 'A':
        f.lblHinweise.setVisible(false);
        break;
    case 'K':
        msk(4).setVisible(true);
        break;
    case 'N':
        f.txbTxt2.setWidth(280);
        break;
    case 'P':
        f.txbTxt2.setWidth(480);
        break;
    case '/':
        f.txbTxt3.setExtra(QStringLiteral("MaxLength"), 30);
        f.txbTxt3.setWidth(360);
        break;
    // Felder_Zeigen returns at once for this command, so the fields of the command before are
    // still visible and must be hidden here. The limit of 76 is the one named in the help text.
    case '*':
        f.txbTxt2.setExtra(QStringLiteral("MaxLength"), 76);
        f.txbTxt2.setWidth(480);
        f.txbTxt2.setVisible(true);
        msk(2).setVisible(false);
        msk(3).setVisible(false);
        msk(4).setVisible(false);
        // Fields 4 and 5 left over from F or L go as well.
        msk(5).setVisible(false);
        msk(6).setVisible(false);
        f.txbTxt3.setVisible(false);
        break;
    default:
        break;
    }
    Hilfetexte_Setzen(c);
    g.Zeilen_Erklaerung[1] = Erklaerung_Befehl(b);
    // Every command has its own help topic, 10 apart: A gets 970 and "*" gets 1230. The plain 960
    // is for no command chosen.
    g.EdHilfeID = static_cast<int16_t>(960 + 10 * c);
    Hilfe_ID_Setzen(f, 1, g.EdHilfeID);

    Felder_Anordnen();

    Fokus_Setzen(f, f.grdFahrpl);
    f.lblBemerkung.setCaption(g.Befehl_Tab(c, 1));
    f.lblBemerkung.setVisible(true);

    // These three take free text, so the text box replaces field 2 and gets the focus.
    if (b == u'N' || b == u'P' || b == u'*') {
        msk(2).setVisible(false);
        f.txbTxt2.setVisible(true);
        Fokus_Setzen(f, f.txbTxt2);
    } else if (msk(2).visible()) {
        Fokus_Setzen(f, msk(2));
    } else {
        // Reached when field 2 is hidden, which can happen when Felder_Zeigen did nothing because
        // the command window is not visible.
        Fokus_Setzen(f, msk(1));
    }
}

// Selects a row from code as a click would. An index outside the list removes the selection: with
// the 28 rows of the filled list, 28 becomes -1. A row already selected is left alone, so the
// input fields are not emptied again.
void Liste_Waehlen(int index)
{
    auto& liste = W().KVLEdit_FPL.lstBefehle;
    if (index < -1 || index >= liste.items().size())
        index = -1;
    if (liste.value() == index)
        return;
    // Set before the handler is called, because the handler reads the choice from the list.
    liste.setValue(index);
    lstBefehle_Click();
}

void KVLEdit_FPL_Load()
{
    auto& fpl = W().KVLEdit_FPL;
    // The size is set before the list is filled, since Befehlsliste_Fuellen takes the list's width
    // from the window.
    fpl.move(fpl.left(), fpl.top(), 2070, 6180);
    Befehlsliste_Fuellen();
}

// Each time the window becomes active, the help topic changes to 200. EdHilfeID is shared with the
// editor, and a click in the list or a resize replaces the value.
void KVLEdit_FPL_Activate()
{
    auto& g = Glob();
    W().KVLEdit_FPL.setCaption(Tx(u8"Fahrplan-Befehle für KARVINDOL 2001"));
    g.EdHilfeID = 200;
    Hilfe_ID_Setzen(W().KVLEdit_FPL, 1, g.EdHilfeID);
}

void Befehlsliste_Einpassen()
{
    // By the window's outer size: the frame takes the rest.
    auto& fpl = W().KVLEdit_FPL;
    // An outer size of 2070 by 6180 gives a list of 126 by 377.
    fpl.lstBefehle.setHeight(fpl.Aussen_Hoehe() / 15 - 35);
    fpl.lstBefehle.setWidth(fpl.Aussen_Breite() / 15 - 12);
}

// Keeps the window's top level with the editor's and fits the list to the new size. The help topic
// of both windows goes back to 960, even when a command is selected.
void KVLEdit_FPL_Resize()
{
    auto& g = Glob();
    auto& fpl = W().KVLEdit_FPL;
    fpl.setTop(W().KVLEdit.top());
    Befehlsliste_Einpassen();
    g.EdHilfeID = 960;
    Hilfe_ID_Setzen(fpl, 1, g.EdHilfeID);
    Hilfe_ID_Setzen(W().KVLEdit, 1, g.EdHilfeID);
}

void KVLEdit_FPL_QueryUnload() { EdHilfe_Schliessen(); }

} // namespace kvledit
