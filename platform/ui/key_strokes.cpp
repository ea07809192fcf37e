#include "platform/ui/key_strokes.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>

namespace vb {

namespace {

// The windows whose Return or Escape answers them: Qt's dialogs and boxes,
// and the programs' dialog windows, modal or beside their main window.
bool isDialog(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return qobject_cast<const QDialog*>(window) || window->isModal() || type == Qt::Dialog || type == Qt::Sheet
           || type == Qt::Tool;
}

// A shown, enabled button of the window that the key presses by its own key:
// its mnemonic with Alt, or in a box the letter alone.
bool pressesByItsKey(const QWidget* window, const QKeyEvent& k)
{
    const Qt::KeyboardModifiers mods = k.modifiers() & ~Qt::KeypadModifier;
    const bool boxLetter = qobject_cast<const QMessageBox*>(window)
        && !(mods & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        const QKeySequence own = b->shortcut();
        if (own.isEmpty() || !b->isVisible() || !b->isEnabled())
            continue;
        const QKeyCombination c = own[0];
        if (c.key() == k.key() && (c.keyboardModifiers() == mods || boxLetter))
            return true;
    }
    return false;
}

} // namespace

bool repeatWouldPress(const QObject* receiver, const QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* k = static_cast<const QKeyEvent*>(event);
    const auto* w = qobject_cast<const QWidget*>(receiver);
    if (!k->isAutoRepeat() || !w)
        return false;
    const QWidget* window = w->window();
    if (event->type() == QEvent::KeyPress) {
        const int key = k->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Space presses a button at its release, which no repeat has.
        if (qobject_cast<const QAbstractButton*>(w) && enter)
            return true;
        if (isDialog(window) && (enter || key == Qt::Key_Escape))
            return true;
    }
    return pressesByItsKey(window, *k);
}

} // namespace vb
