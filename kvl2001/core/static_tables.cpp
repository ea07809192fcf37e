/*
 * Copies two lists and a fixed text compiled into the program into tables of the global state, and
 * reads two of those tables back by key. The fill functions write the listed keys and clear
 * nothing, so a second run gives the same entries. They have to run before Hersteller_Name and
 * LGB_Nummer can return the listed texts. The help identifiers have no lookup here; callers get
 * either the filled table or the raw text.
 */
#include "kvl2001/core/static_tables.h"

#include "kvl2001/core/globals.h"

#include <utility>

namespace kvl {

void Hersteller_Fuellen()
{
    static const std::pair<int, const char16_t*> makers[] = {
        {1, u"CML Electronics Limited"},
        {11, u"NCE Corporation"},
        {12, u"Wangrow Electronics"},
        {13, u"Selbstbaudecoder"},
        {14, u"PSI \u2013Dynatrol"},
        {15, u"Ramfixx Technologies (Wangrow)"},
        {68, u"MAWE Elektronik"},
        {85, u"Uhlenbrock GmbH"},
        {97, u"Doehler & Haas"},
        {99, u"Lenz Elektronik GmbH"},
        {101, u"Bachmann Industries"},
        {103, u"Nagasue System Design Office"},
        {105, u"Computer Dialysis France"},
        {109, u"Viessmann Modellspielwaren GmbH"},
        {111, u"Haber & Koenig Electronics GmbH"},
        {113, u"QS Industries (QSI)"},
        {115, u"Dietz Modellbahntechnik"},
        {117, u"cT Elektronik"},
        {119, u"W. S. Ataras Engineering"},
        {121, u"ECCO GmbH"},
        {123, u"Massoth Elektronik GmbH"},
        {125, u"ProfiLok Modellbahntechnik"},
        {127, u"Atlas Model Railroad Products"},
        {129, u"Digitrax"},
        {131, u"Trix Modelleisenbahn"},
        {132, u"ZTC"},
        {133, u"Intelligent Command Control"},
        {135, u"CVP Products"},
        {137, u"A-Train Electronics"},
        {139, u"RealRail Effects"},
        {141, u"Throttle-Up (Soundtraxx)"},
        {143, u"Model Rectifier Corp."},
        {145, u"Zimo Elektronik"},
        {147, u"Umelec Ing. Buero"},
        {149, u"Rock Junction Controls"},
        {151, u"Electronic Solutions Ulm GmbH / ESU"},
        {153, u"Train Control Systems"},
        {155, u"Gebr. Fleischmann GmbH & Co."},
        {157, u"Kuehn Ing."},
        {159, u"LGB / Ernst Paul Lehmann Patentwerk"},
        {161, u"Roco Modellspielwaren"},
        {163, u"WP Railshops"},
        {170, u"AuroTrains"},
        {173, u"Arnold \u2013 Rivarossi"},
        {186, u"Brawa Modellspielwaren GmbH"},
        {204, u"Con-com"},
    };
    auto& tab = G().Hersteller_Namen;
    for (const auto& [id, name] : makers)
        tab(id) = QString::fromUtf16(name);
}

void LGB_Tabelle()
{
    // The key is unique but the article is not: 43 and 79 both give 27430, so a key cannot be
    // recovered from an article number.
    static const std::pair<int, int> numbers[] = {
        {0, 28001},   {1, 20010},   {2, 24020},   {3, 22032},   {4, 20040},   {13, 20130},
        {14, 20140},  {15, 21151},  {18, 21181},  {19, 23191},  {21, 23211},  {23, 21232},
        {25, 20252},  {26, 23262},  {27, 20272},  {30, 21300},  {31, 20310},  {33, 22330},
        {35, 23355},  {36, 21360},  {38, 21382},  {39, 21390},  {40, 20400},  {41, 20410},
        {42, 20420},  {43, 27430},  {44, 21440},  {45, 21450},  {46, 22460},  {47, 21470},
        {49, 20490},  {50, 23500},  {51, 23510},  {52, 20520},  {54, 20542},  {55, 25552},
        {57, 24578},  {59, 20590},  {60, 20604},  {62, 21620},  {63, 20635},  {66, 21660},
        {67, 20670},  {68, 20680},  {70, 23701},  {71, 21711},  {72, 20721},  {74, 21741},
        {76, 21761},  {77, 22771},  {78, 21780},  {79, 27430},  {80, 22801},  {81, 21812},
        {83, 22832},  {84, 21842},  {85, 23851},  {87, 23872},  {88, 20882},  {89, 20892},
        {90, 22900},  {91, 20910},  {92, 20922},  {94, 20940},  {95, 21950},  {96, 22962},
        {97, 20970},  {101, 26420}, {102, 22420}, {103, 21910}, {104, 22872}, {105, 23252},
        {106, 22020}, {107, 25604}, {108, 27410}, {109, 23835}, {110, 90950},
    };
    // Each entry is the prefix and the article in five digits. The listed articles have five
    // digits already; the zero padding would matter only for a shorter one, 950 becoming 00950.
    auto& tab = G().LGB_Nummern;
    for (const auto& [nr, article] : numbers)
        tab(nr) = QStringLiteral("LGB%1").arg(article, 5, 10, QLatin1Char('0'));
}

QString Hersteller_Name(long long id)
{
    // The key is tested before the subscript, so a key that the table lacks gives a null QString
    // and never reaches tab(id).
    const auto& tab = G().Hersteller_Namen;
    return tab.contains(id) ? tab(id) : QString();
}

QString LGB_Nummer(long long nr)
{
    const auto& tab = G().LGB_Nummern;
    return tab.contains(nr) ? tab(nr) : QString();
}

const QString& HilfeSeiten_Text()
{
    // Each field must stay exactly five characters long, because the reader steps by position and
    // does not split at blanks. One missing digit would shift every later field. New identifiers
    // go before 9999, as nothing behind it is read.
    static const QString text = QStringLiteral(
        " 0002 0003 0004 0005 0006 0007 0008 0010 0011 0012 0013 0014 0015 0016 0017 0018"
        " 0019 0020 0021 0022 0023 0024 0025 0026 0027 0028 0029 0030 0031 0032 0033 0034"
        " 0035 0036 0037 0038 0039 0040 0041 0042 0043 0044 0045 0046 0047 0048 0049 0050"
        " 0051 0052 0053 0054 0055 0056 0057 0058 0059 0060 0061 0062 0063 0064 0065 0066"
        " 0067 0068 0069 0070 0071 0072 0073 0074 0075 0076 0077 0078 0079 0080 0081 0082"
        " 0083 0084 0085 0086 0087 0088 0089 0090 0091 0092 0093 0094 0095 0096 0097 0098"
        " 0099 0100 0101 0102 0103 0104 0105 0106 0107 0108 0109 0110 0111 0112 0113 0114"
        " 0115 0116 0117 0118 0119 0120 0121 0122 0123 0124 0125 0126 0127 0128 0129 0130"
        " 0131 0132 0133 0134 0135 0136 0137 9999");
    return text;
}

void HilfeSeiten_Fuellen()
{
    auto& tab = G().HilfeSeiten;
    const QString& text = HilfeSeiten_Text();
    // A field is cut at every fifth position: " 0002" at 0 gives 2, " 0003" at 5 gives 3. The
    // bound leaves out an incomplete field at the end.
    for (int pos = 0; pos + 5 <= text.size(); pos += 5) {
        const int id = text.mid(pos, 5).trimmed().toInt();
        // The end mark is tested before the store, so the table needs no entry 9999.
        if (id == 9999)
            break;
        // An entry holds its own identifier. Those missing from the text, such as 9, are not
        // written and keep what the table held.
        tab(id) = static_cast<int16_t>(id);
    }
}

} // namespace kvl
