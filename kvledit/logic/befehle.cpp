/*
 * Fills the letter and field-count columns of the shared command table and searches a line's
 * command in it, so the filling must come first.
 */
#include "kvledit/logic/befehle.h"

#include "kvledit/logic/glob.h"
#include "platform/vb_strings.h"

namespace kvledit {

void Befehl_Tab_Fuellen()
{
    // Has 27 digits, so row 28, the blank, gets an empty count.
    const QString anzahl = QStringLiteral("133214122352213223111221110");
    auto& tab = Glob().Befehl_Tab;
    for (int i = 1; i <= 28; ++i) {
        tab(i, 0) = Befehl_Buchstaben.mid(i - 1, 1);
        tab(i, 7) = anzahl.mid(i - 1, 1);
    }
}

void Befehl_Suchen(const QString& text, int16_t& index)
{
    const QString c = vb::UCase(vb::Left(text, 1));
    index = Befehl_Leer;
    if (c.isEmpty())
        return;
    for (int i = 1; i <= 28; ++i)
        if (Glob().Befehl_Tab(i, 0) == c) {
            index = static_cast<int16_t>(i);
            return;
        }
}

int Feldanzahl(int befehl) { return static_cast<int>(vb::Val(Glob().Befehl_Tab(befehl, 7))); }

} // namespace kvledit
