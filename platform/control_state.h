#pragma once
// The state of one control of a window, without any widget behind it.
// Window state objects (kvl2001/forms) are made of these; logic reads and
// writes them as the original writes its controls, and a view binds a Qt widget
// to them. A change is announced to every listener only when the value really
// changes, whoever made it (code or user), because the original's handlers run
// on changes made by code too.

#include "platform/control_events.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace vb {

enum class Prop {
    Caption,   // Caption or Text
    Enabled,
    Visible,
    Value,     // Checked / Value / ListIndex / scroll position
    ForeColor,
    BackColor,
    Tag,
    ToolTip,
    Geometry,  // Left, Top, Width, Height
    Picture,
    Interval,  // timers
    Min,
    Max,
    Items,     // list and combo entries
    Font,
    Extra,     // any further named property (see extra())
    GridShape,   // grid: rows, columns, fixed rows/columns, widths, alignment
    GridCell,    // grid: one cell's text or colour (Grid::changedCell())
    GridCurrent, // grid: current row or column, top row
    Mask,        // masked field: mask, prompt, maximum length, selection
    Front,       // window: shown already and asked for again (no value)
    EnabledAgain, // enabled already and enabled again by the program (no value)
    Design,      // every property back to the window's design (see restoreDesign)
};

class DesignRecord;

class Control {
public:
    using Listener = std::function<void(Control&, Prop)>;

    // Every property a control's design gives it (the name and the
    // handlers are the control's, not its design's).
    struct Props {
        QString caption;
        bool enabled = true;
        bool visible = true;
        int value = 0;
        uint32_t foreColor = 0x000000;
        uint32_t backColor = 0xC0C0C0;
        QString tag;
        QString toolTip;
        int left = 0, top = 0, width = 0, height = 0;
        QString picture;
        int interval = 0;
        int min = 0, max = 0;
        QStringList items;
        QString fontName;
        double fontSize = 0;
        bool fontBold = false;
        QVariantMap extra;
        bool operator==(const Props&) const = default;
    };

    Control();
    explicit Control(QString name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& name() const { return name_; }
    void setName(QString name) { name_ = std::move(name); }

    const QString& caption() const { return p_.caption; }
    void setCaption(const QString& v) { set(p_.caption, v, Prop::Caption); }
    // Text boxes call it Text; one field serves both.
    const QString& text() const { return p_.caption; }
    void setText(const QString& v) { setCaption(v); }

    bool enabled() const { return p_.enabled; }
    void setEnabled(bool v)
    {
        // Enabling a control that is enabled changes nothing, but a window
        // holding the keys for a disabled control hands them on to the
        // command button the program enables (focus_hold.h).
        if (v && p_.enabled)
            announce(Prop::EnabledAgain);
        else
            set(p_.enabled, v, Prop::Enabled);
    }
    bool visible() const { return p_.visible; }
    void setVisible(bool v) { set(p_.visible, v, Prop::Visible); }

    int value() const { return p_.value; }
    void setValue(int v) { set(p_.value, v, Prop::Value); }
    bool checked() const { return p_.value != 0; }
    void setChecked(bool v) { setValue(v ? 1 : 0); }

    uint32_t foreColor() const { return p_.foreColor; }
    void setForeColor(uint32_t v) { set(p_.foreColor, v, Prop::ForeColor); }
    uint32_t backColor() const { return p_.backColor; }
    void setBackColor(uint32_t v) { set(p_.backColor, v, Prop::BackColor); }

    const QString& tag() const { return p_.tag; }
    void setTag(const QString& v) { set(p_.tag, v, Prop::Tag); }
    const QString& toolTip() const { return p_.toolTip; }
    void setToolTip(const QString& v) { set(p_.toolTip, v, Prop::ToolTip); }

    int left() const { return p_.left; }
    int top() const { return p_.top; }
    int width() const { return p_.width; }
    int height() const { return p_.height; }
    void setLeft(int v) { set(p_.left, v, Prop::Geometry); }
    void setTop(int v) { set(p_.top, v, Prop::Geometry); }
    void setWidth(int v) { set(p_.width, v, Prop::Geometry); }
    void setHeight(int v) { set(p_.height, v, Prop::Geometry); }
    void move(int left, int top, int width, int height);

    // A picture is named (an image resource or file); "" means none.
    const QString& picture() const { return p_.picture; }
    void setPicture(const QString& v) { set(p_.picture, v, Prop::Picture); }

    int interval() const { return p_.interval; }
    void setInterval(int v) { set(p_.interval, v, Prop::Interval); }
    int min() const { return p_.min; }
    void setMin(int v) { set(p_.min, v, Prop::Min); }
    int max() const { return p_.max; }
    void setMax(int v) { set(p_.max, v, Prop::Max); }

    const QStringList& items() const { return p_.items; }
    void setItems(const QStringList& v) { set(p_.items, v, Prop::Items); }
    void addItem(const QString& item);
    void clearItems() { setItems({}); }

    const QString& fontName() const { return p_.fontName; }
    void setFontName(const QString& v) { set(p_.fontName, v, Prop::Font); }
    double fontSize() const { return p_.fontSize; }
    void setFontSize(double v) { set(p_.fontSize, v, Prop::Font); }
    bool fontBold() const { return p_.fontBold; }
    void setFontBold(bool v) { set(p_.fontBold, v, Prop::Font); }

    // Further properties a particular control needs, by name.
    QVariant extra(const QString& key) const { return p_.extra.value(key); }
    void setExtra(const QString& key, const QVariant& v);

    // Listeners run in the order they were added; the returned id removes one.
    int listen(Listener listener);
    void unlisten(int id);

    // The user (or a test standing in for the user) acted on the control:
    // runs the click listeners without changing state.
    void click();
    // A window's state: the program shows a window that is shown already,
    // so its view brings it to the front.
    void toFront() { announce(Prop::Front); }
    int onClick(std::function<void()> handler);

    // Mouse, key and drag events: the handlers, and the entry points the
    // view (or a test) calls with the user's input.
    ControlEvents events;
    void mouseDown(int16_t button, int16_t shift, float x, float y);
    void mouseMove(int16_t button, int16_t shift, float x, float y);
    void mouseUp(int16_t button, int16_t shift, float x, float y);
    void dblClick();
    void keyDown(int16_t& keyCode, int16_t& shift);
    void dragOver(Control& source, float x, float y, int16_t state);
    void dragDrop(Control& source, float x, float y);

    // The original's Drag method: vbBeginDrag starts dragging this control,
    // vbCancelDrag and vbEndDrag end its drag (no drop happens here).
    void Drag(int action = vbBeginDrag);

    // vbManual (a handler starts the drag) or vbAutomatic (a press does).
    int dragMode() const { return dragMode_; }
    void setDragMode(int mode) { dragMode_ = mode; }

    // The design: a window made from its design has every control keep its
    // properties as they stand then (keepDesign); a window unloaded gives
    // them back (restoreDesign), as the window system's unload destroys the
    // controls and the next load makes them afresh. Giving back runs no
    // change handler, as a control made afresh raises none: it announces
    // only Prop::Design, on which a view shows every property again. A
    // control that kept no design keeps its state.
    virtual void keepDesign();
    virtual void restoreDesign();
    bool hasDesign() const { return design_ != nullptr; }

protected:
    // Controls with properties of their own (grid, masked field) announce
    // their changes the same way.
    void announce(Prop p);
    const Props& props() const { return p_; }
    const Props* design() const { return design_.get(); }
    // Takes the properties given, silently, and announces Prop::Design when
    // they differ (always when told: the subclass gave back more).
    void giveBack(const Props& p, bool changedAnyway = false);

private:
    friend class ControlArray;

    template <class T>
    void set(T& field, const T& v, Prop p)
    {
        if (field == v)
            return;
        field = v;
        announce(p);
    }

    QString name_;
    Props p_;
    std::shared_ptr<const Props> design_;
    std::map<int, Listener> listeners_;
    std::map<int, std::function<void()>> clickHandlers_;
    int nextId_ = 1;
    int dragMode_ = vbManual;
};

// The extra property of a window that is kept above all windows not kept so
// (set, never cleared, as the window system's top-most placement).
inline const QString OnTopExtra = QStringLiteral("OnTop");

// A control array: elements lo..hi, addressed by index as the original does.
// An index without an element is run-time error 340 ("Control array element
// doesn't exist"). Elements come and go at run time; a view follows them
// through the member listeners: told after an element is loaded and before
// one is unloaded, while it still exists.
class ControlArray {
public:
    using MemberListener = std::function<void(int index, bool loaded)>;

