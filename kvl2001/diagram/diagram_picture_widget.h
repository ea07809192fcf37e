#pragma once
// Shows the picture a picture box keeps (what is drawn on it), repainting the
// rectangles the drawing code reports.

#include <QWidget>

namespace vb { class PictureBox; }

namespace kvl {

class DiagramPictureWidget : public QWidget {
public:
    DiagramPictureWidget(vb::PictureBox& box, QWidget* parent);
    ~DiagramPictureWidget() override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    vb::PictureBox& box_;
    int listener_ = 0;
};

} // namespace kvl
