#include "kvledit/logic/suchen.h"

#include "kvledit/logic/befehle.h"
#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "kvledit/logic/pruefen.h"
#include "kvledit/logic/start.h"
#include "kvledit/logic/texte.h"
#include "kvledit/logic/zerlegen.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

#include <initializer_list>

namespace kvledit {

namespace {

bool passt(const QString& zeile, qsizetype p, const QString& t, const QString& T)
{
    const QString stueck = zeile.mid(p, t.size());
    return stueck == t || stueck == T;
}

// Puts the pieces of the split line into the fields, each checked.
void Teile_Laden(QString zeile)
{
    auto& g = Glob();
    Zeile_Zerlegen_Teile(zeile);
    for (int k = 1; k <= 6; ++k) {
        const QString teil = g.Zeilen_Teile[static_cast<std::size_t>(k)];
        if (teil.isEmpty())
            break;
        msk(k).setText(vb::Trim(teil));
        // The search or replace window has the focus, not a field of the
        // row, so the fields are checked here once, not by their change.
        if (k == 1)
            W().KVLEdit.ActiveControl = nullptr;
        Feld_Pruefen(static_cast<int16_t>(k));
    }
}

void Hilfe_110(Fenster& fenster)
{
    fenster.setExtra(QStringLiteral("HelpContextID"), 110);
    Glob().EdHilfeID = 110;
    Hilfe_ID_Setzen(W().KVLEdit, 1, 110);
}

// What a load places: the window's outer frame ends left of the editor's,
// and stands below the command list's outer frame. The outer sizes are
// those of the frames the view reported (a window never shown yet has its
// own reported when it is shown, and is placed anew then).
void Beim_Laden_Platzieren(Fenster& fenster, int breite, int hoehe)
{
    auto& w = W();
    fenster.Vom_Benutzer_Bewegt = false;
    fenster.Platz_Ohne_Rahmen = fenster.Rahmen_Breite == 0 && fenster.Rahmen_Hoehe == 0;
    fenster.move(w.KVLEdit.left() - (breite + fenster.Rahmen_Breite) - 10, w.KVLEdit_FPL.Aussen_Hoehe() + 10, breite,
                 hoehe);
}

} // namespace

void KVLEdit_Such_Load()
{
    auto& s = W().KVLEdit_Such;
    s.setCaption(Tx(u8"Suchen Zeichen"));
    Beim_Laden_Platzieren(s, 3825, 1320);
}

void KVLEdit_Such_Activate()
{
    auto& s = W().KVLEdit_Such;
    s.lblSuchen.setCaption(Tx(u8"Suchen nach:"));
    s.sevCmdBef[0].setCaption(Tx(u8"(Weiter)Suchen)"));
    s.sevCmdBef[1].setCaption(Tx(u8"Abbruch"));
    Hilfe_110(s);
}

void KVLEdit_ZErs_Load()
{
    auto& z = W().KVLEdit_ZErs;
    z.setCaption(Tx(u8"Ersetzen Zeichen"));
    Beim_Laden_Platzieren(z, 3885, 2490);
    // Replace waits for a successful search in this window.
    z.sevCmdBef[1].setEnabled(false);
}

void KVLEdit_ZErs_Activate()
{
    auto& z = W().KVLEdit_ZErs;
    z.lblErs_von.setCaption(Tx(u8"Ersetzen von:"));
    z.lblErs_nach.setCaption(Tx(u8"Ersetzen nach:"));
    z.sevCmdBef[0].setCaption(Tx(u8"(Weiter)Suchen)"));
    z.sevCmdBef[1].setCaption(Tx(u8"Ersetzen"));
    z.sevCmdBef[2].setCaption(Tx(u8"Abbruch"));
    Hilfe_110(z);
}

void Text_Suchen(const QString& text, int16_t& zeile, int16_t& pos)
{
    auto& g = Glob();
    auto& grid = W().KVLEdit.grdFahrpl;
    const QString t = vb::RTrim(text);
    if (t.isEmpty())
        return;
    const QString T = vb::UCase(t);
    const int aktuell = grid.row();
    const int erste = aktuell >= g.Zeilen_Anzahl ? 1 : aktuell + 1;
    auto suche = [&](int von, int bis) {
        for (int r = von; r <= bis; ++r) {
            const QString& z = g.Zeilen_Tab[r];
            const qsizetype laenge = vb::Trim(z).size();
            for (qsizetype p = 0; p < laenge; ++p)
                if (passt(z, p, t, T)) {
                    zeile = static_cast<int16_t>(r);
                    pos = static_cast<int16_t>(p + 1);
                    return true;
                }
        }
        return false;
    };
    if (!suche(erste, g.Zeilen_Anzahl) && !suche(1, std::min<int>(aktuell, g.Zeilen_Anzahl))) {
        zeile = 0;
        vb::MsgBox(QStringLiteral(">> ") + t + QStringLiteral("<<") + Tx(u8" nicht gefunden!"), vb::vbOKOnly,
                   Tx(u8"Suchen Zeichen"));
        g.EdAntwort = 9;
        return;
    }
    grid.setRow(zeile);
    grid.setCol(1);
    msk(1).setText(QString());
    Teile_Laden(g.Zeilen_Tab[zeile]);
}

void KVLEdit_Such_Zeigen()
{
    // Shown, the window is the active one: its Activate runs now (the view
    // runs it at the user's later returns).
    auto& s = W().KVLEdit_Such;
    s.show();
    s.activate();
}

void KVLEdit_ZErs_Zeigen()
{
    auto& z = W().KVLEdit_ZErs;
    z.show();
    z.activate();
}

void Such_sevCmdBef_Click(int index)
{
    auto& g = Glob();
    auto& w = W();
    if (index == 0) {
        g.Such_Zeile = 0;
        Text_Suchen(w.KVLEdit_Such.txbSuchtext.text(), g.Such_Zeile, g.Such_Pos);
        if (g.Such_Zeile >= 1 && g.Such_Zeile <= g.Zeilen_Anzahl) {
            w.KVLEdit.grdFahrpl.setRow(g.Such_Zeile);
            w.KVLEdit.grdFahrpl.setTopRow(g.Such_Zeile);
        }
    } else if (index == 1) {
        w.KVLEdit_Such.unload();
    }
}

void ZErs_sevCmdBef_Click(int index)
{
    auto& g = Glob();
    auto& w = W();
    auto& z = w.KVLEdit_ZErs;
    if (index == 0) {
        g.Such_Zeile = 0;
        Text_Suchen(z.txbvon_Text.text(), g.Such_Zeile, g.Such_Pos);
        if (g.Such_Zeile != 0) {
            z.sevCmdBef[1].setEnabled(true);
            w.KVLEdit.grdFahrpl.setRow(g.Such_Zeile);
            w.KVLEdit.grdFahrpl.setTopRow(g.Such_Zeile);
        }
    } else if (index == 1) {
        z.sevCmdBef[1].setEnabled(false);
        if (g.Such_Zeile < 1 || g.Such_Zeile > g.Zeilen_Anzahl)
            return;
        // The text found at Such_Pos goes, exactly as it was found.
        const QString gesucht = vb::RTrim(z.txbvon_Text.text());
        const QString neu = vb::Trim(z.txbnach_Text.text());
        QString& L = g.Zeilen_Tab[g.Such_Zeile];
        const int k = g.Such_Pos - 1;
        L = L.left(k) + neu + L.mid(k + gesucht.size());
        int16_t index28 = 0;
        Befehl_Suchen(L, index28);
        w.KVLEdit.grdFahrpl.setRow(g.Such_Zeile);
        msk(1).setText(g.Befehl_Tab(index28, 0));
        cmdHol_Zei_Click();
        Teile_Laden(L);
        w.KVLEdit.grdFahrpl.setTextMatrix(g.Such_Zeile, 1, L);
        msk(0).setForeColor(0);
    } else if (index == 2) {
        z.unload();
    }
}

void KVLEdit_Info_Load()
{
    auto& i = W().KVLEdit_Info;
    i.lblText1.setCaption(Tx(u8"Fahrplan-EDITOR für  K V L 2 0 0 1"));
    i.setCaption(QStringLiteral("  ") + Tx(u8"P R O G R A M M - I N F O R M A T I O N E N"));
}

void KVLEdit_Info_Activate()
{
    W().KVLEdit_Info.lblVersion.setCaption(QStringLiteral("SW-Version\r\n") + Glob().Version_Text);
}

void Suchfenster_Verbinden(Fenster_Satz& w)
{
    w.KVLEdit_Such.onLoad = KVLEdit_Such_Load;
    w.KVLEdit_Such.onActivate = KVLEdit_Such_Activate;
    w.KVLEdit_ZErs.onLoad = KVLEdit_ZErs_Load;
    w.KVLEdit_ZErs.onActivate = KVLEdit_ZErs_Activate;
    w.KVLEdit_Info.onLoad = KVLEdit_Info_Load;
    w.KVLEdit_Info.onActivate = KVLEdit_Info_Activate;
    // QueryUnload: the help goes with the window.
    for (Fenster* f : std::initializer_list<Fenster*>{&w.KVLEdit_Such, &w.KVLEdit_ZErs, &w.KVLEdit_Info})
        f->onUnload = EdHilfe_Schliessen;
    for (int i = 0; i <= 1; ++i)
        w.KVLEdit_Such.sevCmdBef[i].onClick([i] { Such_sevCmdBef_Click(i); });
    for (int i = 0; i <= 2; ++i)
        w.KVLEdit_ZErs.sevCmdBef[i].onClick([i] { ZErs_sevCmdBef_Click(i); });
}

} // namespace kvledit
