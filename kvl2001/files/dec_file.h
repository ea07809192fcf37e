#pragma once
// Decoder files (*.dec): the CV values of one loco decoder. Line 1 is the
// quoted header "### L-Decoder <version> ###", then one record "cv,value"
// for each CV from 1 to 255 in order, then the end mark 9999; Windows-1252
// text with CR LF. The reader takes the file item by item (as Input #
// does), so records spread over lines differently read the same.

#include "platform/file_channel.h"

#include <QString>

#include <array>
#include <cstdint>

namespace kvl {

inline constexpr int Dec_Ende = 9999;
inline constexpr int Dec_Anzahl = 255;

struct Dec_Inhalt {
    // The first item as read, and whether it is a decoder file's header.
    QString Kopf;
    bool Kopf_OK = false;
    // Values of CVs 1..255 (index = CV); 0 where the file holds no record.
    std::array<int16_t, Dec_Anzahl + 1> Werte {};
    std::array<bool, Dec_Anzahl + 1> Gelesen {};
    // A record out of sequence or a value outside 0..255 (held to 0 or
    // 255); Detail names the fault ("CV: 3<>4", "CV5: 300").
    bool Fehler = false;
    QString Detail;
};

// Reads the records of an open file. A file that runs out, or holds a
// non-number or a number beyond 16 bits where a number is read (before the
// end mark, the record of CV 255 or a break of the sequence), raises the
// run-time error (62, 13, 6): such a file is damaged as a whole.
Dec_Inhalt Dec_Lesen(vb::FileChannel& datei);
// Opens and reads the file (53 and the like when it cannot be opened).
Dec_Inhalt Dec_Datei_Lesen(const QString& pfad);

// The header the program writes: "### L-Decoder 12.00.001 ###".
QString Dec_Kopf(int Haupt, int Neben, int Revision);

// Writes header, the records of CVs 1..255 (CV1 with the value given,
// the others as Werte holds them) and the end mark. The file replaces the
// old one only when all of it was written; faults raise the run-time error
// and leave the old file as it was.
void Dec_Datei_Schreiben(const QString& pfad, const QString& kopf, const std::array<int16_t, Dec_Anzahl + 1>& Werte,
                         int16_t CV1);

} // namespace kvl
