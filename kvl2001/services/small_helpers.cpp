/*
 * Helpers for folder parts, digit checks, quotes and half-byte numbers; Ziffern_Pruef and
 * Anf_Ersetzen change the caller's string in place, and InitDir_setzen works on the main window's
 * file dialog.
 */
#include "kvl2001/services/small_helpers.h"

#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"
#include "platform/vb_error.h"

#include <QDir>

namespace kvl {

namespace {

// Names typed in the stored form use "\", names from this system's dialog
// use "/": the last of either ends the folder; "" when there is none.
QString ordnerTeil(const QString& name)
{
    // lastIndexOf gives -1 for a missing separator, so the larger index is the last one of either
    // sort. The separator stays in the result: "a\b/c.dat" gives "a\b/".
    const qsizetype trenner = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    return trenner < 0 ? QString() : name.left(trenner + 1);
}

} // namespace

void InitDir_setzen()
{
    CommonDialogState& dialog = frmKVL().cmdDialog;
    dialog.InitDir = ordnerTeil(dialog.FileName);
}

QString Datei_Ordner(const QString& name)
{
    const QString ordner = ordnerTeil(name);
    return ordner.isEmpty() ? QDir::currentPath() + QLatin1Char('/') : ordner;
}

void Ziffern_Pruef(QString& text, int16_t& ok)
{
    text = Trim(text);
    ok = -1;
    // Signs and decimal points fail too: " 12 " is trimmed to "12" and accepted, while "-5" beeps
    // once and stops at the minus.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            vb::Beep();
            ok = 0;
            return;
        }
    }
}

void Anf_Ersetzen(QString& text) { text.replace(QLatin1Char('"'), QLatin1Char('\'')); }

QString JaNein_Text(int16_t flag) { return flag == -1 ? Txt().JA : Txt().NEIN; }

void Fenster_OnTop(FormState& fenster) { fenster.setExtra(FensterOnTop_Eigenschaft, true); }

int16_t BCD_Zahl(const QByteArray& byte)
{
    if (byte.isEmpty())
        vb::raise(vb::errIllegalCall);
    const auto wert = static_cast<uint8_t>(byte[0]);
    // A half-byte above 9 adds two digits: 0x2F becomes "2" and "15", so 215. The largest result,
    // 1515 for 0xFF, still fits int16_t.
    const QString ziffern = QString::number(wert >> 4) + QString::number(wert & 0x0F);
    return static_cast<int16_t>(ziffern.toInt());
}

int16_t BCD_Version(const QByteArray& byte) { return BCD_Zahl(byte); }

} // namespace kvl
