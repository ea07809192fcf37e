/*
 * Turns the header line of a layout file into a format level and builds the header for a new one.
 * Anlage_Kopf_Lesen hands its first line to FormatStufe_Ermitteln, which looks at fixed character
 * positions and uses Zahlenwert for the numbers there. The level then steers which fields the
 * section readers expect, so a shift in the header text changes how the rest of the file is read.
 */
#include "kvl2001/files/layout_format.h"

#include "kvl2001/core/globals.h"
#include "platform/file_number_text.h"
#include "platform/vb_clock.h"
#include "platform/vb_convert.h"

#include <QLocale>

namespace kvl {

int32_t Zahlenwert(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char(' '));
    qsizetype i = 0;
    QString zahl;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        zahl += s[i++];
    bool ziffer = false;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        zahl += s[i++];
        ziffer = true;
    }
    if (i < s.size() && s[i] == u'.') {
        zahl += s[i++];
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            zahl += s[i++];
            ziffer = true;
        }
    }
    if (!ziffer)
        return 0;
    const double wert = zahl.toDouble();
    // The header fields are short; a value beyond 32 bits cannot name a level.
    if (wert > 2147483647.0 || wert < -2147483648.0)
        return wert > 0 ? 2147483647 : -2147483647;
    return vb::CLng(wert);
}

int16_t FormatStufe_Ermitteln(const QString& kopf)
{
    // Positions count from 0 and include the leading "###  ", so this is character 10 of
    // VersionText.
    const QString v = kopf.mid(15, 4);
    if (v == u"12.0")
        return 40;
    if (v == u"11.0") {
        const int32_t r = Zahlenwert(kopf.mid(20, 5));
        if (r >= 0 && r <= 2)
            return 34;
        if (r >= 3 && r <= 7)
            return 35;
        return 36;
    }
    if (v == u"10.7")
        return 34;
    if (v == u"10.6")
        return 33;
    if (v == u"10.5")
        return Zahlenwert(kopf.mid(20, 4)) == 7 ? 32 : 31;
    // Any version text not matched above ends here. 1007 gives 7, 1013 gives 12, 1025 gives 25 and
    // 1033 gives 30; a field without digits reads as 0 and gives level 0.
    const int32_t b = Zahlenwert(kopf.mid(21, 4));
    if (b <= 1000)
        return 0;
    if (b <= 1011)
        return static_cast<int16_t>(b - 1000);
    if (b <= 1015)
        return 12;
    if (b == 1016)
        return 16;
    if (b >= 1020 && b <= 1029)
        return static_cast<int16_t>(b - 1000);
    if (b >= 1030 && b <= 1035)
        return 30;
    if (b == 1040)
        return 31;
    return 32;
}

QString Kopfzeile()
{
    const QLocale system = QLocale::system();
    // Date and time come from one clock reading, so midnight cannot fall between them.
    const QDateTime jetzt = vb::Now();
    // The system's long time form without a time-zone part.
    QString zeitForm = system.timeFormat(QLocale::LongFormat);
    zeitForm.remove(QLatin1Char('t'));
    zeitForm = zeitForm.trimmed();
    const QString sekunden = vb::numberText(vb::Timer(), vb::SingleDigits, system.decimalPoint().at(0));
    return QStringLiteral("###  ") + G().VersionText + QStringLiteral("  ###") + QStringLiteral("  ")
        + system.toString(jetzt.date(), QLocale::ShortFormat) + QStringLiteral("  ")
        + system.toString(jetzt.time(), zeitForm) + QStringLiteral(" = ") + sekunden;
}

} // namespace kvl
