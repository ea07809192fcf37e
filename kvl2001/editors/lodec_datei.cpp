// The file buttons of the decoder window: the CV store saved to a decoder
// file and loaded back, with the checks and the display of the loaded
// values, the decoder's identity derived from them, and the result in the
// message line.

#include "kvl2001/editors/lodec_dialog.h"

#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/editors/lodec_daten.h"
#include "kvl2001/editors/lodec_intern.h"
#include "kvl2001/files/dec_file.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_lodec.h"
#include "kvl2001/services/common_dialog.h"
#include "kvl2001/services/decoder_dialogs.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"
#include "platform/vb_error.h"

namespace kvl {

using namespace lodec;

namespace {

// Marker colours of the speed table. Red and blue bytes are equal in both, so they read the same
// in RGB and in BGR order.
constexpr uint32_t kGrau = 0x808080;
constexpr uint32_t kGruen = 0x008000;

QString fehlerText(const vb::VbError& e)
{
    return QString::number(e.number()) + QStringLiteral(": ") + e.description();
}

// The faults of one load: the first one beeps and, while no detail is set,
// names the CV being checked.
struct Fehler {
    bool gesetzt = false;
    // Filled in beforehand for a fault of the file as a whole; melden() then leaves it alone.
    QString detail;
    // Has to be set before a value is tested, because melden() copies it as it stands.
    QString aktuell;
    void melden()
    {
        if (gesetzt)
            return;
        gesetzt = true;
        if (detail.isEmpty())
            detail = aktuell;
        vb::Beep();
    }
};

// Type words whose decoders use every second step in 14-step mode.
bool halbeStufen(const QString& k)
{
    // M2 is matched as a prefix, so that M22 and M23 from identitaet() count too; M1 and LX must
    // match as whole words.
    return k == QLatin1String("M1") || k.startsWith(QLatin1String("M2")) || k == QLatin1String("LX");
}

// Derives the type word from CV7 and CV8 in the store, so the store has to be filled first. The
// type word then decides which speed table entries pruefenUndZeigen() checks and which markers
// markerFaerben() colours.
void identitaet()
{
    auto& g = G();
    LoDec_Daten& d = LD();
    const int cv7 = g.CV_Werte(7);
    const int cv8 = g.CV_Werte(8);
    switch (cv8) {
    case 0:
        d.Dec_Hersteller = 0;
        d.Dec_Version = static_cast<int16_t>(cv7);
        // With CV8 at 0, CV7 alone separates the types: 39 gives M1, 40 gives LE. For LE,
        // Dec_Direkt keeps the value it had.
        d.Dec_Kennung = cv7 < 40 ? QStringLiteral("M1") : QStringLiteral("LE");
        if (d.Dec_Kennung == QLatin1String("M1"))
            d.Dec_Direkt = -1;
        break;
    case 99:
        d.Dec_Hersteller = 99;
        d.Dec_Version = static_cast<int16_t>(cv7);
        // CV7 does not separate the types here, CV128 does: 9 gives LX, 10 gives LE.
        d.Dec_Kennung = g.CV_Werte(128) < 10 ? QStringLiteral("LX") : QStringLiteral("LE");
        d.Dec_Direkt = -1;
        break;
    case 123:
        d.Dec_Hersteller = 123;
        d.Dec_Version = static_cast<int16_t>(cv7);
        // The ranges have to stay free of gaps between 16 and 29: a CV7 of 15 or 30 falls through
        // to M1.
        d.Dec_Kennung = cv7 >= 16 && cv7 <= 19   ? QStringLiteral("ME")
                        : cv7 >= 20 && cv7 <= 22 ? QStringLiteral("M22")
                        : cv7 >= 23 && cv7 <= 29 ? QStringLiteral("M23")
                                                 : QStringLiteral("M1");
        d.Dec_Direkt = -1;
        break;
    default:
        d.Dec_Hersteller = static_cast<int16_t>(cv8);
        d.Dec_Kennung = QStringLiteral("LX");
        d.Dec_Direkt = -1;
        break;
    }
    frmLoDec().lblBem[1].setCaption(Hersteller_Zeile(cv8, cv7));
    Test_Dec_Typ();
}

// Holds the value to the range of the control; a correction is a fault.
int halten(int wert, int lo, int hi, int unterErsatz, Fehler& f)
{
    if (wert > hi) {
        f.melden();
        return hi;
    }
    if (wert < lo) {
        f.melden();
        // The caller chooses the replacement: CV1 falls back to 3, the other values to the lower
        // end of their bar.
        return unterErsatz;
    }
    return wert;
}

// Walks the store once in ascending order, corrects values in place and moves the controls to
// them. CV17 and CV18 are only set aside here; langeAdresse() joins them afterwards, when CV29 has
// been checked as well.
void pruefenUndZeigen(Fehler& fehler)
{
    auto& g = G();
    FrmLoDec& f = frmLoDec();
    LoDec_Daten& d = LD();
    d.CV17_Wert = 0;
    d.CV18_Wert = 0;
    for (int cv = 1; cv <= g.AnzCV && cv <= g.CV_Werte.ubound(); ++cv) {
        // A reference into the store: each correction below changes the stored CV, not just the
        // display.
        int16_t& wert = g.CV_Werte(cv);
        // Built before any correction, so that the message names the value as the file had it.
        fehler.aktuell = QStringLiteral("CV") + QString::number(cv) + QStringLiteral(": ") + QString::number(wert);
        if (cv == 1) {
            vb::Control& bar = f.vscEWert[1];
            wert = static_cast<int16_t>(halten(wert, Unten(bar), Oben(bar), 3, fehler));
            d.KurzAdresse = wert;
            Zahl_Setzen(bar, wert);
        } else if (Hauptzeile(cv)) {
            vb::Control& bar = f.vscEWert[cv];
            wert = static_cast<int16_t>(halten(wert, Unten(bar), Oben(bar), Unten(bar), fehler));
            Zahl_Setzen(bar, wert);
        } else if (cv == 17) {
            d.CV17_Wert = wert;
        } else if (cv == 18) {
            d.CV18_Wert = wert;
        } else if (cv == 29) {
            // 55 is the sum of the five bits used below, 32 + 16 + 4 + 2 + 1. Anything larger is
            // replaced by 4, which leaves just bit 2 set.
            if (wert > 55) {
                fehler.melden();
                wert = 4;
            }
            CV29_Option_Waehlen(5, (wert & 32) ? 1 : 0);
            CV29_Option_Waehlen(3, (wert & 16) ? 1 : 0);
            CV29_Option_Waehlen(2, (wert & 4) ? 1 : 0);
            CV29_Option_Waehlen(4, (wert & 2) ? 1 : 0);
            if (wert & 2)
                for (int i = 0; i <= 27; ++i)
                    f.sroEprom[i].setBackColor(kGruen);
            CV29_Option_Waehlen(1, (wert & 1) ? 1 : 0);
        } else if (cv >= 67 && cv <= 94) {
            const QString& k = d.Dec_Kennung;
            // The type word limits the check: M1, M2 types and LX have all 28 entries checked, LE
            // the first 14 (CV67 to CV80). For other types the values stay in the store unchecked
            // and their bars are not moved.
            if (halbeStufen(k) || (k == QLatin1String("LE") && cv <= 80)) {
                vb::Control& bar = f.vscEprom[cv - 67];
                wert = static_cast<int16_t>(halten(wert, Unten(bar), Oben(bar), Unten(bar), fehler));
                Zahl_Setzen(bar, wert);
            }
        }
    }
}

// Puts the long address into the address bar if CV29 has bit 5 set and CV17/18 hold at least 128.
// It relies on pruefenUndZeigen() having set CV17_Wert and CV18_Wert and having limited CV29.
void langeAdresse(Fehler& fehler)
{
    auto& g = G();
    LoDec_Daten& d = LD();
    if (!(g.CV_Werte(29) > 31 && (d.CV17_Wert > 192 || (d.CV17_Wert == 192 && d.CV18_Wert >= 128))))
        return;
    // The short address is kept before the bar moves, since the bar shows the long one from here
    // on.
    d.KurzAdresse = g.CV_Werte(1);
    // CV17 carries the high part with an offset of 192: 195 and 232 give 3 * 256 + 232 = 1000. The
    // largest address accepted, 9999, is 231 and 15.
    const int lang = (d.CV17_Wert - 192) * 256 + d.CV18_Wert;
    vb::Control& bar = frmLoDec().vscEWert[1];
    Bereich_Setzen(bar, 1, 9999);
    if (lang < 128 || lang > 9999) {
        // The checking loop left aktuell at its last CV, so the text is replaced before the fault
        // is reported.
        fehler.aktuell = QStringLiteral("CV17/18: ") + QString::number(lang);
        fehler.melden();
        return;
    }
    Zahl_Setzen(bar, lang);
}

// Needs the type word and the CV29 options as the load left them, and therefore runs at its end.
void markerFaerben()
{
    FrmLoDec& f = frmLoDec();
    const bool halb = halbeStufen(LD().Dec_Kennung);
    if (f.optCV29_4[0].checked()) {
        f.lblHinw[1].setVisible(false);
        // Half-step types lose every second marker, 0, 2, 4 up to 26, to grey; the ones between
        // keep their colour. Other types use the first 14 markers.
        if (halb)
            for (int i = 0; i <= 26; i += 2)
                f.sroEprom[i].setBackColor(kGrau);
        else
            for (int i = 0; i <= 13; ++i)
                f.sroEprom[i].setBackColor(kGruen);
        return;
    }
    if (halb) {
        f.lblHinw[1].setVisible(true);
        for (int i = 0; i <= 26; i += 2)
            f.sroEprom[i].setBackColor(kGruen);
    } else {
        for (int i = 14; i <= 27; ++i)
            f.sroEprom[i].setBackColor(kGruen);
    }
}

void ergebnis(const QString& pfad, const Fehler& fehler)
{
    const Texte& t = Txt();
    if (fehler.gesetzt)
        Hinweis(t.Einlesen_aus_Datei + QStringLiteral(" ") + t.fehlerhaft + QStringLiteral(" : ") + pfad +
                    QStringLiteral(" (") + fehler.detail + QStringLiteral(")"),
                Fehlerfarbe());
    else
        Hinweis(t.Einlesen_aus_Datei + QStringLiteral(" OK : ") + pfad, Normalfarbe());
}

void laden()
{
    auto& g = G();
    auto& dienste = D();
    FrmLoDec& f = frmLoDec();
    LoDec_Daten& d = LD();
    // Cleared before the dialog, so that an answer left from an earlier one cannot pass for a
    // choice.
    dienste.Datei_OK = 0;
    Dec_Oeffnen();
    if (dienste.Datei_OK != -1)
        return;
    const QString pfad = dienste.Dec_Datei;
    InitDir_setzen();
    dienste.Dec_Ordner = frmKVL().cmdDialog.InitDir;

    // The whole file is read into a local object first. If reading throws, the store and the
    // controls still hold their old values.
    Dec_Inhalt inhalt;
    try {
        inhalt = Dec_Datei_Lesen(pfad);
    } catch (const vb::VbError& e) {
        // A damaged file as a whole: nothing of it is taken.
        Fehler fehler;
        fehler.detail = fehlerText(e);
        fehler.melden();
        d.CV_Lauf = 0;
        ergebnis(pfad, fehler);
        return;
    }

    Fehler fehler;
    if (!inhalt.Kopf_OK) {
        // The detail goes in before melden(), which would otherwise take the empty aktuell. The
        // store is left alone here too.
        fehler.detail = inhalt.Kopf;
        fehler.melden();
    } else {
        // From here the change handlers of the bars no longer pull the single-CV panel along with
        // each value.
        d.CV_DateiLaden = -1;
        for (int cv = 1; cv <= g.AnzCV && cv <= g.CV_Werte.ubound(); ++cv)
            g.CV_Werte(cv) = 0;
        for (int i = 0; i <= 27; ++i)
            Zahl_Setzen(f.vscEprom[i], 0);
        Option_Waehlen(f.sevoptCV67[0]);
        // A CV absent from the file is marked as not known, so a program range does not send the 0
        // left by the clearing above.
        for (int cv = 1; cv <= Dec_Anzahl && cv <= g.CV_Werte.ubound(); ++cv) {
            d.CV_Bekannt[cv] = inhalt.Gelesen[cv];
            if (inhalt.Gelesen[cv])
                g.CV_Werte(cv) = inhalt.Werte[cv];
        }
        if (inhalt.Fehler) {
            fehler.detail = inhalt.Detail;
            fehler.melden();
        }
        // The order matters: the type word selects the checks, and the checks supply the CV17 and
        // CV18 parts for the long address.
        identitaet();
        pruefenUndZeigen(fehler);
        langeAdresse(fehler);
    }
    d.CV_Lauf = 0;
    // The panel first: with a long address its value box would put its
    // own message over the result.
    Einzel_CV_Waehlen(1);
    ergebnis(pfad, fehler);
    markerFaerben();
}

void speichern()
{
    auto& g = G();
    auto& dienste = D();
    LoDec_Daten& d = LD();
    dienste.Datei_OK = 0;
    Dec_Speichern();
    if (dienste.Datei_OK != -1 || dienste.Dec_Datei.isEmpty())
        return;
    const QString pfad = dienste.Dec_Datei;
    // One element more than there are CVs, so that the index is the CV number; places the store
    // does not reach stay 0.
    std::array<int16_t, Dec_Anzahl + 1> werte {};
    for (int cv = 1; cv <= Dec_Anzahl && cv <= g.CV_Werte.ubound(); ++cv)
        werte[cv] = g.CV_Werte(cv);
    // CV1 goes to the writer separately. With bit 5 of CV29 set the short address kept aside is
    // written, otherwise CV1 from the store, which also renews the kept copy.
    int16_t cv1 = g.CV_Werte(1);
    if (g.CV_Werte(29) & 32)
        cv1 = d.KurzAdresse;
    else
        d.KurzAdresse = cv1;
    const StartEnvironment& env = startEnvironment();
    try {
        Dec_Datei_Schreiben(pfad, Dec_Kopf(12, 0, env.revision), werte, cv1);
    } catch (const vb::VbError& e) {
        const Texte& t = Txt();
        Hinweis(t.Speichern_in_Datei + QStringLiteral(" fehlerhaft : ") + pfad +
                    QStringLiteral(" (") + fehlerText(e) + QStringLiteral(")"),
                Fehlerfarbe());
        return;
    }
    // A successful save empties the message line, which also removes an older error text.
    Hinweis(QString(), Normalfarbe());
}

} // namespace

// Raises the run marker, the button's tag and the hourglass around either action. A cancelled
// dialog returns normally from laden() or speichern(), so it passes through the same clean-up as a
// finished one.
void frmLoDec_sevInout_Click(int16_t Index)
{
    FrmLoDec& f = frmLoDec();
    LoDec_Daten& d = LD();
    f.setMousePointer(vbHourglass);
    d.CV_Lauf = -1;
    f.sevInout[Index].setTag(QStringLiteral("1"));
    try {
        if (Index == 0)
            laden();
        else
            speichern();
    } catch (...) {
        // Errors that the actions do not turn into a message end up here. The markers must come
        // down before the rethrow, or the handlers would go on behaving as during a load.
        d.CV_DateiLaden = 0;
        d.CV_Lauf = 0;
        f.sevInout[Index].setTag(QStringLiteral("0"));
        f.setMousePointer(vbDefault);
        throw;
    }
    d.CV_DateiLaden = 0;
    d.CV_Lauf = 0;
    f.sevInout[Index].setTag(QStringLiteral("0"));
    f.setMousePointer(vbDefault);
}

} // namespace kvl
