// Route topic 5: the view page and the printed route list (its accessory
// cross-reference follows in fst_magn_dru.cpp).
#include "kvl2001/core/globals.h"
#include "kvl2001/editors/fst_dialog.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/reports/anz_fenster.h"
#include "kvl2001/reports/dru_fenster.h"
#include "kvl2001/reports/drucker.h"
#include "kvl2001/reports/themen.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/services/state_texts.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"

#include <cmath>

namespace kvl {

namespace {

// Lists the routes and their elements, in a view grid and on paper. Both outputs walk the route
// heads, write one line per numbered route and, when it is marked as defined, a line per element
// up to the first with accessory number 0. The helpers for states, symbols and accessories are
// shared, so both outputs draw on the same texts. RoutenDruck keeps the line and page count of the
// paper list and needs seitenPruefung before a line is printed. FSt_Dru then hands the running
// page number to FSt_Magn_Dru.
constexpr int16_t seite = 5;
constexpr int16_t seitenHilfe = 27;
constexpr int16_t fstArt = 15; // the state texts of a route
constexpr uint32_t rot = 0x0000FF;
constexpr uint32_t gruen = 0x008000;
constexpr int16_t reserviertZustand = 3;

QString zahl(long long n) { return QString::number(n); }

// Positions of a route-element symbol are rounded, not cut.
long long gerundet(int32_t v) { return static_cast<long long>(std::nearbyint(v / 4.0)); }

QString routenZustand(int16_t i, const FSt_Satz& k, uint32_t& farbe)
{
    QString text;
    farbe = 0;
    // An active route, marked by -1, asks for the text of position 3, any other for that of
    // position 2. The colour comes back through farbe, which the printout ignores.
    MagStell_Text(fstArt, i, k.Aktiv == -1 ? 3 : 2, farbe, text);
    return text;
}

QString elementZustand(const FSt_El_Satz& e)
{
    const auto& l = G().MagStell_Texte;
    const int i = e.FStZustand == reserviertZustand ? 40 : 39;
    // Entry 40 is the reserved state and 39 stands for all others; a list without the entry gives
    // an empty text.
    return l.contains(i) ? l(i) : QString();
}

// The field counts with 1 for yes, whereas JaNein_Text is given -1 for yes, hence the conversion.
QString janein(const FSt_El_Satz& e) { return JaNein_Text(e.GrstBeiFreigabe == 1 ? -1 : 0).toLower(); }

// The accessory an element names, or none when the number is beyond the table.
const Mag_Satz* magnet(int16_t nr)
{
    const auto& g = G();
    // The result points into the global table and is not a copy. Callers must test for null, which
    // also stands for the 0 and negative numbers that elements may hold.
    return nr >= 1 && nr <= g.MaxMag && g.Mag_Tab.contains(nr) ? &g.Mag_Tab(nr) : nullptr;
}

const Sym_Satz* symbol(int16_t nr)
{
    const auto& g = G();
    return nr >= 1 && nr <= g.Sym_Anzahl && g.Sym_Tab.contains(nr) ? &g.Sym_Tab(nr) : nullptr;
}

QString stellung(const FSt_El_Satz& e, uint32_t& farbe)
{
    // Preset so that an element without a known accessory leaves an empty text in black, not the
    // colour of an earlier call.
    farbe = 0;
    QString text;
    if (const Mag_Satz* m = magnet(e.MagNr))
        MagStell_Text(m->Art, e.MagNr, e.SollStellung, farbe, text);
    return text;
}

int elementeBis(int route)
{
    const auto& g = G();
    // Elements are stored by element first and route second. A route beyond the second dimension
    // yields 0, so the callers' loops do not run and never index outside the table.
    if (route > g.FSt_Elemente.ubound(2))
        return 0;
    return std::min<int>(g.MaxFstEl, g.FSt_Elemente.ubound(1));
}

void zelle(vb::Grid& g, int16_t spalte, const QString& text, uint32_t farbe = 0)
{
    Zelle_Fett(seite, spalte);
    g.setCellForeColor(farbe);
    g.setCellText(text);
}

void routenZeile(vb::Grid& grid, int16_t i, const FSt_Satz& k)
{
    uint32_t farbe = 0;
    zelle(grid, 0, vb::Str(k.FStNr));
    const QString zustand = routenZustand(i, k, farbe);
    zelle(grid, 1, zustand, farbe);
    // Stored positions are divided by 4 for display. Columns 5 to 8 stay unset here because they
    // belong to the element lines.
    zelle(grid, 2, vb::Str(k.StartX / 4) + QLatin1Char(',') + vb::Str(k.StartY / 4));
    zelle(grid, 3, vb::Str(k.ZielX / 4) + QLatin1Char(',') + vb::Str(k.ZielY / 4));
    zelle(grid, 4, zahl(k.AnzEl));
    zelle(grid, 9, k.Bemerkung);
}

void elementZeile(vb::Grid& grid, const FSt_Satz& k, const FSt_El_Satz& e)
{
    // Column 0 is set by hand and not through zelle, so that the repeated route number stands in
    // normal type below the bold one of the route line.
    grid.setCol(0);
    grid.setCellForeColor(0);
    grid.setCellFontBold(false);
    grid.setCellText(vb::Str(k.FStNr));
    if (e.MagNr < 0) {
        // A negative number means a symbol instead of an accessory: -12 names symbol 12. Such a
        // line has a position and a reserved or free state, but no waiting time or release column.
        const int16_t s = static_cast<int16_t>(-e.MagNr);
        zelle(grid, 7,
              zahl(gerundet(e.X)) + QLatin1Char(',') + zahl(gerundet(e.Y)) + QStringLiteral(": Status=")
                  + elementZustand(e),
              e.FStZustand == reserviertZustand ? rot : gruen);
        const Sym_Satz* sym = symbol(s);
        zelle(grid, 9, sym ? sym->Text : QString());
        // Acts on the column written last, so the description prints in normal type as well.
        grid.setCellFontBold(false);
        return;
    }
    const Mag_Satz* m = magnet(e.MagNr);
    uint32_t farbe = 0;
    zelle(grid, 5, vb::Str(e.MagNr));
    zelle(grid, 6, vb::Str(e.Wartezeit));
    const QString text = stellung(e, farbe);
    zelle(grid, 7, text, farbe);
    zelle(grid, 8, janein(e));
    zelle(grid, 9, m ? m->Bemerkung : QString());
    grid.setCellFontBold(false);
}

// On paper the on/off texts print as their first word.
QString gekuerzt(const QString& text)
{
    // Compares the first two letters without regard to case. A text of ten characters that begins
    // with "EI" loses six and keeps four; texts with other beginnings stay whole.
    const QString anfang = text.left(2).toUpper();
    int weg = 0;
    if (anfang == QStringLiteral("AU") || anfang == QStringLiteral("EI") || anfang == QStringLiteral("OF"))
        weg = 6;
    else if (anfang == QStringLiteral("ON"))
        weg = 7;
    // The lower bound of 0 matters for short texts, since left() with a negative length would
    // return the whole string.
    return text.left(std::max<int>(0, static_cast<int>(text.size()) - weg));
}

class RoutenDruck {
public:
    // Keeps a reference to the caller's page number, so that number must outlive the object and
    // holds the next free page afterwards.
    explicit RoutenDruck(int16_t& seite) : seite_(seite) {}

