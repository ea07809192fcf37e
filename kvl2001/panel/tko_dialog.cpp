/*
 * Lets the user name a contact that did not switch, clears it in the feedback images and evaluates
 * it again, while logging the state before and after. Loading the form stops trmTimer1 and writes
 * the dump, whose last line stays open for the answer. OK completes that line, corrects the
 * contact and logs the result; closing without an answer only ends the line. Both ways finish in
 * beenden, which starts the timer again. The log is optional: without an open channel the
 * correction still takes place.
 */
#include "kvl2001/panel/tko_dialog.h"

#include "kvl2001/core/feedback_bits.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/engine/contact_evaluation.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_tko.h"
#include "kvl2001/panel/run_dialog_views.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_table.h"
#include "platform/ui_port.h"
#include "platform/vb_clock.h"
#include "platform/vb_strings.h"

#include <QDateTime>

namespace kvl {

namespace {

vb::FileChannel* kanal()
{
    return vb::files().isOpen(KTest_Kanal) ? &vb::files().channel(KTest_Kanal) : nullptr;
}

int16_t bit(const QByteArray& bild, int n)
{
    // Contact numbers start at 1; anything lower reads as 0 without touching the image.
    return n >= 1 && kontaktBit(bild, n) ? 1 : 0;
}

void bildBlock(vb::FileChannel& f, const QString& name, const QByteArray& bild)
{
    f.print(QStringLiteral("   ") + name);
    // One line for each group of 16 contacts: m = 1 prints "17 - 32" and its 16 bits. printPart
    // keeps the line open until the closing print.
    for (int m = 0; m < G().MaxRM; ++m) {
        if (m == 0)
            f.printPart(QStringLiteral("   No. 01 - 16 :"));
        else
            f.printPart(QStringLiteral("   No."), 16 * m + 1, QStringLiteral("-"), 16 * m + 16, QStringLiteral(":"));
        for (int c = 16 * m + 1; c <= 16 * m + 16; ++c)
            f.printPart(bit(bild, c));
        f.print(QStringLiteral(" "));
    }
    f.print(QStringLiteral(" "));
}

// A contact the dump can clear: it has a record and a bit in the images.
bool kontaktGueltig(int n)
{
    const auto& g = G();
    // Each image byte holds eight contacts, so contact 17 lies in byte 2 and needs an image of at
    // least three bytes. The tables are checked as well, because their sizes may differ from the
    // images.
    return n >= 1 && n <= highestContact() && n <= g.Kont_Tab.ubound() && n <= g.bTime.ubound() &&
           (n - 1) / 8 < g.BufRM.size() && (n - 1) / 8 < g.BufTrn.size();
}

void beenden()
{
    // Undoes the stop made on loading. An exit that skipped this would leave the timer off.
    frmKVL().trmTimer1.setEnabled(true);
    frmKVL().setMousePointer(vbDefault);
    frmTKo().unload();
}

} // namespace

void frmTKo_Zeigen()
{
    frmTKo_Neu();
    FrmTKo& w = frmTKo();
    w.onLoad = frmTKo_Form_Load;
    w.sevOK.onClick(frmTKo_sevOK_Click);
    Knopf_Tasten_Verbinden(w.sevOK);
    w.load();
    Laufdialog_Zentrieren(w);
    w.show();
    w.activate();
    Fokus_Setzen(w.txbText[0]);
    vb::ui().showModal(w.name());
    // After OK the form is already unloaded, so this runs only when the window was closed another
    // way.
    if (frmTKo().loaded()) {
        // Closed without an answer: the open line ends empty.
        if (vb::FileChannel* f = kanal())
            f->print(QString());
        beenden();
    }
}

void frmTKo_Form_Load()
{
    const Texte& t = Txt();
    FrmTKo& w = frmTKo();
    // Stopped before the dump is written and kept off until beenden.
    frmKVL().trmTimer1.setEnabled(false);
    frmTKo_TestKont_Fe();
    w.setCaption(QStringLiteral("TEST ") + t.Kontaktgleise);
    w.lblLabel[0].setCaption(t.Bitte_die_nicht_schaltbare);
    w.lblLabel[1].setCaption(t.und_evtl_Bemerkungstext);
}

void frmTKo_TestKont_Fe()
{
    const auto& g = G();
    vb::FileChannel* f = kanal();
    // Without the test mode, the visible panel and the open channel nothing is written, yet the
    // dialog itself still works.
    if (g.KTest_Ein == 0 || !frmKVL().picTools[4].visible() || !f)
        return;
    const QDateTime jetzt = vb::Now();
    f->print(jetzt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QStringLiteral("  ") + g.VersionText);
    f->print(QStringLiteral("1. Variable:"));
    f->print(QStringLiteral("   DigSysNr="), g.DigSysNr);
    f->print(QStringLiteral("   BaudZahl= ") + g.BaudZahl);
    f->print(QStringLiteral("   MaxRM="), g.MaxRM, QStringLiteral("   MaxRM_real="), g.MaxRM_real);
    f->print(QStringLiteral("   RMAbfr="), g.RMAbfr);
    f->print(QStringLiteral("   K_Moment="), g.K_Moment);
    f->print(QStringLiteral("   KontAutofr="), g.KontAutofr != 0);
    f->print(QStringLiteral("   LNV="), g.LNV != 0);
    f->print(QStringLiteral("   Len(BufRM): ="), static_cast<int>(g.BufRM.size()));
    bildBlock(*f, QStringLiteral("BufRM:"), g.BufRM);
    bildBlock(*f, QStringLiteral("BufRMa:"), g.BufRMa);
    bildBlock(*f, QStringLiteral("BufTr:"), g.BufTr);
    bildBlock(*f, QStringLiteral("BufTra:"), g.BufTra);
    bildBlock(*f, QStringLiteral("BufTrn:"), g.BufTrn);
    f->print(QStringLiteral(" "));
    f->print(QStringLiteral("2. All contacts:  ( Now="), vb::Timer(), QStringLiteral(")"));
    for (int c = 1; c <= highestContact() && c <= g.Kont_Tab.ubound(); ++c) {
        const Kont_Satz& k = g.Kont_Tab(c);
        // The time table may be shorter than the contact table; a contact beyond its end is logged
        // with 0.
        const float b = c <= g.bTime.ubound() ? g.bTime(c) : 0.0f;
        f->print((c < 10 ? QStringLiteral("   Nr. 0") : QStringLiteral("   Nr. ")) + QString::number(c),
                 QStringLiteral("   Typ = "), k.Typ, QStringLiteral("  Stat = "), k.Stat, QStringLiteral("  I-St = "),
                 k.I_St, QStringLiteral("   Loco = "), k.Loco, QStringLiteral(";  bTime ="), b);
    }
    f->print(QStringLiteral(" "));
    // Deliberately left without a line end: the contact number from the OK handler, or an empty
    // text on closing, completes this line.
    f->printPart(QStringLiteral("3. Display uncorrect contact: "));
}

void frmTKo_sevOK_Click()
{
    auto& g = G();
    FrmTKo& w = frmTKo();
    const QString text = w.txbText[0].text();
    const int16_t n = Zahl(text);
    // No record or image bit to clear: the answer is refused.
    if (vb::Trim(text).isEmpty() || !kontaktGueltig(n)) {
        // The dialog stays open with the focus on the number, and nothing has been changed or
        // logged yet.
        vb::Beep();
        Fokus_Setzen(w.txbText[0]);
        return;
    }
    vb::FileChannel* f = kanal();
    if (f) {
        f->print(text);
        f->print(QStringLiteral("   Bem.: ") + w.txbText[1].text());
    }
    // Bit and time are cleared before the evaluation, so that it works with the contact as free.
    // Only BufRM and BufTrn are changed here; the log below shows the other images as they are.
    kontaktBitLoeschen({&g.BufRM, &g.BufTrn}, n);
    g.bTime(n) = 0.0f;
    // During schedule operation the contact is evaluated as a range of one, from n to n; otherwise
    // it is evaluated on its own.
    if (g.Fpl_Betrieb != 0) {
        Kont_Bereich_Auswerten(n, n, 0);
    } else {
        int16_t kontakt = n;
        Kont_Auswerten(kontakt);
    }
    Kont_Satz& k = g.Kont_Tab(n);
    // Set after the evaluation, so this status holds whatever the evaluation stored there.
    k.Stat = 2;
    if (f) {
        f->print(QStringLiteral("   Contact:"), n, QStringLiteral("  Stat = "), k.Stat, QStringLiteral("   Loco = "), k.Loco,
                 QStringLiteral(";  bTime ="), g.bTime(n));
        f->print(QStringLiteral("   RM: "), bit(g.BufRM, n), QStringLiteral("  RMa: "), bit(g.BufRMa, n),
                 QStringLiteral("  Tr: "), bit(g.BufTr, n), QStringLiteral("  Tra: "), bit(g.BufTra, n),
                 QStringLiteral("  Trn: "), bit(g.BufTrn, n));
        f->print(QStringLiteral(" "));
    }
    beenden();
}

} // namespace kvl
