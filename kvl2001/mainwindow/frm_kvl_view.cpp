#include "kvl2001/mainwindow/frm_kvl_view.h"
#include "kvl2001/mainwindow/ctrl_watch.h"
#include "kvl2001/mainwindow/hover_tip_guard.h"
#include "kvl2001/mainwindow/run_focus.h"
#include "kvl2001/mainwindow/sound_player.h"

#include "kvl2001/diagram/frm_abl_view.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/mainwindow/menu_handlers.h"
#include "kvl2001/services/window_registry.h"
#include "platform/ui/window_place.h"
#include "platform/ui/x11_link.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <cmath>

namespace kvl {

namespace {

constexpr double kTwips = 15.0;

int px(int twips) { return static_cast<int>(std::lround(twips / kTwips)); }

QToolButton* bildKnopf(QWidget* parent, bool checkbar = false)
{
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setCheckable(checkbar);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The widget that shows a panel control, by the kind its name gives.
QWidget* panelWidget(const QString& n, QWidget* parent)
{
    if (n == QLatin1String("txbUhr") || n == QLatin1String("txbPF")) {
        auto* e = new QLineEdit(parent);
        e->setAlignment(Qt::AlignCenter);
        return e;
    }
    if (n.startsWith(QLatin1String("prb"))) {
        auto* pb = new QProgressBar(parent);
        pb->setTextVisible(false);
        return pb;
    }
    if (n == QLatin1String("vsbFplName"))
        return new QScrollBar(Qt::Vertical, parent);
    if (n == QLatin1String("sliGSHebel"))
        return new QSlider(Qt::Horizontal, parent);
    if (n.startsWith(QLatin1String("sevLok")))
        return bildKnopf(parent, true);
    if (n.startsWith(QLatin1String("pic")) && n != QLatin1String("picDDS_M"))
        return bildKnopf(parent);
    if (n.startsWith(QLatin1String("Bef")) || n.startsWith(QLatin1String("sevBildPos")))
        return bildKnopf(parent);
    auto* l = new QLabel(parent);
    l->setScaledContents(n.startsWith(QLatin1String("img")));
    // The throttle's ground takes the focus when clicked, as a picture box does.
    if (n == QLatin1String("Picture1"))
        l->setFocusPolicy(Qt::ClickFocus);
    return l;
}

} // namespace

FrmKVLView::FrmKVLView(FrmKVL& form, FrmAbl& abl)
    : form_(form)
    , abl_(abl)
{
    setObjectName(form.name());
    vb::applyWindowFrame(form, this);
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("frmKVL_client"));
    setCentralWidget(client_);
    mdi_ = new QMdiArea(client_);
    mdi_->setObjectName(QStringLiteral("frmKVL_mdi"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    buildMenus();
    buildPanels();
    buildTimers();
    new SoundPlayer(form_.mmTon, this);
    buildDiagram();
    new HoverTipGuard(ablView_->diagramPicture(), this);
    new StrgWache(this);
    laufFokus_ = new LaufFokus(this, ablView_, panels_.at(3), panels_.at(4));

    // The window's own properties.
    auto listener = [this](vb::Control&, vb::Prop p) {
        switch (p) {
        case vb::Prop::Caption: setWindowTitle(form_.caption()); break;
        case vb::Prop::BackColor: mdi_->setBackground(vb::toQColor(form_.backColor())); break;
        case vb::Prop::Visible: showAsState(); break;
        case vb::Prop::Geometry: stateToWindow(); break;
        case vb::Prop::Extra:
            vb::applyWindowFrame(form_, this);
            vb::keepOnTop(form_, this);
            if (form_.mousePointer() == 11)
                setCursor(Qt::WaitCursor);
            else
                unsetCursor();
            if (form_.windowState() != shownState_ && !syncing_)
                showAsState();
            break;
        default: break;
        }
    };
    listeners_.emplace_back(&form_, form_.listen(listener));
    setWindowTitle(form_.caption());
    mdi_->setBackground(vb::toQColor(form_.backColor()));
    setWindowIcon(QIcon(vb::picture(QStringLiteral("KVL2001"), QSize(32, 32))));
    resize(px(form_.width()), px(form_.height()));
    layoutClient();
    // Items that show a window become choosable when the window registers.
    fensterBeobachter_ = Fenster_Beobachten([this] {
        for (vb::Control* c : menuControls_)
            binder_.refresh(*c);
    });
}

FrmKVLView::~FrmKVLView()
{
    // The controls go with the window, taking their focus with them: no step
    // of the program's.
    delete laufFokus_;
    laufFokus_ = nullptr;
    Fenster_Beobachten_Ende(fensterBeobachter_);
    for (auto& [c, id] : listeners_)
        c->unlisten(id);
    for (auto& [a, id] : memberListeners_)
        a->unlistenMembers(id);
}

void FrmKVLView::addMenuItems(QMenu* menu, vb::ControlArray& items)
{
    const QString array = items.name();
    for (int i : items.indexes()) {
        vb::Control& c = items[i];
        const QString sub = c.extra(QStringLiteral("Submenu")).toString();
        if (!sub.isEmpty()) {
            auto* submenu = new QMenu(menu);
            menu->addAction(submenu->menuAction());
            binder_.bind(c, submenu->menuAction());
            vb::ControlArray* below = sub == QLatin1String("EinlMen") ? &form_.EinlMen
                                      : sub == QLatin1String("SichMen") ? &form_.SichMen
                                                                        : &form_.chkpMen;
            addMenuItems(submenu, *below);
            continue;
        }
        auto* a = new QAction(menu);
        menu->addAction(a);
        binder_.bind(c, a, [array, i] { return Menue_Aktion_Gebaut(array, i); });
        menuControls_.push_back(&c);
    }
}

void FrmKVLView::buildMenus()
{
    struct Titel { vb::Control* titel; std::vector<vb::ControlArray*> arrays; };
    const Titel titel[] = {
        {&form_.MenDat, {&form_.DatMen, &form_.MyFiles, &form_.MySchedules}},
        {&form_.MenAbl, {&form_.AblMen}},
        {&form_.MenDok, {&form_.DokMen}},
        {&form_.MenOpt, {&form_.OptMen}},
        {&form_.MenHilfe, {&form_.HilfeMen}},
    };
    for (const Titel& t : titel) {
        QMenu* m = menuBar()->addMenu(QString());
        binder_.bind(*t.titel, m->menuAction());
        for (vb::ControlArray* a : t.arrays)
            addMenuItems(m, *a);
    }
}

void FrmKVLView::buildPanels()
{
    for (int i = 0; i <= 4; ++i) {
        auto* panel = new QFrame(client_);
        binder_.bind(form_.picTools[i], panel, kTwips);
        panels_.push_back(panel);
        listeners_.emplace_back(&form_.picTools[i], form_.picTools[i].listen([this](vb::Control&, vb::Prop p) {
            if (p == vb::Prop::Visible || p == vb::Prop::Geometry)
                layoutClient();
        }));
    }
    auto on = [this](int i) { return panels_.at(i); };

    // The two tool bars: one action per button, separators as designed.
    for (auto [bar, panel] : {std::pair{&form_.tbAllg, 0}, std::pair{&form_.tbAufb, 1}}) {
        auto* tb = new QToolBar(on(panel));
        tb->setIconSize(QSize(20, 20));
        binder_.bind(*bar, tb, kTwips);
        for (int b = 1; b <= bar->buttonCount(); ++b) {
            if (bar->isSeparator(b)) {
                QAction* s = tb->addSeparator();
                s->setObjectName(bar->Buttons[b].name());
                continue;
            }
            auto* a = new QAction(tb);
            tb->addAction(a);
            // Like a menu item, a button works only once its command is built.
            const QString name = bar->Buttons.name();
            binder_.bind(bar->Buttons[b], a, [name, b] { return Menue_Aktion_Gebaut(name, b); });
            menuControls_.push_back(&bar->Buttons[b]);
        }
    }

    for (auto& [c, panel] : form_.placedControls()) {
        if (c == &form_.tbAllg || c == &form_.tbAufb)
            continue;
        bindPanelControl(*c, panel);
    }
    // Elements loaded or unloaded at run time (the loco bar is filled and
    // emptied while the program runs) get or lose their widgets.
    for (vb::ControlArray* a : {&form_.sevLok, &form_.prbLok, &form_.slbGSLok, &form_.imgLDummy})
        followArray(*a, [](int) { return 3; });
    followArray(form_.Bef, FrmKVL::befPanel);
    followArray(form_.sevBildPos, [](int) { return 0; });
    followArray(form_.picStndGS, [](int) { return 4; });
}

void FrmKVLView::bindPanelControl(vb::Control& c, int panel)
{
    // The window-position buttons work, like menu items, once their command
    // is built.
    std::function<bool()> allow;
    for (int i : form_.sevBildPos.indexes())
        if (&c == &form_.sevBildPos[i])
            allow = [name = form_.sevBildPos.name(), i] { return Menue_Aktion_Gebaut(name, i); };
    QWidget* w = panelWidget(c.name(), panels_.at(panel));
    binder_.bind(c, w, panel == 3 ? 1.0 : kTwips, std::move(allow));
    widgets_[&c] = w;
}

void FrmKVLView::followArray(vb::ControlArray& array, std::function<int(int)> panel)
{
    const int id = array.listenMembers([this, &array, panel](int index, bool loaded) {
        vb::Control& c = array[index];
        if (loaded) {
            bindPanelControl(c, panel(index));
            return;
        }
        // The element is about to be freed: no binding may outlive it.
        binder_.unbind(c);
        auto it = widgets_.find(&c);
        if (it == widgets_.end())
            return;
        QWidget* w = it->second;
        widgets_.erase(it);
        // A widget may be unloaded from inside its own event: it goes once
        // control returns to the event loop, hidden and nameless until then.
        w->hide();
        w->setObjectName(QString());
        w->deleteLater();
    });
    memberListeners_.emplace_back(&array, id);
}

void FrmKVLView::buildTimers()
{
    for (vb::Control* t : {&form_.trmTimer1, &form_.trmRMZeit, &form_.trmModellZeit, &form_.trmPrLok,
                           &form_.trmMove}) {
        auto* timer = new QTimer(this);
        binder_.bind(*t, timer);
    }
}

void FrmKVLView::buildDiagram()
{
    ablView_ = new FrmAblView(abl_);
    ablWindow_ = mdi_->addSubWindow(ablView_, Qt::FramelessWindowHint);
    ablWindow_->setObjectName(QStringLiteral("frmAbl_window"));
    // The diagram window takes the keys when clicked but is no stop of the
    // panels' Tab chain, as a child window is none of its parent's controls
    // (a sub-window in the chain would also end every Shift+Tab there).
    ablWindow_->setFocusPolicy(Qt::ClickFocus);
    auto sync = [this] {
        ablWindow_->setGeometry(px(abl_.left()), px(abl_.top()), px(abl_.width()), px(abl_.height()));
        ablWindow_->setVisible(abl_.visible());
    };
    sync();
    listeners_.emplace_back(&abl_, abl_.listen([sync](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Visible || p == vb::Prop::Geometry)
            sync();
    }));
}

void FrmKVLView::layoutClient()
{
    if (!mdi_)
        return;
    int oben = 0;
    int unten = form_.scaleHeight();
    for (int i = 0; i <= 4; ++i) {
        const vb::Control& p = form_.picTools[i];
        if (!p.visible())
            continue;
        if (form_.panelAlign(i) == PanelAlign::Top)
            oben = std::max(oben, p.top() + p.height());
        else
            unten = std::min(unten, p.top());
    }
    mdi_->setGeometry(0, px(oben), client_->width(), std::max(0, px(unten) - px(oben)));
}

void FrmKVLView::showAsState()
{
    shownState_ = form_.windowState();
    if (!form_.visible()) {
        hide();
        return;
    }
    if (form_.windowState() == vbMaximized) {
        showMaximized();
        bildschirmNehmen();
    } else if (form_.windowState() == vbMinimized) {
        showMinimized();
    } else {
        vb::placeWindow(this, QPoint(px(form_.left()), px(form_.top())));
        showNormal();
    }
}

void FrmKVLView::bildschirmNehmen()
{
    // A window system that manages the screen gives a maximised window its
    // size (a window manager, a Wayland compositor, which refuses any other
    // size, Qt's own screen without a window system). On an X server that
    // no window manager manages nothing maximises: once the window is on the
    // screen and still smaller than the screen, it takes the screen, frame
    // and all.
    if (!isVisible() || form_.windowState() != vbMaximized)
        return;
    QWindow* h = windowHandle();
    if (!h || !vb::x11Connection() || vb::x11WindowManaged(h))
        return;
    if (!h->isExposed()) {
        // Taken when the window system puts it on the screen.
        h->installEventFilter(this);
        return;
    }
    if (QScreen* s = QGuiApplication::primaryScreen())
        if (frameGeometry().size() != s->availableGeometry().size())
            setGeometry(s->availableGeometry().marginsRemoved(vb::windowFrame(this)));
}

bool FrmKVLView::eventFilter(QObject* o, QEvent* e)
{
    // Once the exposure is handled, with the window on the screen. The
    // filter has then done its work: a later exposure (each repaint the X
    // server asks for) costs nothing; should the window be off the screen
    // again by then, the screen is waited for anew.
    if (o == windowHandle() && e->type() == QEvent::Expose && windowHandle()->isExposed()) {
        o->removeEventFilter(this);
        QMetaObject::invokeMethod(this, [this] { bildschirmNehmen(); }, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(o, e);
}

bool FrmKVLView::focusNextPrevChild(bool next)
{
    if (laufFokus_ && laufFokus_->weiterGeben())
        return true;
    return QMainWindow::focusNextPrevChild(next);
}

void FrmKVLView::windowToState()
{
    // While the window is being placed its moves are the window system's.
    if (syncing_ || !client_ || vb::windowBeingPlaced(this))
        return;
    syncing_ = true;
    const QRect outer = frameGeometry();
    form_.setFrame(int((outer.width() - client_->width()) * kTwips),
                   int((outer.height() - client_->height()) * kTwips));
    int state = vbNormal;
    if (windowState() & Qt::WindowMinimized)
        state = vbMinimized;
    else if (windowState() & Qt::WindowMaximized)
        state = vbMaximized;
    form_.setWindowState(state);
    form_.move(int(outer.x() * kTwips), int(outer.y() * kTwips), int(outer.width() * kTwips),
               int(outer.height() * kTwips));
    syncing_ = false;
    layoutClient();
}

void FrmKVLView::stateToWindow()
{
    if (syncing_ || form_.windowState() != vbNormal)
        return;
    const QRect outer = frameGeometry();
    const int w = px(form_.width()) - (outer.width() - width());
    const int h = px(form_.height()) - (outer.height() - height());
    if (w != width() || h != height())
        resize(std::max(1, w), std::max(1, h));
    if (px(form_.left()) != outer.x() || px(form_.top()) != outer.y())
        vb::placeWindow(this, QPoint(px(form_.left()), px(form_.top())));
}

void FrmKVLView::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (isVisible())
        windowToState();
    layoutClient();
}

void FrmKVLView::moveEvent(QMoveEvent* e)
{
    QMainWindow::moveEvent(e);
    if (isVisible())
        windowToState();
}

void FrmKVLView::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && isVisible())
        windowToState();
}

} // namespace kvl

namespace kvl {

void FrmKVLView::closeEvent(QCloseEvent* e)
{
    if (!form_.onQueryUnload) {
        QMainWindow::closeEvent(e);
        return;
    }
    int16_t cancel = 0;
    form_.onQueryUnload(cancel, 0);
    if (cancel != 0)
        e->ignore();
    else
        e->accept();
}

} // namespace kvl
