#pragma once
// What the three parts of Feld_Pruefen share.

#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "kvledit/logic/texte.h"

#include <QString>

namespace kvledit::pruefen {

inline constexpr uint32_t Rot = 0x0000FF;
inline constexpr uint32_t Schwarz = 0;

QString& E(int k); // Zeilen_Erklaerung(k)
void Seite(int16_t id);
// The rejection of field Feld with its value; does nothing for "".
void Ablehnen(int Feld, const QString& wert);
// Shows elements 1..6.
void Ende();
QString Code();                 // text of mskTxt1, upper-cased
QString Wert_aus(const QString& text); // trimmed and upper-cased, or as typed for "*"
QString Signed(double x);
QString Plain(double x);
bool Ziffer(QChar c);
bool BeginntMitZiffer(const QString& s);

void Feld1_Pruefen();  // the code field
void Feld2_Pruefen();  // field 1
void Feld3_Pruefen();  // field 2
void Feld4_Pruefen(const QString& wert);  // field 3
void Feld5_Pruefen(const QString& wert);  // field 4
void Feld6_Pruefen(const QString& wert);  // field 5

} // namespace kvledit::pruefen
