// Version and status answers (62 xx, 63 21) of the XpressNet receiver.

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_lenz_inf.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/xpressnet_data.h"
#include "kvl2001/link/xpressnet_intern.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"

namespace kvl::lenz {

namespace {

// The high half byte is the number before the point, the low one the number after it: 0x36 is 54,
// 54 / 16 = 3 and 54 % 16 = 6. Str puts a blank before a positive number, giving " 3.6", hence the
// trimmed() in two of the messages.
void versionText(int v)
{
    LE().Lenz_VersionText = vb::Str(v / 16) + QStringLiteral(".") + QString::number(v % 16);
}

// The header bytes of the loco answers and request that belong to a version.
void koepfe(int version)
{
    Link_Daten& l = L();
    l.Lenz_Version = static_cast<int16_t>(version);
    l.Lenz_LokInfo_Kopf = version == 1 ? 0x83 : 0x84;
    l.Lenz_LokAnfrage_Kopf = version == 1 ? 0xA1 : version == 2 ? 0xA2 : 0xE3;
    l.Lenz_LokBesetzt_Kopf = version == 1 ? 0xA3 : 0xA4;
}

// Bits 0, 1 and 3 go to elements 1, 2 and 8 of Lenz_Status, bit 2 to the start mode text. For s =
// 9 elements 1 and 8 become -1 and element 2 becomes 0. The labels change only while their window
// is visible.
void status(int s)
{
    auto& g = G();
    FrmLenzInf& inf = frmLenzInf();
    const struct {
        int bit;
        int element;
        vb::Control* label;
    } flaggen[] = {{0, 1, &inf.lblLe5}, {1, 2, &inf.lblLe4}, {3, 8, &inf.lblLe3}};
    for (int bit = 0; bit <= 3; ++bit) {
        const bool gesetzt = (s >> bit) & 1;
        if (bit == 2) {
            LE().Lenz_StartModus = gesetzt ? Txt().manuell : Txt().Null;
            continue;
        }
        for (const auto& f : flaggen) {
            if (f.bit != bit)
                continue;
            g.Lenz_Status(f.element) = gesetzt ? -1 : 0;
            if (inf.visible())
                f.label->setVisible(gesetzt);
        }
    }
    Meldung(QStringLiteral("***** Lenz-Zentralen-Status=") + QString::number(s));
    L().Antwort_Status = 0;
}

} // namespace

void Version_62()
{
    const int art = Byte(1);
    if (art == 0x22) {
        status(Byte(2));
        return;
    }
    if (art == 0x21) {
        const int v = Byte(2);
        versionText(v);
        // 0x23 gives 2 and 0x15 gives 1; version 3 is set only for 0x63 answers.
        koepfe(v / 16 > 1 ? 2 : 1);
    } else {
        // No version is taken here, so the message below shows the one stored last.
        Alarm(frmKVL().slbAblaufMeldung, Txt().Unbekannter_Befehl + QStringLiteral(" (98): ") + vb::Str(art));
    }
    Meldung(QStringLiteral("***** Lenz-SW-Version=") + LE().Lenz_VersionText + QStringLiteral(" (") +
            QString::number(L().Lenz_Version) + QStringLiteral(")"));
    L().Antwort_Status = 0;
}

// Works from values handed in, not from the receive buffer, and leaves Antwort_Status as it is.
void Version_Verworfen(int Kopf, int V, int Einheit)
{
    versionText(V);
    if (Kopf == 0x63) {
        koepfe(3);
        G().Lenz_Zentrale = static_cast<int16_t>(Einheit);
    } else {
        koepfe(V / 16 > 1 ? 2 : 1);
    }
    Meldung(QStringLiteral("***** Lenz-SW-Version=") + LE().Lenz_VersionText.trimmed() + QStringLiteral(" (") +
            QString::number(L().Lenz_Version) + QStringLiteral(")"));
}

void Antwort_63()
{
    const int art = Byte(1);
    if (art == 0x21) {
        versionText(Byte(2));
        koepfe(3);
        G().Lenz_Zentrale = static_cast<int16_t>(Byte(3));
        Meldung(QStringLiteral("***** Lenz-SW-Ver=") + LE().Lenz_VersionText.trimmed() + QStringLiteral(" (") +
                QString::number(L().Lenz_Version) + QStringLiteral(")") + QStringLiteral("  Unit=") +
                QString::number(G().Lenz_Zentrale));
    } else {
        // A second byte other than 0x21 goes to the programming result handler; Antwort_Status is
        // cleared after either branch.
        Programmier_Ergebnis();
    }
    L().Antwort_Status = 0;
}

} // namespace kvl::lenz
