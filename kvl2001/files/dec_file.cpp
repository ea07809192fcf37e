/*
 * Reads and writes decoder files as a strict sequence of CV records. Reading collects values and
 * the first fault in a Dec_Inhalt, while writing produces the same sequence and commits it at the
 * end.
 */
#include "kvl2001/files/dec_file.h"

namespace kvl {

namespace {

// Only the beginning is compared, so any version number after it is accepted.
bool istKopf(const QString& item)
{
    return item.startsWith(QLatin1String("### L-Decoder")) || item.startsWith(QLatin1String("### Locomotive Decoder"));
}

} // namespace

Dec_Inhalt Dec_Lesen(vb::FileChannel& datei)
{
    Dec_Inhalt d;
    d.Kopf = datei.inputText();
    d.Kopf_OK = istKopf(d.Kopf);
    if (!d.Kopf_OK)
        return d;
    // An end mark before CV 255 is no fault; the remaining CVs stay 0 and unread. After CV 255 the
    // loop ends without reading the mark.
    for (int erwartet = 1; erwartet <= Dec_Anzahl; ++erwartet) {
        const int nr = datei.inputInt16();
        if (nr == Dec_Ende)
            break;
        if (nr != erwartet) {
            d.Fehler = true;
            d.Detail = QStringLiteral("CV: ") + QString::number(erwartet) + QStringLiteral("<>") + QString::number(nr);
            break;
        }
        const int wert = datei.inputInt16();
        d.Gelesen[erwartet] = true;
        if (wert >= 0 && wert <= 255) {
            d.Werte[erwartet] = static_cast<int16_t>(wert);
            continue;
        }
        // Out-of-range values are held to the nearer limit, 300 to 255 and -5 to 0, and reading
        // goes on. Detail keeps the first such value.
        d.Werte[erwartet] = static_cast<int16_t>(wert > 255 ? 255 : 0);
        if (d.Detail.isEmpty())
            d.Detail = QStringLiteral("CV") + QString::number(erwartet) + QStringLiteral(": ") + QString::number(wert);
        d.Fehler = true;
    }
    return d;
}

Dec_Inhalt Dec_Datei_Lesen(const QString& pfad)
{
    vb::FileChannel datei(pfad, vb::OpenMode::Input);
    return Dec_Lesen(datei);
}

QString Dec_Kopf(int Haupt, int Neben, int Revision)
{
    // The zeros are fixed text, not padding: 12, 0, 1 gives 12.00.001, and a two-digit part would
    // make its field longer.
    return QStringLiteral("### L-Decoder ") + QString::number(Haupt) + QStringLiteral(".0") + QString::number(Neben) +
           QStringLiteral(".00") + QString::number(Revision) + QStringLiteral(" ###");
}

void Dec_Datei_Schreiben(const QString& pfad, const QString& kopf, const std::array<int16_t, Dec_Anzahl + 1>& Werte,
                         int16_t CV1)
{
    vb::FileChannel datei(pfad, vb::OpenMode::Output);
    datei.write(kopf);
    datei.write(1, CV1);
    for (int cv = 2; cv <= Dec_Anzahl; ++cv)
        datei.write(cv, Werte[cv]);
    datei.write(Dec_Ende);
    // Must stay last: a write that throws skips it, and the old file remains.
    datei.commit();
}

} // namespace kvl
