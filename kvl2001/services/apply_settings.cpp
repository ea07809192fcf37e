/*
 * Puts the settings in the global record into effect. Einstellungen_Anwenden runs the helpers in a
 * fixed order because later ones read what earlier ones set: serielleParameter may lower MaxLok
 * before gruppeA sizes the loco tables by it, and rueckmelder computes MaxRM before gruppeB sizes
 * the contact tables. Modus and Flag decide which tables keep their contents. AnzFpl_Alt and
 * MaxFplAdr_Alt carry the counts of one sizing over to the next call.
 */
#include "kvl2001/services/apply_settings.h"

#include "kvl2001/core/defaults/loco_defaults.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/services/trace_files.h"
#include "platform/vb_convert.h"
#include "platform/vb_error.h"

#include <algorithm>

namespace kvl {

namespace {

using vb::mul16;

// Steps 1 and 2: the station type decides the serial parameters.
void serielleParameter()
{
    auto& g = G();
    // A type outside 1 to 11, such as 0 or 12, becomes 1 and so also gets the loco limit and baud
    // rate of type 1.
    if (g.DigSysNr < 1 || g.DigSysNr > 11)
        g.DigSysNr = 1;
    g.Lok0_Nr = 0;
    switch (g.DigSysNr) {
    case 1:
    case 2:
        if (g.DigSysNr == 2)
            g.Lok0_Nr = 80;
        // Lowered in the global itself, so that the loco tables and AnzLokAuftrag, sized later,
        // follow: 120 becomes 80, while 40 stays 40.
        g.MaxLok = std::min<int16_t>(g.MaxLok, 80);
        g.BaudZahl = QStringLiteral("2400");
        break;
    case 3:
    case 7: g.BaudZahl = QStringLiteral("9600"); break;
    // Types 4 to 6 and 8 to 11 keep the BaudZahl already set.
    default: break;
    }
    g.ComParameter = ComParameter_Von(g.DigSysNr);
    // The control takes the text now; the port is not opened here.
    frmKVL().trfCom.setSettings(g.BaudZahl + g.ComParameter);
    g.Baud_Wert = static_cast<float>(Val(g.BaudZahl));
}

// Values other than 0 and empty of a loco record that Lok_Init gives, for a
// loco that has never been filled.
void lokLeerBelegen(int i)
{
    auto& g = G();
    Lok_Satz& lok = g.Lok_Tab(i);
    lok.MaxStufe = 14;
    lok.Fahrstufen = 14;
    lok.Fahrtrichtung = 1;
    lok.DoppelLok = DoppelLok_Keine;
    lok.VerzBeschl = 2;
    lok.VerzBrems = 2;
    lok.StufenCode = -1;
    lok.StufenCodeZentrale = -1;
    lok.MinStufe = 1;
    lok.Wendezeit = g.Wendezeit_Std;
    g.Lok_Wert(i) = 999;
    // Needs FktBild_Anzahl to be at least 16, since Lok_FktBild is sized by it.
    for (int k = 1; k <= 16; ++k)
        g.Lok_FktBild(k, i) = 1;
}

// Step 4: accessory and loco tables.
void gruppeA(int16_t modus)
{
    auto& g = G();
    if (modus == 0) {
        g.Mag_Tab.redim(g.MaxMag);
        g.Mag_Teil_Tab.redim(mul16(2, g.MaxMag));
        g.VS_Tab.redim(g.MaxMag);
        g.Mag_SperrKont.redim(19, g.MaxMag);
        g.Lok_Tab.redim(g.MaxLok);
        g.Lok_Wert.redim(g.MaxLok);
        g.Lok_FktBild.redim(g.FktBild_Anzahl, g.MaxLok);
        // Called once Lok_Tab, Lok_Wert and Lok_FktBild have their new bounds.
        Lok_Init();
        g.Fkt_Zeit.redim(g.MaxLok);
        g.Lok_Zeit.redim(g.MaxLok);
    } else if (modus == 1) {
        g.Mag_Tab.redimPreserve(g.MaxMag);
        g.Mag_Teil_Tab.redimPreserve(mul16(2, g.MaxMag));
        g.VS_Tab.redimPreserve(g.MaxMag);
        g.Mag_SperrKont.redimPreserve(19, g.MaxMag);
        g.Lok_Tab.redimPreserve(g.MaxLok);
        g.Lok_Wert.redimPreserve(g.MaxLok);
        g.Lok_FktBild.redimPreserve(g.FktBild_Anzahl, g.MaxLok);
        g.Fkt_Zeit.redimPreserve(g.MaxLok);
        g.Lok_Zeit.redimPreserve(g.MaxLok);
        // Records added by enlarging hold zeros and need the start values. Going from 40 to 80
        // locos, entries 41 to 80 are filled here; a defined loco or one in a double loco is left
        // alone.
        for (int i = 0; i <= g.MaxLok; ++i) {
            const Lok_Satz& lok = g.Lok_Tab(i);
            if (lok.Definiert == 0 && lok.DoppelLok == 0)
                lokLeerBelegen(i);
        }
    }
}

// Step 5: the schedule entries of the main window's menus.
void fahrplanMenues()
{
    const auto& g = G();
    FrmKVL& f = frmKVL();
    const bool betrieb = g.Fpl_Betrieb == 1;
    f.EinlMen[2].setEnabled(betrieb);
    // A caption of nothing but spaces counts as empty, so such an entry stays hidden even while
    // schedule operation is on.
    for (int i = 0; i <= 4; ++i)
        f.MySchedules[i].setVisible(betrieb && !Trim(f.MySchedules[i].caption()).isEmpty());
}

// Step 6: the per-slot working tables of the schedule interpreter.
void gruppeS()
{
    auto& g = G();
    // Contents are kept here whatever Modus says. gruppeB sizes these five tables and Fpl_Queue
    // again and clears them when contents are not to be kept; Fpl_VerzStart and Fpl_VerzZeit are
    // sized only here.
    for (auto* t : {&g.Fpl_WdhZahl, &g.Fpl_WdhStart, &g.Fpl_Ruecksprung, &g.Fpl_WdhLauf, &g.Fpl_SetVar})
        t->redimPreserve(g.AnzFpl);
    g.Fpl_VerzStart.redimPreserve(g.AnzFpl);
    g.Fpl_VerzZeit.redimPreserve(g.AnzFpl);
    g.Fpl_Queue.redimPreserve(g.Fpl_QueueAnzahl, g.Fpl_QueueLaenge, g.AnzFpl);
    // Unlike the tables above, these two are cleared on each call.
    g.Fpl_StartStop.redim(g.AnzFpl);
    g.Fpl_StartStop_Neu.redim(g.AnzFpl);
}

// Step 8: feedback modules and the feedback images.
void rueckmelder()
{
    auto& g = G();
    // One module carries 16 contacts: Max_KontNr 256 gives MaxRM 16, 32 bytes in BufRM and 33 in
    // BufAusw. CInt rounds to the nearest whole number, ties to even, so 248 (15.5) also gives 16.
    g.MaxRM = vb::CInt(static_cast<double>(g.Max_KontNr) / 16.0);
    // Only MaxRM_real is limited to 31. The buffers and contact tables go by MaxRM, so 40 modules
    // give MaxRM_real 31 but 80 bytes in BufRM.
    g.MaxRM_real = g.MaxRM > 31 ? int16_t{31} : g.MaxRM;
    const int16_t bytes = mul16(2, g.MaxRM);
    g.BufRM = QByteArray(bytes, '\0');
    g.BufTrn = g.BufRM;
    g.BufTr = g.BufTrn;
    g.BufAusw = QByteArray(vb::add16(bytes, 1), '\0');
}

// Step 9: the track-diagram window from the screen size and the percentages.
void gleisbildFenster()
{
    auto& g = G();
    const StartEnvironment& env = startEnvironment();
    FrmAbl& abl = frmAbl();
    abl.setWidth(vb::CLng(static_cast<double>(env.screenWidthTwips()) * g.Abl_Breite_Proz / 100.0));
    abl.setHeight(vb::CLng(static_cast<double>(env.screenHeightTwips()) * g.Abl_Hoehe_Proz / 100.0));
    // The order counts: the picture box takes the inner size left by the window size just set, and
    // the raster below is derived from the picture box.
    abl.picGlBild.setWidth(abl.scaleWidth());
    abl.picGlBild.setHeight(abl.scaleHeight());
    // Checked by hand because a floating-point division by zero would yield infinity instead of
    // the error the caller expects.
    if (env.twipsPerPixelX == 0 || env.twipsPerPixelY == 0)
        vb::raise(vb::errDivisionByZero);
    // Twips become whole pixels, less 4: 12000 twips at 15 per pixel give 800, so the raster is
    // 796 wide.
    g.Raster_Breite = vb::CLng(vb::Int(static_cast<double>(abl.picGlBild.width()) / env.twipsPerPixelX)) - 4;
    g.Raster_Hoehe = vb::CLng(vb::Int(static_cast<double>(abl.picGlBild.height()) / env.twipsPerPixelY)) - 4;
}

// Step 10.4 with contents kept: the entry-address tables for the new address
// and slot counts.
void adressTabellenBehalten()
{
    auto& g = G();
    // With the address count unchanged, only the slot dimension can differ, and redimPreserve is
    // enough.
    if (g.MaxFplAdr == g.MaxFplAdr_Alt) {
        g.Fpl_AdrZeile.redimPreserve(g.MaxFplAdr, g.AnzFpl);
        g.Fpl_AdrName.redimPreserve(g.MaxFplAdr, g.AnzFpl);
        return;
    }
    try {
        // Only the overlap of old and new bounds survives: from 100 addresses and 8 slots to 150
        // and 4, entries 0 to 100 of slots 0 to 4 are carried over and the rest start empty.
        const int adressen = std::min(g.MaxFplAdr, g.MaxFplAdr_Alt);
        const int slotAnzahl = std::min(g.AnzFpl, g.AnzFpl_Alt);
        Table<int16_t, 2> zeilen;
        Table<QString, 2> namen;
        if (adressen >= 0 && slotAnzahl >= 0) {
            zeilen.redim(adressen, slotAnzahl);
            namen.redim(adressen, slotAnzahl);
            for (int a = 0; a <= adressen; ++a)
                for (int s = 0; s <= slotAnzahl; ++s) {
                    zeilen(a, s) = g.Fpl_AdrZeile(a, s);
                    namen(a, s) = g.Fpl_AdrName(a, s);
                }
        }
        // This redim clears both tables, which is why the overlap had to be copied out first.
        g.Fpl_AdrZeile.redim(g.MaxFplAdr, g.AnzFpl);
        g.Fpl_AdrName.redim(g.MaxFplAdr, g.AnzFpl);
        for (int a = 0; a <= zeilen.ubound(1); ++a)
            for (int s = 0; s <= zeilen.ubound(2); ++s) {
                g.Fpl_AdrZeile(a, s) = zeilen(a, s);
                g.Fpl_AdrName(a, s) = namen(a, s);
            }
    } catch (const vb::VbError&) {
        // The counts of the last sizing did not match the tables: keep what
        // the tables hold instead.
        g.Fpl_AdrZeile.redimPreserve(g.MaxFplAdr, g.AnzFpl);
        g.Fpl_AdrName.redimPreserve(g.MaxFplAdr, g.AnzFpl);
    }
}

// Step 10.2: contacts not in use get the values of a cleared record except
// the ones that stay, and their empty job rows become free.
void kontakteVorbelegen()
{
    auto& g = G();
    const int letzter = mul16(16, g.MaxRM);
    for (int j = 1; j <= letzter; ++j) {
        Kont_Satz& k = g.Kont_Tab(j);
        // Any Art other than 0 marks a contact in use; its record and its job row stay untouched.
        if (k.Art != 0)
            continue;
        k.Gesperrt = 0;
        k.Sperrzeit = g.Sperrzeit_Std;
        for (int s = 2; s <= 5; ++s)
            k.SpezLok(s) = -1;
        k.Loco = -1;
        k.KoppelErledigt = 0;
        k.Code = QStringLiteral("   ");
        k.Bemerkung.clear();
        k.Gekoppelt = 0;
        k.Belegt.WavDatei.clear();
        k.Belegt.FStNr1 = -1;
        k.Belegt.FStNr2 = -1;
        k.Belegt.MagArtikel = -1;
        k.Belegt.LokNr = -1;
        k.Belegt.Licht = -1;
        k.Belegt.Funktion = -99;
        Zeitauftrag_Satz& auftrag = g.Zeitauftrag_Tab(j);
        // Both fields at 0 mean the row was just added or cleared. A row with a time or a contact
        // is a waiting job and must not be freed.
        if (auftrag.Zeit == 0.0f && auftrag.KontNr == 0)
            auftrag.Zeit = EmptyJobTime;
    }
}

// One generic lambda serves both cases, so the list of tables exists once and the kept and the
// fresh sizing cannot drift apart. FplZeilen alone is bounded by MaxFplBef instead of the slot
// count.
void schedulePerSlot(bool behalten)
{
    auto& g = G();
    auto groesse = [behalten](auto& t, auto... obergrenzen) {
        if (behalten)
            t.redimPreserve(obergrenzen...);
        else
            t.redim(obergrenzen...);
    };
    groesse(g.Fpl_Tab, g.AnzFpl);
    groesse(g.Fpl_Wartet, g.AnzFpl);
    groesse(g.Fpl_TraceZusatz, g.AnzFpl);
    groesse(g.Fpl_Namen, g.AnzFpl);
    for (auto* t : {&g.Fpl_WdhZahl, &g.Fpl_WdhStart, &g.Fpl_Ruecksprung, &g.Fpl_WdhLauf, &g.Fpl_SetVar})
        groesse(*t, g.AnzFpl);
    groesse(g.FplZeilen, g.MaxFplBef);
}

// Step 10: contact, job, tracking and schedule tables.
void gruppeB(int16_t modus, int16_t flag)
{
    auto& g = G();
    // 60 job rows per loco, held at 6000 above 100 locos: 80 locos give 4800, 250 give 6000.
    // Unlimited, the product would pass the 16-bit maximum of 32767 from 547 locos on.
    g.AnzLokAuftrag = g.MaxLok > 100 ? int16_t{6000} : mul16(60, g.MaxLok);
    const int16_t kontakte = mul16(16, g.MaxRM);
    const int16_t kontaktAuftraege = mul16(32, g.MaxRM);
    const bool behalten = modus == 1 || (modus == 0 && flag == 0);

    if (behalten) {
        g.Lok_Auftrag_Tab.redimPreserve(g.AnzLokAuftrag);
        g.Zeitauftrag_Tab.redimPreserve(kontaktAuftraege);
        g.Kont_Tab.redimPreserve(kontakte);
        g.Kont_Zusatz.redimPreserve(kontakte);
        // Must follow the sizing of Zeitauftrag_Tab and Kont_Tab, as it indexes both up to the new
        // contact count.
        kontakteVorbelegen();
        g.bTime.redimPreserve(kontakte);
        g.LokV_Tab.redimPreserve(g.LokV_Max, g.LokV_MaxBed, kontakte);
        schedulePerSlot(true);
        adressTabellenBehalten();
        g.Fpl_Queue.redimPreserve(g.Fpl_QueueAnzahl, g.Fpl_QueueLaenge, g.AnzFpl);
        return;
    }
    g.Lok_Auftrag_Tab.redim(g.AnzLokAuftrag);
    g.Kont_Tab.redim(kontakte);
    g.bTime.redim(kontakte);
    g.LokV_Tab.redim(g.LokV_Max, g.LokV_MaxBed, kontakte);
    schedulePerSlot(false);
    g.Fpl_AdrZeile.redim(g.MaxFplAdr, g.AnzFpl);
    g.Fpl_AdrName.redim(g.MaxFplAdr, g.AnzFpl);
    g.Fpl_Queue.redim(g.Fpl_QueueAnzahl, g.Fpl_QueueLaenge, g.AnzFpl);
    // These two keep their contents even when the rest of the group is sized afresh.
    g.Zeitauftrag_Tab.redimPreserve(kontaktAuftraege);
    g.Kont_Zusatz.redimPreserve(kontakte);
}

// Steps 12 and 13: the wanted state against the state in force.
void traces()
{
    auto& g = G();
    // The flags hold -1 for on and 0 for off. Only a difference between wanted and current state
    // acts, so an unchanged setting leaves a running trace alone.
    if (g.TraceError_Neu == 0 && g.TraceError == -1) {
        TraceError_Ausschalten();
    } else if (g.TraceError_Neu == -1 && g.TraceError == 0) {
        g.TraceError = -1;
        TraceError_Einschalten();
    }
    if (g.TraceInOut_Neu == 0 && g.TraceInOut == -1) {
        TraceInOut_Ausschalten();
    } else if (g.TraceInOut_Neu == -1 && g.TraceInOut == 0) {
        g.TraceInOut = -1;
        TraceInOut_Einschalten();
    }
}

} // namespace

// The leading comma lets the text follow the baud number directly: 2400 with type 1 gives
// 2400,n,8,2, meaning no parity, 8 data bits and 2 stop bits.
QString ComParameter_Von(int16_t DigSysNr)
{
    switch (DigSysNr) {
    case 1:
    case 2:
    case 4:
    case 5: return QStringLiteral(",n,8,2");
    default: return QStringLiteral(",n,8,1");
    }
}

// An error in one step goes straight to the caller: the steps before it stay in force and those
// after it do not run.
void Einstellungen_Anwenden(int16_t& Modus, int16_t Flag)
{
    auto& g = G();
    serielleParameter();
    gruppeA(Modus);
    fahrplanMenues();
    gruppeS();
    g.ComName = QStringLiteral("COM") + QString::number(g.ComPortNr);
    rueckmelder();
    gleisbildFenster();
    gruppeB(Modus, Flag);
    Fpl_Aufteilen(false);
    // Recorded only after gruppeB, which compares them with the new counts. Set earlier, they
    // would hide a changed address count from adressTabellenBehalten.
    g.AnzFpl_Alt = g.AnzFpl;
    g.MaxFplAdr_Alt = g.MaxFplAdr;
    // The schedule selector offers every slot, and no more.
    vb::Control& auswahl = frmKVL().vsbFplName;
    // The selector counts slots as negative values: 8 slots give a minimum of -8, and a value of
    // -12 left from a larger count moves to -8.
    auswahl.setMin(-g.AnzFpl);
    if (auswahl.value() < -g.AnzFpl)
        auswahl.setValue(-g.AnzFpl);
    traces();
    frmKVL().OptMen[9].setEnabled(g.ComPortNr == 0);
    frmKVL().lblHinweis.setCaption(QString());
}

} // namespace kvl
