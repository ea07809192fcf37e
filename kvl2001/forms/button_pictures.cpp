/*
 * Describes the faces of the buttons as data: a name, a short sign, a colour and a surface. The
 * table is built at the first request and then shared by all callers, who get either the whole
 * list or one entry by name. The page buttons are added in a loop, with names made by the same
 * Bild::Anz that callers can use to ask for them.
 */
#include "kvl2001/forms/button_pictures.h"

#include <array>

namespace kvl {

namespace {

// &HBBGGRR
constexpr uint32_t Gruen = 0x289614;
// Read by the byte order above, this is blue 0, green 120 and red 230. Swapping the outer bytes
// would turn it into a blue.
constexpr uint32_t Orange = 0x0078E6;
constexpr uint32_t Rot = 0x1E1EC8;
constexpr uint32_t Blau = 0xB44600;
constexpr uint32_t Dunkel = 0x282828;
constexpr uint32_t Grau = 0x787878;
constexpr uint32_t Gelb = 0x00A0C8;
// The two page colours: the first marks the selected page, the second the others.
constexpr uint32_t SeiteBlau = 0xA00000;
constexpr uint32_t SeiteGrau = 0x808080;

// A short mark per page: accessories, turnouts, signals, contacts, tracks,
// routes, sounds, locos, tracking, parameters, schedules, markers.
constexpr std::array<const char*, 12> Seitenzeichen{"M", "W", "S", "K", "G", "F", "~", "L", "V", "P", "Fp", "#"};

// Builds the complete table by value. Names should be unique, because the search returns the first
// match and a later duplicate would never be found.
std::vector<Knopfbild> aufbauen()
{
    using F = Knopfflaeche;
    // The signs contain characters beyond ASCII, such as the filled square and the arrows, so the
    // bytes are decoded as UTF-8.
    auto s = [](const char* utf8) { return QString::fromUtf8(utf8); };
    // Signs used by more than one entry are made once; the filled square, for example, serves both
    // the emergency-off and the stop faces.
    const QString go = s("GO"), halt = s("H"), aus = s("\u25A0"), sonne = s("\u2600");
    std::vector<Knopfbild> t = {
        // The run bar: the faces keep their sign and colour; pressed while
        // the action runs. They are what a user looks for in an emergency.
        {Bild::Frei_on, go, Gruen, F::Gedrueckt},
        {Bild::Frei_off, go, Gruen, F::Erhaben},
        {Bild::Nothalt_on, halt, Orange, F::Gedrueckt},
        {Bild::Nothalt_off, halt, Orange, F::Erhaben},
        {Bild::Notaus_on, aus, Rot, F::Gedrueckt},
        {Bild::Notaus_off, aus, Rot, F::Erhaben},
        // The throttle and the run panel.
        {Bild::Stop_on, aus, Rot, F::Erhaben},
        {Bild::Stop_off, aus, Grau, F::Erhaben},
        {Bild::Licht_on, sonne, Gelb, F::Erhaben},
        {Bild::Licht_off, sonne, Grau, F::Erhaben},
        {Bild::GRST_on, s("GS"), Rot, F::Erhaben},
        {Bild::GRST_off, s("GS"), Dunkel, F::Erhaben},
        {Bild::Fpl_on, s("F"), Blau, F::Erhaben},
        {Bild::Fpl_off, s("F"), Grau, F::Erhaben},
        {Bild::Belegt_on, s("B"), Rot, F::Erhaben},
        {Bild::Belegt_off, s("B"), Grau, F::Erhaben},
        {Bild::F1_F16_on, s("F1"), Dunkel, F::Gedrueckt},
        {Bild::F1_F16_off, s("F1"), Grau, F::Erhaben},
        {Bild::ZeiOK_on, s("OK"), Gruen, F::Erhaben},
        {Bild::ZeiOK_off, s("OK"), Grau, F::Erhaben},
        {Bild::AuftragLoe_D_on, s("L\u00F6"), Rot, F::Gedrueckt},
        {Bild::AuftragLoe_D_off, s("L\u00F6"), Dunkel, F::Erhaben},
        {Bild::AuftragLoe_E_on, s("Del"), Rot, F::Gedrueckt},
        {Bild::AuftragLoe_E_off, s("Del"), Dunkel, F::Erhaben},
        {Bild::Umschalt_D_v, s("V"), Gruen, F::Erhaben},
        {Bild::Umschalt_D_r, s("R"), Rot, F::Erhaben},
        {Bild::Umschalt_E_v, s("F"), Gruen, F::Erhaben},
        {Bild::Umschalt_E_r, s("B"), Rot, F::Erhaben},
        {Bild::Kette_on, s("K"), Blau, F::Gedrueckt},
        {Bild::Kette_off, s("K"), Dunkel, F::Erhaben},
        {Bild::AuslKette_on, s("K>"), Blau, F::Gedrueckt},
        {Bild::AuslKette_off, s("K>"), Blau, F::Erhaben},
        {Bild::LokWahl_on, s("#"), Dunkel, F::Gedrueckt},
        {Bild::LokWahl_off, s("#"), Dunkel, F::Erhaben},
        {Bild::LokTB_on, s("T"), Blau, F::Gedrueckt},
        {Bild::LokTB_off, s("T"), Blau, F::Erhaben},
        {Bild::Automatik_on, s("A"), Gruen, F::Gedrueckt},
        {Bild::Automatik_off, s("A"), Grau, F::Erhaben},
        // Single faces of the design.
        {s("picSuch"), s("?"), Blau, F::Erhaben},
        {s("picCut"), s("[ ]"), Blau, F::Erhaben},
        {s("picStndGS_1"), s("1"), Dunkel, F::Erhaben},
        {s("picStndGS_2"), s("2"), Dunkel, F::Erhaben},
        {s("picStndGS_3"), s("3"), Dunkel, F::Erhaben},
        // The window-position corners: top left, top right, bottom left,
        // bottom right.
        {s("sevBildPos_0"), s("\u2196"), Blau, F::Erhaben},
        {s("sevBildPos_1"), s("\u2197"), Blau, F::Erhaben},
        {s("sevBildPos_2"), s("\u2199"), Blau, F::Erhaben},
        {s("sevBildPos_3"), s("\u2198"), Blau, F::Erhaben},
    };
    // Each page adds two entries, so the twelve signs give twenty-four. A new sign in the array
    // extends the table without further changes, and its position becomes the page number.
    for (int i = 0; i < static_cast<int>(Seitenzeichen.size()); ++i) {
        const QString zeichen = s(Seitenzeichen[static_cast<std::size_t>(i)]);
        // Page 0 yields Anz_on_0 here and Anz_off_0 below, both with the sign M; they differ in
        // colour and surface.
        t.push_back({Bild::Anz(i, true), zeichen, SeiteBlau, F::SeiteGewaehlt});
        t.push_back({Bild::Anz(i, false), zeichen, SeiteGrau, F::Seite});
    }
    return t;
}

} // namespace

QString Bild::Anz(int i, bool gewaehlt)
{
    // Page 3 gives Anz_on_3 when selected and Anz_off_3 otherwise. Pages count from 0 and the
    // number is not checked, so an unknown page gives a name that the table does not contain.
    return (gewaehlt ? QStringLiteral("Anz_on_%1") : QStringLiteral("Anz_off_%1")).arg(i);
}

const std::vector<Knopfbild>& Knopfbilder()
{
    // The local static is built during the first call, and later calls return the same vector.
    // References and pointers into it stay valid because it is constant and is not rebuilt.
    static const std::vector<Knopfbild> t = aufbauen();
    return t;
}

const Knopfbild* Knopfbild_Suchen(const QString& name)
{
    // A linear search with an exact, case-sensitive comparison.
    for (const Knopfbild& b : Knopfbilder())
        if (b.Name == name)
            return &b;
    // Callers must expect a null pointer for an unknown name. A pointer that is found belongs to
    // the table and must not be deleted.
    return nullptr;
}

} // namespace kvl
