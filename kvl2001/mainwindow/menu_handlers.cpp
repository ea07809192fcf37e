#include "kvl2001/mainwindow/menu_handlers.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/mainwindow/layout.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/mainwindow/start_up.h"
#include "kvl2001/services/window_registry.h"
#include "kvl2001/texts/texts.h"

#include <map>
#include <set>

namespace kvl {

namespace {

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
    // Sprache_Umschalten fills the other language and sets its letter.
    Sprache_Umschalten();
    const bool jetztDeutsch = G().Sprache == QLatin1String("D");
    for (const Ordner& o : kOrdner) {
        QString& pfad = G().*o.pfad;
        const QString alt = QString::fromLatin1(jetztDeutsch ? o.englisch : o.deutsch);
        if (pfad == alt)
            pfad = QString::fromLatin1(jetztDeutsch ? o.deutsch : o.englisch);
    }
    if (frmKVL().OptMen[2].checked()) {
        G().ToolTip_Ein = -1;
        ToolTips_setzen(-1);
    }
    if (mainWindowHooks().Lokleiste_Aufbau) {
        int16_t n = G().AnzLokLeiste;
        mainWindowHooks().Lokleiste_Aufbau(n);
    }
}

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
    if (it != registry().handlers.end() && it->second)
        it->second(index);
}

void frmKVL_OptMen_Click(int index)
{
    HF().Menue_Benutzt = -1;
    Erstaufruf();
    switch (index) {
    case 0: Sprache_Wechseln(); break;
    case 2: ToolTips_Umschalten(); break;
    default: break; // the other items come with their dialogs
    }
}

void Menues_Verbinden()
{
    Menue_Handler_Setzen(QStringLiteral("OptMen"), frmKVL_OptMen_Click, {0, 2});
    FrmKVL& f = frmKVL();
    for (vb::ControlArray* a : {&f.DatMen, &f.EinlMen, &f.SichMen, &f.chkpMen, &f.MyFiles, &f.MySchedules,
                                &f.AblMen, &f.DokMen, &f.OptMen, &f.HilfeMen}) {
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
