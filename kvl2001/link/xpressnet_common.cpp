/*
 * Shared steps of the XpressNet handlers: reading data bytes, tracing dropped numbers and the
 * error path. Fehlerpfad passes the failure on through Antwort_Status, empties the input and, for
 * codes below 6, has the last command sent again. The resend counter in LE() bounds these repeats
 * until it is reset.
 */
#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/xpressnet_data.h"
#include "kvl2001/link/xpressnet_intern.h"
#include "kvl2001/link/xpressnet_owed_answers.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"

namespace kvl::lenz {

int Byte(int k)
{
    return G().Lenz_InBuf(k);
}

void Verworfen(const QString& was, int zahl)
{
    Meldung(QStringLiteral("verworfen: ") + was + QStringLiteral("=") + QString::number(zahl));
}

void Letzten_Befehl_Wiederholen()
{
    Lenz_Empfang_Daten& d = LE();
    const QString befehl = L().Befehl_Out;
    if (befehl.isEmpty() || d.Lenz_Sendezaehler >= 5)
        return;
    vb::SerialControl& com = frmKVL().trfCom;
    if (!com.portOpen())
        return;
    Schritt([&] {
        QByteArray bytes = Bytes_Von(befehl);
        // The prefix goes on the line only; the frame noted as sent stays without it, because
        // answers are matched by its byte 0.
        if (G().DigSysNr == 10)
            bytes.prepend("\xFF\xFE", 2);
        com.output(bytes);
    });
    Lenz_Rahmen_Gesendet(Bytes_Von(befehl));
    ++d.Lenz_Sendezaehler;
    Trace_InOut(QStringLiteral("O"), befehl, -1);
}

void Fehlerpfad(int16_t c)
{
    auto& g = G();
    Lenz_Empfang_Daten& d = LE();
    if (d.LI_Zeitfehler > 5)
        Schritt([&] {
            frmKVL().slbAblaufMeldung.setCaption(g.Interface_Antworten(c) + QStringLiteral(" ") + Txt().Wert +
                                                 QStringLiteral("=") + vb::Str(d.Lenz_Sendezaehler));
        });
    // The requester learns of the failure: the message code, or the error
    // code when the frame carried none.
    const int16_t element1 = g.Lenz_InBuf(1);
    L().Antwort_Status = element1 > 0 ? element1 : c;
    // Emptied before the resend, so that the answer to the repeated frame is not thrown away.
    Lenz_Eingang_Leeren();
    if (c < 6)
        Letzten_Befehl_Wiederholen();
}

} // namespace kvl::lenz
