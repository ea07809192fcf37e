#pragma once
// The file menu: new layout, edit the track diagram, the loco editor and
// save (DatMen), and "Save as" a layout or the diagram picture (SichMen).

#include <QImage>
#include <QString>
#include <optional>

namespace kvl {

void frmKVL_DatMen_Click(int Index);
void frmKVL_SichMen_Click(int Index);
// 0 read the check point, 2 write it; the check point's own code registers
// the two items once it connects the hooks that do the work.
void frmKVL_chkpMen_Click(int Index);

// The main window's save dialog: title, filter, file name, folder and the
// extension a name typed without one gets; nothing when cancelled. A bare
// name typed there is a file in the folder the dialog showed.
std::optional<QString> Speichern_Dialog(const QString& titel, const QString& filter, const QString& name,
                                        const QString& ordner, const QString& endung);

// The folder a layout's dialog opens in: the open layout's own, else the
// folder that dialog used last (gemerkt).
QString Anlage_Ordner(const QString& gemerkt);

// Saves the picture as a BMP file; the file is replaced only once the new
// one is written completely. False when it cannot be written.
bool Bild_Sichern(const QImage& bild, const QString& pfad);

} // namespace kvl
