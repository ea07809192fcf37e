#include "platform/ui/hilfe_fenster.h"

#include <QCoreApplication>
#include <QTextBrowser>
#include <QUrl>

namespace kvl {

HilfeFenster::HilfeFenster() = default;

HilfeFenster::~HilfeFenster()
{
    // The help must not keep a viewer that is gone.
    HilfeAnzeige* installiert = installHilfeAnzeige(nullptr);
    if (installiert != this)
        installHilfeAnzeige(installiert);
    // A widget may only be deleted while the application exists; after it
    // has gone (the process is ending) the window is left to the system.
    if (QCoreApplication::instance())
        delete browser_.data();
}

void HilfeFenster::zeigen(const QString& seitenPfad, const QString& meldung, const QString& titel)
{
    if (!browser_) {
        browser_ = new QTextBrowser;
        browser_->setObjectName(QStringLiteral("HilfeFenster"));
        browser_->setAttribute(Qt::WA_DeleteOnClose);
        browser_->setOpenExternalLinks(false);
        browser_->resize(800, 600);
    }
    browser_->setWindowTitle(titel);
    if (seitenPfad.isEmpty()) {
        browser_->setSource(QUrl());
        browser_->setPlainText(meldung);
    } else {
        browser_->setSource(QUrl::fromLocalFile(seitenPfad));
    }
    browser_->show();
    browser_->raise();
}

void HilfeFenster::schliessen()
{
    if (browser_)
        browser_->close();
}

void installHilfeFenster()
{
    static HilfeFenster fenster;
    installHilfeAnzeige(&fenster);
}

} // namespace kvl