    void seitenPruefung()
    {
        if (zeile_ <= 57)
            return;
        Drucker& d = drucker();
        const Texte& t = Txt();
        int16_t slot = 0;
        Seiten_Kopf(DD().Druck_Thema, seite_, slot);
        d.print({vb::Tab{10}, t.Nr, vb::Tab{15}, t.Status, vb::Tab{24}, QStringLiteral("1. ") + t.Pos_X_Y, vb::Tab{38},
                 QStringLiteral("2. ") + t.Pos_X_Y, vb::Tab{52}, t.Anz_Elem, vb::Tab{65}, t.Magn_Nr, vb::Tab{77},
                 t.W_Zeit, vb::Tab{86}, t.GrSt, vb::Tab{92}, t.Stellen_auf_Status + QStringLiteral(" / ") + t.Bem});
        d.setFontUnderline(false);
        zeile_ = 5;
        ++seite_;
    }

    void route(int16_t i, const FSt_Satz& k)
    {
        uint32_t farbe = 0;
        const QString nummer = vb::Str(k.FStNr);
        drucker().print({vb::Tab{Rechts_Buendig(nummer, 11)}, nummer, vb::Tab{15}, routenZustand(i, k, farbe),
                         vb::Tab{24}, zahl(k.StartX / 4) + QLatin1Char(',') + vb::Str(k.StartY / 4), vb::Tab{38},
                         zahl(k.ZielX / 4) + QLatin1Char(',') + vb::Str(k.ZielY / 4), vb::Tab{54}, k.AnzEl,
                         vb::Tab{92}, k.Bemerkung});
        // Counted also for a route without its elements, so the page rule holds.
        ++zeile_;
    }

