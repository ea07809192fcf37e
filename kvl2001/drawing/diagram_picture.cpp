/*
 * Keeps one pointer to the connected picture; while it is null, a stand-by picture built on first
 * use is returned.
 */
#include "kvl2001/drawing/diagram_picture.h"

namespace kvl {

namespace {

vb::PictureBox* connected = nullptr;

vb::PictureBox& unconnected()
{
    static vb::PictureBox picture(QStringLiteral("picGlBild"));
    return picture;
}

} // namespace

vb::PictureBox& diagramPicture() { return connected ? *connected : unconnected(); }

void setDiagramPicture(vb::PictureBox* picture) { connected = picture; }

} // namespace kvl
