/*
 * Lets the user choose one of twelve topics and prints it on the shared printer. Dru_Zeigen
 * connects the handlers, loads the form and has its view made. A topic click then asks
 * Thema_Vorhanden whether there is anything to print, and puts the topic into the form's tag or
 * "-1" if there is not. The print button reads that tag, calls the topic's print routine and
 * closes the job with endDoc. The printer's font is kept in DD() at activation and given back when
 * the form is unloaded, so the two handlers belong together.
 */
#include "kvl2001/reports/dru_fenster.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/frm_dru.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/reports/drucker.h"
#include "kvl2001/reports/themen.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"
#include "platform/vb_clock.h"
#include "platform/vb_error.h"

#include <QPointer>
#include <QWidget>

#include <cmath>

namespace kvl {

namespace {

constexpr int16_t fensterHilfe = 32;
// The colours hold blue in the high byte and red in the low one, so 0xFF0000 is blue and 0x0000FF
// is red.
constexpr uint32_t blau = 0xFF0000;
constexpr uint32_t rot = 0x0000FF;
constexpr uint32_t gruen = 0x008000;
constexpr int errDrucker = 482;

struct DruZustand {
    std::function<QWidget*()> fabrik;
    QPointer<QWidget> ansicht;
    // Address of the form that has the handlers, kept for comparison in verbinden.
    const FrmDru* verbunden = nullptr;
};

DruZustand& Z()
{
    static DruZustand z;
    return z;
}

// Without the hook the count is 0, which frmDru_Activate treats as having no printer.
int druckerAnzahl()
{
    const auto& anzahl = mainWindowHooks().Drucker_Anzahl;
    return anzahl ? anzahl() : 0;
}

void ereignisse()
{
    if (mainWindowHooks().DoEvents)
        mainWindowHooks().DoEvents();
}

// "Arial  10": the name without outer blanks, two blanks, the size.
void schriftZeigen()
{
    // The size is rounded to a whole number for the label alone: a font of 9.75 points shows as
    // 10, while the printer keeps its own value.
    const Drucker& d = drucker();
    frmDru().lblFont.setCaption(d.fontName().trimmed() + QStringLiteral("  ")
                                + QString::number(static_cast<long long>(std::lround(d.fontSize()))));
}

// Puts a blank where a minus sign would stand: 3 becomes " 3" and -3 stays "-3". The callers rely
// on this blank to part the number from the text before it.
QString vorzeichen(long long n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }

void verbinden()
{
    FrmDru& f = frmDru();
    // A window made afresh may sit where the one connected before sat; it has
    // no handlers yet, so it is connected too.
    if (Z().verbunden == &f && f.onActivate)
        return;
    // From here on a second call for the same window returns early, so the listener of vsbPFNr is
    // not registered again.
    Z().verbunden = &f;
    f.onLoad = frmDru_Load;
    f.onActivate = frmDru_Activate;
    f.onUnload = frmDru_Unload;
    f.events.KeyDown = [](int16_t& KeyCode, int16_t&) { frmDru_KeyDown(KeyCode); };
    for (int i = 0; i < 12; ++i)
        f.picDruTyp[i].onClick([i] { picDruTyp_Click(i); });
    f.vsbPFNr.listen([](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Value)
            vsbPFNr_Change();
    });
    f.sevDruAkt.onClick(sevDruAkt_Click);
    f.sevDruEx.onClick(sevDruEx_Click);
    f.sevSchrift.onClick(sevSchrift_Click);
    for (vb::Control* k : {&f.sevDruAkt, &f.sevDruEx, &f.sevSchrift})
        Knopf_Tasten_Verbinden(*k);
}

} // namespace

DruckDaten& DD()
{
    static DruckDaten d;
    return d;
}

// Assigns a fresh value to the one static object, so references taken from DD() earlier stay
// valid.
void resetDruckDaten() { DD() = DruckDaten(); }

