#pragma once
// The programs' own help window: a text browser that shows the HTML pages of
// a help folder, or says which folder or page is missing.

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

    // The browser while the window exists (tests look into it).
    QTextBrowser* browser() const { return browser_; }

private:
    QPointer<QTextBrowser> browser_;
};

// Creates the help window and installs it as the help's viewer for the rest
// of the process.
void installHilfeFenster();

} // namespace kvl
