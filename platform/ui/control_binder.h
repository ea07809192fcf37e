#pragma once
// The one generic binder between control states (platform/control_state.h)
// and Qt: widgets, menu actions and timers. A binding shows every state
// change on its widget, whoever made it, and hands the user's input back to
// the state (a click runs the control's click handlers, a typed text or a
// moved slider becomes its value). The widget's objectName becomes the
// control's name ("chkStell_3" for element 3 of an array).
//
// Coordinates: a control's left, top, width and height are in units of its
// container's scale: twips for most windows (15 to a pixel at 96 dpi),
// pixels for picture boxes scaled in pixels. A binding is told how many
// units make one pixel.

#include "platform/control_state.h"

#include <QColor>
#include <QMetaObject>
#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <functional>
#include <vector>

class QAction;
class QLineEdit;
class QTableWidget;
class QTimer;
class QWidget;

namespace vb {

class Grid;
class MaskedEdit;

// Colours are &HBBGGRR values.
QColor toQColor(uint32_t bgr);

// Pictures are named; the program installs the provider that paints or
// loads them ("" is no picture; a name with a path separator is a file).
using PictureProvider = std::function<QPixmap(const QString& name, QSize size)>;
void setPictureProvider(PictureProvider provider);
QPixmap picture(const QString& name, QSize size);

// Keeps a top-level window above the others once its state asks for it
// (extra OnTopExtra), without moving or sizing it. Views of windows call it
// on every change of their window's extras; bound window widgets get it from
// the binder.
void keepOnTop(const Control& window, QWidget* w);

// The window flags that ask the window system for the frame the window's
// state gives (platform/window_frame.h): a tool window's kind, a title bar
// unless the window has no border, the window menu and close button with
// the control box, the minimise and maximise buttons as the state says, and
// nothing else ("kept on top" stays). A state without a frame keeps the
// flags given.
Qt::WindowFlags windowFlagsFor(const Control& window, Qt::WindowFlags given);
// Gives a top-level window those flags. Views of windows call it once their
// window widget exists; bound window widgets get it from the binder.
void applyWindowFrame(const Control& window, QWidget* w);

class ControlBinder : public QObject {
public:
    explicit ControlBinder(QObject* parent = nullptr);
    ~ControlBinder() override;

    // unitsPerPixel: 15 for twips at 96 dpi, 1 for pixels. Geometry is not
    // applied to top-level windows, whose views size them. allow, when
    // given, must also hold for the widget to be enabled.
    void bind(Control& c, QWidget* w, double unitsPerPixel = 15.0, std::function<bool()> allow = {});
    // A menu item: caption (a caption "-" is a separator), enabled, visible,
    // checked and the shortcut (extra "Shortcut", e.g. "Ctrl+N"). allow, when
    // given, must also hold for the item to be enabled.
    void bind(Control& c, QAction* a, std::function<bool()> allow = {});
    // A timer: Interval and Enabled; each tick runs the click handlers (the
    // timer event). Bound timers are precise timers. Switched off and on
    // inside one handling, a running timer keeps its next tick (at once
    // when it fell due meanwhile); see timer_binding.cpp.
    void bind(Control& c, QTimer* t);

    // A grid: cells, shape, widths, colours and the current cell both ways;
    // keys typed into it go to its KeyPress handlers, a double click to its
    // DblClick handlers. Fixed cells are shown grey and cannot be chosen.
    void bind(Grid& g, QTableWidget* t, double unitsPerPixel = 15.0);
    // A masked field: typing is checked against the mask and the maximum
    // length; the empty positions show the prompt character.
    void bind(MaskedEdit& m, QLineEdit* e, double unitsPerPixel = 15.0);

    // Ends every binding of the control (before it is unloaded).
    void unbind(Control& c);
    // Shows every property of the control on its widget again.
    void refresh(Control& c);

private:
    struct Binding {
        Control* control;
        int listenerId;
        int clickId = 0;
        std::function<void(Prop)> apply;
        std::vector<QMetaObject::Connection> connections;
        QPointer<QObject> target;
    };
    void add(Binding b);
    std::vector<Binding> bindings_;
};

} // namespace vb
