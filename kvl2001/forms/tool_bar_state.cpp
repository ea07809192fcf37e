/*
 * Fills the bar's button array from the key list once, in the constructor; the accessors then read
 * each button's extras back.
 */
#include "kvl2001/forms/tool_bar_state.h"

namespace kvl {

ToolBarState::ToolBarState(const QString& name, const QStringList& keys)
    : vb::Control(name)
{
    Buttons.create(name, 1, keys.size());
    for (int i = 1; i <= keys.size(); ++i) {
        const QString& k = keys.at(i - 1);
        Buttons[i].setExtra(QStringLiteral("Key"), k);
        Buttons[i].setExtra(QStringLiteral("Separator"), k.isEmpty());
        // The picture name joins bar and key: bar "Bar" with key "Open" gets "Bar_Open".
        if (!k.isEmpty())
            Buttons[i].setPicture(name + QLatin1Char('_') + k);
    }
}

QString ToolBarState::key(int button) const
{
    return Buttons[button].extra(QStringLiteral("Key")).toString();
}

bool ToolBarState::isSeparator(int button) const
{
    return Buttons[button].extra(QStringLiteral("Separator")).toBool();
}

} // namespace kvl
