// The route cross-reference of printed topic 5: per route the accessories it
// sets (left) and those it returns to their basic position on release (right),
// then a legend.
#include "kvl2001/core/globals.h"
#include "kvl2001/reports/dru_fenster.h"
#include "kvl2001/reports/drucker.h"
#include "kvl2001/reports/themen.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"

#include <cstdlib>

namespace kvl {

namespace {

// Entries take seven columns each, so the six that fit a left-hand line start at 17, 24, 31, 38,
// 45 and 52 and end before the right-hand list at 65.
constexpr int linksSpalte = 17;
constexpr int rechtsSpalte = 65;
constexpr int schlitz = 7;

// The sign is ignored, so -3 and 3 both give r. A code outside 2 to 4 gives no letter and leaves
// the bare accessory number.
QString buchstabe(int stellung)
{
    switch (std::abs(stellung)) {
    case 2: return QStringLiteral("g");
    case 3: return QStringLiteral("r");
    case 4: return QStringLiteral("o");
    default: return {};
    }
}

class Querverweis {
public:
    explicit Querverweis(int16_t& seite) : seite_(seite) {}

    void kopf()
    {
        Drucker& d = drucker();
        const Texte& t = Txt();
        int16_t slot = 0;
        // Underline is still on after this call, so the column headings below come out underlined
        // until it is switched off.
        Seiten_Kopf(DD().Druck_Thema, seite_, slot);
        d.print({vb::Tab{9}, t.Nr, vb::Tab{linksSpalte}, t.schaltet_bei_stellen + QLatin1Char(':'),
                 vb::Tab{rechtsSpalte}, t.schaltet_bei_freigeben + QLatin1Char(':')});
        d.setFontUnderline(false);
        // Rows count from 5 and the next header is due at 60, which leaves 55 rows a page. The
        // page number is the caller's and rises only once it is printed.
        zeile_ = 5;
        ++seite_;
    }

    void seitenPruefung()
    {
        // zeile_ grows only in ausgeben, which also empties both lists, so a header cannot come
        // between a route's number and its waiting entries.
        if (zeile_ > 59)
            kopf();
    }

    bool offen() const { return !stellen_.trimmed().isEmpty() || !freigeben_.trimmed().isEmpty(); }

    // The collected entries as one line, each in a slot of seven columns; the
    // line is left open, the next output to a smaller column ends it.
    void ausgeben()
    {
        liste(stellen_, linksSpalte);
        // Even an empty right-hand list moves the print position to column 65; that makes the next
        // Tab to column 17 start a new line.
        liste(freigeben_, rechtsSpalte);
        ++zeile_;
        stellen_.clear();
        freigeben_.clear();
        spalte_ = linksSpalte;
    }

    void route(int16_t i)
    {
        const auto& g = G();
        bool begonnen = false;
        // The previous route's remaining entries must go out before the new number is printed, or
        // they would stand beside the wrong route.
        if (offen())
            ausgeben();
        const int bis = i <= g.FSt_Elemente.ubound(2) ? std::min<int>(g.MaxFstEl, g.FSt_Elemente.ubound(1)) : 0;
        for (int j = 1; j <= bis; ++j) {
            const FSt_El_Satz& e = g.FSt_Elemente(j, i);
            if (e.Art < 5 || e.Art > 14)
                continue;
            seitenPruefung();
            // The number waits for the first element with Art 5 to 14, so a route without one
            // prints nothing.
            if (!begonnen) {
                begonnen = true;
                const QString nummer = vb::Str(i);
                drucker().print({vb::Tab{Rechts_Buendig(nummer, 11)}, nummer}, false);
                spalte_ = linksSpalte;
            }
            const QString nr = QString::number(e.MagNr);
            stellen_ += buchstabe(e.SollStellung) + nr + QLatin1Char(';');
            if (e.GrstBeiFreigabe == 1) {
                // Mag_Tab is read only for a number that is in range and present; otherwise the
                // entry carries no letter.
                const bool bekannt = e.MagNr >= 1 && e.MagNr <= g.MaxMag && g.Mag_Tab.contains(e.MagNr);
                freigeben_ += (bekannt ? buchstabe(g.Mag_Tab(e.MagNr).Grundstellung) : QString()) + nr
                    + QLatin1Char(';');
            }
            // This counts entries, not printed columns: six steps of 8 lead from 17 to 65, past
            // the limit. A right-hand entry comes only with a left-hand one, so six is its maximum
            // too.
            spalte_ += 8;
            if (spalte_ > 60)
                ausgeben();
        }
        seitenPruefung();
    }

private:
    static void liste(const QString& eintraege, int anfang)
    {
        Drucker& d = drucker();
        int spalte = anfang;
        d.print({vb::Tab{spalte}}, false);
        for (const QChar c : eintraege.trimmed()) {
            if (c == QLatin1Char(';')) {
                spalte += schlitz;
                d.print({vb::Tab{spalte}}, false);
            } else {
                d.print({QString(c)}, false);
            }
        }
    }

    int16_t& seite_;
    int16_t zeile_ = 70;
    int spalte_ = linksSpalte;
    QString stellen_, freigeben_;
};

void legende()
{
    Drucker& d = drucker();
    const Texte& t = Txt();
    // The first of these two ends the row ausgeben left open; the second makes the blank line.
    d.print({QStringLiteral(" ")});
    d.print({QStringLiteral(" ")});
    auto beispiel = [&](const QString& seite, const QString& zeichen, const QString& text) {
        d.setFontUnderline(true);
        d.print({vb::Tab{9}, t.Bedeutung + QLatin1Char(' ') + seite + QStringLiteral(" (") + t.Beispiel
                                 + QStringLiteral("):")});
        d.setFontUnderline(false);
        d.print({vb::Tab{9}, zeichen, vb::Tab{17}, QStringLiteral("= ") + text + QLatin1Char('.')});
    };
    beispiel(t.links, QStringLiteral("r1"), t.Fahrstrassen_Nr_schaltet_bei_stellen);
    d.print({QStringLiteral(" ")});
    beispiel(t.rechts, QStringLiteral("g2"), t.Fahrstrassen_Nr_schaltet_bei_freigeben);
}

} // namespace

void FSt_Magn_Dru(int16_t& Seite)
{
    const auto& g = G();
    Querverweis q(Seite);
    q.kopf();
    const int16_t letzte = static_cast<int16_t>(std::min<int>(g.MaxFst, g.FSt_Kopf.ubound()));
    for (int16_t i = 1; i <= letzte; ++i)
        if (g.FSt_Kopf(i).AnzEl != 0)
            q.route(i);
    // Entries are otherwise flushed by the following route, which the last one does not have.
    if (q.offen())
        q.ausgeben();
    legende();
}

} // namespace kvl
