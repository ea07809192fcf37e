// Accessory topics 0 (all), 1 (turnouts) and 2 (signals): the view pages
// and the printed list.
#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/drawing/accessory_parts.h"
#include "kvl2001/reports/anz_fenster.h"
#include "kvl2001/reports/dru_fenster.h"
#include "kvl2001/reports/drucker.h"
#include "kvl2001/services/position_texts.h"
#include "kvl2001/reports/themen.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/state_texts.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

namespace {

// Lists the accessories of G().Mag_Tab, filtered by the class that Magn_Klasse derives from Art.
// An accessory with two parts takes its data from Mag_Teil_Tab and gets up to two lines, marked r
// and g. The view reads the part records directly, while the print job loads each part into the
// accessory's own record, prints from there, and puts the saved table back at the end. That
// restore has to come after the cross-reference in Magn_Kont_Dru, which still reads the loaded
// parts.
constexpr int16_t seitenHilfe = 25;
constexpr uint32_t rot = 0x0000FF;   // RGB(255, 0, 0)
constexpr uint32_t gruen = 0x008000; // RGB(0, 128, 0)

QString zahl(long long n) { return QString::number(n); }

// Integer division drops the remainder: X 130 and Y 47 give "32,11".
QString position(int32_t X, int32_t Y) { return zahl(X / 4) + QLatin1Char(',') + zahl(Y / 4); }

QString typText(int16_t Typ, int16_t Art) { return zahl(Typ) + QStringLiteral(" / ") + zahl(Art); }

bool zweiteilig(const Mag_Satz& m) { return m.Typ >= 36 && m.Typ <= 39; }

// A part is defined once the editor gave it its prefix.
bool teilDefiniert(const Mag_Teil_Satz& t) { return t.Code.startsWith(QStringLiteral("ME")); }

// Ties a page number to its grid so that the row writers need one argument. It holds a reference
// to the form's grid and does not own it; the row must be set before a cell is written.
class Zeilen {
public:
    explicit Zeilen(int16_t seite) : seite_(seite), g_(frmAnz().fgrAnz[static_cast<std::size_t>(seite)]) {}

    vb::Grid& grid() { return g_; }

    // A bold black cell with the text, then its colour when one is given.
    void fett(int16_t spalte, const QString& text, int64_t farbe = -1)
    {
        Zelle_Fett(seite_, spalte);
        if (farbe >= 0)
            g_.setCellForeColor(static_cast<uint32_t>(farbe));
        g_.setCellText(text);
    }

    // A plain cell: not bold, black.
    void schlicht(int16_t spalte, const QString& text)
    {
        g_.setCol(spalte);
        g_.setCellText(text);
    }

private:
    int16_t seite_;
    vb::Grid& g_;
};

void stellungText(int16_t Art, int16_t Nr, int16_t Zustand, uint32_t& farbe, QString& text)
{
    // The caller reuses the same two variables for the current and the basic position, so both are
    // reset; otherwise a colour or text from the first call could show in the second.
    farbe = 0;
    text.clear();
    MagStell_Text(Art, Nr, Zustand, farbe, text);
}

void magnetZeile(Zeilen& z, int16_t n, const Mag_Satz& m)
{
    const Texte& t = Txt();
    // With a second address the number cell reads like "12+13".
    z.fett(0, m.Adresse2 > 0 ? zahl(n) + QLatin1Char('+') + zahl(m.Adresse2) : zahl(n));
    uint32_t farbe = 0;
    QString text;
    stellungText(m.Art, n, m.Stellung, farbe, text);
    if (m.Art == 27)
        text += QStringLiteral(" (") + zahl(m.Zaehlerstand) + QLatin1Char(')');
    if (m.Reserviert == -1)
        text += QLatin1Char(' ') + t.reserviert;
    z.fett(1, text, farbe);
    z.fett(2, typText(m.Typ, m.Art));
    stellungText(m.Art, n, m.Grundstellung, farbe, text);
    if (m.Art == 27)
        text += QStringLiteral(" (") + zahl(m.ZaehlerStart) + QLatin1Char(')');
    z.fett(3, text, farbe);
    z.fett(4, position(m.X, m.Y));
    // The asterisk marks a coupling whose KoppelGetauscht is -1; without a coupling the cell stays
    // empty.
    z.fett(5, m.KoppelMag > 0 ? zahl(m.KoppelMag) + (m.KoppelGetauscht == -1 ? QStringLiteral("*") : QString())
                              : QString());
    z.fett(6, zahl(m.Schaltdauer));
    z.fett(7, m.Bemerkung);
}

// Adds a row of its own under the signal and repeats its number. Columns 1, 3, 5 and 6 are left
// unwritten.
void begleitZeile(Zeilen& z, int16_t n, const VS_Satz& v)
{
    Anz_Naechste_Zeile(z.grid());
    z.schlicht(0, zahl(n));
    z.schlicht(2, typText(v.Typ, v.Art));
    z.schlicht(4, position(v.X, v.Y));
    z.schlicht(7, v.Bemerkung);
}

void teilZeilen(Zeilen& z, int16_t n)
{
    const auto& g = G();
    const Texte& t = Txt();
    bool erstesGezeigt = false;
    for (int p = 1; p <= 2; ++p) {
        // Accessory n owns entries 2n - 1 and 2n: for n = 5 part 1 is entry 9 and part 2 is entry
        // 10.
        const Mag_Teil_Satz& teil = g.Mag_Teil_Tab(2 * n - 2 + p);
        // The caller has already opened one row. The second part needs another only when the first
        // part used that one.
        if (p == 2 && erstesGezeigt && teil.Art > 0)
            Anz_Naechste_Zeile(z.grid());
        if (!teilDefiniert(teil))
            continue;
        z.schlicht(0, zahl(n) + (p == 1 ? QStringLiteral("r") : QStringLiteral("g")));
        z.fett(1, t.siehe_Grundstellung);
        z.fett(2, typText(teil.Typ, teil.Art));
        z.fett(3, p == 1 ? t.T1_Teil_rot : t.T2_Teil_gruen, p == 1 ? rot : gruen);
        z.fett(4, position(teil.X, teil.Y));
        z.fett(5, teil.KoppelMag > 0 ? zahl(teil.KoppelMag) : QString());
        z.fett(6, zahl(teil.Schaltdauer));
        z.fett(7, teil.Bemerkung);
        if (p == 1)
            erstesGezeigt = true;
    }
}

} // namespace

