/*
 * Holds the single module state and joins its explanation pieces; Glob_Neu replaces the state, so
 * references kept from Glob() then dangle.
 */
#include "kvledit/logic/glob.h"

#include <memory>

namespace kvledit {

namespace {
std::unique_ptr<KVLEdit_Glob>& instanz()
{
    static std::unique_ptr<KVLEdit_Glob> g = std::make_unique<KVLEdit_Glob>();
    return g;
}
} // namespace

KVLEdit_Glob& Glob() { return *instanz(); }

void Glob_Neu() { instanz() = std::make_unique<KVLEdit_Glob>(); }

QString Erklaerung_bis(int n)
{
    QString s;
    // Element 0 is skipped; n may be 7 at most.
    for (int i = 1; i <= n; ++i)
        s += Glob().Zeilen_Erklaerung[static_cast<std::size_t>(i)];
    return s;
}

} // namespace kvledit
