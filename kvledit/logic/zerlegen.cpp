/*
 * Translates between a line of the table and the edit fields. Towards the fields, a line is cut at
 * its commas into Zeilen_Teile, and cmdHol_Zei_Click loads and checks the parts. Towards the
 * table, Zeile_Bauen joins the fields with ", ", Bemerkung_Anhaengen adds the remark, and the two
 * transfer buttons write the result to table and grid. Lines starting with '*' are comments as a
 * whole, and in lines starting with '/' a later " *" is ordinary text; both directions have to
 * treat these alike.
 */
#include "kvledit/logic/zerlegen.h"

#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "kvledit/logic/pruefen.h"
#include "kvledit/logic/texte.h"
#include "kvledit/logic/zeilen.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

namespace kvledit {

using vb::Left;
using vb::LTrim;
using vb::Mid;
using vb::RTrim;
using vb::Trim;
using vb::UCase;

namespace {

// Splits at the first comma: the text before it and after it; false when
// there is none.
bool teilen(const QString& s, QString& vor, QString& nach)
{
    const qsizetype p = s.indexOf(QLatin1Char(','));
    if (p < 0)
        return false;
    // vor is written before nach is cut from s, so neither may be the same string as s.
    vor = s.left(p);
    nach = s.mid(p + 1);
    return true;
}

bool istEinerVon(const QString& text, std::initializer_list<const char*> werte)
{
    for (const char* w : werte)
        if (text == QLatin1String(w))
            return true;
    return false;
}

} // namespace

void Zeile_Zerlegen(QString& zeile, QString& code, QString& feld1, QString& feld2, QString& feld3, QString& feld4,
                    QString& feld5, QString*)
{
    // Everything is emptied first, because the function returns as soon as the commas run out and
    // the remaining fields must then be empty.
    code.clear();
    feld1.clear();
    feld2.clear();
    feld3.clear();
    feld4.clear();
    feld5.clear();
    // This trims the caller's string too: cmdHol_Zei_Click passes the table entry itself. The
    // remark is cut only from the copy linie, so the caller can still read it from the line
    // afterwards.
    zeile = Trim(zeile);
    QString linie = zeile;
    if (linie.startsWith(QLatin1Char('*'))) {
        code = QStringLiteral("*");
        feld1 = linie.mid(1);
        return;
    }
    if (!linie.startsWith(QLatin1Char('/'))) {
        const qsizetype p = linie.indexOf(QStringLiteral(" *"));
        // Cuts off the remark: "A, 1  * note" leaves "A, 1" once trimmed.
        if (p >= 0)
            linie = linie.left(p + 1);
    }
    QString teil = Trim(linie);
    QString vor, nach;
    if (!teilen(teil, vor, nach)) {
        // Without a comma the first character alone is the code and the rest is field 1: "A 12"
        // gives "A" and "12".
        code = Trim(Left(teil, 1));
        feld1 = Trim(teil.mid(1));
        return;
    }
    code = Trim(vor);
    teil = Trim(nach);
    if (!teilen(teil, vor, nach)) {
        feld1 = Trim(teil);
        return;
    }
    feld1 = Trim(vor);
    teil = LTrim(nach);
    if (!teilen(teil, vor, nach)) {
        feld2 = Trim(teil);
        return;
    }
    feld2 = Trim(vor);
    teil = Trim(nach);
    if (!teilen(teil, vor, nach)) {
        feld3 = Trim(teil);
        return;
    }
    feld3 = Trim(vor);
    teil = LTrim(nach);
    if (!teilen(teil, vor, nach)) {
        feld4 = LTrim(teil);
        return;
    }
    feld4 = LTrim(vor);
    // The last field takes all that is left, further commas included: "a,b,c,d,e,f,g" ends with
    // "f,g" here.
    feld5 = RTrim(nach);
}

void Zeile_Zerlegen_Teile(QString& zeile)
{
    auto& t = Glob().Zeilen_Teile;
    // Part 1 is the code and parts 2 to 6 are fields 1 to 5, so part k + 1 belongs to edit field k
    // + 1.
    Zeile_Zerlegen(zeile, t[1], t[2], t[3], t[4], t[5], t[6]);
}

void cmdHol_Zei_Click()
{
    auto& g = Glob();
    auto& f = W().KVLEdit;
    g.EdGeaendert = -1;
    f.grdFahrpl.setCol(1);
    const int r = f.grdFahrpl.row();
    // The fields are cleared before the row is looked at, so fetching an empty row leaves them
    // blank.
    for (int i = 1; i <= 7; ++i)
        msk(i).setText(QString());
    if (r < 1 || r > g.Zeilen_Anzahl || Trim(g.Zeilen_Tab[r]).isEmpty())
        return;
    QString& eintrag = g.Zeilen_Tab[r];
    msk(1).setText(UCase(Left(eintrag, 1)));
    if (eintrag.startsWith(QLatin1Char('*'))) {
        // Mid counts from 1, so this skips the "* " that Zeile_Bauen puts in front.
        f.txbTxt2.setText(Mid(eintrag, 3));
    } else {
        Zeile_Zerlegen_Teile(eintrag);
        auto& t = g.Zeilen_Teile;
        msk(1).setText(Trim(t[1]));
        // The fetch button keeps the focus while the line is loaded, so the
        // fields are checked once, here, and not by their change handling.
        f.ActiveControl = &f.cmdHol_Zei;
        // The first empty part ends the loading. Parts 2 and 3 go to the free text boxes when
        // these are visible, otherwise to the numbered fields.
        for (int k = 1; k <= 5; ++k) {
            const QString feld = t[static_cast<std::size_t>(k + 1)];
            if (feld.isEmpty())
                break;
            if (k == 1 && f.txbTxt2.visible())
                f.txbTxt2.setText(Trim(feld));
            else if (k == 2 && f.txbTxt3.visible())
                f.txbTxt3.setText(Trim(feld));
            else
                msk(k + 1).setText(Trim(feld));
            Feld_Pruefen(static_cast<int16_t>(k + 1));
        }
    }
    Zeilennummer_Faerben(r);
    if (!eintrag.startsWith(QLatin1Char('*')) && !eintrag.startsWith(QLatin1Char('/'))) {
        const qsizetype p = eintrag.indexOf(QStringLiteral(" *"));
        if (p >= 0)
            f.txbAnmerk.setText(Trim(eintrag.mid(p + 2)));
    }
}

namespace {

// Builds the line from the edit fields; leer: the rules of the transfer into
// the first empty row.
QString Zeile_Bauen(bool leer)
{
    auto& f = W().KVLEdit;
    const QString code = msk(1).text();
    const QString f1 = msk(2).text();
    const QString f2 = msk(3).text();
    const QString t2 = f.txbTxt2.text();
    const QString t3 = f.txbTxt3.text();
    // For the first empty row the code must be exactly "*"; for a numbered row it is enough that
    // it starts with it.
    const bool bemerkung = leer ? code == QLatin1String("*") : code.startsWith(QLatin1Char('*'));
    QString z;
    if (bemerkung)
        return QStringLiteral("* ") + t2;

    if (!code.isEmpty())
        z = leer ? UCase(Trim(code)) : UCase(code);

    const QString komma = QStringLiteral(", ");
    if (msk(2).visible() && !f1.isEmpty()) {
        // These codes take their first field in lower case, all others in upper case: "k" with
        // "AB" becomes "K, ab".
        if (istEinerVon(code, {"v", "V", "k", "K", "b", "B", "h", "H"}))
            z += komma + vb::LCase(f1);
        else
            z += komma + UCase(Trim(f1));
    } else if (!msk(2).visible()) {
        // A hidden field 2 means the text comes from txbTxt2. A numbered row takes it as typed;
        // the first empty row does so only for codes starting with N or P and otherwise converts
        // it to upper case.
        if (leer) {
            const QString erster = UCase(Left(Trim(code), 1));
            if (erster == QLatin1String("N") || erster == QLatin1String("P"))
                z += komma + t2;
            else if (!t2.isEmpty())
                z += komma + UCase(t2);
        } else if (!t2.isEmpty()) {
            z += komma + t2;
        }
    }

    const bool infoOderMeldung = code == QLatin1String("/") && istEinerVon(UCase(f1), {"I", "M"});
    if (msk(3).visible() && !f2.isEmpty()) {
        if (istEinerVon(f1, {"v", "V", "k", "K"}))
            z += komma + vb::LCase(f2);
        else if (!leer && infoOderMeldung)
            z += komma + t3;
        else
            z += komma + UCase(Trim(f2));
    } else if (!msk(3).visible() && !t3.isEmpty()) {
        if (!leer || infoOderMeldung)
            z += komma + t3;
        else
            z += komma + UCase(t3);
    }

    for (int k = 4; k <= 7; ++k)
        if (!msk(k).text().isEmpty())
            z += komma + UCase(Trim(msk(k).text()));
    return z;
}

void Bemerkung_Anhaengen(QString& z)
{
    const QString anmerkung = Trim(W().KVLEdit.txbAnmerk.text());
    // The blank before the star is what Zeile_Zerlegen and cmdHol_Zei_Click look for. Lines
    // starting with '*' or '/' get no remark, since it would not be read back as one.
    if (!z.startsWith(QLatin1Char('*')) && !z.startsWith(QLatin1Char('/')) && !anmerkung.isEmpty())
        z += QStringLiteral("  * ") + anmerkung;
}

} // namespace

void cmdUeb_Zei_Click()
{
    auto& g = Glob();
    auto& f = W().KVLEdit;
    g.EdGeaendert = -1;
    f.grdFahrpl.setCol(1);
    const double wert = vb::Val(msk(0).text());
    // The range is checked on the double, before the cast, so a huge number cannot overflow the
    // int. An empty field counts as 0 and is refused; 3.7 means row 3.
    if (wert < 1 || wert > g.Zeilen_Anzahl) {
        // No row to put the line in: said, and nothing is written.
        vb::Beep();
        f.lblBemerkung.setCaption(Tx(u8"Falsche Zeilenummer!"));
        return;
    }
    const int r = static_cast<int>(wert);
    // The row has to be current before Zeilennummer_Faerben compares the entry with the grid's
    // current row.
    f.grdFahrpl.setRow(r);
    QString z = Zeile_Bauen(false);
    Bemerkung_Anhaengen(z);
    g.Zeilen_Tab[r] = z;
    Zeile_Zeigen(r);
    Zeilennummer_Faerben(r);
}

void cmdUeb_leerZ_Click()
{
    auto& g = Glob();
    auto& f = W().KVLEdit;
    // Kept so that the caption can be put back after a successful transfer; when no row is free,
    // the message stays instead.
    const QString erklaerung = f.lblBemerkung.caption();
    g.EdGeaendert = -1;
    f.grdFahrpl.setCol(1);
    // Rows start at 1, so 0 means that no empty row was found; the table is not enlarged here.
    int n = 0;
    for (int r = 1; r <= g.Zeilen_Anzahl; ++r)
        if (Trim(g.Zeilen_Tab[r]).isEmpty()) {
            n = r;
            break;
        }
    if (n == 0) {
        f.lblBemerkung.setCaption(Tx(u8"Kein Platz frei"));
        return;
    }
    QString z = Zeile_Bauen(true);
    Bemerkung_Anhaengen(z);
    g.Zeilen_Tab[n] = z;
    f.grdFahrpl.setRow(n);
    Zeile_Zeigen(n);
    Zeilennummer_Faerben(n);
    f.lblBemerkung.setCaption(erklaerung);
}

} // namespace kvledit
