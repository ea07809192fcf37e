#pragma once
// Small helpers shared by the section routines: positions are stored as a
// quarter of their pixel value and read back times four; flags are 16-bit
// values written as #TRUE# / #FALSE#.

#include "platform/file_table.h"
#include "platform/vb_convert.h"
#include "platform/vb_error.h"

#include <cstdint>

namespace kvl {

// The channel behind a section routine's file number.
inline vb::FileChannel& kanal(int16_t nr) { return vb::file(nr); }

// A position divided by 4 and taken down to a whole number (-1 for -1..-4).
inline int32_t viertelAb(int32_t pixel)
{
    return pixel >= 0 ? pixel / 4 : -((-static_cast<int64_t>(pixel) + 3) / 4);
}

// A file position times 4, formed as a 16-bit integer (error 6 beyond it).
inline int16_t mal4_16(int16_t wert) { return vb::mul16(4, wert); }

// A 16-bit flag as a Write # item.
inline bool flagItem(int16_t wert) { return wert != 0; }

// A contact number from the file above the highest one the contact tables
// hold (or below 0): run-time error 9, as any number beyond its table, with
// the number, so that the load error can name it.
class KontaktAusserhalb : public vb::VbError {
public:
    explicit KontaktAusserhalb(int16_t nr) : vb::VbError(vb::errSubscript), nummer(nr) {}
    int16_t nummer;
};

// KontaktAusserhalb unless 0 <= n <= highestContact() (0 is the editor's buffer).
void kontaktImBereich(int16_t n);

// KontaktAusserhalb when a field that names a contact (those listed in
// core/contact_references.h) names one above highestContact(). 0 and below
// are the fields' "none": the run reads every such field so.
void kontaktFeld(int16_t n);
// Reads such a field: the number, once it has passed kontaktFeld.
inline int16_t kontaktLesen(vb::FileChannel& f)
{
    const int16_t n = f.inputInt16();
    kontaktFeld(n);
    return n;
}

// Run-time error 9 unless lo <= n <= hi: a number from the file that
// indexes a table must lie inside it.
inline void imBereich(long long n, long long lo, long long hi)
{
    if (n < lo || n > hi)
        vb::raise(vb::errSubscript);
}

} // namespace kvl
