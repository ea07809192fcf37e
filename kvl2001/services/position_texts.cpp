/*
 * Picks an accessory's position names by its kind, mainly from Zustand_Texte, and brings each to
 * the same fixed width before handing it to the caller.
 */
#include "kvl2001/services/position_texts.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

namespace {

constexpr int Feld = 18;

// Shorter texts are filled with blanks and longer ones are cut, so the result has 18 characters
// either way.
QString feld(const QString& t) { return t.leftJustified(Feld, u' ', true); }

QString eintrag(int i) { return feld(G().Zustand_Texte(i)); }

QString ohneBlanks(const QString& t)
{
    int n = static_cast<int>(t.size());
    while (n > 0 && t.at(n - 1) == u' ')
        --n;
    return t.left(n);
}

} // namespace

void CheckAnz(int16_t& MagNr, QString& Gruen, QString& Rot, QString& Dritte)
{
    const Mag_Satz& m = G().Mag_Tab(MagNr);
    const QString inv = QStringLiteral(" inv.");
    switch (m.Art) {
    case 5:
    case 14:
        Gruen = eintrag(16);
        Rot = eintrag(17);
        Dritte = eintrag(4);
        break;
    case 6:
    case 7:
    case 9:
        if (m.Grundstellung > 0) {
            Gruen = eintrag(6);
            Rot = eintrag(5);
        } else {
            // The stored text may end in blanks, which go before the suffix is added. A text
            // already padded to 18 would otherwise grow to 23 and lose " inv." again when cut.
            Gruen = feld(ohneBlanks(G().Zustand_Texte(6)) + inv);
            Rot = feld(Txt().Abzw + inv);
        }
        Dritte = eintrag(7);
        break;
    case 8:
        Gruen = eintrag(6);
        Rot = eintrag(5);
        Dritte = eintrag(13);
        break;
    case 10:
    case 11:
        Gruen = eintrag(8);
        Rot = eintrag(9);
        Dritte = eintrag(12);
        break;
    case 12:
        Gruen = eintrag(10);
        Rot = eintrag(9);
        Dritte = eintrag(7);
        break;
    case 13:
        Gruen = eintrag(8);
        Rot = eintrag(11);
        Dritte = eintrag(12);
        break;
    // Kinds 27 and 28 set two texts, so Dritte keeps what the caller passed in; a kind outside the
    // cases changes none of the three.
    case 27:
        Gruen = eintrag(14);
        Rot = eintrag(15);
        break;
    case 28:
        Gruen = eintrag(16);
        Rot = eintrag(17);
        break;
    default: break;
    }
}

} // namespace kvl
