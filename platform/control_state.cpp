/*
 * Holds the properties of controls and control arrays, tells listeners about changes, and can
 * return both to a kept design. Setters and giveBack() store the new value first and then announce
 * it, so listeners read the new state. Arrays own their elements and report loading and unloading
 * to member listeners. While a DesignRecord lives, the constructors here note each new control and
 * array in it, so that a window can later find its members by address.
 */
#include "platform/control_state.h"

#include "platform/handling.h"
#include "platform/vb_error.h"

#include <algorithm>

namespace vb {

namespace {
// The innermost living record of this thread. Records form a stack through outer_, so they must be
// destroyed in the reverse order of their making.
thread_local DesignRecord* laufend = nullptr;

template <class T>
std::vector<T*> inside(const std::vector<T*>& all, const void* object, std::size_t size)
{
    const auto* anfang = static_cast<const char*>(object);
    std::vector<T*> out;
    for (T* x : all) {
        // Only addresses are compared, nothing is dereferenced, so a noted object that is gone
        // does no harm here. With an object at 1000 of size 100, address 1000 is inside and 1100
        // is not. The find drops an address noted twice, as when a second control was made where
        // an earlier one had been.
        const auto* a = reinterpret_cast<const char*>(x);
        if (std::less_equal<const char*>()(anfang, a) && std::less<const char*>()(a, anfang + size)
            && std::find(out.begin(), out.end(), x) == out.end())
            out.push_back(x);
    }
    return out;
}
} // namespace

DesignRecord::DesignRecord() : outer_(laufend) { laufend = this; }

DesignRecord::~DesignRecord() { laufend = outer_; }

void DesignRecord::note(Control* c)
{
    if (laufend)
        laufend->controls_.push_back(c);
}

void DesignRecord::note(ControlArray* a)
{
    if (laufend)
        laufend->arrays_.push_back(a);
}

std::vector<Control*> DesignRecord::controlsIn(const void* object, std::size_t size) const
{
    return inside(controls_, object, size);
}

std::vector<ControlArray*> DesignRecord::arraysIn(const void* object, std::size_t size) const
{
    return inside(arrays_, object, size);
}

Control::Control() { DesignRecord::note(this); }

Control::Control(QString name) : name_(std::move(name)) { DesignRecord::note(this); }

// The snapshot is a constant copy, so later changes to the properties leave it alone.
void Control::keepDesign() { design_ = std::make_shared<const Props>(p_); }

void Control::restoreDesign()
{
    if (design_)
        giveBack(*design_);
}

void Control::giveBack(const Props& p, bool changedAnyway)
{
    if (p_ == p && !changedAnyway)
        return;
    p_ = p;
    announce(Prop::Design);
}

void Control::move(int left, int top, int width, int height)
{
    // Compares all four values first, so that a move makes one Geometry announcement at most,
    // where four setters could make four.
    if (p_.left == left && p_.top == top && p_.width == width && p_.height == height)
        return;
    p_.left = left;
    p_.top = top;
    p_.width = width;
    p_.height = height;
    announce(Prop::Geometry);
}

void Control::addItem(const QString& item)
{
    p_.items.append(item);
    announce(Prop::Items);
}

void Control::setExtra(const QString& key, const QVariant& v)
{
    // The contains test matters: value() gives an invalid QVariant for a missing key, so without
    // it a first store of an invalid value would be skipped.
    if (p_.extra.contains(key) && p_.extra.value(key) == v)
        return;
    p_.extra.insert(key, v);
    announce(Prop::Extra);
}

int Control::listen(Listener listener)
{
    int id = nextId_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void Control::unlisten(int id)
{
    // Listeners and click handlers draw their ids from the same counter, so an id is in one map at
    // most and erasing from both is harmless.
    listeners_.erase(id);
    clickHandlers_.erase(id);
}

int Control::onClick(std::function<void()> handler)
{
    int id = nextId_++;
    clickHandlers_.emplace(id, std::move(handler));
    return id;
}

void Control::click()
{
    Handling handling;
    // Copy: a handler may add or remove handlers.
    auto handlers = clickHandlers_;
    for (auto& [id, h] : handlers)
        h();
}

void Control::announce(Prop p)
{
    // Runs from a copy, as a listener may add or remove listeners; one removed during the round is
    // still called in it.
    auto listeners = listeners_;
    for (auto& [id, l] : listeners)
        l(*this, p);
}

ControlArray::ControlArray() { DesignRecord::note(this); }

ControlArray::ControlArray(const QString& name, int lo, int hi)
{
    DesignRecord::note(this);
    create(name, lo, hi);
}

void ControlArray::keepDesign()
{
    design_.clear();
    // Set even when the array has no elements, so that an empty design differs from none:
    // restoring it unloads everything.
    designKept_ = true;
    for (auto& [i, c] : elements_) {
        c->keepDesign();
        design_[i] = c->design_;
    }
}

void ControlArray::restoreDesign()
{
    if (!designKept_)
        return;
    // Example: the design has elements 0 and 1, then 1 is unloaded and 2 loaded. This loop unloads
    // 2; the next one finds 0, makes 1 again and gives both their properties.
    for (int i : indexes())
        if (!design_.count(i))
            unload(i);
    for (auto& [i, props] : design_) {
        // An element unloaded since comes back as the design made it.
        Control& c = load(i);
        // An element made afresh has no design of its own, and restoreDesign() would then do
        // nothing.
        c.design_ = props;
        c.restoreDesign();
    }
}

void ControlArray::create(const QString& name, int lo, int hi)
{
    // Walks a copy of the indexes, because unload() erases from the map.
    for (int i : indexes())
        unload(i);
    // The name must be set before loading, since load() builds element names from it: "Feld" with
    // 0 to 2 gives Feld_0, Feld_1 and Feld_2. With hi below lo the array stays empty.
    name_ = name;
    for (int i = lo; i <= hi; ++i)
        load(i);
}

Control& ControlArray::load(int index)
{
    auto& slot = elements_[index];
    // An element that exists is returned as it is, without an announcement.
    if (slot)
        return *slot;
    slot = std::make_unique<Control>(QStringLiteral("%1_%2").arg(name_).arg(index));
    Control& c = *slot;
    announce(index, true);
    return c;
}

void ControlArray::unload(int index)
{
    if (!exists(index))
        return;
    // Announced before the erase, so listeners can still reach the element.
    announce(index, false);
    elements_.erase(index);
}

int ControlArray::listenMembers(MemberListener listener)
{
    const int id = nextMemberId_++;
    memberListeners_.emplace(id, std::move(listener));
    return id;
}

void ControlArray::unlistenMembers(int id)
{
    memberListeners_.erase(id);
}

void ControlArray::announce(int index, bool loaded)
{
    // Copy: a listener may add or remove listeners.
    auto listeners = memberListeners_;
    for (auto& [id, l] : listeners)
        l(index, loaded);
}

Control& ControlArray::operator[](int index)
{
    auto it = elements_.find(index);
    // Looks up with find, because the map's own operator[] would insert an empty slot for an
    // unknown index.
    if (it == elements_.end())
        throw VbError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    return *it->second;
}

const Control& ControlArray::operator[](int index) const
{
    auto it = elements_.find(index);
    if (it == elements_.end())
        throw VbError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    return *it->second;
}

// An empty array gives 0 and -1, so a loop from lbound to ubound runs no times. Indexes may have
// gaps: with 0, 1 and 5, ubound is 5 but count is 3.
int ControlArray::lbound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
int ControlArray::ubound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }

std::vector<int> ControlArray::indexes() const
{
    std::vector<int> out;
    for (auto& [i, c] : elements_)
        out.push_back(i);
    return out;
}

} // namespace vb
