/*
 * Ties the DIMAX system-data window to the link: loading it switches the central's reports on,
 * unloading switches them off, and activating fills the labels from DX(). The free locos and the
 * current have their own routine, so they can be refreshed alone.
 */
#include "kvl2001/link/dimax_info_window.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_dxinf.h"
#include "kvl2001/link/dimax_data.h"
#include "kvl2001/link/senders.h"
#include "platform/file_number_text.h"

#include <QLocale>

namespace kvl {

namespace {

// B8 with the report switch (1 on, 0 off) and the central's fixed bytes.
void meldungSchalten(int ein)
{
    auto& g = G();
    // Clears what an older command left in places 1 to 7.
    for (int i = 1; i <= 7; ++i)
        g.Dimax_Buf(i) = 0;
    g.Dimax_Buf(0) = 0xB8;
    g.Dimax_Buf(1) = static_cast<int16_t>(ein);
    g.Dimax_Buf(4) = 18;
    g.Dimax_Buf(5) = 103;
    Dimax_Out();
}

void zeigen()
{
    const Dimax_Empfang_Daten& d = DX();
    FrmDxInf& f = frmDxInf();
    f.lblDx[1].setCaption(d.Dimax_Version);
    f.lblDx[3].setCaption(d.Dimax_Typ);
    f.lblDx[7].setCaption(vb::Str(d.Dimax_MaxStrom) + QStringLiteral(" Amp."));
    frmDxInf_Messwerte_Zeigen();
}

} // namespace

void frmDxInf_Messwerte_Zeigen()
{
    const Dimax_Empfang_Daten& d = DX();
    FrmDxInf& f = frmDxInf();
    f.lblDx[5].setCaption(QString::number(d.Dimax_FreieLoks));
    // The decimal sign follows the locale: 1.5 shows as 1,5 in German.
    f.lblDx[9].setCaption(vb::numberText(d.Dimax_Strom, vb::SingleDigits, QLocale().decimalPoint().at(0)) +
                          QStringLiteral(" Amp."));
}

// Must run before the window loads, or the reports are not switched on.
void frmDxInf_Verbinden()
{
    FrmDxInf& f = frmDxInf();
    f.onLoad = [] { meldungSchalten(1); };
    f.onUnload = [] { meldungSchalten(0); };
    f.onActivate = zeigen;
}

} // namespace kvl
