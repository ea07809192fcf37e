#pragma once
// The view of the main window: menu bar, the five aligned tool panels with
// their controls, the timers, and the MDI client area that holds the
// track-diagram window. Built once from frmKVL's state and bound to it; the
// window's own size and state are written back into the state, whose resize
// event then lays the controls out.

#include "platform/ui/control_binder.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace kvl {

class FrmKVL;
class FrmAbl;
class FrmAblView;
class LaufFokus;

class FrmKVLView : public QMainWindow {
public:
    FrmKVLView(FrmKVL& form, FrmAbl& abl);
    ~FrmKVLView() override;

    QMdiArea* mdiArea() const { return mdi_; }
    FrmAblView* diagramView() const { return ablView_; }
    // The panel widget of picTools(i).
    QWidget* panel(int i) const { return panels_.at(i); }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;
    // The close box runs the program end; a cancelled end keeps the window.
    void closeEvent(QCloseEvent* e) override;
    // The window's exposure, for a maximise no window manager makes.
    bool eventFilter(QObject* o, QEvent* e) override;
    // Also where a step of the program took the focus from its control.
    bool focusNextPrevChild(bool next) override;

private:
    void buildMenus();
    void buildPanels();
    void buildTimers();
    void buildDiagram();
    void addMenuItems(QMenu* menu, vb::ControlArray& items);
    // A widget for a control on a panel, bound to it.
    void bindPanelControl(vb::Control& c, int panel);
    // Keeps the array's widgets in step with its loaded elements; panel
    // gives the panel of an element by its index.
    void followArray(vb::ControlArray& array, std::function<int(int)> panel);
    void layoutClient();
    void windowToState();
    void stateToWindow();
    void showAsState();
    void bildschirmNehmen();

    FrmKVL& form_;
    FrmAbl& abl_;
    vb::ControlBinder binder_;
    QWidget* client_ = nullptr;
    QMdiArea* mdi_ = nullptr;
    QMdiSubWindow* ablWindow_ = nullptr;
    FrmAblView* ablView_ = nullptr;
    std::vector<QWidget*> panels_;
    std::vector<std::pair<vb::Control*, int>> listeners_;
    std::vector<std::pair<vb::ControlArray*, int>> memberListeners_;
    std::map<vb::Control*, QWidget*> widgets_;
    bool syncing_ = false;
    int shownState_ = -1;
    // Menu items and tool-bar buttons whose enabled state depends on built actions.
    std::vector<vb::Control*> menuControls_;
    int fensterBeobachter_ = 0;
    LaufFokus* laufFokus_ = nullptr;
};

} // namespace kvl
