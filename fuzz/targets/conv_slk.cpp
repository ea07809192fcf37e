// The converter's reader of the predecessor's *.slk file, then the new
// layout written from what it read.

#include "fuzz/harness/converter.h"

namespace {

struct Konverter_Ziel : kvl::fuzz::Konverterziel {
    Konverter_Ziel() : Konverterziel(kvl::fuzz::Altdatei::Slk) {}
};

} // namespace

KVL_FUZZ_ZIEL(Konverter_Ziel)