// Tells whether topic k has at least one entry to print. The slot n matters for topic 10 alone;
// the other topics ignore it.
bool Thema_Vorhanden(int k, int16_t n)
{
    const auto& g = G();
    // Both ends count, and the search stops at the first hit. A range whose end lies below its
    // start, such as 1 to 0 for an empty table, gives false.
    auto irgendein = [](int von, int bis, auto&& test) {
        for (int i = von; i <= bis; ++i)
            if (test(i))
                return true;
        return false;
    };
    // The end is the smaller of the used count and the table's upper bound, so a count larger than
    // the table cannot lead to an index past its end. The other topics limit their ranges in the
    // same way.
    const int magnete = std::min<int>(g.MaxMag, g.Mag_Tab.ubound());
    const int kontakte = std::min<int>(highestContact(), g.Kont_Tab.ubound());
    switch (k) {
    case 0:
        return irgendein(1, magnete, [&](int i) {
            const int16_t a = g.Mag_Tab(i).Art;
            // Topic 0 takes in the kinds of topics 1 and 2: an entry with Art 7 makes topics 0 and
            // 1 available, one with Art 12 topics 0 and 2, one with Art 27 topic 0 alone.
            return (a >= 5 && a <= 14) || a == 27;
        });
    case 1: return irgendein(1, magnete, [&](int i) { return g.Mag_Tab(i).Art >= 6 && g.Mag_Tab(i).Art <= 9; });
    case 2: return irgendein(1, magnete, [&](int i) { return g.Mag_Tab(i).Art >= 10 && g.Mag_Tab(i).Art <= 13; });
    case 3: return irgendein(1, kontakte, [&](int i) { return g.Kont_Tab(i).Art == 3 || g.Kont_Tab(i).Art == 4; });
    case 4:
        return irgendein(1, std::min<int>(g.MaxSym, g.Sym_Tab.ubound()),
                         [&](int i) { return g.Sym_Tab(i).Laenge > 0; });
    case 5:
        return irgendein(1, std::min<int>(g.MaxFst, g.FSt_Kopf.ubound()),
                         [&](int i) { return g.FSt_Kopf(i).FStNr > 0; });
    case 6: return irgendein(1, std::min<int>(g.MaxWav, g.Wav_Tab.ubound()), [&](int i) { return g.Wav_Tab(i).Nr > 0; });
    case 7:
        return irgendein(1, std::min<int>(g.MaxLok, g.Lok_Tab.ubound()),
                         [&](int i) { return g.Lok_Tab(i).Definiert == -1; });
    case 8:
        return irgendein(1, std::min<int>(kontakte, g.LokV_Tab.ubound(3)),
                         [&](int i) { return g.LokV_Tab(0, 0, i) > 0; });
    case 9: return true;
    // The range check stands before the table access and must stay there, because slot 0 can
    // arrive from the scroll bar.
    case 10: return n >= 1 && n <= g.Fpl_Tab.ubound() && g.Fpl_Tab(n).LetzteZeile != 0;
    case 11:
        // A marker counts when it is set in the marker table or when a contact's action sets or
        // clears one; the contacts are searched only if the table has none.
        return irgendein(1, std::min<int>(g.AnzMarker, g.Marker_Tab.ubound()),
                         [&](int i) { return g.Marker_Tab(i) > 0; })
            || irgendein(1, kontakte, [&](int i) {
                   const Kont_Aktion& a = g.Kont_Tab(i).Belegt;
                   return a.MarkerFSt > 0 || a.MarkerNr > 0 || a.MarkerLoeschen > 0;
               });
    default: return false;
    }
}

// Starts a page of topic t: p is the page number and s the timetable slot, which is printed for
// topic 10 only.
void Seiten_Kopf(int16_t& t, int16_t& p, int16_t& s)
{
    Drucker& d = drucker();
    const Texte& tx = Txt();
    const auto& g = G();
    d.setFontSize(frmDru().cdsComDia.fontSize());
    // Page 1 of slot 1 goes on the sheet the job begins with; every other pair asks for a new one,
    // so p = 1 with s = 2 starts the second timetable on its own sheet.
    if (p > 1 || s > 1)
        d.newPage();
    const QString datum = vb::Date().toString(QStringLiteral("dd.MM.yyyy"));
    d.setFontBold(true);
    d.print({});
    d.print({});
    if (t == 10) {
        // A slot outside the table prints without a file name. The name is cut to 35 characters to
        // leave room before the date at column 70.
        const QString datei = s >= 1 && s <= g.Fpl_Dateien.ubound() ? g.Fpl_Dateien(s).left(35) : QString();
        d.print({vb::Tab{9}, tx.Fahrplan_Nr + vorzeichen(s) + QStringLiteral("  ") + datei, vb::Tab{70}, datum,
                 vb::Tab{90}, tx.Seite + QLatin1Char(':') + vorzeichen(p)});
    } else {
        d.print({vb::Tab{9}, g.Seiten_Titel(t) + QStringLiteral("   ") + FD().AnlagePfad, vb::Tab{82}, datum,
                 vb::Tab{95}, tx.Seite + QLatin1Char(':') + vorzeichen(p)});
    }
    d.setFontBold(false);
    d.print({});
    // Underlining is still on at the return, so what the caller prints next is underlined until it
    // switches this off.
    d.setFontUnderline(true);
}

