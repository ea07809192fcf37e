#pragma once
// The programs' own help window: a text browser that shows the HTML pages of
// a help folder, or says which folder or page is missing. It opens centred on
// the screen and closes with its OK button or Esc, so it can be closed with
// or without a window manager. It belongs to the program's window that was
// active when it was shown, which has the keys again once it closes.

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

    QPointer<QWidget> fenster_;
    QPointer<QTextBrowser> browser_;
};

// Creates the help window and installs it as the help's viewer for the rest
// of the process.
void installHilfeFenster();

} // namespace kvl