    void element(const FSt_Satz& k, const FSt_El_Satz& e)
    {
        // Takes the same two kinds of element as elementZeile: a symbol prints position and state,
        // an accessory its number, waiting time, release flag and shortened position text.
        Drucker& d = drucker();
        const QString nummer = vb::Str(k.FStNr);
        if (e.MagNr < 0) {
            d.print({vb::Tab{Rechts_Buendig(nummer, 11)}, nummer, vb::Tab{91},
                     vb::Str(gerundet(e.X)) + QLatin1Char(',') + vb::Str(gerundet(e.Y)) + QStringLiteral(": Status = ")
                         + elementZustand(e)});
        } else {
            uint32_t farbe = 0;
            d.print({vb::Tab{Rechts_Buendig(nummer, 11)}, nummer, vb::Tab{67}, vb::Str(e.MagNr), vb::Tab{78},
                     vb::Str(e.Wartezeit), vb::Tab{86}, janein(e), vb::Tab{92}, gekuerzt(stellung(e, farbe))});
        }
        ++zeile_;
    }

private:
    int16_t& seite_;
    int16_t zeile_ = 60;
};

} // namespace

QString FSt_Spalten()
{
    const Texte& t = Txt();
    auto spalte = [](const char* marke, const QString& text, int blanks) {
        return QString::fromLatin1(marke) + text + QString(blanks, u' ');
    };
    return spalte("^", t.Nr, 4) + spalte("|<", t.Status, 12) + spalte("|^", QStringLiteral("1. ") + t.Pos_X_Y, 6)
        + spalte("|^", QStringLiteral("2. ") + t.Pos_X_Y, 6) + spalte("|^", t.Anz_Elem, 4)
        + spalte("|^", t.Magn_Nr, 3) + spalte("|^", t.W_Zeit, 3) + spalte("|<", t.Stellen_auf_Status, 30)
        + spalte("|^", t.GrSt, 3) + spalte("|<", t.Beschreibung, 80);
}

void FSt_Seite_Fuellen()
{
    auto& g = G();
    // Routes count as data also when the editor or the file gave them alone.
    const bool routen = FD().FStVorhanden != 0 || FSD().FSt_Vorhanden != 0;
    if (g.AnlageVorhanden == 0 && !routen)
        return;
    g.HilfeID = seitenHilfe;
    HilfeID_Zuweisen(frmAnz(), 1, seitenHilfe);
    vb::Grid& grid = frmAnz().fgrAnz[seite];
    // Reserves room for all possible routes at once; element lines add their own row below, and
    // the surplus is cut after the loop.
    grid.setRows(g.MaxFst + 2);
    grid.setRow(0);
    const int16_t letzte = static_cast<int16_t>(std::min<int>(g.MaxFst, g.FSt_Kopf.ubound()));
    for (int16_t i = 1; i <= letzte; ++i) {
        const FSt_Satz& k = g.FSt_Kopf(i);
        if (k.FStNr <= 0)
            continue;
        Anz_Naechste_Zeile(grid);
        routenZeile(grid, i, k);
        // A route that is not marked as defined keeps its head line, but its elements are not
        // read.
        if (k.Definiert != -1)
            continue;
        const int bis = elementeBis(i);
        for (int j = 1; j <= bis; ++j) {
            const FSt_El_Satz& e = g.FSt_Elemente(j, i);
            if (e.MagNr == 0)
                break;
            grid.setRows(grid.rows() + 1);
            grid.setRow(grid.row() + 1);
            elementZeile(grid, k, e);
        }
    }
    // Rows count from 0, so with the last filled row at 8 the grid keeps 9 rows.
    grid.setRows(grid.row() + 1);
}

void FSt_Dru(int16_t& Seite)
{
    const auto& g = G();
    Seite = 1;
    RoutenDruck druck(Seite);
    const int16_t letzte = static_cast<int16_t>(std::min<int>(g.MaxFst, g.FSt_Kopf.ubound()));
    for (int16_t i = 1; i <= letzte; ++i) {
        // Stands before the test of the route number, so the column titles print even when no
        // route has a number.
        druck.seitenPruefung();
        const FSt_Satz& k = g.FSt_Kopf(i);
        if (k.FStNr < 1)
            continue;
        druck.route(i, k);
        if (k.Definiert != -1)
            continue;
        const int bis = elementeBis(i);
        for (int j = 1; j <= bis; ++j) {
            druck.seitenPruefung();
            const FSt_El_Satz& e = g.FSt_Elemente(j, i);
            if (e.MagNr == 0)
                break;
            druck.element(k, e);
        }
    }
    drucker().print({QStringLiteral(" ")});
    // Seite already names the page after the last one printed, so the cross-reference continues
    // the numbering.
    FSt_Magn_Dru(Seite);
}

} // namespace kvl
