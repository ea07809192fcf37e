#include "kvledit/views/kvledit_views.h"

#include "kvledit/logic/befehlsliste.h"
#include "platform/ui/window_show.h"
#include "kvledit/logic/glob.h"
#include "kvledit/logic/start.h"
#include "platform/ui/focus_move.h"
#include "platform/ui/return_activation.h"
#include "platform/ui/window_place.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include <initializer_list>
#include <utility>

namespace kvledit {

namespace {

void maxLength(vb::Control& c, QLineEdit* feld)
{
    QPointer<QLineEdit> e(feld);
    auto zeigen = [&c, e] {
        if (!e)
            return;
        const QVariant n = c.extra(QStringLiteral("MaxLength"));
        if (n.isValid())
            e->setMaxLength(n.toInt());
    };
    c.listen([zeigen](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Extra)
            zeigen();
    });
    zeigen();
}

} // namespace

KVLEditView::KVLEditView(Fenster_Satz& w)
    : w_(w)
{
    auto& f = w.KVLEdit;
    bindung_ = new FensterBindung(f, this);
    bindung_->groesseFolgen([] { Form_Resize(); });
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("KVLEdit_Client"));
    setCentralWidget(client);
    client_ = client;
    // A click on a free area of the window is the window's Click.
    client->installEventFilter(this);

    auto* grid = new QTableWidget(client);
    binder_.bind(f.grdFahrpl, grid, 1.0);
    bindung_->folgen(f.grdFahrpl, grid);

    auto label = [&](vb::Control& c) {
        auto* l = new QLabel(client);
        binder_.bind(c, l, 1.0);
        return l;
    };
    label(f.lblBemerkung);
    label(f.lblLfdNr);
    label(f.lblCode);
    // The hint sizes itself to its text where it is placed (auto-size).
    label(f.lblHinweise)->setFrameStyle(QFrame::Box | QFrame::Plain);
    label(f.lblAnmerk);

    for (auto& m : f.mskTxt) {
        auto* e = new QLineEdit(client);
        binder_.bind(m, e, 1.0);
        bindung_->folgen(m, e);
    }
    for (vb::Control* t : {&f.txbTxt2, &f.txbTxt3, &f.txbStern, &f.txbAnmerk}) {
        auto* e = new QLineEdit(client);
        binder_.bind(*t, e, 1.0);
        bindung_->folgen(*t, e);
        maxLength(*t, e);
    }
    for (vb::Control* k : {&f.cmdUeb_leerZ, &f.cmdHol_Zei, &f.cmdUeb_Zei, &f.cmdEinf_leerZ, &f.cmdLoe_Zei}) {
        auto* b = new QPushButton(client);
        binder_.bind(*k, b, 1.0);
        bindung_->folgen(*k, b);
    }

    // Tab moves along the edit row as it is read, the long-text boxes in the
    // places of fields 1 and 2, then the remark and the buttons.
    QList<QWidget*> reihe;
    for (vb::Control* c : std::initializer_list<vb::Control*>{
             &f.mskTxt[0], &f.mskTxt[1], &f.txbTxt2, &f.mskTxt[2], &f.txbTxt3, &f.mskTxt[3], &f.mskTxt[4],
             &f.mskTxt[5], &f.mskTxt[6], &f.mskTxt[7], &f.txbAnmerk, &f.cmdUeb_leerZ, &f.cmdHol_Zei,
             &f.cmdUeb_Zei, &f.cmdEinf_leerZ, &f.cmdLoe_Zei, &f.grdFahrpl})
        reihe << bindung_->widget(*c);
    for (qsizetype i = 1; i < reihe.size(); ++i)
        QWidget::setTabOrder(reihe[i - 1], reihe[i]);

    QMenuBar* bar = menuBar();
    QMenu* datei = bar->addMenu(QString());
    binder_.bind(f.menDatei, datei->menuAction());
    for (int i = 1; i <= 4; ++i)
        menue(datei, f.menDat[i]);
    for (int i = 0; i <= 4; ++i)
        menue(datei, f.Myfiles[i]);
    QMenu* beab = bar->addMenu(QString());
    binder_.bind(f.menBeab, beab->menuAction());
    for (int i = 1; i <= 2; ++i)
        menue(beab, f.menSu_Ers[i]);
    QMenu* option = bar->addMenu(QString());
    binder_.bind(f.menOption, option->menuAction());
    menue(option, f.menOpt[1]);
    QMenu* hilfe = bar->addMenu(QString());
    binder_.bind(f.menHilfe, hilfe->menuAction());
    menue(hilfe, f.Hilfe_F1);
    menue(hilfe, f.Hilfe_Info);
    // The editor keeps its design size (Form_Resize): the window system
    // is asked for it, so that no window manager sizes or maximises it.
    bindung_->groesseFesthalten();
}

