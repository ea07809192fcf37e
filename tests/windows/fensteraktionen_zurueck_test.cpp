// The user's way back into the program and a dialog opened at once: back
// from another program by Alt+Tab, Ctrl+N typed in the same request as the
// Alt release. Some window managers (xfwm4) move the X focus at the release
// and name the window active only later; the key typed then is the user's in
// the program, and the box it opens takes the keys: Escape answers it.

#include "fensteraktionen.h"

#include "kvl2001/core/globals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QWindow>

#include <string>

namespace kvl::forms_test {

TEST_F(FensterAktionen, AltTabBackAndCtrlNAtOnceTheBoxTakesTheKeys)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    FremdesFenster anderes;
    anderes.bisGezeigt();
    if (HasFatalFailure())
        return;
    G().AnlageVorhanden = -1;
    int gespielt = 0;
    for (int runde = 1; runde <= 8; ++runde) {
        const std::string wo = "round " + std::to_string(runde);
        wmctrlAktivieren(haupt);
        ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << wo << ": the main window was not made active";
        anderes.klicken();
        if (HasFatalFailure())
            return;
        bool offen = false;
        bool fertig = false;
        bool beantwortet = false;
        const auto box = wennModal([&](QPointer<QWidget> dialog) {
            offen = true;
            const auto ende = qScopeGuard([&] {
                if (auto* b = qobject_cast<QMessageBox*>(dialog.data()); b && b->isVisible() && b->button(QMessageBox::Cancel))
                    b->button(QMessageBox::Cancel)->click();
                fertig = true;
            });
            ASSERT_TRUE(bis([&] { return dialog && dialog->windowHandle() && dialog->windowHandle()->isExposed(); }))
                << wo << ": the box was not shown";
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            beantwortet = bis([&] { return !dialog || !dialog->isVisible(); });
        });
        // Alt held and Tab typed; once the window manager has handled them,
        // the release and Ctrl+N in one request.
        xdotool({QStringLiteral("keydown"), QStringLiteral("alt"), QStringLiteral("key"), QStringLiteral("Tab")});
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        const size_t dort = anderes.tasten().size();
        xdotool({QStringLiteral("keyup"), QStringLiteral("alt"), QStringLiteral("key"), QStringLiteral("ctrl+n")});
        // A window manager that moves the focus only after the release
        // (openbox) may leave Ctrl+N to the other program: that round tests
        // nothing.
        ASSERT_TRUE(bis([&] { return fertig || anderes.tasten().size() > dort; }))
            << wo << ": Ctrl+N opened no box and reached no program: " << aktivText(haupt, nullptr);
        if (!offen) {
            laufen(200);
            if (!offen)
                continue;
        }
        ASSERT_TRUE(bis([&] { return fertig; })) << wo << ": the box never ended";
        ++gespielt;
        EXPECT_TRUE(beantwortet) << wo << ": Escape did not answer the box: it had not the keys ("
                                 << aktivText(haupt, nullptr) << ")";
    }
    EXPECT_GT(gespielt, 0) << "Ctrl+N reached the other program in every round";
}

} // namespace kvl::forms_test
