#pragma once
// The region operation of the region tool and of the delete button: moves
// ("V"), copies ("K") or deletes ("L") what lies inside the selection frame
// (corners 1, 2 and 4 of ED().Rahmen, edges included): the symbols, the
// accessories with their parts and distant-signal companions, the contacts
// and the sounds. Nothing is renumbered and nothing is drawn; the caller
// redraws. Elements still referred to are kept on a delete, with the red
// refusal in sevKVLBez.

#include <QString>

namespace kvl {

// Any other text than "V", "K" or "L" changes nothing. The offset of a move
// or copy is the target point less the source frame's top-left corner
// (ED().Ziel_X/Y less ED().Rahmen_X/Y).
void Bereich_Bearbeiten(const QString& Modus);

} // namespace kvl
