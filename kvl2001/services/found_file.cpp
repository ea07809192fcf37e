/*
 * Turns a run-time error raised by vb::foundName, as for an ambiguous name, into a report through
 * Fehler_Melden and an empty result, so callers need no trap for it.
 */
#include "kvl2001/services/found_file.h"

#include "kvl2001/services/error_handler.h"
#include "platform/file_case.h"
#include "platform/vb_error.h"
#include "platform/vb_msgbox.h"

namespace kvl {

std::optional<QString> foundFile(const QString& name, int16_t& antwort)
{
    try {
        return vb::foundName(name);
    } catch (const vb::VbError& fehler) {
        Fehler_Melden(static_cast<int16_t>(fehler.number()), 0, vb::vbOKOnly, name, antwort);
        return std::nullopt;
    }
}

} // namespace kvl
