// The 6050 family's receive path: feedback replies of any length and
// content, cut into pieces, through the serial event into Mae_Input (types
// 1 and 2), or read by the feedback poll as the run cycle reads them (the
// Intellibox in 6050 syntax, whose surplus bytes are dropped); with the
// station known or not yet answering, and with 1 to 31 real modules.

#include "fuzz/harness/receiver.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/feedback.h"
#include "kvl2001/link/link_data.h"

namespace {

struct M6050_Ziel : kvl::fuzz::Empfangsziel {
    void familie() override
    {
        kvl::G().DigSysNr = 1;
        kvl::G().IB_Syntax = 0;
        kvl::L().Mae_Bereit = -1;
    }
    void zustand(kvl::fuzz::Eingabe& e) override
    {
        auto& g = kvl::G();
        const int a = e.byte();
        const int typen[] = {1, 2, 5};
        g.DigSysNr = static_cast<int16_t>(typen[a % 3]);
        kvl::L().Mae_Bereit = static_cast<int16_t>(a & 0x04 ? 0 : -1);
        g.Fpl_Betrieb = static_cast<int16_t>(a & 0x08 ? 1 : 0);
        const int16_t module[] = {31, 1, 2, 8};
        g.MaxRM_real = std::min(module[a >> 4 & 3], g.MaxRM);
        kvl::frmKVL().trfCom.setRThreshold(2 * g.MaxRM_real);
    }
    void senden(kvl::fuzz::Eingabe& e) override
    {
        empfangen(e.stuecke());
        // In 6050 syntax the Intellibox's reply waits for the poll.
        if (kvl::G().DigSysNr == 5)
            kvl::Mae_Input();
    }
    QString familiePruefen() override
    {
        const auto& g = kvl::G();
        // The readings never outgrow the image of every module (and the
        // accepted one its one spare byte).
        if (g.BufTr.size() > 2 * g.MaxRM || g.BufTrn.size() > 2 * g.MaxRM + 1)
            return QStringLiteral("feedback readings of %1 and %2 bytes for %3 modules")
                .arg(g.BufTr.size())
                .arg(g.BufTrn.size())
                .arg(g.MaxRM);
        return {};
    }
};

} // namespace

KVL_FUZZ_ZIEL(M6050_Ziel)
