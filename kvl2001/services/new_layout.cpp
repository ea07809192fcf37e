#include "kvl2001/services/new_layout.h"

#include "kvl2001/core/defaults/accessory_defaults.h"
#include "kvl2001/core/defaults/contact_defaults.h"
#include "kvl2001/core/defaults/loco_defaults.h"
#include "kvl2001/core/defaults/route_defaults.h"
#include "kvl2001/core/defaults/sound_defaults.h"
#include "kvl2001/core/defaults/symbol_defaults.h"
#include "kvl2001/core/defaults/tracking_defaults.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"
#include "platform/vb_msgbox.h"

#include <algorithm>

namespace kvl {

namespace {

int16_t frage(int16_t modus)
{
    const Texte& t = Txt();
    const QString titel = modus == 0 ? t.Neuaufbau_Gleisbild : t.Einlesen + QStringLiteral(" ") + t.Datei;
    return static_cast<int16_t>(
        vb::MsgBox(QStringLiteral("26011 ") + t.Dargestelltes_Gleisbild_vorher + QStringLiteral("?"),
                   vb::vbYesNoCancel | vb::vbQuestion | vb::vbSystemModal, titel));
}

void zuruecksetzen()
{
    auto& g = G();
    // The range routines clamp their arguments and write them back: they get
    // copies, so the limits themselves can never change here.
    int16_t erster = 0;
    int16_t letzter = 0;
    auto bereich = [&](void (*init)(int16_t&, int16_t&), int16_t grenze) {
        erster = 0;
        letzter = grenze;
        init(erster, letzter);
    };

    Sym_Init();
    bereich(Magn_Init, g.MaxMag);
    bereich(KontSatz_Init, highestContact());
    bereich(FSt_Init, g.MaxFst);
    bereich(FStEl_Init, g.MaxFst);
    Ton_Init();
    ZugV_Init();
    UhrSt_Loeschen();
    if (g.Loks_Behalten == 0) {
        Lok_Init();
        LokAuftrag_Init();
        Auftraege_Init();
        g.Daten_Geaendert = 0;
    }
    // Markers 1 .. AnzMarker are in use, so all of them are cleared.
    const int letzterMarker = std::min<int>(g.AnzMarker, g.Marker_Tab.ubound());
    for (int i = 0; i <= letzterMarker; ++i)
        g.Marker_Tab(i) = 0;
    g.Loks_Behalten = 0;
    g.Aufbau_Art = -1;
    g.Sym_Anzahl = -1;
    g.AnlageVorhanden = 0;
}

} // namespace

void Anlage_Neu(int16_t& Modus, int16_t& Antwort)
{
    auto& g = G();
    if (g.Sym_Anzahl <= 0 && g.AnlageVorhanden != -1) {
        // Nothing to lose: no question, the background picture stays.
        Antwort = vb::vbYes;
    } else {
        Antwort = frage(Modus);
        if (Antwort != vb::vbYes)
            return;
        // Both the picture's name and the image itself go: a later cls would
        // otherwise paint the old picture under the new diagram.
        vb::PictureBox& bild = frmAbl().picGlBild;
        bild.setPicture(QString());
        bild.setPictureImage(QImage());
        g.Grafik_Flag = 0;
    }
    zuruecksetzen();
}

void UhrSt_Loeschen()
{
    auto& g = G();
    for (int i = 0; i <= std::min(5, g.UhrSt_Zeit.ubound()); ++i)
        g.UhrSt_Zeit(i) = UhrSt_Zeit_Satz{};
    for (int i = 0; i <= std::min(5, g.UhrSt_Takt.ubound()); ++i)
        g.UhrSt_Takt(i) = UhrSt_Takt_Satz{};
}

} // namespace kvl
