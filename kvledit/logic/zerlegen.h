#pragma once
// Splitting a schedule line into code and fields (fetch) and building it
// from the edit fields again (the two transfers).

#include <QString>

namespace kvledit {

// Trims the line in place and splits it: code, fields 1..5. The eighth
// argument is not used.
void Zeile_Zerlegen(QString& zeile, QString& code, QString& feld1, QString& feld2, QString& feld3, QString& feld4,
                    QString& feld5, QString* unbenutzt = nullptr);
// Splits into Zeilen_Teile 1..6.
void Zeile_Zerlegen_Teile(QString& zeile);

void cmdHol_Zei_Click();
void cmdUeb_Zei_Click();
void cmdUeb_leerZ_Click();

} // namespace kvledit
