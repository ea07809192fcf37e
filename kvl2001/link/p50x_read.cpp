/*
 * Hands answer bytes to the P50X parsers, from a source set by the caller or else from the serial
 * control through Bytes_holen. Too few bytes end in the same exception on both ways, so a parser
 * can read on without testing each byte.
 */
#include "kvl2001/link/p50x_read.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/senders.h"

namespace kvl {

namespace {

IB_Bytequelle& quelle()
{
    static IB_Bytequelle q;
    return q;
}

} // namespace

void IB_Bytequelle_Setzen(IB_Bytequelle q) { quelle() = std::move(q); }

int IB_Wartend()
{
    if (quelle().wartend)
        return quelle().wartend();
    return frmKVL().trfCom.inBufferCount();
}

int IB_Byte()
{
    if (quelle().naechstes) {
        const std::optional<int> b = quelle().naechstes();
        // Bytes_holen reports its own time-out; a set source has nobody to do so, hence the report
        // here before the throw.
        if (!b) {
            Antwort_Fehlt(0);
            throw IB_Antwort_Fehlt{};
        }
        return *b & 255;
    }
    const QString b = Bytes_holen(1);
    // An empty text also comes from a closed port, and then without message 26026.
    if (b.size() != 1)
        throw IB_Antwort_Fehlt{};
    return Asc(b);
}

QString IB_Bytes(int n)
{
    if (n <= 0)
        return {};
    if (quelle().naechstes) {
        QString text;
        for (int i = 0; i < n; ++i)
            text += Chr(IB_Byte());
        return text;
    }
    const QString b = Bytes_holen(n);
    if (b.size() != n)
        throw IB_Antwort_Fehlt{};
    return b;
}

void IB_Eingang_Leeren()
{
    if (quelle().leeren) {
        quelle().leeren();
        return;
    }
    vb::SerialControl& com = frmKVL().trfCom;
    if (com.portOpen())
        com.setInBufferCount(0);
}

bool IB_Trace() { return G().TraceInOut == -1; }

} // namespace kvl
