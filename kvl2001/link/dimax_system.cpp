// System messages of the DIMAX central: its state byte, GO and emergency
// stop from a handheld, short circuits and the system data.

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_dxinf.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/link/dimax_data.h"
#include "kvl2001/link/dimax_info_window.h"
#include "kvl2001/link/dimax_intern.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/off_mark.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"

namespace kvl::dimax {

namespace {

bool stromAus()
{
    return G().Betriebs_Flags[1] == -1;
}

// The frame being handled was on the line before the user's newest
// emergency off: a GO in it ends no stop of the user's.
bool vorNotaus()
{
    return Meldung_Vor_Notaus(DX().Rahmen_Anfang);
}

// The NOTAUS handler for the central's own off: the place marked at the
// user's off stays.
void notausDerZentrale()
{
    Link_Daten& l = L();
    l.Notaus_Ohne_Marke = true;
    Notaus_Der_Station([] { frmKVL().picNotaus.click(); });
    l.Notaus_Ohne_Marke = false;
}

// The trace line of a state byte the program does not act on.
void zustandTrace(int d1)
{
    const int d2 = Byte(2);
    QString zeile;
    switch (d1) {
    case 0x82:
        zeile = Bit_Zeile(QStringLiteral("Befehl: 00 / 1 "), d1, d1, 4) + QStringLiteral(" = noch keine Input-Routine!");
        break;
    case 0x83:
        zeile = Bit_Zeile(QStringLiteral("Befehl: 00 / 1 "), d1, d2, 1) +
                QStringLiteral(" (Reserved)= noch keine Input-Routine!");
        break;
    case 0x84:
        zeile = Bit_Zeile(QStringLiteral("Befehl: 00 / 1 "), d1, d1, 4) +
                QStringLiteral(" (Software reset)= noch keine Input-Routine!");
        break;
    case 0x88:
        zeile = Bit_Zeile(QStringLiteral("Befehl: 00  / 1 "), d1, d1, 4) +
                QStringLiteral(" (in update mode)= noch keine Input-Routine!");
        break;
    case 0x90:
        zeile = Bit_Zeile(QStringLiteral("Befehl: 00 / 1 "), d1, d1, 4) +
                QStringLiteral(" (Data transmission error)= noch keine Input-Routine!");
        break;
    default:
        zeile = Bit_Zeile(QStringLiteral("Befehl: 00 / 1"), d1, d1, 4) +
                QStringLiteral(" (Unknown command)= noch keine Input-Routine!");
        break;
    }
    Trace_Zeile(zeile);
}

} // namespace

void Zentralen_Zustand()
{
    const int d1 = Byte(1);
    switch (d1) {
    case 0x80:
        if (!stromAus())
            Kurzschluss_Melden(0);
        else if (!vorNotaus())
            frmNotaus().sevNotGo.click();
        break;
    case 0x81:
        if (frmNotaus().visible() || stromAus()) {
            Kurzschluss_Melden(-1);
        } else {
            G().Betriebs_Flags[1] = -1;
            notausDerZentrale();
        }
        break;
    case 0x82:
        if (!Zeigt_Alarm(frmKVL().lblHinweis))
            zustandTrace(d1);
        break;
    default: zustandTrace(d1); break;
    }
}

void Zentralen_Meldung()
{
    const int d1 = Byte(1);
    if (DX().Anz_Bytes == 2)
        Trace_Zeile(Bit_Zeile(QStringLiteral("Befehl: 00 / 2"), d1, d1, 4) +
                    QStringLiteral("Update message)= noch keine Input-Routine!"));
    else
        Trace_Zeile(Bit_Zeile(QStringLiteral("Befehl: 00 / 3 "), d1, d1, 4) +
                    QStringLiteral(" (Message send)= noch keine Input-Routine!"));
}

void Systemdaten()
{
    Dimax_Empfang_Daten& d = DX();
    d.Dimax_MaxStrom = static_cast<int16_t>(Byte(1) & 15);
    d.Dimax_Strom = static_cast<float>(Byte(2)) / 10.0f;
    d.Dimax_Typ = Byte(3) == 1 ? QStringLiteral("DIMAX 1200Z") : QStringLiteral("DIMAX 800Z");
    d.Dimax_Version = QString::number((Byte(4) / 16) & 15) + QStringLiteral(".") + QString::number(Byte(4) & 15);
    d.Dimax_FreieLoks = static_cast<int16_t>(Byte(5));
    if (frmDxInf().visible())
        frmDxInf_Messwerte_Zeigen();
}

void GO_Gemeldet()
{
    // Sent before the user's off: that off came after it and stands.
    if (vorNotaus())
        return;
    if (frmNotaus().visible())
        frmNotaus().sevNotGo.click();
    else
        frmKVL().picFrei.click();
}

void Notaus_Gemeldet()
{
    const Texte& t = Txt();
    FrmKVL& f = frmKVL();
    Alarm(f.slbAblaufMeldung, t.KURZSCHLUSS + QStringLiteral(" ") + t.ODER + QStringLiteral(" ") + t.NOTAUS_Titel +
                                  QStringLiteral("! ") + t.Weiter_nur_mit_GO_Knopf_oder + QStringLiteral("!"));
    Alarm(f.lblHinweis, t.KURZSCHLUSS + QStringLiteral(" ?"));
    notausDerZentrale();
}

} // namespace kvl::dimax
