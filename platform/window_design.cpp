#include "platform/window_design.h"

namespace vb {

void DesignedWindow::keepDesign(const DesignRecord& record, std::size_t size)
{
    // The members lie inside the whole window object.
    const void* ganz = dynamic_cast<const void*>(this);
    designControls_.clear();
    for (Control* c : record.controlsIn(ganz, size))
        if (c != this)
            designControls_.push_back(c);
    designArrays_ = record.arraysIn(ganz, size);
    for (Control* c : designControls_)
        c->keepDesign();
    for (ControlArray* a : designArrays_)
        a->keepDesign();
    Control::keepDesign();
}

void DesignedWindow::restoreDesign()
{
    for (ControlArray* a : designArrays_)
        a->restoreDesign();
    for (Control* c : designControls_)
        c->restoreDesign();
    if (!design())
        return;
    // Window state, mouse pointer and visibility are the window's as they
    // are now, and so are place and size where the window keeps them.
    Props p = *design();
    const Props& jetzt = props();
    if (keepsPlace_) {
        p.left = jetzt.left;
        p.top = jetzt.top;
        p.width = jetzt.width;
        p.height = jetzt.height;
    }
    p.visible = jetzt.visible;
    for (const QString& eigen : {QStringLiteral("WindowState"), QStringLiteral("MousePointer")}) {
        if (jetzt.extra.contains(eigen))
            p.extra.insert(eigen, jetzt.extra.value(eigen));
        else
            p.extra.remove(eigen);
    }
    giveBack(p);
}

void DesignedWindow::load()
{
    if (loaded_)
        return;
    loaded_ = true;
    beforeLoad();
    if (onLoad)
        onLoad();
}

void DesignedWindow::unload()
{
    if (!loaded_)
        return;
    if (onUnload)
        onUnload();
    loaded_ = false;
    setVisible(false);
    restoreDesign();
}

void DesignedWindow::show()
{
    // Showing a window that is open already brings it to the front.
    const bool offen = loaded_ && visible();
    load();
    setVisible(true);
    if (offen)
        toFront();
}

void DesignedWindow::activate()
{
    if (onActivate)
        onActivate();
}

} // namespace vb
