/*
 * Shows a picture box's image and repaints the parts it reports; the box must outlive the widget,
 * whose destructor detaches the listener.
 */
#include "kvl2001/diagram/diagram_picture_widget.h"

#include "platform/picture_box.h"

#include <QPainter>
#include <QPaintEvent>

namespace kvl {

DiagramPictureWidget::DiagramPictureWidget(vb::PictureBox& box, QWidget* parent)
    : QWidget(parent)
    , box_(box)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    listener_ = box.onImageChanged([this](const QRect& r) { update(r); });
}

DiagramPictureWidget::~DiagramPictureWidget()
{
    box_.removeImageListener(listener_);
}

void DiagramPictureWidget::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    // Needed because an opaque widget gets no background from Qt.
    p.fillRect(e->rect(), palette().window());
    p.drawImage(e->rect().topLeft(), box_.image(), e->rect());
}

} // namespace kvl
