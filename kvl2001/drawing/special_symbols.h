#pragma once
// Special symbols (kinds 31 to 42): free lines, dots, arrows, squares,
// rectangles, circles and texts on the diagram or in the special-symbol
// dialog's preview.

#include "platform/picture_box.h"

#include <QString>
#include <cstdint>

namespace kvl {

// The window a special symbol is drawn for: its name ("frmSonderZ" is the
// dialog, anything else the diagram window), its picture "picGlBild" and, for
// the dialog, its text field "txtSoZei".
struct SonderZ_Ziel {
    QString Name;
    vb::PictureBox* picGlBild = nullptr;
    vb::Control* txtSoZei = nullptr;
};

// The diagram window as a special-symbol target.
SonderZ_Ziel SonderZ_Diagramm();

// Draws special symbol `kind` at (Sym_X, Sym_Y) on the diagram, or at (30, 30)
// in the dialog preview (which is cleared and given its grid first).
void SonderZ_Zeichnen(SonderZ_Ziel& target, int16_t& kind, uint32_t colour, int16_t& direction,
                      int16_t& size, int16_t& width, QString text);

} // namespace kvl
