// Interface messages (01 xx), station states (61 xx) and the emergency stop
// (81) of the XpressNet receiver.

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_dtrakt.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_lenz_inf.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/off_mark.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/link/xpressnet_data.h"
#include "kvl2001/link/xpressnet_intern.h"
#include "kvl2001/link/xpressnet_owed_answers.h"
#include "kvl2001/link/xpressnet_receiver.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/file_table.h"
#include "platform/input_waits.h"
#include "platform/vb_clock.h"

#include <QCoreApplication>

namespace kvl::lenz {

namespace {

vb::Control& ablaufMeldung()
{
    return frmKVL().slbAblaufMeldung;
}

// Shows a label of the information window while that window is shown.
void infoLabel(vb::Control& label, bool sichtbar)
{
    if (frmLenzInf().visible())
        label.setVisible(sichtbar);
}

void lenzPuffer(int kopf, int daten)
{
    auto& g = G();
    g.Lenz_Buf(0) = static_cast<int16_t>(kopf);
    g.Lenz_Buf(1) = static_cast<int16_t>(daten);
}

// What a track-off report (61 00) is, told by the command it answers: the
// last frame built may be sent after the command whose answer is read now.
enum class GleisAus {
    Eigenes,         // the answer to the program's own off
    GoGescheitert,   // the answer to a resume: the short circuit holds
    Station,         // owed to nothing: the station switched off by itself
};

GleisAus gleisAusArt(const Lenz_Antwort& antwort)
{
    const QByteArray& r = antwort.Rahmen.Rahmen;
    if (antwort.Art != Lenz_Antwortart::Zugeordnet || r.size() < 2 || static_cast<uint8_t>(r[0]) != 0x21)
        return GleisAus::Station;
    switch (static_cast<uint8_t>(r[1])) {
    case 0x80: return GleisAus::Eigenes;
    case 0x81: return GleisAus::GoGescheitert;
    default: return GleisAus::Station;
    }
}

void stromWiederAn();

void befehlAngenommen(const Lenz_Antwort& antwort)
{
    // The latest GO accepted after offs' answers read behind it said the
    // track was off: it is on now.
    if (LE().Lenz_Aus_Vor_GO && antwort.Art == Lenz_Antwortart::Zugeordnet &&
        Lenz_Ist_GO(antwort.Rahmen.Rahmen) && antwort.Rahmen.Nr == L().Lenz_GO_Nr) {
        stromWiederAn();
        frmKVL().lblHinweis.setCaption(QString());
    }
    L().Lenz_Bereit = -1;
    L().Antwort_Status = 0;
    Lenz_Zaehler_Ruecksetzen();
    LE().Lenz_StoerMeldung = -1;
    vb::Control& m = ablaufMeldung();
    // While the track is reported off its words stand.
    if (Zeigt_Alarm(m) && G().Betriebs_Flags[1] != -1) {
        m.setForeColor(Normalfarbe());
        m.setCaption(QString());
    }
}

// More than 100 time-outs: the interface is told to resume, and after more
// than ten such rounds the frame counts as failed.
void zeitfehler()
{
    auto& g = G();
    Lenz_Empfang_Daten& d = LE();
    ++d.Lenz_Zeitfehlerzaehler;
    if (d.Lenz_Zeitfehlerzaehler <= 100)
        return;
    int16_t antwort = 0;
    Schritt([&] { Fehler_Melden(26028, d.Lenz_Runden, 0, g.ComName + QStringLiteral("(I<->PC>)"), antwort); });
    // The resume is a GO: none while the user's off stands.
    const bool go = !Nutzer_Aus_Steht();
    Schritt([&] {
        if (!go)
            return;
        g.Lenz_Buf(0) = 0x21;
        g.Lenz_Buf(1) = 0x81;
        g.Lenz_Buf(10) = 0xA0;
        L().Befehl_Out = ByteText({0x21, 0x81, 0xA0});
        vb::SerialControl& com = frmKVL().trfCom;
        if (com.portOpen()) {
            QByteArray bytes = Bytes_Von(L().Befehl_Out);
            if (g.DigSysNr == 10)
                bytes.prepend("\xFF\xFE", 2);
            com.output(bytes);
            Lenz_Rahmen_Gesendet(Bytes_Von(L().Befehl_Out));
        }
    });
    if (go && g.TraceInOut == -1 && vb::files().isOpen(TraceInOutDateiNr))
        vb::file(TraceInOutDateiNr)
            .print(QStringLiteral("Le-Out(I):"), vb::Tab{8}, vb::Timer(), vb::Tab{20}, QStringLiteral("Cmd:33"),
                   vb::Tab{31}, QStringLiteral("2:129"), vb::Tab{70}, QStringLiteral("10:160"));
    d.Lenz_Zeitfehlerzaehler = 0;
    ++d.Lenz_Runden;
    if (d.Lenz_Runden > 10) {
        d.Lenz_Runden = 0;
        Fehlerpfad(1);
    }
}

void stationStumm()
{
    auto& g = G();
    Lenz_Empfang_Daten& d = LE();
    if (d.Lenz_StoerMeldung == -1 && g.CV_Lesemodus == 0)
        Alarm(ablaufMeldung(), Txt().LENZ_Zentrale_antwortet_nicht + QStringLiteral("!"));
    d.Lenz_StoerMeldung = 0;
    L().Antwort_Status = 0;
}

// The interface lost a command in its buffer: it is told to resume, what it
// still sends is read, and the lost command goes out again.
void ueberlauf()
{
    auto& g = G();
    Link_Daten& l = L();
    vb::SerialControl& com = frmKVL().trfCom;
    Meldung(QStringLiteral("Pufferüberlauf / letzter Ausgabe-Befehl wird wiederholt"));
    Lenz_Eingang_Leeren();
    Warten_Ereignisse(0.111f);
    const QString gesichert = l.Befehl_Out;
    Schritt([&] {
        for (int i = 0; i <= 10; ++i)
            g.Lenz_Buf(i) = 0;
        // The saving holds eleven bytes; an XpressNet command is shorter.
        for (int i = 0; i < gesichert.size() && i <= 10; ++i)
            g.Lenz_Sicherung(i) = static_cast<int16_t>(AscAt(gesichert, i));
    });
    // The resume is a GO: while the user's off stands the lost command goes
    // out again without it, and a lost GO not at all.
    const bool go = !Nutzer_Aus_Steht();
    if (go) {
        lenzPuffer(0x21, 0x81);
        Lenz_Out();
    }
    Warten_Ereignisse(0.222f);
    // What waits is read frame by frame; a pass that takes nothing (a lone
    // byte short of a frame) ends the drain.
    for (;;) {
        int vorher = 0;
        Schritt([&] { vorher = com.inBufferCount(); });
        if (vorher == 0)
            break;
        vb::letEventsRun();
        Lenz_Input();
        int nachher = 0;
        Schritt([&] { nachher = com.inBufferCount(); });
        if (nachher >= vorher)
            break;
    }
    Warten_Ereignisse(0.111f);
    Schritt([&] {
        for (int i = 0; i <= 10; ++i)
            g.Lenz_Buf(i) = g.Lenz_Sicherung(i);
    });
    l.Befehl_Out = gesichert;
    if (go || !Lenz_Ist_GO(Bytes_Von(gesichert)))
        Lenz_Out();
    Warten_Ereignisse(0.111f);
}

void gleisAus(const Lenz_Antwort& antwort)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    const Texte& t = Txt();
    const GleisAus art = gleisAusArt(antwort);
    // A track-off read after a GO went out, taken for an off sent before
    // that GO: the station reports the track off now, whichever frame it
    // answers (a station that left the offs unanswered answers the GO).
    // The state follows the report, and the hint says so in the words of a
    // GO that failed; the run line keeps the words of the off it was matched
    // to, as the GO's own answer may still follow (nothing waiting is
    // thrown away for it) and then the GO never failed.
    const bool ausVorGO = Lenz_Aus_Vor_GO(antwort);
    // The answer to the program's own off, with no GO after it, has ended
    // what an off ends already; the station's emergency-stop broadcast
    // keeps the power on and is no off.
    if (art != GleisAus::Eigenes || ausVorGO)
        if (const auto& aus = linkHooks().Gleis_Aus_Gemeldet)
            aus();
    if (art == GleisAus::GoGescheitert || ausVorGO) {
        if (!ausVorGO)
            Lenz_Eingang_Leeren();
        const QString noch = t.noch + QStringLiteral(" ") + t.KURZSCHLUSS + QStringLiteral(" ?");
        if (!ausVorGO)
            Alarm(f.slbAblaufMeldung, noch);
        // The run line is a schedule's too: the hint keeps the word while
        // the track stays off, as it does for the station's own off.
        Alarm(f.lblHinweis, noch);
        LE().Lenz_Aus_Hinweis = noch;
        LE().Lenz_Aus_Vor_GO = ausVorGO;
        g.Betriebs_Flags[1] = -1;
        return;
    }
    g.Lenz_Status(1) = -1;
    infoLabel(frmLenzInf().lblLe5, true);
    if (art == GleisAus::Eigenes)
        return;
    Lenz_Eingang_Leeren();
    Alarm(f.slbAblaufMeldung, t.KURZSCHLUSS + QStringLiteral(" ") + t.ODER + QStringLiteral(" ") + t.NOTAUS_Titel +
                                  QStringLiteral("! ") + t.Weiter_nur_mit_GO_Knopf_oder + QStringLiteral("!"));
    const QString hinweis = t.KURZSCHLUSS + QStringLiteral(" ?");
    Alarm(f.lblHinweis, hinweis);
    // The station's own off holds the track off until a power report or a
    // GO says otherwise: nothing drives meanwhile, and what GO reports when
    // it ran meanwhile leaves these words standing.
    LE().Lenz_Aus_Hinweis = hinweis;
    LE().Lenz_Aus_Vor_GO = false;
    g.Betriebs_Flags[1] = -1;
    f.trmRMZeit.setEnabled(false);
    L().Antwort_Status = 0;
}

// The track is on again: a GO that failed, or the station's own off, ends
// here, and so do the words that said so.
void stromWiederAn()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    Lenz_Empfang_Daten& d = LE();
    g.Betriebs_Flags[1] = 0;
    d.Lenz_Aus_Vor_GO = false;
    if (d.Lenz_Aus_Hinweis.isEmpty())
        return;
    d.Lenz_Aus_Hinweis.clear();
    f.lblHinweis.setForeColor(Normalfarbe());
    if (Zeigt_Alarm(f.slbAblaufMeldung)) {
        f.slbAblaufMeldung.setForeColor(Normalfarbe());
        f.slbAblaufMeldung.setCaption(QString());
    }
}

