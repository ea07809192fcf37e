// Programming answers of the DIMAX central (1282 a CV value or failure,
// 1281 an error code) for the decoder window, and its report of a parity
// error (321).

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_lodec.h"
#include "kvl2001/link/dimax_intern.h"
#include "kvl2001/link/interface_start.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/track_power.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/texts/texts.h"

#include <algorithm>

namespace kvl::dimax {

void CV_Antwort_1282()
{
    auto& g = G();
    Link_Daten& l = L();
    if (Byte(4) != 100 || l.LoDec_Aktiv == 0)
        return;
    const int cv = Byte(2) + 1;
    // CV 256 has no place in the CV table.
    if (cv > std::min<int>(g.AnzCV, g.CV_Werte.ubound()))
        return;
    const int s = Byte(1) & 0x1C;
    if (s == 0 || s == 4) {
        l.CV_FehlerNr = static_cast<int16_t>(cv);
        l.CV_Antwort = 0;
        l.CV_LeseOK = 0;
        l.CV_Gelesen = 0;
    } else if (s == 16) {
        g.CV_Werte(cv) = static_cast<int16_t>(Byte(3));
        l.CV_WertText = QString::number(Byte(3));
        if (auto& zeigen = frmLoDec().Anz_CVs) {
            int16_t nr = static_cast<int16_t>(cv);
            zeigen(nr);
        }
        l.CV_FehlerNr = 0;
        l.CV_Antwort = -1;
        l.CV_LeseOK = -1;
        l.CV_Gelesen = -1;
    } else {
        Interf_Start(g.Betriebs_Flags[0]);
    }
}

void Prog_Fehler_1281()
{
    Link_Daten& l = L();
    if (Byte(2) != 100 || l.LoDec_Aktiv == 0)
        return;
    const int code = Byte(1);
    if (code == 128 || code == 132 || code == 136)
        l.CV_FehlerNr = static_cast<int16_t>(code);
}

void Parity_Zentrale()
{
    auto& g = G();
    frmKVL().lblHinweis.setCaption(Txt().Parityfehler_bei_Uebertragung + QStringLiteral("!"));
    // The answer to a parity error is a GO: none while GO is barred.
    if (GO_Gesperrt())
        return;
    for (int i = 1; i <= 10; ++i)
        g.Dimax_Buf(i) = 0;
    g.Dimax_Buf(0) = 16;
    Dimax_Out();
}

} // namespace kvl::dimax