// Returns the view page a kind belongs to, 0 meaning that it appears on the page for all only. A
// kind that gives -1 is left out of each view page, yet druckKlasse turns it into 0 for the
// printed list.
int16_t Magn_Klasse(int16_t Art)
{
    if (Art >= 6 && Art <= 9)
        return 1;
    if (Art >= 10 && Art <= 13)
        return 2;
    if (Art == 5 || Art == 14 || Art == 27 || Art == 28)
        return 0;
    return -1;
}

// The eight headings match cells 0 to 7 in the row writers; keep both in the same order.
QString Magn_Spalten()
{
    const Texte& t = Txt();
    auto spalte = [](const char* marke, const QString& text, int blanks) {
        return QString::fromLatin1(marke) + text + QString(blanks, u' ');
    };
    return spalte("^", t.Nr, 10) + spalte("|<", t.Status, 45) + spalte("|^", QStringLiteral("# / ") + t.Typ, 14)
        + spalte("|<", t.Grundstellung, 32) + spalte("|^", t.Pos_X_Y, 6) + spalte("|^", t.gek, 2)
        + spalte("|^", QStringLiteral("  ") + t.S_Zeit, 0) + spalte("|<", t.Beschreibung, 80);
}

void Magn_Seite_Fuellen(int16_t Seite)
{
    auto& g = G();
    if (g.AnlageVorhanden == 0)
        return;
    g.HilfeID = seitenHilfe;
    HilfeID_Zuweisen(frmAnz(), 1, seitenHilfe);
    Zeilen z(Seite);
    vb::Grid& grid = z.grid();
    grid.setRows(g.MaxMag + 2);
    grid.setRow(0);
    for (int16_t n = 1; n <= g.MaxMag; ++n) {
        const Mag_Satz& m = g.Mag_Tab(n);
        const int16_t klasse = Magn_Klasse(m.Art);
        // Page 0 takes any known class, pages 1 and 2 just their own.
        if (klasse < 0 || (Seite > 0 && klasse != Seite))
            continue;
        Anz_Naechste_Zeile(grid);
        if (!zweiteilig(m)) {
            magnetZeile(z, n, m);
            // Kinds 10 and 11 can have a companion record stored under the same number; a Typ
            // below 1 means there is none to show.
            if ((m.Art == 10 || m.Art == 11) && g.VS_Tab(n).Typ >= 1)
                begleitZeile(z, n, g.VS_Tab(n));
        } else {
            teilZeilen(z, n);
        }
    }
    grid.setRows(grid.row() + 1);
}

