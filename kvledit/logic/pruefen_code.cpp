// Feld_Pruefen: the code field and field 1.
#include "kvledit/logic/befehlsliste.h"
#include "kvledit/logic/pruefen_intern.h"
#include "platform/vb_strings.h"

namespace kvledit::pruefen {

using vb::Left;
using vb::Trim;
using vb::Val;

namespace {

QString ZW() { return Glob().Zeilenwechsel; }

// Zero does not count here, unlike in Ziffer: N3 names number 3, while N0 is refused.
bool istZahlZiffer(QChar c) { return c >= u'1' && c <= u'9'; }

// The mask's length is also the entry's limit, so "C####" takes five characters. Visibility is not
// touched; callers show or hide the field themselves.
void Maske(int feld, const char* mask, QChar prompt, int breite)
{
    auto& m = msk(feld);
    m.setMask(QString::fromLatin1(mask));
    m.setPromptChar(prompt);
    m.setMaxLength(static_cast<int>(qstrlen(mask)));
    m.setWidth(breite);
}

// Conditions F: the kind in field 1 lays out fields 2 to 4.
bool F_Art(const QString& art)
{
    // Row 6 of the table belongs to F, and its columns 3 to 5 hold the hints for masks 3 to 5,
    // which are fields 2 to 4. The entries are overwritten in place and stay until another kind is
    // entered.
    auto& tab = Glob().Befehl_Tab;
    const QString undOder = Tx(u8"wahlweise: AND oder OR");
    const QString rgo = Tx(u8"R (rot), G (grün) oder O (orange)");
    auto hilfe = [&](const QString& f2, const QString& f3, const QString& f4) {
        tab(6, 3) = f2;
        tab(6, 4) = f3;
        // A null string leaves column 5 as it is. Kind V passes one, as its AND or OR already goes
        // into mask 4.
        if (!f4.isNull())
            tab(6, 5) = f4;
    };
    // Three places are enough for AND as well as OR.
    auto feld4 = [] {
        Maske(5, "CCC", u'_', 48);
        msk(5).setVisible(true);
    };
    if (art == QLatin1String("K")) {
        E(2) = Tx(u8"Kontakt-Nr. ");
        Maske(3, "####", u'_', 56);
        Maske(4, "?", u' ', 32);
        feld4();
        hilfe(Tx(u8"Kontaktnummer¶0 bis 1056"), Tx(u8"B (belegt) oder¶F (frei) oder¶X (Wechsel auf frei)"), undOder);
    } else if (art == QLatin1String("M") || art == QLatin1String("S")) {
        const bool m = art == QLatin1String("M");
        E(2) = m ? Tx(u8"Magnetartikel-Nr. ") : Tx(u8"Signal-Nr. ");
        Maske(3, "####", u'_', 56);
        Maske(4, "?", u' ', 32);
        feld4();
        // The hint reuses the piece just written to E(2), so that assignment has to come first.
        hilfe(E(2) + ZW() + Tx(u8"0 bis 1024"), rgo, undOder);
    } else if (art == QLatin1String("T")) {
        E(2) = Tx(u8"Modelluhrzeit") + QLatin1Char(' ');
        Maske(3, "CCC", u'_', 48);
        Maske(4, "C##", u'_', 40);
        Maske(5, "##", u'_', 48);
        msk(5).setVisible(true);
        hilfe(Tx(u8"Modell-Stunde¶0 bis 23"), Tx(u8"Modell-Minute¶0 bis 59"), undOder);
    } else if (art == QLatin1String("V")) {
        E(2) = Tx(u8"SET-Variable");
        Maske(3, "CCCCC", u'_', 64);
        Maske(4, "CCC", u'_', 48);
        hilfe(Tx(u8"Wert der SET-Variable¶0 bis 9999,¶< oder > Zeichen sind möglich"), undOder, QString());
    } else if (art == QLatin1String("X")) {
        E(2) = Tx(u8"Fahrstraße Nr. ");
        Maske(3, "###", u'_', 48);
        Maske(4, "?", u' ', 32);
        feld4();
        hilfe(Tx(u8"Fahrstraßen-Nr.¶0 bis 512"), Tx(u8"R (reserviert) oder F (frei)"), undOder);
    } else if (art == QLatin1String("D")) {
        E(2) = Tx(u8"Wert von Marker-Nr.");
        Maske(3, "##", u'_', 40);
        // The leading C leaves room for < or >, or for the letters G and U; <9999 fills all five
        // places.
        Maske(4, "C####", u'_', 64);
        feld4();
        hilfe(Tx(u8"Marker-Nr¶1 bis 99"),
              Tx(u8"Markerwert¶0 bis 9999¶< oder > Zeichen sind möglich;¶oder G=gerade oder U=ungerade"), undOder);
    } else if (art == QLatin1String("Z")) {
        E(2) = Tx(u8"Universalzähler-Nr. ");
        Maske(3, "####", u'_', 64);
        Maske(4, "C#####", u'_', 72);
        feld4();
        hilfe(Tx(u8"Universalzähler-Nr.¶0 bis 1024"),
              Tx(u8"Zählerwert¶-99999 bis 99999¶< oder > Zeichen sind möglich;¶oder G=gerade oder U=ungerade"), undOder);
    } else {
        // An empty kind ends here too. The caller hands it to Ablehnen, which ignores an empty
        // value, so nothing is marked.
        return false;
    }
    // Comes last, when the widths and the visibility of the masks are settled.
    Felder_Anordnen();
    return true;
}

// Queue operations Q: the operation in field 1 rewrites pieces 1 to 3.
bool Q_Operation(const QString& op)
{
    auto& tab = Glob().Befehl_Tab;
    const QString queue = Tx(u8"Queue");
    const QString feldVon = Tx(u8"Feld von Queue-Nr. ");
    // Sets up mask 4, the operation's further value. For a hidden field Maske is not called, so
    // the empty mask and width 0 passed for M and V are never used.
    auto feld3 = [](bool zeigen, const char* mask, int breite) {
        msk(4).setVisible(zeigen);
        if (zeigen)
            Maske(4, mask, u'_', breite);
    };
    // Written before the operation is known, so an unknown one changes pieces 1 and 3 as well.
    E(1) = queue + QStringLiteral(": ");
    E(3).clear();
    if (op == QLatin1String("A") || op == QLatin1String("E")) {
        E(2) = op == QLatin1String("A") ? QStringLiteral("1. ") + feldVon : Tx(u8"Nächstes Feld von Queue-Nr. ");
        feld3(true, "####", 56);
        tab(15, 4) = Tx(u8"Wert¶1 bis 9999");
    } else if (op == QLatin1String("G")) {
        E(2) = Tx(u8"Gehe zum") + QLatin1Char(' ');
        E(3) = feldVon;
        feld3(true, "99", 40);
        tab(15, 4) = Tx(u8"Gehe zum") + Tx(u8" Feld ");
    } else if (op == QLatin1String("M")) {
        E(2) = Tx(u8"Bringe SET-Variable zum aktuellem") + QLatin1Char(' ') + feldVon;
        feld3(false, "", 0);
        tab(15, 4) = Tx(u8"Bringe SET-Variable zum aktuellem") + feldVon;
    } else if (op == QLatin1String("P")) {
        E(2) = Tx(u8"Addiere auf aktuelles") + QLatin1Char(' ');
        E(3) = feldVon;
        feld3(true, "9999", 56);
        tab(15, 4) = Tx(u8"Addiere auf aktuelles") + feldVon;
    } else if (op == QLatin1String("S")) {
        // The colon is dropped because piece 2 begins with a hyphen: the two join to "Queue-Nr. ".
        E(1) = queue;
        E(2) = QStringLiteral("-") + Tx(u8"Nr. ");
        E(3) = Tx(u8"n weiterschalten ");
        // A sign must be typable for the signed steps.
        feld3(true, "C9", 40);
        tab(15, 4) = Tx(u8"Step ") + Tx(u8"-9 bis +9");
    } else if (op == QLatin1String("V")) {
        E(2) = Tx(u8"Übergabe aktueller Wert von Queue-Nr. ");
        feld3(false, "", 0);
        tab(15, 4) = Tx(u8"Wert¶1 bis 9999");
    } else {
        return false;
    }
    return true;
}

// The value counts tenths of a second, and the comma is placed by cutting the text: 5 gives 0,5,
// 25 gives 2,5 and 125 gives 12,5. An empty value reads as 0 and gives 0,0. Anything above 999 or
// below 0 returns false, and the caller refuses it.
bool Z_Verzoegerung(const QString& v)
{
    const double n = Val(v);
    const QString ds = Tx(u8",");
    const QString sek = QLatin1Char(' ') + Tx(u8"Sekunden") + QLatin1Char('.');
    if (n == 0)
        E(2) = QStringLiteral("0") + ds + QStringLiteral("0 ") + Tx(u8"Sekunden") + QLatin1Char('.');
    else if (n >= 1 && n <= 9)
        E(2) = QStringLiteral("0") + ds + v + sek;
    else if (n >= 10 && n <= 99)
        E(2) = v.left(1) + ds + v.right(1) + sek;
    else if (n >= 100 && n <= 999)
        E(2) = v.left(2) + ds + v.right(1) + sek;
    else
        return false;
    return true;
}

void Ablauf_Art(const QString& art)
{
    auto& f = W().KVLEdit;
    auto& tab = Glob().Befehl_Tab;
    if (art == QLatin1String("I") || art == QLatin1String("M")) {
        const QString text = art == QLatin1String("I") ? Tx(u8"Informationstext") : Tx(u8"Meldungstext");
        msk(3).setVisible(false);
        // The box takes over the left edge of the mask it replaces; hiding the mask does not
        // change that position.
        f.txbTxt3.setLeft(msk(3).left());
        f.txbTxt3.setExtra(QStringLiteral("MaxLength"), 30);
        f.txbTxt3.setWidth(420);
        f.txbTxt3.setVisible(true);
        E(2) = QLatin1Char(' ') + text + QStringLiteral(": ");
        tab(25, 3) = text;
    } else if (art == QLatin1String("T")) {
        f.txbTxt3.setVisible(false);
        msk(3).setMask(QStringLiteral("a"));
        msk(3).setPromptChar(u' ');
        msk(3).setWidth(24);
        msk(3).setVisible(true);
        E(2) = QStringLiteral(" TRACE: ");
        tab(25, 3) = Tx(u8"TRACE aus/einschalten¶0 = ausschalten¶1 = einschalten");
    }
}

} // namespace

// Page 960 is the default that I, N, Q and V replace with their own. Only N can be refused here:
// an unknown letter passes and is reported by Feld2_Pruefen. Where no case writes piece 1, it
// keeps what it held before.
void Feld1_Pruefen()
{
    auto& f = W().KVLEdit;
    Seite(960);
    msk(1).setForeColor(Schwarz);
    const QString text = msk(1).text();
    QString wert;
    // A remark needs more room than the mask gives, so the text box takes its place. Feld2_Pruefen
    // later reads whichever of the two is visible.
    if (text == QLatin1String("*")) {
        f.txbTxt2.setVisible(true);
        msk(2).setVisible(false);
        f.txbTxt2.setLeft(msk(2).left());
        wert = text;
    } else {
        wert = Trim(Code());
    }
    const QString code = Code();
    const QChar erster = code.isEmpty() ? QChar() : code[0];
    const QChar ziffer = code.isEmpty() ? QChar() : code[code.size() - 1];
    const bool mitZiffer = code.size() > 1 && istZahlZiffer(ziffer);
    switch (erster.unicode()) {
    case 'I':
        Seite(1050);
        if (mitZiffer)
            E(1) = Tx(u8"Erzeuge Zufallszahl") + QLatin1Char(' ') + Tx(u8"für ") + Tx(u8"Nr. ") + ziffer + Tx(u8" zwischen ")
                   + QLatin1Char(' ');
        break;
    case 'N':
        Seite(1090);
        // wert is the trimmed code, so N followed by a blank still counts as a single character.
        // In this case it holds at least the N, which makes the access to its last character
        // valid.
        if (wert.size() == 1)
            E(1) = Tx(u8"Nachladen von Fahrplan ") + QLatin1Char(' ');
        else if (istZahlZiffer(wert[wert.size() - 1]))
            E(1) = Tx(u8"Nachladen von Fahrplan ") + Tx(u8"Nr. ") + wert[wert.size() - 1] + QLatin1Char(' ');
        else {
            // Returns without Ende, which would replace the "Falsche Eingabe" caption with the
            // explanation.
            Ablehnen(1, wert);
            return;
        }
        break;
    case 'Q':
        Seite(1110);
        if (mitZiffer)
            E(1) = Tx(u8"Queue") + QLatin1Char(' ') + Tx(u8"für ") + Tx(u8"Fahrpl.-Nr. ") + ziffer + QStringLiteral(": ");
        break;
    case 'V':
        Seite(1160);
        if (mitZiffer)
            E(1) = Tx(u8"SET-Variable") + QLatin1Char(' ') + Tx(u8"für ") + Tx(u8"Nr. ") + ziffer + QLatin1Char(' ');
        break;
    default:
        break;
    }
    Ende();
}

// Checks the field after the code, whose meaning depends on the code letter. The later fields are
// emptied first, then the case for the letter either writes piece 2 and goes on to Ende, or
// refuses the value and returns at once.
void Feld2_Pruefen()
{
    auto& f = W().KVLEdit;
    msk(2).setForeColor(Schwarz);
    f.txbTxt2.setForeColor(Schwarz);
    const QString text = f.txbTxt2.visible() ? f.txbTxt2.text() : msk(2).text();
    // Ablehnen leaves the piece alone when the value is empty, so the old one must be removed
    // here.
    if (Trim(text).isEmpty())
        E(2).clear();
    // Masks 3 to 6 depend on this field, so their contents and pieces are dropped. This has to
    // happen before the switch, because H and Q write a new piece 3 there.
    for (int k = 3; k <= 6; ++k) {
        msk(k).setText(QString());
        E(k).clear();
    }
    // This caption stays when an empty value is refused: Ablehnen does nothing then and Ende is
    // not reached.
    f.lblBemerkung.setCaption(E(1) + E(2));
    const QString wert = Wert_aus(text);
    // A number too large raises an overflow here, which Feld_Pruefen turns into a refusal; the
    // later fields are already empty by then.
    const double n = Val(wert);
    const QString code = Trim(Code());
    const QChar c = code.isEmpty() ? QChar() : code[0];
    // Accepts lo to hi inclusive: for B, 1056 passes and 1057 is refused. An empty value reads as
    // 0, so it passes where lo is 0; for D, with lo 1, it fails but is not marked. The help page
    // changes only on success.
    auto bereich = [&](double lo, double hi, int16_t seite, const QString& stueck) {
        if (n < lo || n > hi) {
            Ablehnen(2, wert);
            return false;
        }
        E(2) = stueck;
        Seite(seite);
        return true;
    };
    switch (c.unicode()) {
    case 'A': {
        const char8_t* wort = nullptr;
        if (wert == QLatin1String("M"))
            wort = u8"Magnetartikel";
        else if (wert == QLatin1String("K") || wert == QLatin1String("C"))
            wort = u8"Kontakte";
        else if (wert == QLatin1String("F") || wert == QLatin1String("R"))
            wort = u8"Fahrstraßen";
        if (!wort)
            return Ablehnen(2, wert);
        E(2) = Tx(u8", aber nur ") + QLatin1Char(' ') + Tx(wort) + QLatin1Char('.');
        break;
    }
    case 'B':
        if (!bereich(0, 1056, 980, wert + QLatin1Char(' ')))
            return;
        break;
    case 'C':
        if (!bereich(0, 9999, 990, Tx(u8"Nr. ") + wert + QLatin1Char(' ')))
            return;
        break;
    case 'D':
        if (!bereich(1, 99, 1000, QStringLiteral("-") + Tx(u8"Nr. ") + wert + QLatin1Char(' ')))
            return;
        break;
    case 'E':
        Seite(1010);
        if (wert == QLatin1String("U"))
            E(2) = Tx(u8"Unterprogramm") + QLatin1Char('.');
        else if (wert == QLatin1String("W"))
            E(2) = Tx(u8"Wiederholschleife") + QLatin1Char('.');
        else if (wert.isEmpty()) {
            // Blanks alone mean the main program, so E followed by a typed blank is explained as
            // such. With no text at all, the piece stays cleared.
            if (!text.isEmpty())
                E(2) = Tx(u8"Hauptprogramm") + QLatin1Char('.');
        } else
            return Ablehnen(2, wert);
        break;
    case 'F':
        Seite(1020);
        // These widths stand if the kind is refused; each kind F_Art knows sets its own for both
        // masks.
        msk(3).setWidth(56);
        msk(4).setWidth(32);
        if (!F_Art(wert))
            return Ablehnen(2, wert);
        break;
    case 'G':
        Seite(1030);
        // Uses the text as typed, neither trimmed nor put in upper case as wert would be.
        E(2) = msk(2).text();
        break;
    case 'H':
        if (!bereich(0, 1056, 1040, wert + Tx(u8" und speichere in SET-Variable")))
            return;
        // Closes the sentence while mask 3 is still empty: 17 reads "17 und speichere in
        // SET-Variable."
        E(3) = QStringLiteral(".");
        Glob().Befehl_Tab(8, 3) = Tx(u8"wahlweise: Fahrplan-Nr.¶(1 bis 9)");
        break;
    case 'I':
        E(2) = wert + Tx(u8" und ");
        Seite(1050);
        break;
    case 'K':
        if (!bereich(0, 1056, 1060, wert + QLatin1Char(' ')))
            return;
        break;
    case 'L':
        if (!bereich(0, 9999, 1070, wert + QLatin1Char(' ')))
            return;
        msk(6).setMask(QStringLiteral("#"));
        msk(6).setPromptChar(u' ');
        msk(6).setWidth(32);
        break;
    case 'M':
        if (!bereich(0, 1024, 1080, wert + QLatin1Char(' ')))
            return;
        break;
    case 'N':
        E(2) = wert;
        Seite(1090);
        break;
    case 'P':
        // Only the first three characters are judged, enough to tell 100 from 99: 99 passes, 100
        // is refused.
        if (Val(Left(wert, 3)) > 99)
            return Ablehnen(2, wert);
        E(2) = wert;
        Seite(1100);
        break;
    case 'Q':
        Seite(1110);
        // An empty operation skips Q_Operation, so piece 1 and the hint keep their present text.
        if (!wert.isEmpty() && !Q_Operation(wert))
            return Ablehnen(2, wert);
        break;
    case 'R':
        E(2) = wert;
        Seite(1120);
        break;
    case 'S':
        if (!bereich(0, 1024, 1130, wert + QLatin1Char(' ')))
            return;
        break;
    case 'T':
        Seite(1140);
        if (n < 0 || n > 23)
            return Ablehnen(2, wert);
        // A single digit gets a leading zero, 7 becoming 07, while a lone 0 stays 0. The empty
        // value also reads as 0 and needs its own branch, or it would show as a zero.
        if (n > 9)
            E(2) = wert;
        else if (wert.isEmpty())
            E(2).clear();
        else if (wert == QLatin1String("0"))
            E(2) = QStringLiteral("0");
        else
            E(2) = QStringLiteral("0") + wert;
        break;
    case 'U':
        E(2) = QStringLiteral(": ") + wert + QLatin1Char('.');
        Seite(1150);
        break;
    case 'V':
        E(2) = Tx(u8"auf den Wert ") + wert + QLatin1Char('.');
        Seite(1160);
        break;
    case 'W':
        E(2) = wert + Tx(u8" mal") + QLatin1Char('.');
        Seite(1170);
        break;
    case 'X':
        // The page is set before the check, so a refused number still has the help of its own
        // command; bereich leaves the page alone in that case.
        Seite(1180);
        if (n < 0 || n > 512)
            return Ablehnen(2, wert);
        E(2) = wert;
        break;
    case 'Y':
        Seite(1190);
        if (n < 1 || n > 99)
            return Ablehnen(2, wert);
        E(2) = wert;
        break;
    case 'Z':
        Seite(1200);
        // An empty value is accepted here as 0 and puts "0,0" into the piece that was cleared
        // above.
        if (!Z_Verzoegerung(wert))
            return Ablehnen(2, wert);
        break;
    case '/':
        Seite(1210);
        Ablauf_Art(wert);
        break;
    case '!':
        E(2) = wert;
        Seite(1220);
        break;
    case '*':
        E(2) = wert;
        Seite(1230);
        break;
    default:
        // Reached by letters without a case, such as J and O, and by an empty code. Piece 1 itself
        // carries the message and Ende shows it, in black and without beeps, as Ablehnen is not
        // involved.
        E(1) = Tx(u8"Unbekannter Befehl");
        E(2).clear();
        Seite(960);
        Liste_Waehlen(0);
        break;
    }
    Ende();
}

} // namespace kvledit::pruefen
