#include "kvl2001/drawing/signals/signal_renderer.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/signals/signal_figures.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/program_end.h"
#include "kvl2001/texts/texts.h"
#include "platform/error_trap.h"
#include "platform/vb_convert.h"
#include "platform/vb_msgbox.h"

#include <vector>

namespace kvl {
namespace {

using signal::Farbe;
using signal::Op;

// An anchor plus an offset, as the original's Long arithmetic: a result
// outside the 32-bit range is an overflow (error 6), never a wrap.
int32_t versetzt(int32_t anker, int offset)
{
    return vb::toInt32(static_cast<long long>(anker) + offset);
}

// The SymFarben slot a figure colour stands for. The distant signal's aspects
// choose their lamp colours: Vr1 both proceed, Vr0 both expect-stop, Vr2 the
// far lamp proceed and the near lamp expect-stop.
int slotVon(Farbe farbe, int state)
{
    switch (farbe) {
    case Farbe::Slot1: return 1;
    case Farbe::Slot2: return 2;
    case Farbe::Slot3: return 3;
    case Farbe::Slot4: return 4;
    case Farbe::FernLampe: return state == 3 ? 3 : 2;
    case Farbe::NahLampe: return state == 2 ? 2 : 3;
    case Farbe::Keine: break;
    }
    return 1;
}

// What every primitive of one call needs besides its table row.
struct Aufruf {
    vb::PictureBox& target;
    int32_t x, y;
    int lage;      // 0..3 for orientation 0, 3, 6, 9
    int16_t state;
};

void zeichne(const Aufruf& a, const signal::Zeile& zeile)
{
    vb::PictureBox& target = a.target;
    if (zeile.op == Op::PenWidth) {
        target.setDrawWidth(zeile.breite);
        return;
    }
    const signal::Punkte& p = zeile.lage[static_cast<size_t>(a.lage)];
    if (!p.da)
        return;
    const uint32_t farbe = G().SymFarben(slotVon(zeile.farbe, a.state));
    const int32_t x1 = versetzt(a.x, p.x1);
    const int32_t y1 = versetzt(a.y, p.y1);
    switch (zeile.op) {
    case Op::Line:
        target.line(x1, y1, versetzt(a.x, p.x2), versetzt(a.y, p.y2), farbe);
        break;
    case Op::StepLine:
        // The end point must lie in the coordinate range as well.
        (void)versetzt(x1, p.x2);
        (void)versetzt(y1, p.y2);
        target.lineStep(x1, y1, p.x2, p.y2, farbe);
        break;
    case Op::Box:
        target.line(x1, y1, versetzt(a.x, p.x2), versetzt(a.y, p.y2), farbe, vb::LineForm::B);
        break;
    case Op::Point:
        target.pset(x1, y1, farbe);
        break;
    case Op::Circle:
        target.circle(x1, y1, p.x2, farbe);
        break;
    case Op::Lamp:
        Punkt_Zeichnen(target, x1, y1, farbe);
        break;
    case Op::PenWidth:
        break;
    }
}

} // namespace

Signal_Fehlerfolge Signal_Fehlerantwort(int errorNumber, int answer)
{
    if (answer == vb::vbRetry)
        return Signal_Fehlerfolge::Wiederholen;
    // Lack of memory cannot be drawn past: the program ends without asking more.
    if ((answer == vb::vbCancel || answer == vb::vbAbort)
        && (errorNumber == 420 || (errorNumber == 480 && answer == vb::vbAbort)))
        return Signal_Fehlerfolge::Programmende;
    return Signal_Fehlerfolge::Verlassen;
}

void Punkt_Zeichnen(vb::PictureBox& target, int32_t x, int32_t y, uint32_t colour)
{
    target.setFillColor(colour);
    target.line(versetzt(x, -1), versetzt(y, -1), versetzt(x, 1), versetzt(y, 1), colour, vb::LineForm::B);
    target.line(versetzt(x, -2), y, versetzt(x, 3), y, colour);
    target.line(x, versetzt(y, -2), x, versetzt(y, 3), colour);
}

void Signal_Zeichnen(vb::PictureBox& target, int32_t x, int32_t y, int16_t kind, int16_t orientation,
                     int16_t state, int16_t /*variant: never read*/)
{
    std::vector<vb::TrapStep> schritte;
    schritte.push_back([&target] {
        target.setFillColor(G().SymFarben(1));
        target.setFillStyle(vb::vbFSSolid);
    });

    const int lage = signal::lageIndex(orientation);
    const signal::Figur* figur = lage >= 0 ? signal::signalFigur(kind, state) : nullptr;
    const Aufruf aufruf{target, x, y, lage, state};
    if (figur) {
        const auto& zeilen = figur->zeilen;
        const signal::Reihenfolge folge = figur->reihenfolge[static_cast<size_t>(lage)];
        const size_t anzahl = folge.empty() ? zeilen.size() : folge.size();
        for (size_t i = 0; i < anzahl; ++i) {
            const signal::Zeile& zeile = zeilen[folge.empty() ? i : folge[i]];
            schritte.push_back([&aufruf, &zeile] { zeichne(aufruf, zeile); });
        }
    }

    int fehlerNr = 0;
    int16_t antwort = 0;
    vb::Trap falle;
    falle.report = [&fehlerNr, &antwort](const vb::VbError& fehler, int) {
        fehlerNr = fehler.number();
        antwort = 0;
        Fehler_Melden(static_cast<int16_t>(fehlerNr), 0, vb::vbRetryCancel,
                      Txt().Zeichnen_Symbol + QStringLiteral("(") + Txt().Signal + QStringLiteral(")"), antwort);
        // Only Retry goes on; every other answer (Ignore included) leaves.
        return Signal_Fehlerantwort(fehlerNr, antwort) == Signal_Fehlerfolge::Wiederholen ? vb::vbRetry
                                                                                          : vb::vbCancel;
    };
    falle.leave = [&fehlerNr, &antwort] {
        if (Signal_Fehlerantwort(fehlerNr, antwort) == Signal_Fehlerfolge::Programmende)
            Programm_Beenden();
    };
    vb::runSteps(falle, schritte);
}

} // namespace kvl