    ControlArray();
    ControlArray(const QString& name, int lo, int hi);
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;
    void create(const QString& name, int lo, int hi);
    // Loads one more element (the original's Load of a control array element).
    Control& load(int index);
    void unload(int index);

    int listenMembers(MemberListener listener);
    void unlistenMembers(int id);

    Control& operator[](int index);
    const Control& operator[](int index) const;
    bool exists(int index) const { return elements_.count(index) != 0; }
    int lbound() const;
    int ubound() const;
    int count() const { return static_cast<int>(elements_.size()); }
    std::vector<int> indexes() const;
    const QString& name() const { return name_; }

    // The design of the array: which elements it has and each element's
    // properties. Giving it back unloads the elements loaded since, loads
    // the design's elements unloaded since and gives each its properties.
    void keepDesign();
    void restoreDesign();

private:
    void announce(int index, bool loaded);

    QString name_;
    std::map<int, std::unique_ptr<Control>> elements_;
    std::map<int, std::shared_ptr<const Control::Props>> design_;
    bool designKept_ = false;
    std::map<int, MemberListener> memberListeners_;
    int nextMemberId_ = 1;
};

// Notes the controls and control arrays made while it lives, so that an
// object made meanwhile can find its own: those that lie inside it (a
// window's members; an array's elements live apart and belong to their
// array). Records nest: a control goes to the innermost one.
class DesignRecord {
public:
    DesignRecord();
    ~DesignRecord();
    DesignRecord(const DesignRecord&) = delete;
    DesignRecord& operator=(const DesignRecord&) = delete;

    // Those recorded inside [object, object + size), in the order made.
    std::vector<Control*> controlsIn(const void* object, std::size_t size) const;
    std::vector<ControlArray*> arraysIn(const void* object, std::size_t size) const;

private:
    friend class Control;
    friend class ControlArray;
    static void note(Control* c);
    static void note(ControlArray* a);

    std::vector<Control*> controls_;
    std::vector<ControlArray*> arrays_;
    DesignRecord* outer_;
};

} // namespace vb
