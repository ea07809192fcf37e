/*
 * Routes clicks on menus, tool bars and window-position buttons to handlers by array name and
 * index, and carries out the options menu. Menues_Verbinden registers the options handler, ties
 * items to their windows and gives each control a click that calls Menue_Klick. The handler is
 * looked up at the moment of the click, so one registered later still takes effect. Whether an
 * item counts as built is kept apart from the handler and does not stop Menue_Klick from running
 * it.
 */
#include "kvl2001/mainwindow/menu_handlers.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/redraw.h"
#include "kvl2001/link/interface_start.h"
#include "kvl2001/services/help.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/mainwindow/hover_tip.h"
#include "kvl2001/mainwindow/layout.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/mainwindow/start_up.h"
#include "kvl2001/services/window_registry.h"
#include "kvl2001/texts/texts.h"

#include <map>
#include <set>

namespace kvl {

namespace {

// Handlers are keyed by array name alone, built items by name and index. Registering adds to the
// built set and removes nothing from it.
struct Registry {
    std::map<QString, MenuHandler> handlers;
    std::set<std::pair<QString, int>> built;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// The default folders in their two language forms.
struct Ordner { QString Glob::*pfad; const char* deutsch; const char* englisch; };
// Pointers to members let one loop treat all six folders. The texts must match a stored path
// exactly, or the language switch leaves that path alone.
const Ordner kOrdner[] = {
    {&Glob::PfadGB_Ein, "C:\\Programme\\Kvl2001", "C:\\Program Files\\Kvl2001"},
    {&Glob::PfadGB_Aus, "C:\\Programme\\Kvl2001", "C:\\Program Files\\Kvl2001"},
    {&Glob::PfadBmp, "C:\\Programme\\Kvl2001", "C:\\Program Files\\Kvl2001"},
    {&Glob::PfadFpl, "C:\\Programme\\Kvl2001", "C:\\Program Files\\Kvl2001"},
    {&Glob::PfadWav, "C:\\Programme\\Kvl2001\\Wav", "C:\\Program Files\\Kvl2001\\Wav"},
    {&Glob::PfadLoco, "C:\\Programme\\Kvl2001\\Loco", "C:\\Program Files\\Kvl2001\\Loco"},
};

void Sprache_Wechseln()
{
    // A tip in the old language goes; the next move shows one in the new.
    Tipp_Verbergen();
    // Sprache_Umschalten fills the other language and sets its letter.
    Sprache_Umschalten();
    // Read after the switch, so this is the new language and the other column holds the default to
    // be replaced.
    const bool jetztDeutsch = G().Sprache == QLatin1String("D");
    for (const Ordner& o : kOrdner) {
        QString& pfad = G().*o.pfad;
        const QString alt = QString::fromLatin1(jetztDeutsch ? o.englisch : o.deutsch);
        // Only an untouched default is translated: on changing to German, C:\Program
        // Files\Kvl2001\Wav becomes C:\Programme\Kvl2001\Wav, while a folder the user chose is
        // kept.
        if (pfad == alt)
            pfad = QString::fromLatin1(jetztDeutsch ? o.deutsch : o.englisch);
    }
    // The controls hold copies of the tip texts, so tips that are on must be set again in the new
    // language.
    if (frmKVL().OptMen[2].checked()) {
        G().ToolTip_Ein = -1;
        ToolTips_setzen(-1);
    }
    if (mainWindowHooks().Lokleiste_Aufbau) {
        // The hook takes its count by reference; the copy keeps AnzLokLeiste from being changed by
        // it.
        int16_t n = G().AnzLokLeiste;
        mainWindowHooks().Lokleiste_Aufbau(n);
    }
}

// The check mark, ToolTip_Ein and the tips themselves must change together, because the language
// switch decides by the check mark whether to refill the tips.
void ToolTips_Umschalten()
{
    vb::Control& item = frmKVL().OptMen[2];
    if (item.checked()) {
        item.setChecked(false);
        G().ToolTip_Ein = 0;
        ToolTips_setzen(0);
    } else {
        item.setChecked(true);
        G().ToolTip_Ein = -1;
        ToolTips_setzen(-1);
    }
}

} // namespace

// A second registration for the same array replaces the handler but keeps the earlier indexes, so
// the new handler must cope with those too.
void Menue_Handler_Setzen(const QString& array, MenuHandler handler, std::initializer_list<int> indexes)
{
    Registry& r = registry();
    r.handlers[array] = std::move(handler);
    for (int i : indexes)
        r.built.insert({array, i});
}

bool Menue_Aktion_Gebaut(const QString& array, int index)
{
    return registry().built.count({array, index}) != 0 || Menue_Fenster_Angemeldet(array, index);
}

void Menue_Klick(const QString& array, int index)
{
    auto it = registry().handlers.find(array);
    // The second test catches an empty function, which would throw when called.
    if (it != registry().handlers.end() && it->second)
        it->second(index);
}

namespace {

// Only while no placed symbol waits for the draw-OK button.
void Neu_Zeichnen()
{
    auto& g = G();
    if (frmKVL().picZeiOK.visible())
        return;
    g.HilfeID = 36;
    HilfeID_Zuweisen(frmKVL(), 1, 36);
    // The old background goes first, so none remains when Grafik_Flag is off or no loader is
    // connected. The diagram is drawn last, over the new background.
    frmAbl().picGlBild.setPictureImage(QImage());
    if (g.Grafik_Flag == -1 && mainWindowHooks().Hintergrundbild_Laden)
        mainWindowHooks().Hintergrundbild_Laden();
    Gleisbild_Zeichnen(0);
}

void Lokdecoder_Programmieren()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    // The timer rests while the modal window is open; the call below returns only after that
    // window closes.
    f.trmTimer1.setEnabled(false);
    Fenster_Zeigen(QStringLiteral("frmLoDec"), true);
    if ((g.DigSysNr >= 7 && g.DigSysNr <= 10) || (g.DigSysNr == 3 && g.ComPortNr > 0))
        Interf_Start(g.Betriebs_Flags[0]);
    // The emergency-off button is visible only in run mode, as set by the mode switch.
    if (f.picNotaus.visible())
        f.picNotaus.setEnabled(true);
    f.trmTimer1.setEnabled(true);
}

// The dialogs of the options menu, by item; modal except train tracking.
struct OptFenster { int index; const char* name; bool modal; };
// The table serves twice: a click opens the window from it, and Menues_Verbinden ties the same
// items to the same windows so that they count as built.
const OptFenster kOptFenster[] = {
    {4, "frmEinst", true}, {5, "frmFarben", true}, {6, "frmStUhr", true},
    {7, "frmLokV", false}, {8, "frmDTrakt", true}, {10, "frmRMLGB", true},
};

} // namespace

void frmKVL_OptMen_Click(int index)
{
    HF().Menue_Benutzt = -1;
    Erstaufruf();
    switch (index) {
    case 0: Sprache_Wechseln(); return;
    case 1: Neu_Zeichnen(); return;
    case 2: ToolTips_Umschalten(); return;
    case 9: Lokdecoder_Programmieren(); return;
    default: break;
    }
    // An index without a row, such as 3, ends here with nothing shown.
    for (const OptFenster& o : kOptFenster)
        if (o.index == index)
            Fenster_Zeigen(QString::fromLatin1(o.name), o.modal);
}

void Menues_Verbinden()
{
    // Only items 0 to 2 are named as built; the others count through the windows assigned below.
    Menue_Handler_Setzen(QStringLiteral("OptMen"), frmKVL_OptMen_Click, {0, 1, 2});
    for (const OptFenster& o : kOptFenster)
        Menue_Fenster_Zuordnen(QStringLiteral("OptMen"), o.index, QString::fromLatin1(o.name));
    // Item 9 is not in the table because its window needs the timer and interface steps of
    // Lokdecoder_Programmieren around it.
    Menue_Fenster_Zuordnen(QStringLiteral("OptMen"), 9, QStringLiteral("frmLoDec"));
    FrmKVL& f = frmKVL();
    for (vb::ControlArray* a : {&f.DatMen, &f.EinlMen, &f.SichMen, &f.chkpMen, &f.MyFiles, &f.MySchedules,
                                &f.AblMen, &f.DokMen, &f.OptMen, &f.HilfeMen}) {
        // The click keeps its own copies of name and index, as the loop variables are gone when it
        // runs.
        const QString name = a->name();
        for (int i : a->indexes())
            (*a)[i].onClick([name, i] { Menue_Klick(name, i); });
    }
    // The tool-bar buttons and the window-position buttons likewise.
    for (vb::ControlArray* a : {&f.tbAllg.Buttons, &f.tbAufb.Buttons, &f.sevBildPos}) {
        const QString name = a->name();
        for (int i : a->indexes())
            (*a)[i].onClick([name, i] { Menue_Klick(name, i); });
    }
}

} // namespace kvl
