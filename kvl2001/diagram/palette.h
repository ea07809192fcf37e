#pragma once
// The symbol palette and the editor modes of the build tools. Palette_Symbol
// turns a pressed palette button into the symbol about to be placed (kind,
// orientation, code, lengths); Aufbau_Modus puts the build tools into one of
// the four editor modes (0 idle, 1 placing a symbol, 2 element found, 3
// region marked). The mode lives only in the state of the controls.

#include <cstdint>
#include <optional>

namespace kvl {

// One palette button: the kind of symbol it places and its orientation.
struct Palette_Eintrag {
    int16_t Art = 0;
    int16_t Richtung = 0;
};

// The palette button of an index, nothing for an index without a symbol.
std::optional<Palette_Eintrag> Palette_Eintrag_Von(int index);

// Sets Sym_Art, Aufbau_Art, Such_Art, Sym_Richtung, the three lengths and the
// symbol code for the palette index, and tags the button "Bef". An index
// without a symbol only sets Aufbau_Art to -1 and the lengths to 1.
void Palette_Symbol(int16_t& index);

// Enables, disables, shows and hides the build tools for the mode; any other
// mode changes nothing.
void Aufbau_Modus(int16_t modus);

// Whether the definition dialog that stores symbols of this kind is
// connected (kinds stored directly always are).
bool Dialog_Vorhanden(int16_t art);
// Enables each palette image whose kind can be stored (its dialog is
// connected) and the region tool when its operation is; whoever connects a
// dialog hook of editor_hooks.h calls it again.
void Palette_Freigeben();

// Whether the region operation behind the region tool is connected.
bool Bereich_Vorhanden();

} // namespace kvl
