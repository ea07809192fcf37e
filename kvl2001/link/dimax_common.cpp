/*
 * Helpers for DIMAX messages: they read the input buffer, print to the trace file and build
 * message texts.
 */
#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/dimax_intern.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/file_table.h"
#include "platform/rare32.h"
#include "platform/vb_strings.h"

namespace kvl::dimax {

int Byte(int k)
{
    return G().Dimax_InBuf(k);
}

void Trace_Zeile(const QString& text)
{
    // With tracing off the text is dropped and the file is not touched.
    if (traceAn())
        vb::file(TraceInOutDateiNr).print(text);
}

QString Bit_Zeile(const QString& label, int wert, int b, int n)
{
    // Shows the ninth to twelfth binary digits of wert and the last n of b.
    return label + QString::number(wert) + QStringLiteral(" ") + vb::Num2Bin(wert).mid(8, 4) + QStringLiteral(" ") +
           vb::Num2Bin(b).right(n);
}

QString Lok_Belegt_Text(int lokNr, const QString& ende)
{
    const Texte& t = Txt();
    return QStringLiteral("*** ") + t.Lok_Nr + vb::Str(static_cast<int16_t>(lokNr)) + QStringLiteral(" ") + t.bei +
           t.anderem_Fahrgeraet + ende + QStringLiteral("***");
}

bool Am_Fahrpult(int lokNr)
{
    // A caption without a leading number counts as 0.
    return vb::Val(frmKVL().lblLokNr.caption()) == lokNr;
}

} // namespace kvl::dimax
