#pragma once
// The frame of the layout file: the header line, the format level derived
// from it, and the section markers in their fixed order.

#include <QString>
#include <cstdint>

namespace kvl {

// The numeric value with which a text begins, blanks ignored, rounded to a
// whole number half to even; 0 when it begins with no digit.
int32_t Zahlenwert(const QString& text);

// FormatStufe of a layout whose header text (without quotes) is kopf.
int16_t FormatStufe_Ermitteln(const QString& kopf);

// The header text this program writes: "###  " + VersionText + "  ###  "
// + date + "  " + time + " = " + seconds since midnight.
QString Kopfzeile();

// Section markers, in file order.
namespace marker {
inline const QString Init = QStringLiteral("### INITIALIZATION ###");
inline const QString Grafik = QStringLiteral("### GRAPHIC FILE ###");
inline const QString GrafikAlt = QStringLiteral("###  GRAPHIC FILE"); // the converter's form
inline const QString Symbole = QStringLiteral("### SYMBOLS ###");
inline const QString Magnete = QStringLiteral("### MAGNETICS ###");
inline const QString Kontakte = QStringLiteral("### CONTACTS ###");
inline const QString Toene = QStringLiteral("### SOUNDS ###");
inline const QString Fahrstrassen = QStringLiteral("### ROUTES ###");
inline const QString FstElemente = QStringLiteral("### ROUTE-ELEMENTS ###");
inline const QString Marker = QStringLiteral("### MARKER ###");
inline const QString Loks = QStringLiteral("### LOCOMOTIVES ###");
inline const QString Zugverfolgung = QStringLiteral("### TRACKING ###");
inline const QString Uhr = QStringLiteral("### TIMER CONTROL ###");
inline const QString Fahrplaene = QStringLiteral("### SCHEDULES ###");
} // namespace marker

// The format level this program writes.
inline constexpr int16_t FormatStufe_Aktuell = 40;
// The terminator of most section bodies (LOCOMOTIVES ends with 10999).
inline constexpr int16_t Ende_Abschnitt = 9999;
inline constexpr int16_t Ende_Loks = 10999;

} // namespace kvl
