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
};

class Control {
public:
    using Listener = std::function<void(Control&, Prop)>;

    Control() = default;
    explicit Control(QString name) : name_(std::move(name)) {}
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& name() const { return name_; }
    void setName(QString name) { name_ = std::move(name); }

    const QString& caption() const { return caption_; }
    void setCaption(const QString& v) { set(caption_, v, Prop::Caption); }
    // Text boxes call it Text; one field serves both.
    const QString& text() const { return caption_; }
    void setText(const QString& v) { setCaption(v); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool v) { set(enabled_, v, Prop::Enabled); }
    bool visible() const { return visible_; }
    void setVisible(bool v) { set(visible_, v, Prop::Visible); }

    int value() const { return value_; }
    void setValue(int v) { set(value_, v, Prop::Value); }
    bool checked() const { return value_ != 0; }
    void setChecked(bool v) { setValue(v ? 1 : 0); }

    uint32_t foreColor() const { return foreColor_; }
    void setForeColor(uint32_t v) { set(foreColor_, v, Prop::ForeColor); }
    uint32_t backColor() const { return backColor_; }
    void setBackColor(uint32_t v) { set(backColor_, v, Prop::BackColor); }

    const QString& tag() const { return tag_; }
    void setTag(const QString& v) { set(tag_, v, Prop::Tag); }
    const QString& toolTip() const { return toolTip_; }
    void setToolTip(const QString& v) { set(toolTip_, v, Prop::ToolTip); }

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int v) { set(left_, v, Prop::Geometry); }
    void setTop(int v) { set(top_, v, Prop::Geometry); }
    void setWidth(int v) { set(width_, v, Prop::Geometry); }
    void setHeight(int v) { set(height_, v, Prop::Geometry); }
    void move(int left, int top, int width, int height);

    // A picture is named (an image resource or file); "" means none.
    const QString& picture() const { return picture_; }
    void setPicture(const QString& v) { set(picture_, v, Prop::Picture); }

    int interval() const { return interval_; }
    void setInterval(int v) { set(interval_, v, Prop::Interval); }
    int min() const { return min_; }
    void setMin(int v) { set(min_, v, Prop::Min); }
    int max() const { return max_; }
    void setMax(int v) { set(max_, v, Prop::Max); }

    const QStringList& items() const { return items_; }
    void setItems(const QStringList& v) { set(items_, v, Prop::Items); }
    void addItem(const QString& item);
    void clearItems() { setItems({}); }

    const QString& fontName() const { return fontName_; }
    void setFontName(const QString& v) { set(fontName_, v, Prop::Font); }
    double fontSize() const { return fontSize_; }
    void setFontSize(double v) { set(fontSize_, v, Prop::Font); }
    bool fontBold() const { return fontBold_; }
    void setFontBold(bool v) { set(fontBold_, v, Prop::Font); }

    // Further properties a particular control needs, by name.
    QVariant extra(const QString& key) const { return extra_.value(key); }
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

protected:
    // Controls with properties of their own (grid, masked field) announce
    // their changes the same way.
    void announce(Prop p);

private:
    template <class T>
    void set(T& field, const T& v, Prop p)
    {
        if (field == v)
            return;
        field = v;
        announce(p);
    }

    QString name_;
    QString caption_;
    bool enabled_ = true;
    bool visible_ = true;
    int value_ = 0;
    uint32_t foreColor_ = 0x000000;
    uint32_t backColor_ = 0xC0C0C0;
    QString tag_;
    QString toolTip_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    QString picture_;
    int interval_ = 0;
    int min_ = 0, max_ = 0;
    QStringList items_;
    QString fontName_;
    double fontSize_ = 0;
    bool fontBold_ = false;
    QVariantMap extra_;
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

    ControlArray() = default;
    ControlArray(const QString& name, int lo, int hi) { create(name, lo, hi); }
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

private:
    void announce(int index, bool loaded);

    QString name_;
    std::map<int, std::unique_ptr<Control>> elements_;
    std::map<int, MemberListener> memberListeners_;
    int nextMemberId_ = 1;
};

} // namespace vb
