#include "platform/control_state.h"

#include "platform/handling.h"
#include "platform/vb_error.h"

namespace vb {

void Control::move(int left, int top, int width, int height)
{
    if (left_ == left && top_ == top && width_ == width && height_ == height)
        return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    announce(Prop::Geometry);
}

void Control::addItem(const QString& item)
{
    items_.append(item);
    announce(Prop::Items);
}

void Control::setExtra(const QString& key, const QVariant& v)
{
    if (extra_.contains(key) && extra_.value(key) == v)
        return;
    extra_.insert(key, v);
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
    auto listeners = listeners_;
    for (auto& [id, l] : listeners)
        l(*this, p);
}

void ControlArray::create(const QString& name, int lo, int hi)
{
    for (int i : indexes())
        unload(i);
    name_ = name;
    for (int i = lo; i <= hi; ++i)
        load(i);
}

Control& ControlArray::load(int index)
{
    auto& slot = elements_[index];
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
