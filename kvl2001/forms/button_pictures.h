#pragma once
// The faces of the picture buttons, by name: the one table that the forms'
// img* controls, the handlers that switch a button's face and the icon
// painter share, so that every name a form or handler sets is a face the
// painter draws. A face is a sign in a colour on a raised or pressed button,
// or on a page button of the data view and the print window. The two faces
// of one button ("on" and "off", forward and reverse, chosen and not) differ.

#include <QLatin1String>
#include <QString>

#include <cstdint>
#include <vector>

namespace kvl {

enum class Knopfflaeche {
    Erhaben,       // the raised button at rest
    Gedrueckt,     // pressed: the button's action is under way
    Seite,         // a page button, not chosen
    SeiteGewaehlt, // a page button, chosen
};

struct Knopfbild {
    QString Name;
    QString Zeichen;
    uint32_t Farbe; // the sign's colour, &HBBGGRR
    Knopfflaeche Flaeche;
};

// The names the handlers and forms set.
namespace Bild {
inline constexpr QLatin1String Frei_on{"Frei_on"};
inline constexpr QLatin1String Frei_off{"Frei_off"};
inline constexpr QLatin1String Nothalt_on{"Nothalt_on"};
inline constexpr QLatin1String Nothalt_off{"Nothalt_off"};
inline constexpr QLatin1String Notaus_on{"Notaus_on"};
inline constexpr QLatin1String Notaus_off{"Notaus_off"};
inline constexpr QLatin1String Stop_on{"Stop_on"};
inline constexpr QLatin1String Stop_off{"Stop_off"};
inline constexpr QLatin1String Licht_on{"Licht_on"};
inline constexpr QLatin1String Licht_off{"Licht_off"};
inline constexpr QLatin1String GRST_on{"GRST_on"};
inline constexpr QLatin1String GRST_off{"GRST_off"};
inline constexpr QLatin1String Fpl_on{"Fpl_on"};
inline constexpr QLatin1String Fpl_off{"Fpl_off"};
inline constexpr QLatin1String Belegt_on{"Belegt_on"};
inline constexpr QLatin1String Belegt_off{"Belegt_off"};
inline constexpr QLatin1String F1_F16_on{"F1_F16_on"};
inline constexpr QLatin1String F1_F16_off{"F1_F16_off"};
inline constexpr QLatin1String ZeiOK_on{"ZeiOK_on"};
inline constexpr QLatin1String ZeiOK_off{"ZeiOK_off"};
inline constexpr QLatin1String AuftragLoe_D_on{"AuftragLoe_D_on"};
inline constexpr QLatin1String AuftragLoe_D_off{"AuftragLoe_D_off"};
inline constexpr QLatin1String AuftragLoe_E_on{"AuftragLoe_E_on"};
inline constexpr QLatin1String AuftragLoe_E_off{"AuftragLoe_E_off"};
inline constexpr QLatin1String Umschalt_D_v{"Umschalt_D_v"};
inline constexpr QLatin1String Umschalt_D_r{"Umschalt_D_r"};
inline constexpr QLatin1String Umschalt_E_v{"Umschalt_E_v"};
inline constexpr QLatin1String Umschalt_E_r{"Umschalt_E_r"};
inline constexpr QLatin1String Kette_on{"Kette_on"};
inline constexpr QLatin1String Kette_off{"Kette_off"};
inline constexpr QLatin1String AuslKette_on{"AuslKette_on"};
inline constexpr QLatin1String AuslKette_off{"AuslKette_off"};
inline constexpr QLatin1String LokWahl_on{"LokWahl_on"};
inline constexpr QLatin1String LokWahl_off{"LokWahl_off"};
inline constexpr QLatin1String LokTB_on{"LokTB_on"};
inline constexpr QLatin1String LokTB_off{"LokTB_off"};
inline constexpr QLatin1String Automatik_on{"Automatik_on"};
inline constexpr QLatin1String Automatik_off{"Automatik_off"};

// Page i (0 to 11) of the data view and the print window, chosen or not.
QString Anz(int i, bool gewaehlt);
} // namespace Bild

// Every face: the pairs above, the page faces and the single faces that the
// main window's design gives its search, cut, standard-speed and
// window-position buttons.
const std::vector<Knopfbild>& Knopfbilder();
// The face of a name; nullptr when the table has none.
const Knopfbild* Knopfbild_Suchen(const QString& name);

} // namespace kvl
