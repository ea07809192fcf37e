/*
 * Carries out a single drive command for a loco, from the entry checks to the bookkeeping.
 * Lok_Fahren packs the request into a Befehl, DigSysNr picks the station branch that turns it into
 * bytes, and abschluss records speed, direction and light in Lok_Tab once the branch reports
 * success. The branches may correct the Befehl on the way, so later steps see the corrected
 * values. L().Lok_Zeit ties successive commands together by their spacing. Two queries serve
 * callers: why an XpressNet station cannot be driven now, and whether a loco's queued command was
 * dropped.
 */
#include "kvl2001/link/loco_drive.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/loco_drive_internal.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/link/track_power.h"
#include "kvl2001/link/xpressnet_data.h"
#include "kvl2001/services/command_frame.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/vb_clock.h"

#include <algorithm>
#include <array>

namespace kvl {

namespace fahren {

// The caption decides which loco the panel holds. The empty test is needed because Val of an empty
// text is 0, which would match loco 0.
bool amFahrpult(int lok)
{
    const QString text = frmKVL().lblLokNr.caption().trimmed();
    return !text.isEmpty() && Val(text) == static_cast<double>(lok);
}

void richtungspfeile(int lok, int richtung)
{
    if (auto& h = linkHooks().Richtungspfeile_Lok) {
        int16_t l = static_cast<int16_t>(lok);
        int16_t r = static_cast<int16_t>(richtung);
        h(l, r);
    }
}

void fahrpultAnzeigen(int16_t& stufe)
{
    if (auto& h = linkHooks().Fahrpult_Anzeigen)
        h(stufe);
}

void lokleisteStand(int lok, int16_t stufe, int richtung)
{
    if (auto& h = linkHooks().Lokleiste_Stand) {
        int16_t l = static_cast<int16_t>(lok);
        int16_t r = static_cast<int16_t>(richtung);
        h(l, stufe, r);
    }
}

void prLokTimer()
{
    if (auto& h = linkHooks().PrLok_Timer)
        h(-1);
}

// Reads nothing itself: it waits in steps of schritt seconds until the receive events have emptied
// the input buffer, the port closes or the time limit passes.
void eingangLeeren(float schritt)
{
    vb::SerialControl& com = frmKVL().trfCom;
    const float start = vb::Timer();
    // Com_Timeout is in milliseconds, the timer in seconds: 500 gives a limit of 0.5.
    const float grenze = G().Com_Timeout / 1000.0f;
    while (com.portOpen() && com.inBufferCount() > 0) {
        if (Zeit_Vergangen(start) > grenze) {
            // Nobody takes the bytes (power off lets no receive event run):
            // say so and go on.
            Antwort_Fehlt(com.inBufferCount());
            return;
        }
        if (G().Betriebs_Flags[1] == -1)
            Ereignisse_Abwarten(schritt);
        else
            Warten_Ereignisse(schritt);
    }
}

// Splits the address into high and low byte, high first: loco 1000 gives 3 and 232.
void dimaxAdresse(int lok)
{
    auto& g = G();
    g.Dimax_Buf(1) = static_cast<int16_t>(lok / 256);
    g.Dimax_Buf(2) = static_cast<int16_t>(lok - 256 * g.Dimax_Buf(1));
}

QString lokText(const Befehl& b)
{
    return vb::Str(b.Stufe) + QStringLiteral(",") + vb::Str(b.LokNr) + QStringLiteral(",") +
           vb::Str(b.Licht == -1 ? -1 : 0);
}

// Called after a wait, because events during it can change both conditions. It only reports: the
// branch's result stays the same, and Betriebs_Flags[1] takes precedence over the short-circuit
// count.
void pruefungNachSenden(const Befehl& b)
{
    auto& g = G();
    if (g.Betriebs_Flags[1] == -1)
        Fehler_Melden(26027, L().Com_Ereignis, 0, g.ComName + QStringLiteral("(CTS)"), g.Antwort);
    else if (g.Kurzschluss_Zahl > 0)
        Fehler_Melden(26024, L().Com_Ereignis, 0, lokText(b), g.Antwort);
}

} // namespace fahren

namespace {

using fahren::Befehl;

// The P50X speed values of the driving steps, by step count.
constexpr std::array<int16_t, 15> p50x14 {0, 2, 10, 19, 29, 38, 48, 57, 67, 76, 86, 95, 105, 114, 127};
constexpr std::array<int16_t, 29> p50x28 {0,  2,  6,  10, 15, 19, 24, 29, 34, 38, 43,  48,  53,  57, 63,
                                          67, 72, 76, 81, 86, 91, 95, 100, 105, 110, 114, 119, 123, 127};
constexpr std::array<int16_t, 28> p50x27 {0,  2,  6,  10, 15, 19, 24, 29, 34, 38, 43,  48,  53, 57,
                                          63, 67, 72, 76, 81, 86, 91, 95, 100, 105, 110, 115, 121, 127};

// Translates the step by the loco's step count: step 7 becomes 57 with 14 steps but 29 with 28. A
// step above a table's end gives 0. The value 1 is in no table; it stands for step -1, or for step
// 0 while Bremsen_FS1 is -1, and makes zweigP50X file a second command.
int16_t p50xWert(const Befehl& b, const Lok_Satz& lok)
{
    const int s = b.Stufe;
    const bool bremsen = *b.Bremsen_FS1 == -1;
    int16_t v = 0;
    switch (lok.Fahrstufen) {
    case 14:
    case 27:
    case 28:
        if (s >= 1 && s <= lok.Fahrstufen)
            v = lok.Fahrstufen == 14 ? p50x14[size_t(s)] : lok.Fahrstufen == 27 ? p50x27[size_t(s)] : p50x28[size_t(s)];
        else if (s == -1)
            v = 1;
        else if (s == 0 || s == -150)
            v = bremsen ? 1 : 0;
        break;
    default:
        if (lok.Fahrstufen >= 126)
            v = s >= 0 ? static_cast<int16_t>(std::min(s, 127)) : s == -150 ? 0 : 1;
        else
            v = bremsen ? 1 : 0;
        break;
    }
    // Reversing (-150) must end at 0 even while Bremsen_FS1 is -1, which gave 1 above.
    if (s == -150)
        v = 0;
    return v;
}

void keinInterface(Befehl& b)
{
    auto& g = G();
    if (b.Stufe < 0)
        b.Stufe = 0;
    Lok_Satz& lok = g.Lok_Tab(b.LokNr);
    if (fahren::amFahrpult(b.LokNr)) {
        lok.Fahrstufe = b.Stufe;
        // The comparison needs the old direction, so it comes before Lok_Tab is overwritten.
        if (lok.Fahrtrichtung != b.Richtung)
            fahren::richtungspfeile(b.LokNr, b.Richtung == 1 ? 1 : -1);
        lok.Fahrtrichtung = b.Richtung;
        lok.Licht = b.Licht;
        fahren::fahrpultAnzeigen(b.Stufe);
    } else {
        fahren::lokleisteStand(b.LokNr, b.Stufe, b.Richtung);
    }
    fahren::partnerSchritt(b);
}

bool zweig6050(Befehl& b)
{
    auto& g = G();
    Link_Daten& l = L();
    if (b.LokNr > 80) {
        Fehler_Melden(26028, 28, 0, g.FehlerTexte(28) + QString::number(b.LokNr), g.Antwort);
        return false;
    }
    // Refused without a message, unlike an address above 80.
    if (b.LokNr < 1 || b.Stufe > 15)
        return false;
    l.Licht_Wert = b.Licht != 0 && b.LokNr != g.Lok0_Nr ? l.Licht_Ein : l.Licht_Aus;
    if (b.Stufe < 0 && b.Stufe != -150)
        b.Stufe = 0;
    // 15 is the reversing byte: a plain speed of 15 goes out as 14.
    const int stufe = b.Stufe == -150 ? 15 : std::min<int>(b.Stufe, 14);
    // Speed and light share the first byte, the address is the second. Step -150 goes out as 15
    // plus the light value, and abschluss later stores it as 0.
    l.Befehl_Out = Chr(stufe + l.Licht_Wert) + Chr(b.LokNr);
    Mae_Out();
    Warten_Ereignisse(0.055f);
    fahren::pruefungNachSenden(b);
    if (b.Stufe == -150) {
        // The reversing loco gets its own Wendezeit, in milliseconds, before anything else is
        // sent; the check is repeated because the state may have changed meanwhile.
        Warten(g.Lok_Tab(b.LokNr).Wendezeit / 1000.0f);
        fahren::pruefungNachSenden(b);
    }
    return true;
}

bool zweigP50X(Befehl& b)
{
    auto& g = G();
    const Lok_Satz& lok = g.Lok_Tab(b.LokNr);
    b.V = p50xWert(b, lok);
    b.D = static_cast<int16_t>(b.Richtung == -1 ? 0 : 32);
    // Loco Lok0_Nr gets the light bit whatever Licht says, while zweig6050 sends it Licht_Aus.
    // Forward with light makes f 32 + 64 + 16 = 112.
    const int licht = b.Licht == -1 || b.LokNr == g.Lok0_Nr ? 16 : 0;
    const int f = b.D + 64 + licht;
    fahren::eingangLeeren(0.1f);
    // Events ran while the input drained and may have ended the run, so the gate of Lok_Fahren is
    // asked again, with the same exception for the end's stops.
    if (Fahrt_Beendet() && !(b.Stufe == 0 && Ende_Haelt_Strom_Aus()))
        return false;
    // Here the low address byte comes first: loco 1000 goes as 232, 3.
    IB_Befehl_Ablegen(ByteText({128, b.LokNr & 255, b.LokNr / 256, b.V, f}), b.LokNr);
    // The value 1 is followed by a plain 0 for the same loco, and b.V keeps that final value.
    if (b.V == 1) {
        b.V = 0;
        IB_Befehl_Ablegen(ByteText({128, b.LokNr & 255, b.LokNr / 256, 0, f}), b.LokNr);
    }
    frmKVL().slbLokBez.setForeColor(g.Farb_Tab(0, 0));
    frmKVL().slbLokBez.setCaption(QString());
    fahren::pruefungNachSenden(b);
    return true;
}

void abschluss(Befehl& b)
{
    auto& g = G();
    // The spacing of the next drive command counts from this moment, after the branch's own waits.
    L().Lok_Zeit = vb::Timer();
    if (b.Stufe < 0)
        b.Stufe = 0;
    Lok_Satz& lok = g.Lok_Tab(b.LokNr);
    lok.Fahrstufe = b.Stufe;
    if (lok.Fahrtrichtung != b.Richtung)
        fahren::richtungspfeile(b.LokNr, b.Richtung == 1 ? 1 : -1);
    lok.Fahrtrichtung = b.Richtung;
    lok.Licht = b.Licht;
    if (g.Fpl_Aktiv == -1)
        frmKVL().trmRMZeit.setEnabled(true);
}

} // namespace

// Returns false when the command was refused or not sent; the caller must not take the new speed
// as set then. True also covers running without a port, and a DigSysNr without a branch, where the
// state is recorded but nothing is sent.
bool Lok_Fahren(int16_t LokNr, int16_t Stufe, int16_t Richtung, int16_t Licht, int16_t& Fkt_nachsenden,
                int16_t& Bremsen_FS1)
{
    auto& g = G();
    if (LokNr < 0 || LokNr > g.MaxLok || LokNr > g.Lok_Tab.ubound())
        return false;
    Befehl b;
    b.LokNr = LokNr;
    b.Stufe = Stufe;
    b.Richtung = Richtung;
    b.Licht = Licht;
    // The Befehl points at the caller's own variables, so a branch can write back through them; it
    // must not outlive this call.
    b.Fkt_nachsenden = &Fkt_nachsenden;
    b.Bremsen_FS1 = &Bremsen_FS1;
    if (g.ComPortNr == 0) {
        keinInterface(b);
        return true;
    }
    // The program's end stops every loco after its own off (the check
    // point's stops): they pass the track-off gate, there only.
    const bool halt = Stufe == 0 && Ende_Haelt_Strom_Aus();
    if ((g.Betriebs_Flags[1] == -1 || Fahrt_Beendet()) && !halt)
        return false;
    if (!frmKVL().trfCom.portOpen()) {
        Fehler_Melden(26024, L().Com_Ereignis, 0, fahren::lokText(b), g.Antwort);
        return false;
    }
    frmKVL().trmRMZeit.setEnabled(false);
    // Drive commands keep 55 ms from the end of the previous one.
    Warten_Bis(L().Lok_Zeit + 0.055f, 0.06f);
    bool gesendet = true;
    switch (g.DigSysNr) {
    case 1:
    case 2: gesendet = zweig6050(b); break;
    case 4:
    case 5:
    // With IB_Syntax 0 these stations are driven in the 6050 format, including its limit of 80
    // locos.
    case 6: gesendet = g.IB_Syntax != 0 ? zweigP50X(b) : zweig6050(b); break;
    case 3:
    case 7:
    case 8:
    case 9:
    case 10: gesendet = fahren::zweigXpressNet(b); break;
    case 11: gesendet = fahren::zweigDimax(b); break;
    default: abschluss(b); return true;
    }
    if (!gesendet)
        return false;
    // Runs before abschluss, which turns a negative step into 0: after zweig6050 a reversal still
    // shows here as -150.
    if (g.DigSysNr != 11)
        fahren::partnerSchritt(b);
    abschluss(b);
    return true;
}

// An empty text means no obstacle is known. The order of the tests matters: a closed port and
// switched-off power are named before any missing version. The last case is more than a query, as
// each call that reaches it sends another version request.
QString Lok_Sperrgrund()
{
    auto& g = G();
    const Link_Daten& l = L();
    const Texte& t = Txt();
    if (g.ComPortNr == 0 || Familie_Aktuell() != Familie::XpressNet)
        return {};
    // The end's off (its cancel) closed the port: only GO opens it again.
    if (!frmKVL().trfCom.portOpen())
        return t.Weiter_nur_mit_GO_Knopf_oder + QStringLiteral("!");
    if (g.Betriebs_Flags[1] == -1) {
        const QString& wort = LE().Lenz_Aus_Hinweis;
        return wort.isEmpty() ? t.KURZSCHLUSS + QStringLiteral(" ?") : wort;
    }
    if (l.Lenz_Version >= 1 && l.Lenz_Version <= 3)
        return {};
    // Lenz_Bereit separates the two failures: at -1 the text blames the station, otherwise the
    // interface.
    if (LE().Lenz_Start_Stumm == -1)
        return l.Lenz_Bereit == -1 ? t.LENZ_Zentrale_antwortet_nicht + QStringLiteral("!")
                                   : t.LENZ_Interface_antwortet_nicht;
    // The station answered, but not the version request: asked again, the
    // frame built last kept for the frames built on it.
    std::array<int16_t, 11> puffer{};
    for (int i = 0; i <= 10; ++i)
        puffer[size_t(i)] = g.Lenz_Buf(i);
    g.Lenz_Buf(0) = 0x21;
    g.Lenz_Buf(1) = 0x21;
    Lenz_Out();
    for (int i = 0; i <= 10; ++i)
        g.Lenz_Buf(i) = puffer[size_t(i)];
    return t.ermitteln_Version + QStringLiteral("!");
}

// abschluss records a P50X step as soon as it is queued, so Lok_Tab can show a speed the loco
// never received; this list tells the two apart.
bool Lok_Befehl_Verworfen(int16_t LokNr)
{
    const auto& v = L().IB_Verworfene_Loks;
    return std::find(v.begin(), v.end(), LokNr) != v.end();
}

} // namespace kvl
