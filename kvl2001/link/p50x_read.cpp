#include "kvl2001/link/p50x_read.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/senders.h"

namespace kvl {

int IB_Byte()
{
    const QString b = Bytes_holen(1);
    if (b.size() != 1)
        throw IB_Antwort_Fehlt{};
    return Asc(b);
}

QString IB_Bytes(int n)
{
    if (n <= 0)
        return {};
    const QString b = Bytes_holen(n);
    if (b.size() != n)
        throw IB_Antwort_Fehlt{};
    return b;
}

void IB_Eingang_Leeren()
{
    vb::SerialControl& com = frmKVL().trfCom;
    if (com.portOpen())
        com.setInBufferCount(0);
}

bool IB_Trace() { return G().TraceInOut == -1; }

} // namespace kvl
