// The text variables composed at the fill from run-time values and from texts
// set earlier in the same fill. They keep the values of that moment: opening
// a layout fills them with the limits just reset, and only a later fill
// (a language switch) shows the layout's own limits.

#include "kvl2001/core/globals.h"
#include "kvl2001/texts/fill_steps.h"
#include "kvl2001/texts/texts.h"

using namespace Qt::StringLiterals;

namespace kvl {

QString vbStr(long long n)
{
    return n >= 0 ? QLatin1Char(' ') + QString::number(n) : QString::number(n);
}

namespace {

// Two lines as these captions have always been written: line feed first,
// then carriage return.
const QString LF_CR = QStringLiteral("\n\r");

QString zahl(long long n) { return QString::number(n); }

} // namespace

QString Zentrale_Produktwort(int DigSysNr)
{
    switch (DigSysNr) {
    case 4: return QStringLiteral("TWIN-CENTER");
    case 5: return QStringLiteral("Intellibox");
    case 6: return QStringLiteral("EasyControl");
    default: return QString();
    }
}

void Texte_Zusammensetzen(Sprachwahl s)
{
    Texte& t = Txt();
    const Glob& g = G();
    const bool de = s == Sprachwahl::Deutsch;

    t.Max_Anzahl_von_Symbolen = de
        ? u"Max. Anzahl von Symbolen ("_s + zahl(g.MaxSym) + u") ist erreicht!"_s
        : u"Max. number of symbols ("_s + zahl(g.MaxSym) + u") is reached!"_s;

    t.Programm_beenden = de ? u"Programm >"_s + g.ProgName + u"< beenden"_s
                            : u"Do you want to end "_s + g.ProgName;

    t.NOTHALT_Alle_Loks_gestoppt =
        t.NOTHALT + (de ? u"! Alle Loks gestoppt, weiter mit COM-Icon!"_s
                        : u"! Stop to all engines, continue by COM-icon!"_s);

    t.Lok_Nr_0_bis_MaxLok = de ? u"Lok-Nr. 0 bis"_s + zahl(g.MaxLok) + u" oder ein ?"_s
                               : u"Loco no. 0 up to"_s + zahl(g.MaxLok) + u" or a ?"_s;

    t.Vertauschtes_Stellen = de ? u"Vertauschtes"_s + LF_CR + u"Stellen"_s
                                : u"Changed"_s + LF_CR + u"switching"_s;

    // Only the three P50X stations name their product; any other system keeps
    // the word of the last fill that had one.
    if (const QString wort = Zentrale_Produktwort(g.DigSysNr); !wort.isEmpty())
        t.Zentrale_Produkt = wort;

    t.Rueckmeldermodul_Belegtmeldemodul =
        de ? u"Rückmeldermodul / Belegtmeldemodul"_s + LF_CR + u"(129a/b bis 256a/b)"_s
           : u"Feedback Modul / Track Occupation Sensor"_s + LF_CR + u"(129a/b up to 256a/b)"_s;

    t.Die_Lok_muss_alleine = de
        ? u"Die Lok muß alleine auf einem - vom Gleisbild getrennten - Programmiergleis stehen, "
          u"welches über den Programmierausgang angeschlossen ist. "_s
              + LF_CR
              + u" Zum Auslesen/Programmieren sollten evtl. Lok-Betriebsarten-Schalter laut "
                u"Herstellerangabe gestellt sein."_s
        : u"The 'locomotive' you want to program must be placed on a separate programming "
          u"track, which is connected to programming output only. "_s
              + LF_CR
              + u"For decoder read out or programming used loco power control switch must be "
                u"set as described in manufacturer manual."_s;

    // The English notice has no read-out word.
    t.Angezeigte_Standard_Werte = de
        ? u"Angezeigte Standard-Werte gelten für z.B. Lenz LE-Typen, bitte mit '"_s + t.Auslesen
              + t.angezeigte_CV_s_bis_29 + u"' starten !"_s
        : u"Displayed default data are used for e.g. Lenz LE types, please start with '"_s
              + t.angezeigte_CV_s_bis_29 + u"' !"_s;

    t.unter_den_max_Bedingungen = de
        ? u"unter den (max."_s + vbStr(g.LokV_MaxBed) + u")  B e d i n g u n g e n  von:"_s
        : u"for up to (max."_s + vbStr(g.LokV_MaxBed) + u")  c o n d i t i o n s  of:"_s;

    t.Druckauswahl = g.ProgName + (de ? u"  Druckauswahl"_s : u"  Selection for printing"_s);

    t.wird_auf_GRUEN_ROT_ORANGE = de
        ? u"wird auf GRÜN(g) / ROT(r) / ORANGE(o) von Fahrstraßen- ("_s + t.FSt
              + u") und Kontakt-Nr. geschaltet"_s
        : u"will be switched to GREEN(g) / RED(r) / ORANGE(o) of switch route- ("_s + t.FSt
              + u") and contact-no."_s;

    t.ermitteln_Programmiergleis = t.ermitteln + (de ? u"Programmiergleis"_s : u"programming track"_s);
    t.ermitteln_Protokoll = t.ermitteln + (de ? u"Protokoll"_s : u"protocol"_s);
    t.ermitteln_Version = t.ermitteln + (de ? u"Version"_s : u"version"_s);
}

} // namespace kvl
