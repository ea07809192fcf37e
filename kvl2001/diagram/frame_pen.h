#pragma once
// Outline boxes of the region tool's frames: line width 1 and no fill while
// an object of this class lives; the diagram picture's pen is given back
// afterwards.

#include "kvl2001/drawing/diagram_picture.h"
#include "platform/picture_box.h"

#include <cstdint>

namespace kvl {

class Rahmenstift {
public:
    Rahmenstift()
        : pic_(diagramPicture())
        , breite_(pic_.drawWidth())
        , fuellung_(pic_.fillStyle())
    {
        pic_.setDrawWidth(1);
        pic_.setFillStyle(vb::vbFSTransparent);
    }
    ~Rahmenstift()
    {
        pic_.setDrawWidth(breite_);
        pic_.setFillStyle(fuellung_);
    }
    Rahmenstift(const Rahmenstift&) = delete;
    Rahmenstift& operator=(const Rahmenstift&) = delete;

    // The box between two corners.
    void box(float x1, float y1, float x2, float y2, uint32_t farbe)
    {
        pic_.line(static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2),
                  static_cast<int32_t>(y2), farbe, vb::LineForm::B);
    }
    uint32_t hintergrund() const { return pic_.backColor(); }

private:
    vb::PictureBox& pic_;
    int16_t breite_;
    int16_t fuellung_;
};

} // namespace kvl
