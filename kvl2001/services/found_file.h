#pragma once
// The name the program keeps for a file it opens by a typed or stored name.

#include <QString>

#include <cstdint>
#include <optional>

namespace kvl {

// The file's own spelling when the name finds it in another case, else the
// name as given (vb::foundName). A name that matches several files in other
// cases opens nothing: it is reported as run-time error 53 with the name
// (OK only; the button pressed goes to antwort) and nothing comes back.
std::optional<QString> foundFile(const QString& name, int16_t& antwort);

} // namespace kvl
