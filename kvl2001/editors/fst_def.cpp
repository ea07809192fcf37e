// The route definition's step machine: a pick on the diagram, taken as the
// start symbol (step 0), the end symbol (1), the first element (2) or a
// further element (3), written into the edit buffer.

#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/editors/fst_intern.h"
#include "kvl2001/services/error_handler.h"
#include "platform/error_trap.h"

#include <memory>

namespace kvl {

using namespace fst;

namespace {

// Supplies the error handling for the step lists below. The user's answer in the message box goes
// back to the runner as the report's result. Answer 3 also sets the step to -1, which FST_Def()
// has no case for, so further picks are ignored until the step is set anew.
vb::Trap fehlerFalle()
{
    vb::Trap trap;
    trap.report = [](const vb::VbError& fehler, int) {
        int16_t antwort = 0;
        Fehler_Box(QStringLiteral("Rou/D"), 41, fehler, antwort);
        if (antwort == 3)
            G().FSt_Schritt = -1;
        return static_cast<int>(antwort);
    };
    return trap;
}

// Opens the definition at a start symbol: texts first, then the range of the number bar, then the
// route itself and last its display. The list is only built here and run later by FST_Def(), which
// is why the entries capture Nr and Art by value.
std::vector<vb::TrapStep> schritt0(int16_t Nr, int16_t Art)
{
    return {
        [Art] { G().Sym_Art = Art; },
        [] {
            FrmFSt& f = frmFSt();
            f.lblLab[1].setCaption(T(u"von", u"from") + QStringLiteral(":"));
            f.lblLab[2].setCaption(T(u"bis", u"up to") + QStringLiteral(":"));
            f.lblLab[3].setCaption(T(u"Schaltposition", u"Switch position") + QStringLiteral(":"));
            f.lblLab[4].setCaption(schaltElementTitel());
            f.lblLab[4].setVisible(true);
            f.vsbSchNr.setVisible(true);
            f.txtSchNr.setVisible(true);
            f.lblLab[5].setCaption(T(u" Sek. Pause vor dem Schalten", u" Sec. pause before switching"));
            f.lblLab[6].setCaption(T(u"Anzahl der aktuellen Elemente", u"Number of actual elements"));
            f.lblLab[7].setCaption(T(u"Magn.-Nr.", u"Magn. no."));
            f.lblLab[8].setCaption(T(u"Bezeichnung", u"Remarks") + QStringLiteral(":"));
            f.sevFCanc.setCaption(T(u"Abbruch", u"Cancel"));
            f.sevFOK.setCaption(T(u"Fertig", u"Ready"));
            f.sevFAcc.setCaption(T(u"Annehmen", u"Accept"));
            f.lblBem.setCaption(G().FSt_Hinweise(0));
        },
        [] { frmFSt().vsbFSTNr.setMin(-G().MaxFst); },
        [] {
            frmFSt().Frame1[1].setVisible(false);
            frmFSt().Frame1[0].setVisible(false);
        },
        [Nr] {
            auto& e = ED();
            // A negative Nr leads to a new route, whose number is then taken from Akt_FStNr;
            // otherwise Nr is the route to load. Route 7 is -7 on the bar, which is why the step
            // that sets the minimum to -MaxFst comes earlier.
            if (Nr < 0) {
                FstNr_neu();
                frmFSt().vsbFSTNr.setValue(-e.Akt_FStNr);
            } else {
                e.Akt_FStNr = Nr;
                frmFSt().vsbFSTNr.setValue(-e.Akt_FStNr);
                FStNr_holen();
            }
        },
        [] {
            // Anz_Inf() takes both arguments by reference and may rewrite them, so each call gets
            // variables of its own.
            QString teil = QStringLiteral("1");
            int16_t el = 0;
            Anz_Inf(teil, el);
        },
        [] {
            FrmFSt& f = frmFSt();
            auto& g = G();
            // A usable end symbol in the buffer means that the route is already defined. Its end
            // is shown and Delete is offered, and if it has elements the first one is shown too.
            // Otherwise the heading announces a new route.
            if (fstSymbolArt(kopf(0).ZielArt)) {
                QString teil = QStringLiteral("2");
                int16_t el = 0;
                Anz_Inf(teil, el);
                f.sevLoesch.setCaption(loeschText() + FSt_Vorzeichen(ED().Akt_FStNr));
                f.sevLoesch.setEnabled(true);
                f.lblBem.setCaption(g.FSt_Hinweise(1));
                if (kopf(0).AnzEl >= 1) {
                    QString drei = QStringLiteral("3");
                    int16_t eins = 1;
                    Anz_Inf(drei, eins);
                    f.lblLab[0].setCaption(aendernFStText());
                    f.lblBem.setCaption(g.FSt_Hinweise(7));
                }
            } else {
                f.lblLab[0].setCaption(neueFStText());
                f.vsbFSTNr.setValue(-ED().Akt_FStNr);
            }
        },
        [] {
            FrmFSt& f = frmFSt();
            f.txtFStNr.setTag(QStringLiteral("False"));
            // The element bar stays locked until a first element exists or Accept opens it. Accept
            // is judged last, when the route number is already on its bar.
            f.vsbSchNr.setEnabled(false);
            annehmenFreigeben();
        },
    };
}

// Takes the symbol at the searched position as the end of the route: find it, copy its data into
// the buffer's head, then show it. It does not advance the step; Accept does that.
std::vector<vb::TrapStep> schritt1()
{
    // The steps are separate functions that run after this one has returned, so the index found is
    // passed between them in shared memory.
    auto sym = std::make_shared<int>(0);
    return {
        [] { ED().Akt_FStNr = static_cast<int16_t>(aktuelleRoute()); },
        [sym] {
            auto& g = G();
            const auto& e = ED();
            // Limited by the symbol count and by the table's size, whichever is smaller.
            const int bis = std::min<int>(g.MaxSym, g.Sym_Tab.ubound());
            for (int n = 1; n <= bis; ++n) {
                if (g.Sym_Tab(n).X == e.Such_X && g.Sym_Tab(n).Y == e.Such_Y) {
                    *sym = n;
                    return;
                }
            }
            // Reached when no symbol lies at the position. The sequence ends here, so the next
            // step does not copy entry 0 as the end point.
            vb::exitRoutine();
        },
        [sym] {
            auto& g = G();
            const Sym_Satz& s = g.Sym_Tab(*sym);
            FSt_Satz& k = kopf(0);
            k.ZielX = s.X;
            k.ZielY = s.Y;
            k.ZielRichtung = s.Richtung;
            k.ZielLaenge = s.Laenge;
            k.ZielCodeNr = s.CodeNr;
            k.ZielArt = s.Art;
            g.Sym_Art = k.ZielArt;
        },
        [] {
            FrmFSt& f = frmFSt();
            QString teil = QStringLiteral("2");
            int16_t el = 0;
            Anz_Inf(teil, el);
            f.sevLoesch.setVisible(false);
            f.lblBem.setCaption(G().FSt_Hinweise(3));
            // Accept needs a route number; 0 on the bar means there is none.
            f.sevFAcc.setEnabled(f.vsbFSTNr.value() != 0);
        },
    };
}

QString anzeigeGewaehlt()
{
    return T(u"Fahrweg-Element (ohne Schaltfkt.) gewählt", u"Route track element (without switch-funct.)selected")
        + QStringLiteral("!");
}

void anzeigeText(int n)
{
    const FSt_El_Satz& el = element(n);
    frmFSt().lblBem.setCaption(anzeigeGewaehlt());
    frmFSt().lblLab[9].setCaption(anzeigeBeschreibung(el.Art, el.Laenge, el.Richtung));
}

// Takes the first element of the route. An element that is only shown brings its geometry from the
// symbol table, a switch element its accessory number and position. Any other kind gives an empty
// list, and FST_Def() then leaves everything as it was.
std::vector<vb::TrapStep> schritt2(int16_t Nr, int16_t Art)
{
    if (anzeigeArt(Art)) {
        return {
            [] { ED().Akt_FStNr = static_cast<int16_t>(aktuelleRoute()); },
            [Nr] {
                FSt_El_Satz& el = element(1);
                // Only a free place receives the symbol's geometry; an element already there keeps
                // its own. The test has to come before the next step, which fills MagNr.
                if (el.MagNr == 0) {
                    // Such elements can carry a negative number, whose amount is the index: -12
                    // leads to entry 12.
                    const Sym_Satz& s = G().Sym_Tab(std::abs(Nr));
                    el.X = s.X;
                    el.Y = s.Y;
                    el.Richtung = s.Richtung;
                    el.Laenge = s.Laenge;
                    el.GrstBeiFreigabe = 0;
                }
            },
            [Nr, Art] {
                FSt_El_Satz& el = element(1);
                el.MagNr = Nr;
                el.Art = Art;
                el.SollStellung = 3;
            },
            [] {
                frmFSt().vsbSchNr.setValue(-1);
                QString teil = QStringLiteral("4");
                int16_t eins = 1;
                Anz_Inf(teil, eins);
            },
            [] { anzeigeText(1); },
            [] {
                // The step advances at the end of the list. If the sequence ends early, the
                // definition is still at step 2 and the pick can be made again.
                G().FSt_Schritt = 3;
                frmFSt().vsbSchNr.setEnabled(true);
                frmFSt().sevFAcc.setEnabled(true);
            },
        };
    }
    if (schaltArt(Art)) {
        return {
            [] { ED().Akt_FStNr = static_cast<int16_t>(aktuelleRoute()); },
            [Nr, Art] {
                FSt_El_Satz& el = element(1);
                el.MagNr = Nr;
                el.Art = Art;
                // The following steps and Anz_Inf() read the accessory from here, so it is set
                // together with the element.
                ED().MagNr = Nr;
            },
            [] { frmFSt().vsbSchNr.setValue(-1); },
            [] {
                int16_t art = G().Mag_Tab(ED().MagNr).Art;
                GrsT_Darst(art);
            },
            [] {
                FSt_El_Satz& el = element(1);
                // GrsT_Darst() must have filled the list and chosen a row before this. Row 0 is
                // position 2 and row 1 is position 3; with no row selected, -1 gives 1.
                el.SollStellung = static_cast<int16_t>(frmFSt().lstStel.value() + 2);
                el.FStZustand = el.SollStellung;
            },
            [] {
                QString teil = QStringLiteral("3");
                int16_t eins = 1;
                Anz_Inf(teil, eins);
                frmFSt().lblBem.setCaption(G().FSt_Hinweise(4));
                frmFSt().chkGrst_s.setCaption(freigabeText());
            },
            [] {
                G().FSt_Schritt = 3;
                frmFSt().vsbSchNr.setEnabled(true);
                frmFSt().sevFAcc.setEnabled(true);
            },
        };
    }
    return {};
}

// Takes a further element at the place shown on the element bar. The pick only fills that place:
// the step stays at 3, and the element is not counted until Accept is pressed.
std::vector<vb::TrapStep> schritt3(int16_t Nr, int16_t Art)
{
    // Worked out anew in each step, because the current place is read from shared state. The upper
    // limit keeps the index within the elements of the buffer.
    auto n = [] { return std::min(aktuellesElement(), letztesElement()); };
    if (anzeigeArt(Art)) {
        return {
            [] { ED().Akt_FStNr = static_cast<int16_t>(aktuelleRoute()); },
            [n, Nr, Art] {
                const Sym_Satz& s = G().Sym_Tab(std::abs(Nr));
                FSt_El_Satz& el = element(n());
                // Unlike the first element, this place is overwritten whether it was free or not,
                // so picking again replaces the earlier choice.
                el.MagNr = Nr;
                el.X = s.X;
                el.Y = s.Y;
                el.Richtung = s.Richtung;
                el.Laenge = s.Laenge;
                el.GrstBeiFreigabe = 0;
                el.Art = Art;
                el.SollStellung = 3;
            },
            [n] {
                QString teil = QStringLiteral("4");
                int16_t m = static_cast<int16_t>(n());
                Anz_Inf(teil, m);
            },
            [Nr] {
                const Sym_Satz& s = G().Sym_Tab(std::abs(Nr));
                frmFSt().lblBem.setCaption(anzeigeGewaehlt());
                frmFSt().lblLab[9].setCaption(anzeigeBeschreibung(s.Art, s.Laenge, s.Richtung));
            },
            [] {
                FrmFSt& f = frmFSt();
                f.vsbSchNr.setEnabled(true);
                f.sevFAcc.setEnabled(true);
                // OK stays shut while this pick is not yet accepted; elementAngenommen() opens it
                // again.
                f.sevFOK.setEnabled(false);
            },
        };
    }
    if (schaltArt(Art)) {
        return {
            [] { ED().Akt_FStNr = static_cast<int16_t>(aktuelleRoute()); },
            [n, Nr, Art] {
                FSt_El_Satz& el = element(n());
                el.MagNr = Nr;
                el.Art = Art;
            },
            [Nr] { frmFSt().txtMagNr.setText(QString::number(Nr)); },
            [n] { frmFSt().txtWZeit.setText(QString::number(element(n()).Wartezeit)); },
            [] {
                FrmFSt& f = frmFSt();
                // The pick before may have been an element that is only shown, so the two frames
                // are exchanged.
                f.Frame1[1].setVisible(false);
                f.Frame1[0].setVisible(true);
                f.chkGrst_s.setCaption(freigabeText());
            },
            [] {
                int16_t art = G().Mag_Tab(ED().MagNr).Art;
                GrsT_Darst(art);
            },
            [n] {
                // This follows GrsT_Darst(), so the position is already chosen when the element is
                // displayed.
                QString teil = QStringLiteral("3");
                int16_t m = static_cast<int16_t>(n());
                Anz_Inf(teil, m);
                frmFSt().lblBem.setCaption(G().FSt_Hinweise(4));
            },
            [] {
                frmFSt().vsbSchNr.setEnabled(true);
                frmFSt().sevFAcc.setEnabled(true);
            },
        };
    }
    return {};
}

} // namespace

// Chooses the list of steps for the current stage and runs it under the error trap. Stage 0 only
// needs a suitable symbol kind; stages 1 to 3 also need Such_Gewaehlt at -1, so a mere search
// result does not change the buffer there. The stage itself is read from FSt_Schritt, which the
// caller has to set beforehand.
void FST_Def(int16_t& Nr, int16_t& Art, int16_t& /*Ergebnis*/)
{
    auto& g = G();
    const bool gewaehlt = ED().Such_Gewaehlt == -1;
    std::vector<vb::TrapStep> schritte;
    switch (g.FSt_Schritt) {
    case 0:
        if (fstSymbolArt(Art))
            schritte = schritt0(Nr, Art);
        break;
    case 1:
        if (gewaehlt && fstSymbolArt(Art))
            schritte = schritt1();
        break;
    case 2:
        if (gewaehlt)
            schritte = schritt2(Nr, Art);
        break;
    case 3:
        if (gewaehlt)
            schritte = schritt3(Nr, Art);
        break;
    default:
        break;
    }
    // An empty list means an unsuitable kind, no selection or a stage outside 0 to 3; nothing is
    // changed then.
    if (!schritte.empty())
        vb::runSteps(fehlerFalle(), schritte);
}

} // namespace kvl