namespace {

// Removes trailing blanks and keeps leading ones, which trimmed() would also remove.
QString ohneEndBlanks(QString t)
{
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

// The printed class: any kind outside turnouts and signals counts as 0.
int16_t druckKlasse(int16_t Art)
{
    const int16_t k = Magn_Klasse(Art);
    return k < 0 ? 0 : k;
}

void listenKopf(int16_t& Seite)
{
    Drucker& d = drucker();
    const Texte& t = Txt();
    int16_t slot = 0;
    Seiten_Kopf(DD().Druck_Thema, Seite, slot);
    d.print({vb::Tab{10}, t.Nr, vb::Tab{15}, QStringLiteral("# / ") + t.Typ, vb::Tab{26}, t.Pos_X_Y, vb::Tab{38},
             t.Status, vb::Tab{60}, t.gek, vb::Tab{66}, t.S_Zeit, vb::Tab{74}, t.Grundstellung, vb::Tab{96},
             t.Beschreibung});
    d.setFontUnderline(false);
}

// The text of position `stellung` of accessory n (counters with their value).
QString stellungsText(const Mag_Satz& m, int16_t stellung, const QString& gruen, const QString& rot,
                      const QString& dritte, int32_t zaehler)
{
    const QString& text = stellung == 2 ? gruen : stellung == 3 ? rot : dritte;
    // The count follows the text directly, so trailing blanks go first: "abc  " with 7 becomes
    // "abc (7)". The third position gets no count.
    if (m.Art == 27 && (stellung == 2 || stellung == 3))
        return ohneEndBlanks(text) + QStringLiteral(" (") + zahl(zaehler) + QLatin1Char(')');
    return text;
}

// Reads the data from Mag_Tab(n), so for a part Magn_Teil_Laden must have put that part there
// beforehand; nummer and teil change only the labels.
void magnetDruckZeile(int16_t n, const QString& nummer, bool teil)
{
    Drucker& d = drucker();
    const Mag_Satz& m = G().Mag_Tab(n);
    // Emptied first, so that a kind without texts prints blanks.
    QString gruen, rot, dritte;
    // CheckAnz gets a copy, so n stays as it is for the number column below.
    int16_t nr = n;
    CheckAnz(nr, gruen, rot, dritte);
    const QString status = teil ? QStringLiteral(" = ") + Txt().GrSt
                                : stellungsText(m, m.Stellung, gruen, rot, dritte, m.Zaehlerstand);
    const QString gekoppelt = m.KoppelMag > 0 ? zahl(m.KoppelMag) + (m.KoppelGetauscht == -1 ? QStringLiteral("*") : QString())
                                             : QString();
    // The sign is dropped before the text is chosen, so -3 selects the same text as 3.
    const int16_t grund = static_cast<int16_t>(std::abs(m.Grundstellung));
    // The column is worked out from the bare number, so the digits line up and a trailing r or g
    // stands to the right of them.
    d.print({vb::Tab{Rechts_Buendig(zahl(n), 11)}, nummer, vb::Tab{15}, typText(m.Typ, m.Art), vb::Tab{26},
             position(m.X, m.Y), vb::Tab{38}, status, vb::Tab{60}, gekoppelt, vb::Tab{66}, m.Schaltdauer,
             vb::Tab{74}, stellungsText(m, grund, gruen, rot, dritte, m.ZaehlerStart), vb::Tab{96},
             m.Bemerkung.trimmed()});
}

} // namespace

void Magn_Dru(int16_t& Seite)
{
    auto& g = G();
    const int16_t thema = DD().Druck_Thema;
    // Loading the parts changes the records only for this job.
    const auto gesichert = g.Mag_Tab;
    int16_t zeile = 60;
    Seite = 1;
    for (int16_t n = 1; n <= g.MaxMag; ++n) {
        // Checked once per accessory, before either part is printed, so a page may run one line
        // past the limit but the parts stay together.
        if (zeile > 59) {
            listenKopf(Seite);
            zeile = 5;
            ++Seite;
        }
        if (g.Mag_Tab(n).Stellung == 0)
            continue;
        auto zeileDrucken = [&](const QString& nummer, bool teil) {
            // The class is tested at printing time because loading a part may have changed the
            // record's Art. Topic 0 lets all classes through.
            if (thema > 0 && druckKlasse(g.Mag_Tab(n).Art) != thema)
                return;
            magnetDruckZeile(n, nummer, teil);
            ++zeile;
        };
        if (zweiteilig(g.Mag_Tab(n))) {
            // Both parts on the page the accessory started; the record then
            // holds the part loaded last, which the cross-reference reads.
            for (int16_t teil : {int16_t(3), int16_t(2)}) {
                // Code 3 is the entry 2n - 1, marked r, and code 2 the entry 2n, marked g.
                const Mag_Teil_Satz& t = g.Mag_Teil_Tab(teil == 3 ? 2 * n - 1 : 2 * n);
                if (!teilDefiniert(t))
                    continue;
                int16_t nr = n, code = teil, gefunden = 0;
                Magn_Teil_Laden(nr, code, gefunden);
                zeileDrucken(zahl(n) + (teil == 3 ? QStringLiteral("r") : QStringLiteral("g")), true);
            }
        } else {
            zeileDrucken(zahl(n), false);
        }
    }
    drucker().print({});
    // Seite already holds the next page number here and is handed on to the cross-reference.
    Magn_Kont_Dru(Seite);
    g.Mag_Tab = gesichert;
}

} // namespace kvl
