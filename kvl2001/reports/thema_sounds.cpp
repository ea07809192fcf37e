// Sound topic 6: the view page (entries with a file name) and the printed list
// (entries with a number) under one page header.
#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_anz.h"
#include "kvl2001/reports/anz_fenster.h"
#include "kvl2001/reports/dru_fenster.h"
#include "kvl2001/reports/drucker.h"
#include "kvl2001/reports/themen.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

namespace {

// Lists the sound table twice: into a grid page for entries with a file name, and onto the printer
// for entries with a positive number. Both loops start at entry 1, take their upper end from the
// same helper and show positions as X and Y divided by 4. The page filler grows its grid row by
// row, while the print branch moves the caller's page counter on by one for the whole list.
constexpr int16_t seite = 6;
constexpr int16_t seitenHilfe = 24;

QString zahl(long long n) { return QString::number(n); }

// The smaller of MaxWav and the table's upper bound, so a loop up to this value stays inside the
// table even when MaxWav is larger. With MaxWav at 0 both lists run no pass at all.
int letzterSound()
{
    const auto& g = G();
    return std::min<int>(g.MaxWav, g.Wav_Tab.ubound());
}

} // namespace

QString Wav_Spalten()
{
    const Texte& t = Txt();
    return QStringLiteral("^") + t.Nr + QString(4, u' ') + QStringLiteral("|^") + t.Pos_X_Y + QString(6, u' ')
        + QStringLiteral("|<") + t.WAV_Dateiname + QString(180, u' ');
}

void Wav_Seite_Fuellen()
{
    auto& g = G();
    if (g.AnlageVorhanden == 0)
        return;
    g.HilfeID = seitenHilfe;
    HilfeID_Zuweisen(frmAnz(), 1, seitenHilfe);
    vb::Grid& grid = frmAnz().fgrAnz[seite];
    // Rows 0 and 1 remain. Each accepted entry steps down one row, writes, then appends a row, so
    // the next step always has a row to land on: after three entries the last text is in row 3 of
    // 5 rows.
    grid.setRows(2);
    grid.setRow(0);
    const int letzter = letzterSound();
    for (int s = 1; s <= letzter; ++s) {
        const Wav_Satz& w = g.Wav_Tab(s);
        if (w.WavDatei.trimmed().isEmpty())
            continue;
        grid.setRow(grid.row() + 1);
        auto zelle = [&](int16_t spalte, const QString& text) {
            Zelle_Fett(seite, spalte);
            grid.setCellText(text);
        };
        // The number shown is the table index, so skipped entries leave gaps in the count.
        zelle(0, zahl(s));
        zelle(1, zahl(w.X / 4) + QLatin1Char(',') + zahl(w.Y / 4));
        zelle(2, w.WavDatei);
        grid.setRows(grid.rows() + 1);
    }
}

void Wav_Dru(int16_t& Seite)
{
    const auto& g = G();
    const Texte& t = Txt();
    Drucker& d = drucker();
    // One header on the current sheet; a long list runs on by itself.
    int16_t erste = 1, slot = 0;
    Seiten_Kopf(DD().Druck_Thema, erste, slot);
    ++Seite;
    d.print({vb::Tab{10}, t.Nr, vb::Tab{16}, t.Pos_X_Y, vb::Tab{30}, t.WAV_Dateiname});
    d.setFontUnderline(false);
    const int letzter = letzterSound();
    for (int s = 1; s <= letzter; ++s) {
        const Wav_Satz& w = g.Wav_Tab(s);
        if (w.Nr <= 0)
            continue;
        d.print({vb::Tab{10}, s, vb::Tab{17}, w.X / 4, ",", w.Y / 4, vb::Tab{30}, w.WavDatei});
    }
    d.print({});
}

} // namespace kvl
