// The two fill routines and the language switch.

#include "kvl2001/core/globals.h"
#include "kvl2001/core/records/fixed_text.h"
#include "kvl2001/texts/fill_steps.h"
#include "kvl2001/texts/texts.h"
#include "platform/platform_language.h"

namespace kvl {

namespace {

void fuellen(Sprachwahl s)
{
    vb::setPlatformLanguage(s == Sprachwahl::Deutsch ? vb::PlatformLanguage::German : vb::PlatformLanguage::English);
    // Path and file name are joined without a separator, so ProgPfad must already end with one.
    Txt().App_HelpFile = G().ProgPfad
        + (s == Sprachwahl::Deutsch ? QStringLiteral("KVL2001d.chm") : QStringLiteral("KVL2001e.chm"));
    // The lists follow the text steps because Textlisten_Fuellen joins words from Txt() into its
    // entries; run earlier, it would mix in words of the previous language.
    Textvariablen_Fuellen(s);
    Texte_Zusammensetzen(s);
    Textlisten_Fuellen(s);
    Hauptfenster_Texte(s);
}

} // namespace

void Texte_Deutsch() { fuellen(Sprachwahl::Deutsch); }

void Texte_Englisch() { fuellen(Sprachwahl::Englisch); }

namespace {
// Sprache is a one-letter text: only its first character counts.
bool deutsch() { return fixedText(G().Sprache, 1) == QLatin1String("D"); }
} // namespace

void Texte_Sprache_Fuellen()
{
    // Any first letter other than D selects English, and Sprache itself is left as it is.
    if (deutsch())
        Texte_Deutsch();
    else
        Texte_Englisch();
}

void Sprache_Umschalten()
{
    // The letter is stored after the fill it belongs to. An unknown letter counts as English here,
    // so the first switch leads to German and stores D.
    if (deutsch()) {
        Texte_Englisch();
        G().Sprache = QStringLiteral("E");
    } else {
        Texte_Deutsch();
        G().Sprache = QStringLiteral("D");
    }
}

} // namespace kvl
