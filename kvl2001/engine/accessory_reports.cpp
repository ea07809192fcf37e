#include "kvl2001/engine/accessory_reports.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/accessory_drawing.h"
#include "kvl2001/engine/accessory_switching.h"
#include "kvl2001/engine/counters.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"
#include "platform/vb_clock.h"
#include "platform/file_number_text.h"
#include "platform/vb_strings.h"

namespace kvl {

namespace {

bool zwischen(int16_t s, int von, int bis) { return s >= von && s <= bis; }

bool einfach(int16_t s)
{
    return zwischen(s, 36, 47) || zwischen(s, 52, 59) || zwischen(s, 72, 75) || zwischen(s, 100, 107) ||
           zwischen(s, 120, 123);
}

bool dreiweg(int16_t s) { return zwischen(s, 48, 51); }

bool signalMitAntrieb(int16_t s) { return Antriebsart(s) >= 2; }

// a's position := x, drawn, counter check.
void setzen(int16_t a, int16_t x)
{
    G().Mag_Tab(a).Stellung = x;
    int16_t n = a, s = x;
    Magn_Zeichnen(n, s);
    Zaehler_Pruefen(a, x);
}

// Set unless a already stands at x.
void aendern(int16_t a, int16_t x)
{
    if (G().Mag_Tab(a).Stellung != x)
        setzen(a, x);
}

void einfachMelden(int16_t a, int16_t p)
{
    if (p == 3)
        aendern(a, 3);
    else if (G().Mag_Tab(a).Stellung == 3)
        setzen(a, 2);
}

void dreiwegMelden(int16_t a, int16_t p, int16_t code)
{
    const int16_t steht = G().Mag_Tab(a).Stellung;
    switch (code) {
    case 0:
        if (G().IB_Syntax == -1)
            einfachMelden(a, p);
        break;
    case 1:
        if (steht == 3)
            setzen(a, 2);
        break;
    case 2:
    case 6:
    case 10: aendern(a, 3); break;
    case 4:
        if (steht == 4)
            setzen(a, 2);
        break;
    case 5: aendern(a, 2); break;
    case 8:
        if (steht == 2)
            setzen(a, 4);
        break;
    case 9: aendern(a, 4); break;
    default: break;
    }
}

void signalMelden(int16_t a, int16_t code)
{
    const int16_t e = Antriebsart(G().Mag_Tab(a).Typ);
    const int16_t steht = G().Mag_Tab(a).Stellung;
    switch (code) {
    case 1:
        if (e != 4)
            aendern(a, 2);
        break;
    case 2: aendern(a, 3); break;
    case 5:
        if (e == 3 && steht == 4) {
            int16_t n = a, s = 4;
            Magn_Zeichnen(n, s);
            Zaehler_Pruefen(a, 4);
        } else if (e == 2) {
            aendern(a, 2);
        }
        break;
    case 6:
        if (steht == 2 || steht == 4)
            aendern(a, e == 2 ? int16_t(4) : int16_t(3));
        else if (steht == 3 && e == 3)
            aendern(a, 4);
        break;
    case 9:
        if (e != 4 || steht == 3)
            aendern(a, 2);
        break;
    case 10:
        if (e != 2)
            aendern(a, 3);
        break;
    default: break;
    }
}

void verwerfen(int16_t n)
{
    Trace_Error_Zeile(vb::Str(vb::Timer()) + QStringLiteral(" Rueckmeldung verworfen: Magn.-Nr.") + vb::Str(n));
}

} // namespace

void Magn_Rueckmeldung(int16_t& n, int16_t& p, int16_t& Code)
{
    Glob& g = G();
    // Below 1 would reach the edit buffer (and through it the lowest
    // accessory without a second number).
    if (n < 1 || n > g.MaxMag) {
        verwerfen(n);
        return;
    }
    int16_t a = n;
    int16_t symbol = g.Mag_Tab(a).Typ;
    if (symbol == 0) {
        a = 0;
        for (int i = 1; i <= g.MaxMag; ++i) {
            if (g.Mag_Tab(i).Adresse2 == n) {
                a = static_cast<int16_t>(i);
                break;
            }
        }
        if (a == 0)
            return;
        symbol = g.Mag_Tab(a).Typ;
        if (!dreiweg(symbol) && !signalMitAntrieb(symbol))
            return;
    }
    if (einfach(symbol))
        einfachMelden(a, p);
    else if (dreiweg(symbol))
        dreiwegMelden(a, p, Code);
    else if (signalMitAntrieb(symbol))
        signalMelden(a, Code);
}

void Magn_Status_Abfrage()
{
    Glob& g = G();
    Link_Daten& l = L();
    if (!frmKVL().trfCom.portOpen())
        return;
    for (int grp = 0; 4 * grp + 1 <= G().MaxMag; ++grp) {
        bool belegt = false;
        for (int a = 4 * grp + 1; a <= 4 * grp + 4 && a <= G().MaxMag; ++a)
            belegt = belegt || G().Mag_Tab(a).Art != 0;
        if (!belegt)
            continue;
        for (int j = 0; j <= 1; ++j) {
            g.Lenz_Buf(0) = 0x42;
            g.Lenz_Buf(1) = static_cast<int16_t>(grp);
            g.Lenz_Buf(2) = static_cast<int16_t>(0x80 + j);
            l.Antwort_Status = -1;
            Lenz_Out();
            // Each answer is awaited at most Com_Timeout; a silent station
            // is reported and the next request goes out.
            const float start = vb::Timer();
            const float grenze = G().Com_Timeout / 1000.0f;
            while (l.Antwort_Status == -1) {
                const float vergangen = Zeit_Vergangen(start);
                if (vergangen >= grenze)
                    break;
                Ereignisse_Abwarten(grenze - vergangen);
            }
            if (l.Antwort_Status == -1)
                Antwort_Fehlt(0);
        }
    }
}

} // namespace kvl
