#pragma once
// The pictures of the function panel's stores: the numbered keys F1 to F16
// in their idle (sevFunktZ 1..16) and active look (51..66), and the function
// icons (sevFunkt 1..40; 0 is the empty picture). Empty for any other name.

#include <QPixmap>
#include <QString>

namespace kvl {

QPixmap Funktionsbild_Malen(const QString& name, QSize size);

} // namespace kvl
