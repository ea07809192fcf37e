/*
 * Keeps the single DateiDaten, created on first use. resetDateiDaten swaps in a new object, so
 * references from FD() must not be held across it; Dateien_Laufzustand_Ruecksetzen assigns in
 * place and leaves them valid.
 */
#include "kvl2001/files/files_data.h"

#include <memory>

namespace kvl {

namespace {
std::unique_ptr<DateiDaten>& instance()
{
    static std::unique_ptr<DateiDaten> d = std::make_unique<DateiDaten>();
    return d;
}
} // namespace

DateiDaten& FD()
{
    return *instance();
}

void resetDateiDaten()
{
    instance() = std::make_unique<DateiDaten>();
}

void Dateien_Laufzustand_Ruecksetzen()
{
    *instance() = DateiDaten{};
}

} // namespace kvl
