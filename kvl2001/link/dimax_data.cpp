#include "kvl2001/link/dimax_data.h"

namespace kvl {

namespace {
Dimax_Empfang_Daten& instance()
{
    static Dimax_Empfang_Daten d;
    return d;
}
} // namespace

Dimax_Empfang_Daten& DX()
{
    return instance();
}

void resetDimaxEmpfang()
{
    instance() = Dimax_Empfang_Daten{};
}

} // namespace kvl
