#pragma once
// The editor's texts as data: each with its name, its German and its
// English form (ed_texte.h fills the current language from it).

#include <vector>

namespace kvledit {

struct TextEintrag {
    const char8_t* name;
    const char8_t* deutsch;
    const char8_t* englisch;
};

// The descriptions of the commands 1 to 28 (column 1 of Befehl_Tab).
struct BefehlText {
    const char8_t* deutsch;
    const char8_t* englisch;
};

const std::vector<TextEintrag>& Texttabelle();
const std::vector<BefehlText>& Befehlstexte();

} // namespace kvledit
