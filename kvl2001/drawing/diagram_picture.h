#pragma once
// The diagram picture (frmAbl.picGlBild) as a drawing target. The routines
// that always draw on the diagram reach it through this one accessor; the
// diagram window connects its picture box when it is built.

#include "platform/picture_box.h"

namespace kvl {

// The connected diagram picture. Until one is connected this is a picture of
// size 0 x 0 owned here, so drawing on it changes no pixel and never fails.
vb::PictureBox& diagramPicture();

// Connects the diagram picture (nullptr: back to the unconnected one). The
// caller keeps ownership and disconnects it before it goes.
void setDiagramPicture(vb::PictureBox* picture);

} // namespace kvl