void KVLEditView::menue(QMenu* menu, vb::Control& item)
{
    QAction* a = menu->addAction(QString());
    binder_.bind(item, a);
}

bool KVLEditView::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == client_ && e->type() == QEvent::MouseButtonPress)
        Form_Click();
    return QMainWindow::eventFilter(watched, e);
}

void KVLEditView::closeEvent(QCloseEvent* e)
{
    if (!Glob().Programm_Beendet && Form_QueryUnload())
        e->ignore();
    else
        e->accept();
}

void KVLEditView::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) {
        w_.KVLEdit.WindowState = isMinimized() ? 1 : isMaximized() ? 2 : 0;
        Form_Resize();
    } else if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Activating the window keeps the help of the field being edited.
    }
}

void KVLEditView::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    bindung_->zurueck();
    bindung_->groesseGeaendert();
}

void KVLEditView::moveEvent(QMoveEvent* e)
{
    QMainWindow::moveEvent(e);
    bindung_->zurueck();
}

KVLEditFPLView::KVLEditFPLView(Fenster_Satz& w, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , w_(w)
{
    auto& fpl = w.KVLEdit_FPL;
    bindung_ = new FensterBindung(fpl, this);
    bindung_->groesseFolgen([] { KVLEdit_FPL_Resize(); });
    liste_ = new QListWidget(this);
    fpl.lstBefehle.setBackColor(0x800000);
    fpl.lstBefehle.setForeColor(0xFFFFFF);
    fpl.lstBefehle.setFontName(QStringLiteral("Arial"));
    fpl.lstBefehle.setFontSize(8.25);
    fpl.lstBefehle.setFontBold(true);
    binder_.bind(fpl.lstBefehle, liste_, 1.0);
    bindung_->folgen(fpl.lstBefehle, liste_);
    connect(liste_, &QListWidget::currentRowChanged, this, [](int row) { Liste_Waehlen(row); });
    // Choosing the row that is chosen already prepares the edit row again.
    auto vorher = std::make_shared<int>(-1);
    connect(liste_, &QListWidget::itemPressed, this, [this, vorher](QListWidgetItem*) {
        *vorher = w_.KVLEdit_FPL.lstBefehle.value();
    });
    connect(liste_, &QListWidget::itemClicked, this, [this, vorher](QListWidgetItem* item) {
        if (liste_->row(item) == *vorher)
            lstBefehle_Click();
    });
    bindung_->zeigen();
    // Shown at start-up beside the editor, the list is activated by the
    // user only: each activation runs its Activate.
    new vb::ReturnActivation(fpl, this, vb::ReturnActivation::First::ByTheUser);
}

void KVLEditFPLView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    bindung_->zurueck();
    bindung_->groesseGeaendert();
}

void KVLEditFPLView::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    bindung_->zurueck();
}

void KVLEditFPLView::closeEvent(QCloseEvent* e)
{
    // The list stays open while the editor runs; it goes with the program.
    if (Glob().Programm_Beendet) {
        w_.KVLEdit_FPL.unload();
        e->accept();
    } else {
        e->ignore();
    }
}

KVLEditSuchView::KVLEditSuchView(Fenster& fenster, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , fenster_(fenster)
{
    bindung_ = new FensterBindung(fenster, this);
    // The edit menu's show runs the window's Activate; the user's return to
    // it from another window runs it again.
    new vb::ReturnActivation(fenster, this);
}

void KVLEditSuchView::closeEvent(QCloseEvent* e)
{
    // Only the program's end closes the view: the window has no control box,
    // so the window system's close (title bar, Alt+F4) is refused. The
    // window goes unloaded, as its close button unloads it.
    fenster_.unload();
    e->accept();
}

void KVLEditSuchView::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    bindung_->zurueck();
}

