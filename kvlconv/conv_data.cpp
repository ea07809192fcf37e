/*
 * Holds the converter's single data object, created at first use; resetConv replaces it,
 * invalidating earlier references.
 */
#include "kvlconv/conv_data.h"

#include <memory>

namespace kvlconv {

namespace {
std::unique_ptr<ConvData>& instance()
{
    static std::unique_ptr<ConvData> data = std::make_unique<ConvData>();
    return data;
}
} // namespace

ConvData& CD() { return *instance(); }

void resetConv() { instance() = std::make_unique<ConvData>(); }

} // namespace kvlconv
