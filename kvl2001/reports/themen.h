#pragma once
// The topics of the operating-data view and the printout: per topic the
// column captions of its view page, the page's filler and its print branch.

#include <QString>
#include <cstdint>

namespace kvl {

// Train tracking (page and topic 8), parameters (9), schedules (10) and
// markers (11): captions, page fillers and print branches.
QString LokV_Spalten();
void LokV_Seite_Fuellen();
void LokV_Dru();
QString Param_Spalten();
void Param_Seite_Fuellen();
void Param_Dru();
QString Fpl_Spalten();
void Fpl_Seite_Fuellen();
void Fpl_Dru();
QString Marker_Spalten();
void Marker_Seite_Fuellen();
void Marker_Dru();
// The slot selectors of the view (vsbFNr) and of the print window (vsbPFNr).
void vsbFNr_Change();
void vsbPFNr_Change();
// A number in signed text form: a blank before it unless it is negative.
inline QString Vorzeichen_Text(long long n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

// Accessories (pages and topics 0 all, 1 turnouts, 2 signals).
QString Magn_Spalten();
void Magn_Seite_Fuellen(int16_t Seite);

// Contacts (page and topic 3).
QString Kont_Spalten();
void Kont_Seite_Fuellen();

// Tracks and special symbols, routes, sounds, locos (pages and topics 4 to 7).
QString Gleis_Spalten();
void Gleis_Seite_Fuellen();
QString FSt_Spalten();
void FSt_Seite_Fuellen();
QString Wav_Spalten();
void Wav_Seite_Fuellen();
QString Lok_Spalten();
void Lok_Seite_Fuellen();

// The class an accessory kind is listed under (1 turnouts, 2 signals,
// 0 others) in the view; -1 for a kind the view leaves out.
int16_t Magn_Klasse(int16_t Art);

} // namespace kvl

namespace kvl {

// Print branches; Seite is the page counter, running on across the lists.
void Magn_Dru(int16_t& Seite);
void Magn_Kont_Dru(int16_t& Seite);
void Kont_Dru_1(int16_t& Seite);
void Kont_Dru_Legende();
void Kont_Dru_2(int16_t& Seite);
void Kont_Dru_Aktiv_Legende();
void Kont_Magn_Dru(int16_t& Seite);
void Gleis_Dru(int16_t& Seite);
void FSt_Dru(int16_t& Seite);
void FSt_Magn_Dru(int16_t& Seite);
void Wav_Dru(int16_t& Seite);
void Lok_Dru(int16_t& Seite);

// The print column where a number ends at column `letzte`.
inline int Rechts_Buendig(const QString& text, int letzte) { return letzte + 1 - static_cast<int>(text.size()); }

} // namespace kvl