namespace {

void suchFenster_Aufbauen(KVLEditSuchView& v, std::initializer_list<std::pair<vb::Control*, vb::Control*>> felder,
                          vb::ControlArray& knoepfe)
{
    for (auto [label, text] : felder) {
        auto* l = new QLabel(&v);
        v.binder().bind(*label, l, 1.0);
        auto* e = new QLineEdit(&v);
        v.binder().bind(*text, e, 1.0);
        v.bindung().folgen(*text, e);
    }
    for (int i : knoepfe.indexes()) {
        auto* b = new QPushButton(&v);
        v.binder().bind(knoepfe[i], b, 1.0);
    }
}

} // namespace

KVLEditViews::KVLEditViews(Fenster_Satz& w)
{
    haupt_ = std::make_unique<KVLEditView>(w);
    liste_ = std::make_unique<KVLEditFPLView>(w, haupt_.get());
    such_ = std::make_unique<KVLEditSuchView>(w.KVLEdit_Such, haupt_.get());
    suchFenster_Aufbauen(*such_, {{&w.KVLEdit_Such.lblSuchen, &w.KVLEdit_Such.txbSuchtext}},
                         w.KVLEdit_Such.sevCmdBef);
    ers_ = std::make_unique<KVLEditSuchView>(w.KVLEdit_ZErs, haupt_.get());
    suchFenster_Aufbauen(*ers_,
                         {{&w.KVLEdit_ZErs.lblErs_von, &w.KVLEdit_ZErs.txbvon_Text},
                          {&w.KVLEdit_ZErs.lblErs_nach, &w.KVLEdit_ZErs.txbnach_Text}},
                         w.KVLEdit_ZErs.sevCmdBef);

    auto& ui = UI();
    ui.Fokus_Zeigen = [](vb::Control& c) {
        if (QWidget* widget = Widget_von(c))
            if (widget->isVisible())
                vb::giveFocus(widget);
    };
    ui.Programm_Beenden = [this] {
        liste_->close();
        such_->close();
        ers_->close();
        haupt_->close();
        QCoreApplication::quit();
    };
    ui.Ereignisse_Abarbeiten = [] {
        static bool laeuft = false;
        if (laeuft)
            return;
        laeuft = true;
        QCoreApplication::processEvents();
        laeuft = false;
    };
}

KVLEditViews::~KVLEditViews()
{
    auto& ui = UI();
    ui.Fokus_Zeigen = nullptr;
    ui.Programm_Beenden = nullptr;
    ui.Ereignisse_Abarbeiten = nullptr;
}

void Infofenster_Registrieren(vb::QtUiPort& port)
{
    port.registerModal(QStringLiteral("KVLEdit_Info"), [] {
        auto& info = W().KVLEdit_Info;
        auto dialog = std::make_unique<QDialog>();
        dialog->setObjectName(QStringLiteral("KVLEdit_Info"));
        vb::applyWindowFrame(info, dialog.get());
        vb::keepOnTop(info, dialog.get());
        dialog->setFixedSize(6300 / Twips, 2910 / Twips);
        auto* binder = new vb::ControlBinder(dialog.get());
        // The title is a text box that only shows: its line stands in the
        // middle of the grey box both ways, and it takes no keys from OK.
        auto* text = new QLineEdit(dialog.get());
        text->setReadOnly(true);
        text->setFocusPolicy(Qt::NoFocus);
        text->setAlignment(Qt::AlignCenter);
        binder->bind(info.lblText1, text, 1.0);
        auto* version = new QLabel(dialog.get());
        binder->bind(info.lblVersion, version, 1.0);
        auto* ok = new QPushButton(dialog.get());
        binder->bind(info.sevOK, ok, 1.0);
        QDialog* d = dialog.get();
        // Its keys go to the main window's key handler, as in the other windows.
        auto* bindung = new FensterBindung(info, d);
        bindung->folgen(info.sevOK, ok);
        new vb::ReturnActivation(info, d);
        // OK unloads the box: made afresh from its design at its next
        // opening, it has no place of its own again. It leaves the screen
        // first, so that nothing places it on its way.
        QObject::connect(ok, &QPushButton::clicked, d, [d] {
            vb::setWindowVisible(d, false);
            W().KVLEdit_Info.unload();
        });
        d->setWindowTitle(info.caption());
        // No place of its own: centred on the screen.
        vb::centreWindow(d);
        return std::unique_ptr<QWidget>(std::move(dialog));
    });
}

} // namespace kvledit
