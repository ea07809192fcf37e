// How a path is shortened to one line: the file's name stays whole while it
// fits, the folder gives way in its middle.

#include "kvlconv/path_label.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <gtest/gtest.h>

namespace kvlconv::testing {
namespace {

TEST(PathElision, KeepsTheFilesNameWholeWhileItFits)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    const QFontMetrics fm(font);
    auto w = [&fm](const QString& s) { return fm.horizontalAdvance(s); };
    const QString lang = QStringLiteral("/home/anlage/Eigene Dateien/Modellbahn/Keller/KVLWIN.ini");
    const QString dos = QStringLiteral("C:\\KVLWIN\\Anlagen\\Keller im Haus\\ANLAGE.SGB");
    const QString ohneOrdner = QStringLiteral("Eine recht lange Lokverfolgung.snv");

    const struct {
        const char* fall;
        QString path;
        int width;
        QString start; // the line begins so
        QString end;   // and ends so
        bool shortened;
    } faelle[] = {
        {"fits", lang, w(lang), lang, lang, false},
        {"folder shortened", lang, w(lang) / 2, QStringLiteral("/h"), QStringLiteral("/KVLWIN.ini"), true},
        {"backslashes", dos, w(dos) * 2 / 3, QStringLiteral("C:"), QStringLiteral("\\ANLAGE.SGB"), true},
        {"only the name fits", dos, w(QStringLiteral("ANLAGE.SGB")), QStringLiteral("ANLAGE.SGB"),
         QStringLiteral("ANLAGE.SGB"), true},
        {"name shortened", dos, w(QStringLiteral("ANLAGE.SGB")) * 2 / 3, QStringLiteral("AN"), QStringLiteral("GB"),
         true},
        {"no folder", ohneOrdner, w(ohneOrdner) / 2, QStringLiteral("Ei"), QStringLiteral("snv"), true},
    };
    for (const auto& f : faelle) {
        const QString line = elidePath(f.path, fm, f.width);
        EXPECT_LE(w(line), f.width) << f.fall;
        EXPECT_TRUE(line.startsWith(f.start)) << f.fall << ": " << line.toStdString();
        EXPECT_TRUE(line.endsWith(f.end)) << f.fall << ": " << line.toStdString();
        EXPECT_EQ(line != f.path, f.shortened) << f.fall << ": " << line.toStdString();
        // A shortened line says so where it left something out, unless only
        // the whole name is left.
        if (f.shortened && line != f.end) {
            EXPECT_TRUE(line.contains(QChar(0x2026)) || line.contains(QStringLiteral("...")))
                << f.fall << ": " << line.toStdString();
        }
    }
}

} // namespace
} // namespace kvlconv::testing
