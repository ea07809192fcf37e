#include "kvl2001/panel/digit_boxes.h"

#include "kvl2001/services/small_helpers.h"

namespace kvl {

bool Ziffern_Feld(vb::Control& box, int& wert)
{
    wert = 0;
    QString text = box.text();
    int16_t ok = 0;
    Ziffern_Pruef(text, ok);
    if (ok == 0) {
        box.setText(QString());
        return false;
    }
    if (text.isEmpty())
        return false;
    // At most a few digits; a longer text set by code still gives a value.
    bool gut = false;
    const long long v = text.left(9).toLongLong(&gut);
    wert = gut ? static_cast<int>(v) : 0;
    return true;
}

QString Zweistellig(int n) { return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n); }

} // namespace kvl
