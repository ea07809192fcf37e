/*
 * Brings the program from the splash window to the shown main window and diagram window.
 * Programm_Starten activates the splash window, its activation runs Initialize and then loads the
 * main window, and that window's load handler works through an ordered list of steps under an
 * error trap. Later steps use sizes, texts and settings made by earlier ones, so the order of the
 * list matters. Ereignisse_Verbinden must have run first, because the load and activate calls
 * reach these handlers only through it. Erstaufruf later exchanges the logo for the diagram.
 */
#include "kvl2001/mainwindow/start_up.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/mainwindow/auto_start.h"
#include "kvl2001/mainwindow/build_panel.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/mainwindow/layout.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/mainwindow/menu_handlers.h"
#include "kvl2001/texts/texts.h"
#include "platform/error_trap.h"
#include "platform/ui_port.h"
#include "platform/vb_convert.h"

#include <cmath>

namespace kvl {

namespace {

constexpr int kLogoWidth = 10995;
constexpr int kLogoHeight = 7035;
// A wider loco bar still gets no more buttons than this.
constexpr int16_t kMaxLokLeiste = 72;

MainWindowHooks& H() { return mainWindowHooks(); }

void HilfeID_Setzen(int16_t id)
{
    G().HilfeID = id;
    // The id is taken before the main window is touched; touching it loads
    // it first (at start-up its whole load runs here), so the id assigned
    // afterwards is this one, not the load's.
    int16_t zuweisen = G().HilfeID;
    frmKVL().load();
    if (H().HilfeID_Zuweisen)
        H().HilfeID_Zuweisen(frmKVL(), 1, zuweisen);
    // The load handler itself sets id 12. Called with 1 from the splash window's activation, this
    // last assignment makes the global end at 1 although the load has put 12 there in between.
    G().HilfeID = zuweisen;
}

// The error report of the start-up: the central handler when connected,
// otherwise the same Retry/Cancel box shown directly.
int16_t Start_Fehler_Melden(const vb::VbError& e)
{
    // Stays 0 if the connected handler writes no answer. The trap in frmKVL_Load takes 0 for
    // neither Retry, Cancel nor Abort and goes on with the next step.
    int16_t antwort = 0;
    const QString text = QStringLiteral("Start/Load");
    if (coreHooks().Fehler_Melden) {
        coreHooks().Fehler_Melden(static_cast<int16_t>(e.number()), 0, vb::vbRetryCancel, text, antwort);
    } else {
        antwort = static_cast<int16_t>(vb::MsgBox(
            QStringLiteral("%1 %2\n%3").arg(e.number()).arg(e.description(), text),
            vb::vbRetryCancel | vb::vbCritical | vb::vbSystemModal, QString()));
    }
    G().Antwort = antwort;
    return antwort;
}

void Programm_Abbrechen()
{
    // Without a connected hook this does nothing and returns to the caller.
    if (coreHooks().Programm_Beenden)
        coreHooks().Programm_Beenden();
}

int TwipsX() { return startEnvironment().twipsPerPixelX; }
int TwipsY() { return startEnvironment().twipsPerPixelY; }

} // namespace

void frmStart_Load()
{
    frmStart().setMousePointer(vbHourglass);
}

void frmStart_Activate()
{
    // Activated again later (a box closed over it): the start has run.
    if (frmKVL().loaded())
        return;
    int16_t modus = 0;
    Initialize(modus);
    frmStart().setMousePointer(vbDefault);
    if (H().DoEvents)
        H().DoEvents();
    // This call already loads the main window, so the steps of frmKVL_Load normally run inside it,
    // after Initialize has supplied the settings they read. The load that follows then finds the
    // window loaded.
    HilfeID_Setzen(1);
    frmKVL().load();
}

void frmStart_Unload()
{
    if (H().Hilfe_Schliessen)
        H().Hilfe_Schliessen();
}

void frmKVL_Load()
{
    FrmKVL& f = frmKVL();
    FrmAbl& a = frmAbl();
    const StartEnvironment& env = startEnvironment();
    const int screenW = env.screenWidthTwips();
    const int screenH = env.screenHeightTwips();
    bool mitKommandozeile = false;

    // The lambdas hold references to the locals above, so the list may run only inside this
    // function. mitKommandozeile carries the result of B18 to B19, and the error report can reset
    // it.
    const std::vector<vb::TrapStep> schritte = {
        /* B1 */ [&] { f.hide(); f.setMousePointer(vbHourglass); },
        /* B2 */
        [&] {
            // The diagram window gets its twips per pixel before it is loaded, so that its load
            // can already convert with them.
            a.twipsPerPixelX = TwipsX();
            a.twipsPerPixelY = TwipsY();
            a.load();
        },
        /* B3 */ [&] { a.picLogo.setVisible(true); },
        /* B4 */ [&] { a.setWidth(f.scaleWidth()); a.setHeight(f.scaleHeight()); },
        /* B5 */ [&] { a.picLogo.setHeight(kLogoHeight); a.picLogo.setWidth(kLogoWidth); },
        /* B6 */
        [&] {
            // The limit is in pixels, the positions are in twips. At 15 twips per pixel a screen
            // of 12000 twips is 800 pixels wide and gets the fixed corner; one of 15360 is 1024
            // wide, and the logo's left edge becomes (15360 - 10995) / 2 = 2182.5, made whole by
            // CLng. The logo size from B5 must be set before.
            if (screenW / TwipsX() <= 800) {
                a.picLogo.setLeft(320);
                a.picLogo.setTop(30);
            } else {
                a.picLogo.setLeft(vb::CLng((screenW - a.picLogo.width()) / 2.0));
                a.picLogo.setTop(vb::CLng((screenH - a.picLogo.height()) / 2.0 - 1000));
                a.lblStart1.setTop(a.picLogo.top() + a.picLogo.height());
            }
        },
        /* B7 */
        [&] {
            for (int i = 0; i <= 4; ++i)
                G().Tools_Top(i) = static_cast<float>(f.picTools[i].top());
        },
        /* B8 */
        [&] {
            // lblstart2 takes its position and width from lblStart1, which takes them from the
            // logo. The assignments therefore run in this order, after B5 and B6 have sized and
            // placed the logo.
            a.lblStart1.setLeft(a.picLogo.left());
            a.lblStart1.setWidth(a.picLogo.width());
            a.lblstart2.setLeft(a.lblStart1.left());
            a.lblstart2.setWidth(a.lblStart1.width());
            a.lblstart2.setTop(a.lblStart1.top() + a.lblStart1.height());
            a.lblStart1.setVisible(true);
            a.lblstart2.setVisible(true);
        },
        /* B9 */ [&] { Texte_Sprache_Fuellen(); G().ToolTip_Ein = -1; },
        /* B10 */ [&] { ToolTips_setzen(-1); },
        /* B11 */
        [&] {
            // Replaces the size from B4 by a percentage of the screen: 80 percent of 15360 twips
            // gives 12288. B12 fits the picture into this area and B16 measures the picture, so
            // both must follow.
            a.setWidth(vb::CLng(double(screenW) * G().Abl_Breite_Proz / 100.0));
            a.setHeight(vb::CLng(double(screenH) * G().Abl_Hoehe_Proz / 100.0));
        },
        /* B12 */
        [&] { a.picGlBild.move(a.scaleLeft(), a.scaleTop(), a.scaleWidth(), a.scaleHeight()); },
        /* B13 */
        [&] {
            // The captions come from the text table that B9 has filled for the current language;
            // set any earlier they would miss it.
            a.lblStart1.setCaption(Txt().BITTE_WARTEN);
            a.lblstart2.setCaption(Txt().Die_Initialisierungsdaten);
        },
        /* B14 */ [&] { Statuszeile_Anordnen(); },
        /* B15 */ [&] { LokPult_Entfernen(); },
        /* B16 */
        [&] {
            // The picture's size in whole pixels, less 4. A width of 12240 twips at 15 per pixel
            // gives 816 and so a Raster_Breite of 812.
            G().Raster_Breite = static_cast<int32_t>(std::floor(double(a.picGlBild.width()) / TwipsX())) - 4;
            G().Raster_Hoehe = static_cast<int32_t>(std::floor(double(a.picGlBild.height()) / TwipsY())) - 4;
        },
        /* B17 */
        [&] {
            // The loco bar spans the maximised window, that is the screen the
            // window is on; here the window still has its design width. The
            // bar is scaled in pixels, its buttons too.
            const double innen = double(env.screenWidthPx);
            const int knopf = f.sevLok[0].width();
            // A width of 0 would make the quotient infinite, which cannot be converted to int.
            // Raising the error instead brings it to the trap's report.
            if (knopf <= 0)
                vb::raise(vb::errDivisionByZero);
            // Only whole buttons count: 1024 pixels with buttons of 60 give 17. A screen of 5120
            // would give 85 and is held at kMaxLokLeiste, 72.
            int anzahl = static_cast<int>(std::floor(innen / knopf));
            G().AnzLokLeiste = static_cast<int16_t>(std::min<int>(anzahl, kMaxLokLeiste));
        },
        /* B18 */
        [&] {
            const QString zeile = H().Kommandozeile ? H().Kommandozeile() : QString();
            mitKommandozeile = !zeile.isEmpty();
            HF().Startparameter = zeile.trimmed();
        },
        /* B19 */
        [&] {
            // Acts only if B18 found a command line. The waiting texts are hidden before AutoStart
            // takes over.
            if (!mitKommandozeile)
                return;
            a.lblStart1.setVisible(false);
            a.lblstart2.setVisible(false);
            if (H().AutoStart)
                H().AutoStart();
        },
        /* B20 */
        [&] {
            f.labBstPos.setLeft(f.scaleWidth() - f.labBstPos.width() - 60);
            f.labBstPos.setCaption(QStringLiteral("%1x%2").arg(env.screenWidthPx).arg(env.screenHeightPx));
        },
        /* B21 */
        [&] {
            // The buttons form two pairs, 0 with 1 and 2 with 3, each pair ending 50 units left of
            // the label. With the label at 9000 and buttons 300 wide, the first stands at 8350 and
            // the second at 8650, ending at 8950. B20 must have placed the label first.
            f.sevBildPos[0].setLeft(f.labBstPos.left() - 2 * f.sevBildPos[0].width() - 50);
            f.sevBildPos[1].setLeft(f.sevBildPos[0].left() + f.sevBildPos[0].width());
            f.sevBildPos[2].setLeft(f.labBstPos.left() - 2 * f.sevBildPos[2].width() - 50);
            f.sevBildPos[3].setLeft(f.sevBildPos[2].left() + f.sevBildPos[2].width());
        },
        /* B22 */
        [&] {
            // The recent lists are fetched before B24, because that step shows or hides the
            // MySchedules entries by their captions.
            if (H().GetRecentFiles)
                H().GetRecentFiles();
            if (H().GetRecentSchedules)
                H().GetRecentSchedules();
            HF().Fpl_AusListe = 0;
        },
        /* B23 */ [&] { a.lblStart1.setVisible(false); a.lblstart2.setVisible(false); },
        /* B24 */
        [&] {
            if (G().Fpl_Betrieb == 0) {
                f.EinlMen[2].setEnabled(false);
                for (int i = 0; i <= 4; ++i)
                    f.MySchedules[i].setVisible(false);
                f.SichMen[2].setEnabled(false);
            } else {
                f.EinlMen[2].setEnabled(true);
                for (int i = 0; i <= 4; ++i) {
                    // Blanks are removed from a copy, so an entry whose caption holds only spaces
                    // counts as empty and is hidden, while the caption itself stays as it is.
                    QString c = f.MySchedules[i].caption();
                    c.remove(QLatin1Char(' '));
                    f.MySchedules[i].setVisible(!c.isEmpty());
                }
                f.SichMen[2].setEnabled(true);
            }
        },
        /* B25 */ [&] { HilfeID_Setzen(12); },
        /* B26 */
        [&] {
            // A missing count hook counts as no printer and disables the menu entry. With a
            // printer but no font hook, neither branch runs: the entry stays as it was and
            // Drucker_Gemerkt is not set.
            const int drucker = H().Drucker_Anzahl ? H().Drucker_Anzahl() : 0;
            if (drucker > 0 && H().Drucker_Schrift) {
                const DruckerSchrift s = H().Drucker_Schrift();
                HF().Drucker_FontSize = s.size;
                HF().Drucker_Font = s.name;
                HF().Drucker_Gemerkt = true;
            } else if (drucker <= 0) {
                f.DokMen[1].setEnabled(false);
            }
        },
        /* B27 */
        [&] {
            f.trfCom.setCtsTimeout(vb::CLng(G().Com_Timeout));
        },
        /* B28 */ [&] { frmStart().unload(); },
        /* B29 */ [&] { f.show(); a.show(); },
        /* B30 */ [&] { f.picLicht.setTag(QStringLiteral("0")); },
        /* B31 */ [&] { f.setMousePointer(vbDefault); },
        /* B32 */ [&] { HilfeID_Setzen(12); },
    };

    constexpr int kSchrittKommandozeile = 18;
    vb::Trap trap;
    // Retry, Cancel and Abort are handed back unchanged to the step runner, and any other answer
    // becomes vbIgnore. The report therefore never leaves a failed step without a decision.
    trap.report = [&](const vb::VbError& e, int schritt) -> int {
        const int16_t antwort = Start_Fehler_Melden(e);
        if (antwort == vb::vbRetry)
            return vb::vbRetry;
        if (antwort == vb::vbCancel || antwort == vb::vbAbort)
            return antwort;
        // Any other answer goes on with the next step; a failed command-line
        // test skips the automatic start.
        if (schritt == kSchrittKommandozeile) {
            HF().Startparameter.clear();
            mitKommandozeile = false;
        }
        return vb::vbIgnore;
    };
    trap.leave = [] { Programm_Abbrechen(); };
    // Fahrplaene_Fortsetzen comes after the whole list and outside this trap, so an error in it
    // does not get the Retry/Cancel report used for the steps.
    vb::runSteps(trap, schritte);
    Fahrplaene_Fortsetzen();
}

void Erstaufruf()
{
    FrmKVL& f = frmKVL();
    FrmAbl& a = frmAbl();
    const uint32_t hintergrund = static_cast<uint32_t>(G().Farb_Tab(0, 0));
    // The hover tip runs from the first showing of the diagram on.
    f.trmMove.setEnabled(true);
    // The picture's background colour doubles as the mark that the exchange has been done. The
    // assignment further down makes the next call return here, until entry (0, 0) of the colour
    // table changes.
    if (a.picGlBild.backColor() == hintergrund)
        return;
    a.picLogo.setVisible(false);
    a.picGlBild.setVisible(true);
    f.setBackColor(hintergrund);
    a.setBackColor(hintergrund);
    a.picGlBild.setBackColor(hintergrund);
    // The old picture is cleared first, so that the plain colour remains when Grafik_Flag is not
    // -1 or no loader is connected.
    a.picGlBild.setPictureImage(QImage());
    if (G().Grafik_Flag == -1 && H().Hintergrundbild_Laden)
        H().Hintergrundbild_Laden();
    HF().Gitter_Ein = 0;
}

void LokPult_Entfernen()
{
    FrmKVL& f = frmKVL();
    // The upper bound is read once before the loop, since unloading elements can lower it while
    // the loop still runs.
    const int hoechster = f.sevLok.ubound();
    for (int i = 1; i <= hoechster; ++i) {
        // The numbering can have gaps, so a button is touched only if it exists. It is emptied and
        // hidden before the unload, after which it can no longer be addressed.
        if (f.sevLok.exists(i)) {
            vb::Control& knopf = f.sevLok[i];
            knopf.setCaption(QString());
            knopf.setValue(0);
            knopf.setVisible(false);
            f.sevLok.unload(i);
        }
        // The image stays loaded; the loco-bar builder unloads it.
        if (f.imgLDummy.exists(i))
            f.imgLDummy[i].setPicture(QString());
        f.prbLok.unload(i);
        f.slbGSLok.unload(i);
    }
    f.prbLok[0].setValue(0);
    f.prbLok[0].setMax(14);
    f.prbLok[0].setVisible(false);
    f.sevLok[0].setCaption(QString());
    f.sevLok[0].setVisible(false);
    f.slbGSLok[0].setCaption(QString());
    f.slbGSLok[0].setVisible(false);
}

void Ereignisse_Verbinden()
{
    frmStart().onLoad = frmStart_Load;
    frmStart().onActivate = frmStart_Activate;
    frmStart().onUnload = frmStart_Unload;
    frmKVL().onLoad = frmKVL_Load;
    frmKVL().onResize = frmKVL_Resize;
    Menues_Verbinden();
    Editor_Verbinden();
}

void Programm_Starten()
{
    FrmStart& s = frmStart();
    // The order matters: the load sets the hourglass, show brings the window up, and activate runs
    // the whole start. The call returns only after the main window's load handler has been
    // through.
    s.load();
    s.show();
    s.activate();
}

} // namespace kvl
