/*
 * Keeps the line table and the grid in step: each change to an entry is also written to grid
 * column 1, while column 0 holds the row number. Lines run from 1 to Zeilen_Anzahl, so the grid
 * has one row more than there are lines. Inserting, deleting and typing act on the grid's current
 * row and set EdGeaendert, and a cursor move brings the row-number field, its colour and the
 * button captions up to date.
 */
#include "kvledit/logic/zeilen.h"

#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "kvledit/logic/texte.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

namespace kvledit {

namespace {
constexpr uint32_t Farbe_Rot = 255;
constexpr uint32_t Farbe_Fenstertext = 0x000000;
const QString Fragetitel = QStringLiteral("KVL2001-Editor");

bool leer(int r) { return vb::Trim(Glob().Zeilen_Tab[r]).isEmpty(); }
} // namespace

void Zeile_Zeigen(int r) { W().KVLEdit.grdFahrpl.setTextMatrix(r, 1, Glob().Zeilen_Tab[r]); }

void Tabelle_Leeren()
{
    auto& g = Glob();
    auto& grid = W().KVLEdit.grdFahrpl;
    g.Zeilen_Anzahl = 99;
    g.Zeilen_Tab.redim(100);
    grid.setRows(g.Zeilen_Anzahl + 1);
    for (int r = 1; r <= g.Zeilen_Anzahl; ++r) {
        grid.setTextMatrix(r, 0, QString::number(r));
        grid.setTextMatrix(r, 1, QString());
    }
}

void Tab_Erweitern(const int16_t& n)
{
    auto& g = Glob();
    auto& f = W().KVLEdit;
    if (n <= 0)
        return;
    // Below 100 rows nothing is asked, so the single row that cmdEinf_leerZ_Click needs is added
    // silently. After a No, EdAntwort holds 9 and table and grid stay as they were.
    if (n >= 100) {
        const QString frage = Tx(u8"Tabelle wirklich erweitern um ") + QLatin1Char(' ') + QString::number(n)
                              + Tx(u8" Zeilen") + QLatin1Char('?');
        g.EdAntwort = static_cast<int16_t>(vb::MsgBox(frage, vb::vbYesNo, Fragetitel));
        if (g.EdAntwort == vb::vbNo) {
            g.EdAntwort = 9;
            return;
        }
    }
    f.setExtra(QStringLiteral("MousePointer"), 11);
    const int a = g.Zeilen_Anzahl;
    // The growth is cut off at Max_Zeilen, so fewer than n rows may be added; read Zeilen_Anzahl
    // afterwards. As a is an int, the sum is compared before it is narrowed to 16 bits.
    if (a + n < Max_Zeilen) {
        g.Zeilen_Tab.redimPreserve(a + n);
        g.Zeilen_Anzahl = static_cast<int16_t>(a + n);
    } else {
        g.Zeilen_Tab.redimPreserve(Max_Zeilen);
        g.Zeilen_Anzahl = Max_Zeilen;
    }
    f.grdFahrpl.setRows(g.Zeilen_Anzahl + 1);
    for (int r = a + 1; r <= g.Zeilen_Anzahl; ++r)
        f.grdFahrpl.setTextMatrix(r, 0, QString::number(r));
    f.grdFahrpl.setCol(1);
    f.setExtra(QStringLiteral("MousePointer"), 0);
}

void Knopf_Beschriftungen(int n)
{
    auto& f = W().KVLEdit;
    const QString nr = QString::number(n);
    f.cmdHol_Zei.setCaption(Tx(u8"Holen von ¶Zeile ") + nr);
    f.cmdUeb_Zei.setCaption(Tx(u8"Übernehmen in Zeile ") + nr);
    f.cmdUeb_leerZ.setCaption(Tx(u8"Übernehmen in erste leere Zeile"));
    f.cmdEinf_leerZ.setCaption(Tx(u8"Einfügen leere Zeile bei Nr. ") + nr);
    f.cmdLoe_Zei.setCaption(Tx(u8"Löschen ¶Zeile ") + nr);
}

void Zeilennummer_Faerben(int tabellenZeile)
{
    auto& f = W().KVLEdit;
    const auto& g = Glob();
    const int row = f.grdFahrpl.row();
    bool anders = false;
    // The table index and the grid's current row are separate, so callers set the grid row first.
    // Outer blanks do not count as a difference, and an index outside the table gives the normal
    // colour.
    if (tabellenZeile >= 0 && tabellenZeile <= g.Zeilen_Tab.ubound())
        anders = vb::Trim(g.Zeilen_Tab[tabellenZeile]) != vb::Trim(f.grdFahrpl.textMatrix(row, 1));
    msk(0).setForeColor(anders ? Farbe_Rot : Farbe_Fenstertext);
}

void cmdEinf_leerZ_Click()
{
    auto& g = Glob();
    auto& f = W().KVLEdit;
    auto& grid = f.grdFahrpl;
    g.EdGeaendert = -1;
    grid.setCol(1);
    const int r = grid.row();
    if (r < 1 || r > g.Zeilen_Anzahl || leer(r))
        return;
    // Finds the last filled row k. Only r to k move down, into the blank row k + 1, and everything
    // below stays in place. With r = 5 and the last text in row 8, rows 5 to 8 become 6 to 9 and
    // row 5 is empty.
    int k = g.Zeilen_Anzahl;
    while (k > r && leer(k))
        --k;
    if (k == g.Zeilen_Anzahl) {
        // No row after the last line: grow by one, unless the table is full.
        if (g.Zeilen_Anzahl >= Max_Zeilen) {
            f.lblBemerkung.setCaption(Tx(u8"Kein Platz frei"));
            return;
        }
        Tab_Erweitern(1);
    }
    f.setExtra(QStringLiteral("MousePointer"), 11);
    // Runs from the bottom up, since each step overwrites the row below; from the top down, line r
    // would be copied over all the others.
    for (int c = k; c >= r; --c) {
        g.Zeilen_Tab[c + 1] = g.Zeilen_Tab[c];
        Zeile_Zeigen(c + 1);
        g.Zeilen_Tab[c] = QString();
        Zeile_Zeigen(c);
    }
    grid.setRow(r);
    // Leaves the row above the new one in view; for r = 1 that would be row 0, which holds no
    // line.
    if (r > 1)
        grid.setTopRow(r - 1);
    f.setExtra(QStringLiteral("MousePointer"), 0);
}

void cmdLoe_Zei_Click()
{
    auto& g = Glob();
    auto& grid = W().KVLEdit.grdFahrpl;
    g.EdGeaendert = -1;
    grid.setCol(1);
    const int r = grid.row();
    if (r < 1 || r > g.Zeilen_Anzahl)
        return;
    // Runs from the top down, so each line is read before it is overwritten. The table keeps its
    // size and the last row becomes empty; if r is the last row, the loop does nothing and the row
    // is just cleared.
    for (int i = r; i <= g.Zeilen_Anzahl - 1; ++i) {
        g.Zeilen_Tab[i] = g.Zeilen_Tab[i + 1];
        Zeile_Zeigen(i);
    }
    g.Zeilen_Tab[g.Zeilen_Anzahl] = QString();
    Zeile_Zeigen(g.Zeilen_Anzahl);
    grid.setRow(r);
}

void grdFahrpl_KeyPress(int& KeyAscii)
{
    auto& g = Glob();
    auto& grid = W().KVLEdit.grdFahrpl;
    const int r = grid.row();
    if (r < 1 || r > g.Zeilen_Anzahl)
        return;
    const int vorher = grid.col();
    // Enter moves one row down without touching the text, and stays put on the last row.
    if (KeyAscii == 13) {
        if (r < g.Zeilen_Anzahl)
            grid.setRow(r + 1);
        return;
    }
    // Editing happens at the end of the line, whichever column the cursor is in: backspace drops
    // the last character, Escape empties the line, and codes 32 to 255 are appended.
    QString zelle = grid.textMatrix(r, 1);
    if (KeyAscii == 8)
        zelle.chop(1);
    else if (KeyAscii == 27)
        zelle.clear();
    else if (KeyAscii >= 32 && KeyAscii <= 255) {
        grid.setCol(1);
        zelle += QChar(KeyAscii);
    }
    grid.setTextMatrix(r, 1, zelle);
    g.Zeilen_Tab[r] = zelle;
    // Typed lines count as changes, so End asks before they are lost.
    g.EdGeaendert = -1;
    grid.setCol(vorher);
}

void grdFahrpl_RowColChange()
{
    auto& g = Glob();
    auto& grid = W().KVLEdit.grdFahrpl;
    const int r = grid.row();
    // During start-up, and in any column but 1, the fields keep their contents.
    if (g.Init_Laeuft == -1 || r < 1 || r > g.Zeilen_Anzahl || grid.col() != 1)
        return;
    msk(0).setText(QString::number(r));
    Zeilennummer_Faerben(r);
    Knopf_Beschriftungen(r);
}

} // namespace kvledit
