#include "kvl2001/drawing/contact_drawing.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/block_time.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/drawing/renderer_frame.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/forms/frm_kvl.h"

#include <cstdlib>

namespace kvl {

namespace {

// Run mode shows the run tool panel with the contact display.
bool laufbetrieb() { return frmKVL().picTools[3].visible(); }

void symbolVon(const Kont_Satz& k)
{
    auto& g = G();
    g.Sym_X = k.X;
    g.Sym_Y = k.Y;
    g.Sym_Art = k.Art;
    g.Sym_Richtung = k.Richtung;
}

// The state shown in run mode: blocked, or still occupied while the block
// time of a briefly reporting contact runs.
int16_t laufZustand(const Kont_Satz& k, int16_t state)
{
    if (k.Gesperrt == -1)
        return 4;
    if (std::abs(k.Stat) == 2 && k.KontArt < 3 && !Sperrzeit_Abgelaufen(k.SperrEnde))
        return 3;
    return state;
}

void zeichnen(const Kont_Satz& k)
{
    auto& g = G();
    ZG().Sym_Variante = k.Laenge;
    Sym_Zeichnen(diagramPicture(), g.Sym_X, g.Sym_Y, g.Sym_Art, g.Sym_Richtung, ZG().Sym_Zustand, ZG().Sym_Variante);
}

} // namespace

void Kont_Zeichnen(int16_t& contact, int16_t& state)
{
    auto& g = G();
    const int16_t n = contact;
    symbolVon(g.Kont_Tab(n));

    {
        Kont_Satz& k = g.Kont_Tab(n);
        if (k.Stat == 2 && k.Gesperrt == 0 && Sperrzeit_Abgelaufen(k.SperrEnde)) {
            if (k.FreiAusstehend == -1) {
                int16_t flag = 0;
                if (const auto& verz = drawingHooks().Kont_Aktivitaeten_Verz)
                    verz(n, flag);
                // The activities may have changed the table; take the record
                // anew. Deferred by their check contact (-1), they keep the mark.
                Kont_Satz& neu = g.Kont_Tab(n);
                if (flag != -1)
                    neu.FreiAusstehend = 0;
                symbolVon(neu);
            }
            g.Kont_Tab(n).SperrEnde = 0.0f;
        }
    }

    const Kont_Satz& k = g.Kont_Tab(n);
    ZG().Sym_Zustand = laufbetrieb() ? laufZustand(k, state) : state;
    zeichnen(k);

    const int16_t c = g.Kont_Tab(n).KoppelKont;
    if (c <= 0 || g.Fpl_Betrieb != 1 || !laufbetrieb())
        return;
    if (g.Kont_Tab(c).Art <= 0)
        return;
    {
        const Kont_Satz& quelle = g.Kont_Tab(n);
        Kont_Satz& ziel = g.Kont_Tab(c);
        ziel.Stat = quelle.Stat;
        ziel.SperrEnde = quelle.SperrEnde;
        ziel.Gesperrt = quelle.Gesperrt;
    }
    Kont_Satz& kc = g.Kont_Tab(c);
    symbolVon(kc);
    if (kc.Stat == 2 && kc.KontArt >= 3 && kc.Gesperrt == 0 && Sperrzeit_Abgelaufen(kc.SperrEnde))
        kc.SperrEnde = 0.0f;
    ZG().Sym_Zustand = laufZustand(kc, state);
    zeichnen(kc);
}

} // namespace kvl