void betriebWieder(const Lenz_Antwort& antwort)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    const Texte& t = Txt();
    L().Lenz_Bereit = -1;
    // Sent before the program's latest off (the answer of an earlier GO):
    // the station is off again by now, and the stop stands.
    const bool vorAus = Lenz_Vor_Aus(antwort);
    if (!vorAus) {
        stromWiederAn();
        if (Trim(f.lblHinweis.caption()) == t.NOTHALT) {
            if (f.picNothalt.enabled())
                f.picFrei.click();
        } else {
            const QString name = g.DigSys_Namen(g.DigSysNr);
            f.lblHinweis.setCaption(g.ComName + QStringLiteral(" ") + t.UND.toLower() + name.right(7) +
                                    QStringLiteral(" ") + t.aktiv + QStringLiteral(" !"));
        }
        g.Lenz_Status(1) = 0;
        g.Lenz_Status(2) = 0;
        FrmLenzInf& inf = frmLenzInf();
        infoLabel(inf.lblLe5, false);
        infoLabel(inf.lblLe4, false);
        f.slbLokBez.setForeColor(Normalfarbe());
        f.slbLokBez.setCaption(QString());
    }
    g.Lenz_Status(8) = 0;
    infoLabel(frmLenzInf().lblLe3, false);
    Lenz_Zaehler_Ruecksetzen();
    if (g.Fpl_Aktiv == -1)
        f.trmRMZeit.setEnabled(true);
    g.CV_Lesemodus = 0;
    LE().Lenz_StoerMeldung = -1;
    L().Antwort_Status = 0;
}

