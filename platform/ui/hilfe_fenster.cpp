#include "platform/ui/hilfe_fenster.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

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
        delete fenster_.data();
}

void HilfeFenster::bauen()
{
    fenster_ = new QWidget(nullptr, Qt::Window);
    fenster_->setObjectName(QStringLiteral("HilfeFenster"));
    fenster_->setAttribute(Qt::WA_DeleteOnClose);
    browser_ = new QTextBrowser(fenster_);
    browser_->setObjectName(QStringLiteral("HilfeText"));
    browser_->setOpenExternalLinks(false);
    // Without a window manager there is no title bar to close it with.
    auto* ok = new QPushButton(QStringLiteral("OK"), fenster_);
    ok->setObjectName(QStringLiteral("HilfeOK"));
    QObject::connect(ok, &QPushButton::clicked, fenster_, &QWidget::close);
    // Esc closes it too, whichever of its parts has the focus.
    struct Esc : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
                static_cast<QWidget*>(o)->close();
                return true;
            }
            return false;
        }
    };
    fenster_->installEventFilter(new Esc(fenster_));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    auto* spalte = new QVBoxLayout(fenster_);
    spalte->addWidget(browser_);
    spalte->addLayout(knoepfe);

    // Centred on the screen and smaller than it, so it covers neither the
    // program's side windows more than it must nor reaches past the screen.
    QRect flaeche(0, 0, 800, 600);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        flaeche = s->availableGeometry();
    const QSize groesse(std::min(800, flaeche.width() * 4 / 5), std::min(600, flaeche.height() * 4 / 5));
    fenster_->resize(groesse);
    fenster_->move(flaeche.x() + (flaeche.width() - groesse.width()) / 2,
                   flaeche.y() + (flaeche.height() - groesse.height()) / 2);
}

void HilfeFenster::zeigen(const QString& seitenPfad, const QString& meldung, const QString& titel)
{
    if (!fenster_)
        bauen();
    // The window the user asked for help from owns it, so that it has the
    // keys again when the help closes, whatever the window manager would
    // choose otherwise: the window system has it transient for its owner,
    // which Qt asks for a dialog's window only.
    QWidget* aktiv = QApplication::activeWindow();
    if (aktiv && aktiv != fenster_ && aktiv != fenster_->parentWidget())
        fenster_->setParent(aktiv, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    fenster_->setWindowTitle(titel);
    if (seitenPfad.isEmpty()) {
        browser_->setSource(QUrl());
        browser_->setPlainText(meldung);
    } else {
        browser_->setSource(QUrl::fromLocalFile(seitenPfad));
    }
    fenster_->show();
    fenster_->raise();
    fenster_->activateWindow();
}

void HilfeFenster::schliessen()
{
    if (fenster_)
        fenster_->close();
}

void installHilfeFenster()
{
    static HilfeFenster fenster;
    installHilfeAnzeige(&fenster);
}

} // namespace kvl
