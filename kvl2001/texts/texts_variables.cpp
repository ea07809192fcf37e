// The text variables: the data object and the table fill.

#include "kvl2001/texts/texts.h"

#include "kvl2001/core/records/fixed_text.h"
#include "kvl2001/texts/fill_steps.h"

#include <iterator>
#include <memory>

namespace kvl {

namespace {

// Created at the first call, so Txt() can be used at any time, even while other static objects are
// being set up.
std::unique_ptr<Texte>& instance()
{
    static std::unique_ptr<Texte> texte = std::make_unique<Texte>();
    return texte;
}

struct Zeile {
    QString Texte::*feld;
    const char16_t* de;
    const char16_t* en;
    int laenge; // fixed length, 0 for a text of any length
};

// The empty u"" in front joins with the table's literal and makes it UTF-16. Composed texts give
// no row here, so the table fill leaves them untouched.
const Zeile tabelle[] = {
#define KVL_TEXT(name, de, en) {&Texte::name, u"" de, u"" en, 0},
#define KVL_TEXT_FIX(name, len, de, en) {&Texte::name, u"" de, u"" en, len},
#define KVL_TEXT_COMPOSED(name)
#include "kvl2001/texts/table_all.inc"
#undef KVL_TEXT
#undef KVL_TEXT_FIX
#undef KVL_TEXT_COMPOSED
};

// Lists the composed texts as well, unlike the fill table.
const TextVariable verzeichnis[] = {
#define KVL_TEXT(name, de, en) {#name, &Texte::name},
#define KVL_TEXT_FIX(name, len, de, en) {#name, &Texte::name},
#define KVL_TEXT_COMPOSED(name) {#name, &Texte::name},
#include "kvl2001/texts/table_all.inc"
#undef KVL_TEXT
#undef KVL_TEXT_FIX
#undef KVL_TEXT_COMPOSED
};

} // namespace

Texte& Txt() { return *instance(); }

// Destroys the old object: a reference obtained from Txt() earlier must not be used afterwards.
void Texte_Zuruecksetzen() { instance() = std::make_unique<Texte>(); }

std::span<const TextVariable> Text_Verzeichnis() { return verzeichnis; }

void Textvariablen_Fuellen(Sprachwahl s)
{
    Texte& t = Txt();
    for (const Zeile& z : tabelle) {
        QString wert = QString::fromUtf16(wort(s, z.de, z.en));
        // Only rows with a length above 0 pass through fixedText.
        t.*z.feld = z.laenge > 0 ? fixedText(wert, z.laenge) : wert;
    }
}

} // namespace kvl
