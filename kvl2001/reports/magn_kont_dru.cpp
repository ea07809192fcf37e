// The printed cross-reference after the accessory list: which routes and
// which contacts (event occupied) switch each accessory, and to which position.
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/reports/dru_fenster.h"
#include "kvl2001/reports/drucker.h"
#include "kvl2001/reports/themen.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

namespace {

// Prints a row of references for an accessory that routes or contacts switch, and a legend once
// something has been printed. Magn_Kont_Dru takes the accessories in turn and searches the routes
// and then the contacts anew for each one. Querverweis holds the print state: it puts the
// accessory number before the first reference, breaks full rows and opens pages. neuesMagnet must
// run before the first reference of an accessory, or its number would not be printed. The page
// number belongs to the caller and is counted on here.
constexpr int ersteSpalte = 17;
constexpr int letzteSpalte = 100;
constexpr int schritt = 10;

// A position other than 2 to 4 gets no letter.
QString buchstabe(int16_t stellung)
{
    switch (stellung) {
    case 2: return QStringLiteral("g");
    case 3: return QStringLiteral("r");
    case 4: return QStringLiteral("o");
    default: return {};
    }
}

class Querverweis {
public:
    explicit Querverweis(int16_t& seite) : seite_(seite) {}

    // The line counter starts at 70 and a page header sets it to 5, so a value below 70 shows that
    // a header, and with it an entry, was printed.
    bool gedruckt() const { return zeile_ < 70; }

    void nummer(int16_t n)
    {
        // Called before each reference, but the number prints once per accessory, and one without
        // references leaves no trace on paper.
        if (gesetzt_)
            return;
        gesetzt_ = true;
        if (zeile_ > 59)
            kopf();
        const QString text = QString::number(n);
        d_.print({vb::Tab{Rechts_Buendig(text, 11)}, text}, false);
        ++zeile_;
        spalte_ = ersteSpalte;
    }

    void neuesMagnet() { gesetzt_ = false; }

    void eintrag(const QString& text, bool umbruchVorher)
    {
        // Route entries break a full row just before the next entry, contact entries right after
        // the one that filled it. Columns run 17, 27 and so on to 97, which makes nine entries in
        // a row; the tenth would start at 107, beyond 100.
        if (umbruchVorher)
            umbruch();
        d_.print({vb::Tab{spalte_}, text}, false);
        spalte_ += schritt;
        if (!umbruchVorher)
            umbruch();
    }

private:
    void umbruch()
    {
        if (spalte_ <= letzteSpalte)
            return;
        d_.print({});
        ++zeile_;
        spalte_ = ersteSpalte;
    }

    void kopf()
    {
        const Texte& t = Txt();
        int16_t slot = 0;
        Seiten_Kopf(DD().Druck_Thema, seite_, slot);
        d_.print({vb::Tab{9}, t.Nr, vb::Tab{ersteSpalte}, t.wird_auf_GRUEN_ROT_ORANGE + QLatin1Char(':')});
        d_.setFontUnderline(false);
        ++seite_;
        zeile_ = 5;
    }

    Drucker& d_ = drucker();
    int16_t& seite_;
    int zeile_ = 70;
    int spalte_ = ersteSpalte;
    bool gesetzt_ = false;
};

} // namespace

void Magn_Kont_Dru(int16_t& Seite)
{
    const auto& g = G();
    const Texte& t = Txt();
    Drucker& d = drucker();
    const int16_t thema = DD().Druck_Thema;
    const int routen = std::min<int>(g.MaxFst, g.FSt_Kopf.ubound());
    const int kontakte = std::min<int>(highestContact(), g.Kont_Tab.ubound());
    Querverweis q(Seite);
    for (int16_t n = 1; n <= g.MaxMag; ++n) {
        // A negative class is left out; a print topic above 0 also narrows the list to the
        // accessories of that class.
        const int16_t klasse = Magn_Klasse(g.Mag_Tab(n).Art);
        if (klasse < 0 || (thema > 0 && klasse != thema))
            continue;
        q.neuesMagnet();
        for (int r = 1; r <= routen; ++r) {
            const int elemente = std::min<int>(g.FSt_Kopf(r).AnzEl, g.FSt_Elemente.ubound(1));
            for (int e = 1; e <= elemente; ++e) {
                const FSt_El_Satz& el = g.FSt_Elemente(e, r);
                if (el.MagNr != n)
                    continue;
                q.nummer(n);
                q.eintrag(buchstabe(el.SollStellung) + t.FSt + QString::number(r), true);
            }
        }
        for (int c = 1; c <= kontakte; ++c) {
            const Kont_Aktion& a = g.Kont_Tab(c).Belegt;
            if (a.MagArtikel != n)
                continue;
            q.nummer(n);
            q.eintrag(buchstabe(a.MagStellung) + QString::number(c), false);
        }
    }
    if (!q.gedruckt())
        return;
    // The first empty print ends a row that may still be open, as the entries print without a line
    // end.
    d.print({});
    d.print({});
    d.setFontUnderline(true);
    d.print({vb::Tab{9}, t.Bedeutung + QStringLiteral(" (") + t.Beispiele + QStringLiteral("):")});
    d.setFontUnderline(false);
    d.print({vb::Tab{9}, QStringLiteral("g") + t.FSt + QStringLiteral("1"), vb::Tab{ersteSpalte},
             QStringLiteral("= ") + t.Magnetartikel_Nr_wird_durch_Fahrstrasse + QLatin1Char('.')});
    d.print({vb::Tab{9}, QStringLiteral("r513"), vb::Tab{ersteSpalte},
             QStringLiteral("= ") + t.Magnetartikel_Nr_wird_durch_Kontakt + QLatin1Char('.')});
}

} // namespace kvl
