/*
 * Checks one field of the edit row and supplies the helpers that the field checks share.
 * Feld_Pruefen resets the colours, reads the value of fields 4 to 7 and calls the check for the
 * field; a number without one just shows the joined explanation. The checks write their pieces
 * through E and finish with Ende, or with Ablehnen for a wrong value.
 */
#include "kvledit/logic/pruefen.h"

#include "kvledit/logic/pruefen_intern.h"
#include "kvledit/logic/start.h"
#include "platform/ui_port.h"
#include "platform/vb_error.h"
#include "platform/vb_strings.h"

namespace kvledit {

namespace pruefen {

QString& E(int k) { return Glob().Zeilen_Erklaerung[static_cast<std::size_t>(k)]; }

void Seite(int16_t id)
{
    Glob().EdHilfeID = id;
    Hilfe_ID_Setzen(W().KVLEdit, 1, id);
}

void Ablehnen(int Feld, const QString& wert)
{
    if (wert.isEmpty())
        return;
    auto& f = W().KVLEdit;
    E(Feld).clear();
    f.lblBemerkung.setForeColor(Rot);
    if (Feld >= 1 && Feld <= 7)
        msk(Feld).setForeColor(Rot);
    f.lblBemerkung.setCaption(Tx(u8"Falsche Eingabe"));
    vb::Beep();
    vb::Beep();
}

void Ende() { W().KVLEdit.lblBemerkung.setCaption(Erklaerung_bis(6)); }

QString Code() { return vb::UCase(msk(1).text()); }

QString Wert_aus(const QString& text)
{
    // Remark text keeps its case and blanks; for other codes " ab " becomes "AB".
    if (msk(1).text() == QLatin1String("*"))
        return text;
    return vb::UCase(vb::Trim(text));
}

QString Plain(double x) { return QString::number(x, 'g', 15); }

// The blank stands where the minus would: 5 gives " 5", -5 gives "-5".
QString Signed(double x) { return x < 0 ? Plain(x) : QLatin1Char(' ') + Plain(x); }

bool Ziffer(QChar c) { return c >= u'0' && c <= u'9'; }

bool BeginntMitZiffer(const QString& s) { return !s.isEmpty() && Ziffer(s[0]); }

} // namespace pruefen

using namespace pruefen;

void Feld_Pruefen(int16_t Feld)
{
    auto& f = W().KVLEdit;
    f.lblBemerkung.setForeColor(Schwarz);
    QString wert;
    if (Feld >= 4 && Feld <= 7) {
        msk(Feld).setForeColor(Schwarz);
        wert = Wert_aus(msk(Feld).text());
    }
    try {
        switch (Feld) {
        case 1: Feld1_Pruefen(); break;
        case 2: Feld2_Pruefen(); break;
        case 3: Feld3_Pruefen(); break;
        case 4: Feld4_Pruefen(wert); break;
        case 5: Feld5_Pruefen(wert); break;
        case 6: Feld6_Pruefen(wert); break;
        default: Ende(); break;
        }
    } catch (const vb::VbError& x) {
        // A number too large to read (1e400) fits no field: a wrong entry
        // like any other, not an error that ends the editor.
        if (x.number() != vb::errOverflow)
            throw;
        // Fields 1 to 3 were not read into wert, so their text is fetched here; with an empty
        // value Ablehnen would return without marking anything.
        const vb::Control& getippt = (Feld == 2 && f.txbTxt2.visible()) ? f.txbTxt2 : msk(Feld);
        Ablehnen(Feld, Feld >= 4 ? wert : Wert_aus(getippt.text()));
    }
}

} // namespace kvledit
