// Run-time blocks of the random command I and the queue command Q.

#include "kvl2001/core/globals.h"
#include "kvl2001/schedule/run.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

namespace {

// Puts the value behind the first "0 " of the display text, where a bound of 0 stands for the SET
// variable: "0 - 20" with 7 becomes "0 <SETVar=7> - 20". Without "0 " the text stays as it is.
void setVarZeigen(int16_t wert)
{
    QString& text = FL().Fpl_AnzText;
    const qsizetype p = text.indexOf(QStringLiteral("0 "));
    if (p >= 0)
        text.insert(p + 2, QStringLiteral("<SETVar=") + CStr(wert) + QStringLiteral("> "));
}

// Draws a whole number between two bounds, both included. Modus is the lower bound and Wert1 the
// upper; the slot's SET variable stands in for one of them, for the lower when Modus is not
// positive, otherwise for an upper of 0.
void zufall(FplZeile_Satz& z)
{
    Glob& g = G();
    FplLauf& l = FL();
    const int slot = l.Fpl_AktNr;
    int unten = 0;
    int oben = 0;
    if (z.Modus > 0) {
        unten = z.Modus;
        if (z.Wert1 != 0.0f) {
            oben = static_cast<int>(vb::Int(z.Wert1));
        } else {
            oben = g.Fpl_SetVar(slot);
            setVarZeigen(g.Fpl_SetVar(slot));
        }
    } else {
        unten = g.Fpl_SetVar(slot);
        setVarZeigen(g.Fpl_SetVar(slot));
        oben = static_cast<int>(vb::Int(z.Wert1));
    }
    // An upper bound below the lower one draws between the two.
    if (oben < unten)
        std::swap(oben, unten);
    // Only the result goes to another slot; the bounds above come from the running slot's
    // variable.
    const int ziel = z.Verkn != 0 ? z.Verkn : slot;
    int v = unten;
    // With bounds 3 and 8 and r = 0.5 this gives Int(6 * 0.5 + 3) = 6. A draw just below 1 can
    // round to 1.0 as a float and give 9, so a value outside the bounds is drawn again.
    do {
        const float r = static_cast<float>(l.Zufall());
        v = static_cast<int>(vb::Int(static_cast<float>(oben - unten + 1) * r + static_cast<float>(unten)));
    } while (v < unten || v > oben);
    g.Fpl_SetVar(ziel) = vb::toInt16(v);
    // The line keeps its last draw, which is why z is not const here.
    z.Wert2 = static_cast<float>(v);
    l.Fpl_AnzText += QStringLiteral(" <") + CStr(v) + QStringLiteral(">");
    Fpl_Zeigen();
}

// Field 0 of a queue is the pointer to its current field; the values lie in fields 1 to
// Fpl_QueueLaenge, and 0 means an empty field. Verkn can direct the command to another slot's
// queue; outside 1 to AnzFpl the slot's own is used.
void queue(const FplZeile_Satz& z)
{
    Glob& g = G();
    FplLauf& l = FL();
    const Texte& t = Txt();
    const int eigen = l.Fpl_AktNr;
    const int q = vb::CInt(z.Wert1);
    const int u = z.Verkn >= 1 && z.Verkn <= g.AnzFpl ? z.Verkn : eigen;
    // Returns a reference, so assigning to F(i) writes straight into the queue table.
    const auto F = [&](int i) -> int16_t& { return g.Fpl_Queue(q, i, u); };
    const int p = F(0);
    const int maxFeld = g.Fpl_QueueLaenge;
    switch (z.Modus) {
    case 'A':
        for (int i = 0; i <= maxFeld; ++i)
            F(i) = 0;
        F(1) = vb::CInt(z.Wert2);
        F(0) = 1;
        break;
    case 'E': {
        int i = 1;
        while (F(i) != 0)
            ++i; // a full queue runs past its last field: error 9
        F(i) = vb::CInt(z.Wert2);
        break;
    }
    case 'G':
        F(0) = std::min<int16_t>(vb::CInt(z.Wert2), static_cast<int16_t>(maxFeld));
        break;
    case 'M':
        F(p) = g.Fpl_SetVar(u);
        l.Fpl_AnzText += QStringLiteral(" (SetVar=") + vb::Str(F(p)) + QStringLiteral(")");
        break;
    // The value is held within 0 to 9999. A field that reaches 0, such as 5 with -8 added, counts
    // as empty for E and S from then on.
    case 'P':
        F(p) = begrenzt<int16_t>(vb::CInt(F(p) + z.Wert2), 0, 9999);
        l.Fpl_AnzText += QStringLiteral(" (=") + vb::Str(F(p)) + QStringLiteral(")");
        break;
    case 'S': {
        // Moves the pointer by Wert2 and then on to a filled field. With fields 1 to 3 filled and
        // the pointer on 3, a step of 1 finds nothing from 4 upwards and i stays 1, so the queue
        // starts over. A target below 1 takes the last filled field instead.
        int n = vb::CInt(p + z.Wert2);
        if (n > maxFeld)
            n = 1;
        int i = 1;
        if (n >= 1) {
            for (int k = n; k <= maxFeld; ++k)
                if (F(k) != 0) {
                    i = k;
                    break;
                }
        } else {
            for (int k = maxFeld; k >= 1; --k)
                if (F(k) != 0) {
                    i = k;
                    break;
                }
        }
        F(0) = static_cast<int16_t>(i);
        l.Fpl_AnzText += QStringLiteral(" (") + t.Wert + QStringLiteral("=") + vb::Str(F(i)) + QStringLiteral(")");
        break;
    }
    case 'V': {
        // Here the queue and its pointer are always the running slot's own; Verkn names only the
        // slot whose SET variable receives the value.
        const int16_t w = g.Fpl_Queue(q, g.Fpl_Queue(q, 0, eigen), eigen);
        g.Fpl_SetVar(u) = w;
        l.Fpl_AnzText += QStringLiteral(" (SetVar=") + vb::Str(w) + QStringLiteral(")");
        break;
    }
    default:
        break;
    }
    Fpl_Zeigen();
}

} // namespace

void Fpl_Zufall_Ausfuehren(FplZeile_Satz& z)
{
    if (z.Befehl == 'I')
        zufall(z);
    else
        queue(z);
}

} // namespace kvl
