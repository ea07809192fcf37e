/*
 * Maps palette buttons to symbol kinds and controls which editor tools can be used. Palette_Symbol
 * loads the shared drawing state from the button pressed, and Aufbau_Modus switches the tools
 * between the editing modes. A tool whose dialog hook is not set stays disabled, which both
 * Aufbau_Modus and Palette_Freigeben take from Dialog_Vorhanden.
 */
#include "kvl2001/diagram/palette.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/forms/frm_kvl.h"

namespace kvl {

namespace {

struct Gruppe {
    int erst;
    int anzahl; // 4 buttons, one per orientation, or 1
    int16_t art;
};

// The palette: first index, number of buttons and kind of each group.
constexpr Gruppe kGruppen[] = {
    {0, 4, 0},     {8, 4, 1},     {16, 4, 2},    {20, 4, 3},    {28, 4, 4},    {32, 4, 5},
    {40, 4, 6},    {44, 4, 7},    {48, 4, 8},    {52, 4, 9},    {56, 4, 10},   {72, 4, 11},
    {100, 4, 12},  {104, 4, 13},  {120, 4, 14},  {132, 4, 17},  {136, 4, 18},  {141, 1, 19},
    {142, 4, 21},  {146, 4, 22},  {150, 1, 25},  {151, 1, 26},  {152, 1, 30},  {153, 1, 27},
    {154, 1, 28},
};

// Palette buttons that mode 0 enables and the other modes disable.
constexpr int kWerkzeugKnoepfe[] = {150, 151, 152, 141};

void knoepfe(bool an)
{
    FrmKVL& f = frmKVL();
    // The lookup result is dereferenced without a check, so each index in kWerkzeugKnoepfe must
    // also be covered by kGruppen.
    for (int i : kWerkzeugKnoepfe)
        if (f.Bef.exists(i))
            f.Bef[i].setEnabled(an && Dialog_Vorhanden(Palette_Eintrag_Von(i)->Art));
}

void leiste(int von, int bis, bool an)
{
    ToolBarState& t = frmKVL().tbAufb;
    for (int b = von; b <= bis; ++b)
        t.Buttons[b].setEnabled(an);
}

} // namespace

std::optional<Palette_Eintrag> Palette_Eintrag_Von(int index)
{
    // The offset within a group gives the orientation in steps of 3: index 10 lies in the group
    // starting at 8 and yields kind 1 with orientation 6. Indexes in the gaps, such as 5, belong
    // to no group.
    for (const Gruppe& g : kGruppen)
        if (index >= g.erst && index < g.erst + g.anzahl)
            return Palette_Eintrag{g.art, static_cast<int16_t>(3 * (index - g.erst))};
    return std::nullopt;
}

void Palette_Symbol(int16_t& index)
{
    auto& g = G();
    auto& z = ZG();
    // The lengths are reset even for an unknown index, which then only sets Aufbau_Art to -1 and
    // leaves the previous kind and orientation standing.
    g.Sym_Laenge = 1;
    z.Kont_Laenge = 1;
    z.FSt_Laenge = 1;
    const auto eintrag = Palette_Eintrag_Von(index);
    if (!eintrag) {
        g.Aufbau_Art = -1;
        return;
    }
    g.Sym_Art = eintrag->Art;
    g.Sym_Richtung = eintrag->Richtung;
    if (index >= 150 && index <= 152)
        g.Sym_Laenge = 0;
    g.Aufbau_Art = eintrag->Art;
    PZ().Such_Art = eintrag->Art;
    PZ().Aufbau_Code = g.SymCode(index).left(3);
    frmKVL().Bef[index].setTag(QStringLiteral("Bef"));
}

void Aufbau_Modus(int16_t modus)
{
    FrmKVL& f = frmKVL();
    // Mode 0 restores the idle state and undoes what the other modes lock. Modes 2 and 3 leave
    // picZeiOK and tool bar buttons 4 to 8 as they were, and an unknown mode changes nothing.
    switch (modus) {
    case 0:
        if (G().Tools_Top.contains(2))
            f.picTools[2].setTop(static_cast<int>(G().Tools_Top(2)));
        f.picTools[2].setEnabled(true);
        f.picZeiOK.setVisible(false);
        f.picSuch.setEnabled(true);
        knoepfe(true);
        leiste(4, 9, false);
        f.picCut.setEnabled(Bereich_Vorhanden());
        break;
    case 1:
        f.picTools[2].setEnabled(false);
        f.picZeiOK.setVisible(true);
        f.picSuch.setEnabled(false);
        f.picCut.setEnabled(false);
        knoepfe(false);
        leiste(4, 9, true);
        break;
    case 2:
    case 3:
        f.picTools[2].setEnabled(false);
        f.picSuch.setEnabled(false);
        if (modus == 2)
            f.picCut.setEnabled(false);
        knoepfe(false);
        leiste(9, 9, true);
        // Mode 3 differs from mode 2 only in keeping picCut usable, provided its hook is set.
        if (modus == 3)
            f.picCut.setEnabled(Bereich_Vorhanden());
        break;
    default:
        break;
    }
}

bool Dialog_Vorhanden(int16_t art)
{
    const EditorHooks& h = editorHooks();
    if (art == 3 || art == 4)
        return static_cast<bool>(h.Kont_Dialog);
    if ((art >= 5 && art <= 14) || art == 28)
        return static_cast<bool>(h.Magn_Dialog);
    if (art == 27)
        return static_cast<bool>(h.Zaehl_Dialog);
    if (art >= 17 && art <= 19)
        return static_cast<bool>(h.FSt_Dialog);
    if (art == 25)
        return static_cast<bool>(h.Wav_Dialog);
    if (art == 26)
        return static_cast<bool>(h.DDs_Dialog);
    if (art >= 30 && art <= 42)
        return static_cast<bool>(h.SonderZ_Dialog);
    // Kinds that no range above covers, such as 0 to 2, 21 and 22, need no dialog and stay
    // available.
    return true;
}

// Enables by hooks alone, without regard to the current mode. Buttons that have no palette entry
// keep their state.
void Palette_Freigeben()
{
    FrmKVL& f = frmKVL();
    for (int i : f.Bef.indexes())
        if (const auto e = Palette_Eintrag_Von(i))
            f.Bef[i].setEnabled(Dialog_Vorhanden(e->Art));
    f.picCut.setEnabled(Bereich_Vorhanden());
}

bool Bereich_Vorhanden() { return static_cast<bool>(editorHooks().Bereich_Bearbeiten); }

} // namespace kvl
