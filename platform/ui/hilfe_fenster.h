#pragma once
// The programs' own help window: a text browser that shows the HTML pages of
// a help folder, or says which folder or page is missing. It opens centred on
// the screen and closes with its OK button or Esc, so it can be closed with
// or without a window manager. It is a top-level window of its own, as the
// help has no owner: it lives until the user or the program closes it,
// whatever becomes of the window it was opened from, and the window manager
// offers it what it offers any window. Shown while a modal dialog is open,
// it is that dialog's own window, which the user uses while the dialog
// waits: transient for it, a dialog's window for the window manager too,
// which keeps it above the dialog (and offers it what it offers a dialog's
// window). Closed while the user is in it, it hands the keys
// to the window it was opened from, else to the open modal dialog, else to
// the program's main window.

#include "platform/hilfe_anzeige.h"

#include <QPointer>
#include <QTextBrowser>
#include <memory>

namespace kvl {

class HilfeFenster final : public HilfeAnzeige {
public:
    HilfeFenster();
    ~HilfeFenster() override;

    void zeigen(const QString& seitenPfad, const QString& meldung, const QString& titel) override;
    void schliessen() override;

    // The window and its browser while the window exists (tests look into
    // them).
    QWidget* fenster() const { return fenster_; }
    QTextBrowser* browser() const { return browser_; }

private:
    void bauen();
    // Transient for the modal dialog open now, or for no window.
    void anDenDialog(QWidget* dialog);
    // The window that takes the keys as the help closes.
    QWidget* zurueck() const;

    QPointer<QWidget> fenster_;
    QPointer<QTextBrowser> browser_;
    // The window the help was last opened from.
    QPointer<QWidget> herkunft_;
};

// Creates the help window and installs it as the help's viewer for the rest
// of the process.
void installHilfeFenster();

} // namespace kvl