void frmDru_Load()
{
    FrmDru& f = frmDru();
    // No topic is chosen after loading; the print button stays off until picDruTyp_Click finds a
    // topic with entries.
    f.setTag(QStringLiteral("-1"));
    for (int i = 0; i < 12; ++i) {
        f.picDruTyp[i].setTag(QStringLiteral("0"));
        f.picDruTyp[i].setPicture(frmAbl().imgAnz_off[i].picture());
    }
    f.sevDruAkt.setEnabled(false);
    f.vsbPFNr.setVisible(false);
    f.lblPFNr.setVisible(false);
    Fenster_OnTop(f);
    f.setCaption(Txt().Druckauswahl);
}

void frmDru_Activate()
{
    FrmDru& f = frmDru();
    const Texte& t = Txt();
    auto& g = G();
    HilfeID_Zuweisen(f, 1, fensterHilfe);
    // The bar runs over negative values, so its absolute value is the slot number, as in the label
    // below.
    f.vsbPFNr.setMin(-g.AnzFpl);
    f.sevSchrift.setCaption(t.Schriftart);
    f.sevDruEx.setCaption(t.Schliessen);
    f.sevDruAkt.setCaption(t.Druck_starten);
    for (int i = 0; i < 12; ++i)
        f.picDruTyp[i].setToolTip(g.Seiten_Titel(i));
    f.lblPFNr.setCaption(QString::number(std::abs(f.vsbPFNr.value())));
    // Without a printer the menu item for printing is switched off and the printer's font is
    // neither read nor changed.
    if (druckerAnzahl() == 0) {
        frmKVL().DokMen[1].setEnabled(false);
        return;
    }
    Drucker& d = drucker();
    if (const auto& schrift = mainWindowHooks().Drucker_Schrift)
        schrift(); // a printer used the first time takes the default printer's font
    // Read after the hook above, which may first have to fetch this font, and before Arial 10 is
    // set, which would otherwise be what gets kept.
    DD().DruckSchrift_Name = d.fontName();
    DD().DruckSchrift_Groesse = static_cast<int32_t>(std::lround(d.fontSize()));
    d.setFontName(QStringLiteral("Arial"));
    d.setFontSize(10);
    schriftZeigen();
}

void frmDru_Unload()
{
    Drucker& d = drucker();
    d.setFontName(DD().DruckSchrift_Name);
    // A size that is not above zero is no usable font size and is not passed on.
    if (DD().DruckSchrift_Groesse > 0)
        d.setFontSize(DD().DruckSchrift_Groesse);
    Hilfe_Schliessen();
}

void frmDru_KeyDown(int16_t& KeyCode) { Hilfe_Taste(frmDru(), KeyCode); }

void picDruTyp_Click(int Index)
{
    FrmDru& f = frmDru();
    const Texte& t = Txt();
    auto& g = G();
    // A click on the chosen topic tests it again, as the first click did.
    f.setTag(QStringLiteral("-1"));
    f.slbAuswahl.setCaption(QString());
    for (int i = 0; i < 12; ++i) {
        const bool gewaehlt = i == Index;
        if (gewaehlt)
            f.slbAuswahl.setCaption(g.Seiten_Titel(i));
        f.picDruTyp[i].setTag(gewaehlt ? QStringLiteral("1") : QStringLiteral("0"));
        f.picDruTyp[i].setPicture((gewaehlt ? frmAbl().imgAnz_on[i] : frmAbl().imgAnz_off[i]).picture());
    }
    int16_t slot = 1;
    if (Index == 10) {
        f.lblPFNr.setVisible(true);
        f.vsbPFNr.setVisible(true);
        // Takes over the timetable chosen in the main window as a negative value: 3 there becomes
        // -3 here, and the slot is 3 again.
        f.vsbPFNr.setValue(-std::abs(frmKVL().vsbFplName.value()));
        slot = static_cast<int16_t>(std::abs(f.vsbPFNr.value()));
    }
    if (Thema_Vorhanden(Index, slot)) {
        if (Index == 10)
            f.lblPFNr.setCaption(QString::number(slot));
        f.slbDruBem.setForeColor(blau);
        f.slbDruBem.setCaption(t.Ausdruck_ist_vorbereitet);
        // The tag is what sevDruAkt_Click prints from, so it gets the topic only after the test
        // has found entries, together with the enabled button.
        f.setTag(QString::number(Index));
        f.sevDruAkt.setEnabled(true);
    } else {
        f.slbAuswahl.setCaption(g.Seiten_Titel(Index));
        f.slbDruBem.setForeColor(rot);
        f.slbDruBem.setCaption(QStringLiteral("> ") + g.Seiten_Namen(Index) + QLatin1Char(' ') + t.nicht_vorhanden
                               + QStringLiteral(" <"));
        f.setTag(QStringLiteral("-1"));
        f.sevDruAkt.setEnabled(false);
    }
    ereignisse();
    Fokus_Setzen(f.sevDruEx);
}

