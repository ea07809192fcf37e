/*
 * Builds the load error's text and the contact line that Anlage_Einlesen adds to the marker when a
 * section throws KontaktAusserhalb.
 */
#include "kvl2001/files/load_error.h"

#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"

namespace kvl {

QString Ladefehler_Text(const QString& datei, const QString& zeile)
{
    return Txt().Einlesen + QLatin1Char(' ') + Txt().Datei + QLatin1Char(' ') + datei + QStringLiteral("\r\n") + zeile;
}

QString Kontakt_Zeile(int16_t nummer) { return Txt().Kontakt_Nr + vb::Str(nummer); }

} // namespace kvl
