#pragma once
// The page and topic button pictures of the view and the print window
// (imgAnz_on / imgAnz_off, 23 x 23): one drawn icon per topic, coloured when
// chosen, grey when not.

#include <QPixmap>

namespace kvl {

QPixmap Anz_Bild(int Thema, bool gewaehlt);

} // namespace kvl
