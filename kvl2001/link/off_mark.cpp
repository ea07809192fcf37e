/*
 * Keeps the receive position of the user's newest off and the flags around it in the shared link
 * data, so that reports can be sorted by where their frames began.
 */
#include "kvl2001/link/off_mark.h"

#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/link_data.h"

#include <utility>

namespace kvl {

void Notaus_Eingang_Merken()
{
    vb::SerialControl& com = frmKVL().trfCom;
    if (com.portOpen())
        L().Notaus_Eingang = com.receivedUpTo();
}

void Notaus_Marke_Setzen()
{
    // Reading the flag also clears it, so it suppresses one mark only.
    if (!std::exchange(L().Notaus_Ohne_Marke, false))
        Notaus_Eingang_Merken();
}

bool Meldung_Vor_Notaus(qint64 Anfang)
{
    return Anfang < L().Notaus_Eingang;
}

void Nutzer_Aus_Setzen()
{
    if (!L().Notaus_Station)
        L().Nutzer_Aus = true;
}

void Nutzer_Aus_Aufheben() { L().Nutzer_Aus = false; }

bool Nutzer_Aus_Steht() { return L().Nutzer_Aus; }

void Notaus_Der_Station(const std::function<void()>& Klick)
{
    // The destructor puts the earlier value back even when Klick throws, and nested runs unwind
    // correctly.
    const bool vorher = std::exchange(L().Notaus_Station, true);
    struct Zurueck {
        bool v;
        ~Zurueck() { L().Notaus_Station = v; }
    } zurueck{vorher};
    Klick();
}

} // namespace kvl