void programmiermodus()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    f.slbAblaufMeldung.setCaption(Txt().Programmiermodus);
    g.Lenz_Status(8) = -1;
    infoLabel(frmLenzInf().lblLe3, true);
    Lenz_Zaehler_Ruecksetzen();
    f.trmRMZeit.setEnabled(false);
    f.picNotaus.setEnabled(false);
    g.CV_Lesemodus = -1;
    L().Antwort_Status = 5;
}

void doppeltraktionAbgelehnt(int code)
{
    FrmDTrakt& w = frmDTrakt();
    const Texte& t = Txt();
    QString text;
    switch (code) {
    case 0x83:
        if (w.optDTr[0].checked() || w.optDTr[1].checked()) {
            w.lblDText.setCaption(QString());
            return;
        }
        text = t.Doppeltraktion_kein_Fahrbefehl + QStringLiteral("!");
        break;
    case 0x84: text = t.Doppeltraktion_besetzt + QStringLiteral("!"); break;
    case 0x85: text = t.Lok_bereits_in_einer + QStringLiteral("!"); break;
    default: text = t.Lok_faehrt_noch_ueber; break;
    }
    w.lblDText.setCaption(text);
    w.sevDTrOK.setEnabled(false);
}

} // namespace

void LI_Meldung(const Lenz_Antwort& Antwort)
{
    switch (Byte(1)) {
    case 0x01: zeitfehler(); break;
    case 0x02:
    case 0x03: Fehlerpfad(static_cast<int16_t>(Byte(1))); break;
    case 0x04: befehlAngenommen(Antwort); break;
    case 0x05: stationStumm(); break;
    case 0x06: ueberlauf(); break;
    default: break;
    }
}

