#pragma once
// The Qt views of the editor's windows, built once from their states and
// bound to them: the main window (menus, grid, edit row, buttons), the
// command list beside it, the search and replace windows, and the about box
// (opened modally through the UI port).

#include "kvledit/views/fenster_bindung.h"
#include "platform/ui/control_binder.h"
#include "platform/ui/qt_ui_port.h"

#include <QMainWindow>
#include <QWidget>

#include <memory>

class QListWidget;
class QMenu;

namespace kvledit {

class KVLEditView : public QMainWindow {
public:
    explicit KVLEditView(Fenster_Satz& w);
    FensterBindung& bindung() { return *bindung_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void menue(QMenu* menu, vb::Control& item);
    QWidget* client_ = nullptr;
    Fenster_Satz& w_;
    vb::ControlBinder binder_;
    FensterBindung* bindung_ = nullptr;
};

class KVLEditFPLView : public QWidget {
public:
    explicit KVLEditFPLView(Fenster_Satz& w, QWidget* owner);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    Fenster_Satz& w_;
    vb::ControlBinder binder_;
    FensterBindung* bindung_ = nullptr;
    QListWidget* liste_ = nullptr;
};

// The search and the replace window.
class KVLEditSuchView : public QWidget {
public:
    KVLEditSuchView(Fenster& fenster, QWidget* owner);
    vb::ControlBinder& binder() { return binder_; }
    FensterBindung& bindung() { return *bindung_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    // The user's move is the window's new place.
    void moveEvent(QMoveEvent* e) override;

private:
    Fenster& fenster_;
    vb::ControlBinder binder_;
    FensterBindung* bindung_ = nullptr;
};

// All windows of the editor, with the hooks the logic calls.
class KVLEditViews {
public:
    explicit KVLEditViews(Fenster_Satz& w);
    ~KVLEditViews();
    KVLEditView& haupt() { return *haupt_; }
    KVLEditFPLView& liste() { return *liste_; }
    KVLEditSuchView& suche() { return *such_; }
    KVLEditSuchView& ersetzen() { return *ers_; }

private:
    std::unique_ptr<KVLEditView> haupt_;
    std::unique_ptr<KVLEditFPLView> liste_;
    std::unique_ptr<KVLEditSuchView> such_;
    std::unique_ptr<KVLEditSuchView> ers_;
};

// Registers the about box with the Qt UI port.
void Infofenster_Registrieren(vb::QtUiPort& port);

} // namespace kvledit
