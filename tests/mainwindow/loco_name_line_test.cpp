// The loco-name line of the panel shows its long messages whole in its box,
// in both languages; a short name keeps the design's type.

#include "mainwindow_fixture.h"

#include "kvl2001/mainwindow/frm_kvl_view.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include <memory>

namespace kvl::test {
namespace {

class LocoNameLineTest : public MainWindowTest {};

TEST_F(LocoNameLineTest, NothaltMessageFitsTheLineWhole)
{
    auto view = std::make_unique<FrmKVLView>(frmKVL(), frmAbl());
    starten();
    QApplication::processEvents();
    auto* zeile = view->findChild<QLabel*>(QStringLiteral("slbLokBez"));
    ASSERT_NE(zeile, nullptr);
    const QRect box = zeile->contentsRect();
    ASSERT_FALSE(box.isEmpty());
    // The stand-in font is sized in pixels.
    const int entwurf = zeile->font().pixelSize();
    ASSERT_GT(entwurf, 0);

    // Fits: every line within the box's width, the lines within its height,
    // and nothing of the caption lost.
    const auto passt = [&](const QString& text) {
        frmKVL().slbLokBez.setCaption(text);
        const QFontMetrics fm(zeile->font());
        const QStringList zeilen = zeile->text().split(QLatin1Char('\n'));
        for (const QString& z : zeilen)
            EXPECT_LE(fm.horizontalAdvance(z), box.width()) << z.toStdString();
        EXPECT_LE(fm.height() + (zeilen.size() - 1) * fm.lineSpacing(), box.height()) << text.toStdString();
        EXPECT_EQ(zeilen.join(QLatin1Char(' ')), text);
    };

    ASSERT_EQ(G().Sprache, QStringLiteral("D"));
    const QString deutsch = Txt().NOTHALT_Alle_Loks_gestoppt;
    ASSERT_EQ(deutsch, QStringLiteral("NOTHALT! Alle Loks gestoppt, weiter mit COM-Icon!"));
    passt(deutsch);
    EXPECT_LT(zeile->font().pixelSize(), entwurf);

    frmKVL_OptMen_Click(0); // English
    const QString englisch = Txt().NOTHALT_Alle_Loks_gestoppt;
    ASSERT_EQ(englisch, QStringLiteral("EMERGENCY STOP! Stop to all engines, continue by COM-icon!"));
    passt(englisch);

    // A loco's name that fits keeps the design's type.
    passt(QStringLiteral("BR 218"));
    EXPECT_EQ(zeile->font().pixelSize(), entwurf);
}

} // namespace
} // namespace kvl::test