void Zentralen_Zustand(const Lenz_Antwort& Antwort)
{
    FrmKVL& f = frmKVL();
    const Texte& t = Txt();
    const int code = Byte(1);
    // A power report read is newer than one thrown away before it.
    if (code == 0x00 || code == 0x01)
        L().Lenz_Strom_Verworfen = -1;
    switch (code) {
    case 0x00: gleisAus(Antwort); break;
    case 0x01: betriebWieder(Antwort); break;
    case 0x02: programmiermodus(); break;
    case 0x80:
        Alarm(f.slbAblaufMeldung, t.Zentrale_ausgeschaltet + QStringLiteral("?"));
        Letzten_Befehl_Wiederholen();
        break;
    case 0x81:
        Warten_Ereignisse(0.111f);
        Letzten_Befehl_Wiederholen();
        break;
    case 0x82: break;
    case 0x83:
    case 0x84:
    case 0x85:
    case 0x86: doppeltraktionAbgelehnt(code); break;
    case 0xFF: Alarm(f.slbAblaufMeldung, t.Zentrale_eingeschaltet + QStringLiteral("?")); break;
    default:
        Alarm(f.slbAblaufMeldung, t.Unbekannter_Befehl + QStringLiteral(" (97): ") + vb::Str(code));
        break;
    }
}

void Strommeldung_Nachlesen()
{
    // Each report handled may throw away bytes again; the last of them
    // counts. Bounded, as a station that reports without end must not hold
    // the program here.
    int d1 = 0;
    Lenz_Antwort antwort;
    for (int i = 0; i < 8 && Lenz_Verworfene_Strommeldung(d1, antwort); ++i) {
        if (d1 == 0x00)
            gleisAus(antwort);
        else
            betriebWieder(antwort);
    }
}

void Nothalt_Meldung()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    const Texte& t = Txt();
    Alarm(f.slbAblaufMeldung, t.NOTHALT_Alle_Loks_gestoppt);
    Alarm(f.lblHinweis, t.NOTHALT);
    Alarm(f.slbLokBez, t.NOTHALT_Alle_Loks_gestoppt);
    g.Lenz_Status(2) = -1;
    infoLabel(frmLenzInf().lblLe4, true);
}

} // namespace kvl::lenz
