// The picture buttons' faces: every name of the shared table, every face the
// forms' img* controls hold and every face the main window's design gives
// draws its sign, and the two faces of a button differ.

#include "mainwindow_fixture.h"
#include "support/button_faces.h"

#include "kvl2001/forms/button_pictures.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/mainwindow/icons.h"

#include <QImage>

namespace kvl::test {

namespace {

const QSize Groesse(32, 32);

// The other face of a two-faced button, or "" for a single face.
QString Gegenstueck(const QString& name)
{
    for (auto [a, b] : {std::pair{"_on", "_off"}, std::pair{"_off", "_on"}, std::pair{"_v", "_r"},
                        std::pair{"_r", "_v"}}) {
        const QString von = QString::fromLatin1(a), zu = QString::fromLatin1(b);
        if (name.endsWith(von))
            return name.left(name.size() - von.size()) + zu;
        const int mitte = name.indexOf(von + QLatin1Char('_'));
        if (name.startsWith(QLatin1String("Anz")) && mitte > 0)
            return QString(name).replace(mitte, von.size(), zu);
    }
    return {};
}

} // namespace

class ButtonPicturesTest : public MainWindowTest {};

TEST_F(ButtonPicturesTest, EveryFaceOfTheTableDrawsItsSignAndPairsDiffer)
{
    for (const Knopfbild& b : Knopfbilder()) {
        SCOPED_TRACE(b.Name.toStdString());
        EXPECT_TRUE(zeigtZeichen(b.Name));
        const QString anderes = Gegenstueck(b.Name);
        if (anderes.isEmpty())
            continue;
        ASSERT_NE(Knopfbild_Suchen(anderes), nullptr) << anderes.toStdString();
        EXPECT_NE(Bild_Malen(b.Name, Groesse).toImage(), Bild_Malen(anderes, Groesse).toImage())
            << anderes.toStdString();
    }
    // The run bar's faces are all there.
    for (QLatin1String name : {Bild::Frei_on, Bild::Frei_off, Bild::Nothalt_on, Bild::Nothalt_off, Bild::Notaus_on,
                               Bild::Notaus_off})
        EXPECT_NE(Knopfbild_Suchen(name), nullptr) << name.data();
}

TEST_F(ButtonPicturesTest, FormsSetOnlyFacesOfTheTable)
{
    // The diagram window's hidden faces and the main window's picture
    // buttons as designed and after the start.
    starten();
    std::vector<const vb::Control*> bilder;
    for (vb::Control* c : frmAbl().hiddenImages())
        bilder.push_back(c);
    for (auto& [c, panel] : frmKVL().placedControls())
        if (!c->picture().isEmpty() && !c->name().startsWith(QLatin1String("Bef")))
            bilder.push_back(c);
    for (const vb::Control* c : bilder) {
        SCOPED_TRACE(c->name().toStdString());
        EXPECT_TRUE(zeigtZeichen(c->picture())) << c->picture().toStdString();
    }
    for (int i = 0; i <= 11; ++i)
        EXPECT_NE(Bild_Malen(frmAbl().imgAnz_on[i].picture(), Groesse).toImage(),
                  Bild_Malen(frmAbl().imgAnz_off[i].picture(), Groesse).toImage())
            << i;
}

} // namespace kvl::test
