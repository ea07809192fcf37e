#include "kvl2001/mainwindow/ctrl_mark.h"

#include "kvl2001/forms/main_window_data.h"

namespace kvl {

namespace {

constexpr int16_t kCtrlTaste = 17;
constexpr int16_t kF4 = 115;
constexpr int16_t kF6 = 117;
constexpr int16_t kF12 = 123;

// The Ctrl keys held, as the key watch last reported them.
int strgGehalten = 0;

} // namespace

void Strg_Tasten_Gehalten(int Anzahl) { strgGehalten = Anzahl; }

void Strg_Gedrueckt()
{
    // A further Ctrl key while one is held: the hold began with the first,
    // and what came since stays counted.
    if (strgGehalten > 1)
        return;
    HF().Strg_Allein = true;
}

void Strg_Losgelassen()
{
    FrmKVL_Daten& d = HF();
    if (d.Strg_Allein)
        d.Strg_Taste = kCtrlTaste;
    d.Strg_Allein = false;
}

void Strg_Andere_Taste(bool mitStrg)
{
    FrmKVL_Daten& d = HF();
    d.Strg_Allein = false;
    if (mitStrg)
        d.Strg_Taste = 0;
}

void Strg_Nicht_Allein() { HF().Strg_Allein = false; }

bool Strg_Marke_Nehmen(int16_t KeyCode)
{
    if (KeyCode != kF4 && (KeyCode < kF6 || KeyCode > kF12))
        return false;
    FrmKVL_Daten& d = HF();
    const bool markiert = d.Strg_Taste == kCtrlTaste;
    d.Strg_Taste = 0;
    return markiert;
}

void Strg_Marke_Loeschen()
{
    FrmKVL_Daten& d = HF();
    d.Strg_Taste = 0;
    d.Strg_Allein = false;
}

} // namespace kvl