void sevDruAkt_Click()
{
    FrmDru& f = frmDru();
    const Texte& t = Txt();
    auto& g = G();
    if (f.tag() == QStringLiteral("-1"))
        return;
    // Events go on between the sheets, so the button stays off until the job has ended or failed.
    f.sevDruAkt.setEnabled(false);
    DD().Druck_Thema = static_cast<int16_t>(f.tag().toInt());
    f.slbDruBem.setCaption(t.Druck_wurde_gestartet);
    // The command station's answer may be late while the sheets go out.
    const int16_t sperre = g.Vorgang_aktiv;
    // Set for the whole job and put back after endDoc to the value found before, not to 0, so an
    // operation already running keeps its mark.
    g.Vorgang_aktiv = -1;
    int16_t seite = 1;
    switch (DD().Druck_Thema) {
    case 8: LokV_Dru(); break;
    case 9: Param_Dru(); break;
    case 10: Fpl_Dru(); break;
    case 11: Marker_Dru(); break;
    case 0:
    case 1:
    case 2: Magn_Dru(seite); break;
    case 3:
        // Topic 3 is printed in several parts that share one page variable. The order matters:
        // each legend belongs between the tables around it, and five lines holding a blank set off
        // the second half.
        Kont_Dru_1(seite);
        Kont_Dru_Legende();
        Kont_Dru_2(seite);
        for (int i = 0; i < 5; ++i)
            drucker().print({QStringLiteral(" ")});
        Kont_Dru_Aktiv_Legende();
        Kont_Magn_Dru(seite);
        break;
    case 4: Gleis_Dru(seite); break;
    case 5: FSt_Dru(seite); break;
    case 6: Wav_Dru(seite); break;
    case 7: Lok_Dru(seite); break;
    default: break; // the further topics bring their own branches
    }
    QString fehler;
    // Closes the job on success and failure alike; the message in fehler goes into the error box
    // if it did not print.
    const bool gedruckt = drucker().endDoc(&fehler);
    g.Vorgang_aktiv = sperre;
    if (!gedruckt) {
        int16_t antwort = 0;
        Fehler_Box(QStringLiteral("Dru/A/d"), 6, vb::VbError(errDrucker, fehler), antwort);
        f.slbDruBem.setCaption(QString());
        // The topic's tag is left as it was, so the same job can be started again at once.
        f.sevDruAkt.setEnabled(true);
        return;
    }
    f.slbDruBem.setForeColor(gruen);
    if (DD().Druck_Thema == 10) {
        const int v = f.vsbPFNr.value();
        // Value 0 of the bar stands for all timetables, any other for one slot: -3 gives the
        // number text followed by " 3".
        f.slbDruBem.setCaption(t.Drucken_von + QStringLiteral(" >")
                               + (v == 0 ? t.Alle_Fahrplan_Nummern : t.Fahrplan_Nr + vorzeichen(std::abs(v)))
                               + QStringLiteral("< ") + t.beendet + QLatin1Char('!'));
    } else {
        f.slbDruBem.setCaption(t.Druck_wurde_beendet);
    }
    f.sevDruAkt.setEnabled(true);
}

void sevDruEx_Click()
{
    frmKVL().setMousePointer(vbDefault);
    frmDru().unload();
}

void sevSchrift_Click()
{
    FrmDru& f = frmDru();
    vb::FontChoice anfang;
    anfang.name = f.cdsComDia.fontName();
    anfang.size = f.cdsComDia.fontSize();
    // Cancel keeps the dialog's previous values, which the printer then takes.
    if (const auto wahl = vb::ui().chooseFont(Txt().Schriftart, anfang)) {
        f.cdsComDia.setFontName(wahl->name);
        f.cdsComDia.setFontSize(wahl->size);
    }
    // The choice lives in cdsComDia, and Seiten_Kopf takes its size from there for each page, so
    // setting the printer alone would not last beyond the next page head.
    drucker().setFontName(f.cdsComDia.fontName());
    drucker().setFontSize(f.cdsComDia.fontSize());
    schriftZeigen();
}

void Dru_Ansicht_Setzen(std::function<QWidget*()> fabrik)
{
    // The view made by the factory being replaced is removed first; the new factory is used the
    // next time the form is loaded.
    delete Z().ansicht.data();
    Z().fabrik = std::move(fabrik);
}

void Dru_Zeigen()
{
    FrmDru& f = frmDru();
    verbinden();
    if (!f.loaded()) {
        // Removes a view left from an earlier load before a new one is made. Without a factory the
        // form runs with no view, and show and activate work on the form alone.
        delete Z().ansicht.data();
        f.load();
        if (Z().fabrik)
            Z().ansicht = Z().fabrik();
    }
    f.show();
    f.activate();
}

} // namespace kvl
