// The program draws the track diagram on the diagram window's picture, and
// the layout file routines reach the redraw, the background picture and the
// caption's layout path through what start-up connects.

#include "mainwindow_fixture.h"

#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/files_hooks.h"
#include "platform/vb_msgbox.h"

#include <QImage>
#include <QTemporaryDir>

namespace kvl::test {

// Checks that starten() connects the layout file routines to the diagram window and the main
// window's caption. The drawing and background tests therefore call through filesHooks() and look
// at the picture box afterwards, while the caption test sets the layout path and reloads the
// texts. TearDown takes the background picture out again, so that it does not reach a later test.
class DiagramDrawingTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        starten();
    }
    void TearDown() override
    {
        frmAbl().picGlBild.setPictureImage(QImage());
        MainWindowTest::TearDown();
    }
};

TEST_F(DiagramDrawingTest, RedrawAfterALoadDrawsOnTheDiagramWindow)
{
    vb::PictureBox& bild = frmAbl().picGlBild;
    // Compares addresses: drawing into some other box would make the image comparison below
    // meaningless.
    ASSERT_EQ(&diagramPicture(), &bild);
    ASSERT_FALSE(bild.image().isNull());
    // A deep copy, so that later painting in the box cannot alter the picture compared against.
    const QImage vorher = bild.image().copy();

    auto& g = G();
    // The count has to cover entry 1, filled below; the table is used from 1.
    g.Sym_Anzahl = 1;
    Sym_Satz gleis;
    gleis.X = 40;
    gleis.Y = 40;
    gleis.Art = 0;
    gleis.Richtung = 3;
    gleis.Laenge = 2;
    g.Sym_Tab(1) = gleis;
    ASSERT_TRUE(static_cast<bool>(filesHooks().Gleisbild_Zeichnen));
    filesHooks().Gleisbild_Zeichnen(0);
    EXPECT_NE(bild.image(), vorher);
}

TEST_F(DiagramDrawingTest, BackgroundPictureIsLoadedOrItsFailureReported)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("folie.png"));
    // The size 30 by 20 identifies this picture in both checks below.
    QImage folie(30, 20, QImage::Format_RGB32);
    folie.fill(Qt::green);
    ASSERT_TRUE(folie.save(png));

    vb::ScriptedUiPort port;
    vb::ScopedUi use(port);
    const auto& laden = filesHooks().Bild_Laden;
    ASSERT_TRUE(static_cast<bool>(laden));
    EXPECT_TRUE(laden(png));
    EXPECT_EQ(frmAbl().picGlBild.pictureImage().size(), QSize(30, 20));

    // A missing picture is reported in a box; the one shown stays.
    port.answerMsgBox(vb::vbOK);
    EXPECT_FALSE(laden(dir.filePath(QStringLiteral("fehlt.png"))));
    EXPECT_TRUE(port.failures().isEmpty()) << port.failures().join(u'\n').toStdString();
    ASSERT_EQ(port.asked().size(), 1u);
    EXPECT_TRUE(port.asked()[0].prompt.contains(QStringLiteral("Bild_Laden"))) << port.asked()[0].prompt.toStdString();
    // Still the size of the first picture, so the failed load has not cleared it.
    EXPECT_EQ(frmAbl().picGlBild.pictureImage().size(), QSize(30, 20));
}

TEST_F(DiagramDrawingTest, CaptionShowsThePathOfTheOpenLayout)
{
    // Set before Texte_Deutsch, which writes the caption anew with this path.
    FD().AnlagePfad = QStringLiteral("/home/bahn/Bahnhof.kvl");
    Texte_Deutsch();
    EXPECT_TRUE(frmKVL().caption().endsWith(QStringLiteral("/home/bahn/Bahnhof.kvl"))) << frmKVL().caption().toStdString();
    FD().AnlagePfad.clear();
}

} // namespace kvl::test
