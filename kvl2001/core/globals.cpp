/*
 * Owns the single Glob, built on first use. resetGlobals destroys the old object, so references
 * kept from G() become invalid.
 */
#include "kvl2001/core/globals.h"

#include <memory>

namespace kvl {

namespace {
std::unique_ptr<Glob>& instance()
{
    static std::unique_ptr<Glob> glob = std::make_unique<Glob>();
    return glob;
}
} // namespace

Glob& G() { return *instance(); }

void resetGlobals() { instance() = std::make_unique<Glob>(); }

} // namespace kvl
