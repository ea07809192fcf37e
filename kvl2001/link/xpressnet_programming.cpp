// Service-mode results of the XpressNet receiver: CV values (63 10, 63 14),
// programming errors (63 xx) and the service-mode states 61 11 to 61 13.

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_lodec.h"
#include "kvl2001/link/interface_start.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/xpressnet_intern.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"

namespace kvl::lenz {

namespace {

// The hook is tested first, so a result that comes while none is set is stored but not shown.
void anzeigen(int cv)
{
    int16_t nr = static_cast<int16_t>(cv);
    if (auto& h = frmLoDec().Anz_CVs)
        h(nr);
}

void hinweisFarbe(uint32_t farbe)
{
    frmLoDec().slbHinweis.setForeColor(farbe);
}

void hinweisText(const QString& text)
{
    frmLoDec().slbHinweis.setCaption(text);
}

void interfaceStart()
{
    Interf_Start(G().Betriebs_Flags[0]);
}

// A CV number received: 1 to 255 index the values; anything else is dropped.
bool cvGueltig(int cv)
{
    const auto& g = G();
    return cv >= 1 && cv <= g.CV_Werte.ubound();
}

// Takes the CV number and its value from the frame: 63 10 03 05 stores 5 in CV 3. The value and
// its text are written before the display hook runs, so the hook finds them in place.
void registerErgebnis()
{
    auto& g = G();
    const int c = Byte(2);
    const int v = Byte(3);
    if (!cvGueltig(c)) {
        Verworfen(QStringLiteral("CV"), c);
        return;
    }
    g.CV_Werte(c) = static_cast<int16_t>(v);
    L().CV_WertText = QString::number(v);
    L().CV_LeseOK = -1;
    L().CV_Antwort = -1;
    anzeigen(c);
    L().CV_Gelesen = -1;
    // 0 and 255, the two ends of the byte range, are kept and shown like other values; the
    // interface start then runs as well.
    if (v == 255 || v == 0)
        interfaceStart();
}

void direktErgebnis()
{
    auto& g = G();
    const int c = Byte(2);
    const int v = Byte(3);
    // CV 0 stands for 256, which the values do not reach.
    const int cv = c == 0 ? 256 : c;
    if (!cvGueltig(cv)) {
        Verworfen(QStringLiteral("CV"), cv);
        return;
    }
    g.CV_Werte(cv) = static_cast<int16_t>(v);
    L().CV_WertText = QString::number(v);
    // c and cv are the same here: they differ for 0 alone, and its 256 has been dropped above.
    anzeigen(c);
    L().CV_Antwort = -1;
    L().CV_LeseOK = -1;
    L().CV_Gelesen = -1;
    if (v == 255 || v == 0)
        interfaceStart();
}

void programmierFehler()
{
    const auto& g = G();
    // Outside the reading mode (-1) an error frame changes nothing.
    if (g.CV_Lesemodus != -1)
        return;
    const Texte& t = Txt();
    hinweisFarbe(Alarmfarbe());
    hinweisText(t.Fehler + QStringLiteral(" ") + t.bei + QStringLiteral(" CV") + QString::number(Byte(2)) +
                QStringLiteral(" !"));
    interfaceStart();
}

// The frame 61 13 carries no CV number, so the failure is booked on CV_AktNr. A number out of
// range is logged as dropped, but the answer flag and the hint are still set for it.
void keineDaten()
{
    auto& g = G();
    const int n = L().CV_AktNr;
    const Texte& t = Txt();
    if (cvGueltig(n)) {
        if (n == 5) {
            // CV 5 counts as read only while it is being displayed: its flag goes back to 0, where
            // the other CVs keep -1.
            g.CV_Werte(5) = 0;
            L().CV_Gelesen = -1;
            anzeigen(5);
            L().CV_Gelesen = 0;
            hinweisFarbe(Alarmfarbe());
        } else {
            L().CV_Gelesen = -1;
            hinweisFarbe(Normalfarbe());
            g.CV_Werte(n) = 0;
            anzeigen(n);
        }
    } else {
        Verworfen(QStringLiteral("CV"), n);
    }
    L().CV_Antwort = -1;
    hinweisText(t.Fehler_Doppelpunkt + QStringLiteral("CV") + QString::number(n) + QStringLiteral(" ") +
                t.keine_Daten_lesbar_oder_Daten + QStringLiteral("!"));
    // The mode is 0 while the interface start runs and is set to -1 again below, whatever it was
    // before.
    if (g.CV_Lesemodus == -1) {
        g.CV_Lesemodus = 0;
        interfaceStart();
    }
    g.CV_Lesemodus = -1;
    Warten_Ereignisse(0.111f);
}

} // namespace

// A second byte other than 10 and 14 is taken as a programming error, so 63 frames of another
// meaning must be sorted out before this call.
void Programmier_Ergebnis()
{
    switch (Byte(1)) {
    case 0x10: registerErgebnis(); break;
    case 0x14: direktErgebnis(); break;
    default: programmierFehler(); break;
    }
}

void Programmier_Zustand()
{
    auto& g = G();
    switch (Byte(1)) {
    case 0x11:
        // 61 11 counts as an answer only while CV 29 is being read.
        if (L().CV_AktNr == 29 && g.CV_Lesemodus == -1)
            L().CV_Antwort = -1;
        break;
    case 0x12:
        hinweisFarbe(Alarmfarbe());
        if (g.CV_Lesemodus == -1) {
            interfaceStart();
            hinweisText(Txt().Maximaler_Eingangsstrom_zu);
        }
        L().CV_Antwort = -1;
        g.Betriebs_Flags[1] = 0;
        break;
    case 0x13: keineDaten(); break;
    default: break;
    }
}

} // namespace kvl::lenz
