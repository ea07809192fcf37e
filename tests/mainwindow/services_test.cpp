// Tool tips, the first-call switch from logo to diagram, the emptied loco
// bar and the language switch of the options menu.

#include "mainwindow_fixture.h"

namespace kvl::test {

// Checks texts, pictures and colours that the main window's service routines put on its controls,
// each test comparing the controls with expected values after one or more calls. The tool tip
// tests share a window started in SetUp. The tests of ServicesTest call starten() themselves,
// because two of them must install a hook first so that calls made during the start are counted
// too. Several tests call a routine twice, since repeating it or switching back has rules of its
// own.
class ToolTipTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        starten();
    }
};

// Some buttons have no tip at all, such as number 2 of the toolbar, and that must stay an empty
// string.
TEST_F(ToolTipTest, OnAfterStartInGermanFromTextsAndSymbolNames)
{
    FrmKVL& f = frmKVL();
    EXPECT_EQ(f.tbAllg.Buttons[1].toolTip(), QStringLiteral("Neues Gleisbild"));
    EXPECT_EQ(f.tbAllg.Buttons[3].toolTip(), QStringLiteral("Öffnen KARVINDOL 2001 DATEI"));
    EXPECT_EQ(f.tbAllg.Buttons[2].toolTip(), QString());
    EXPECT_EQ(f.tbAllg.Buttons[19].toolTip(), QStringLiteral("Lokdecoder programmieren"));
    EXPECT_EQ(f.tbAufb.Buttons[1].toolTip(), QStringLiteral("Neuzeichnen"));
    EXPECT_EQ(f.tbAufb.Buttons[9].toolTip(), QStringLiteral("Symbol löschen"));
    EXPECT_EQ(f.picFrei.toolTip(), QStringLiteral("Rücksetzen COM / Go"));
    EXPECT_EQ(f.picNothalt.toolTip(), QStringLiteral("NOTHALT"));
    EXPECT_EQ(f.picNotaus.toolTip(), QStringLiteral("NOTAUS"));
    struct Fall { int index; const char* tip; };
    // Tips of the palette come from two sources: SymBez_holen gives no name for 150, as a test
    // below shows, yet its button has a tip.
    const Fall faelle[] = {
        {0, "gerades Gleis nach oben"},
        {1, "gerades Gleis nach rechts"},
        {9, "Diagonalgleis nach rechts oben"},
        {11, "Diagonalgleis nach links unten"},
        {75, "Hauptsignal diagonal nach links"},
        {141, "FStr.-Symbol ohne Gleis"},
        {146, "FStr.-Element diag. nach links oben"},
        {150, "Sound/Geräuschsymbol definieren"},
        {153, "Universalzähler"},
        {154, "Kreis (allg. Magnet)"},
    };
    // The table holds plain UTF-8 literals with umlauts, hence fromUtf8; Latin-1 would garble
    // "löschen" or "Geräusch".
    for (const Fall& fall : faelle)
        EXPECT_EQ(f.Bef[fall.index].toolTip(), QString::fromUtf8(fall.tip)) << fall.index;
}

// Switching off empties both toolbars and the palette below 150. The buttons from 150 on and the
// emergency button keep their tips.
TEST_F(ToolTipTest, OffKeepsEmergencyAndPaletteButtons150To154)
{
    FrmKVL& f = frmKVL();
    ToolTips_setzen(0);
    for (int i = 1; i <= 19; ++i)
        EXPECT_EQ(f.tbAllg.Buttons[i].toolTip(), QString()) << i;
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(f.tbAufb.Buttons[i].toolTip(), QString()) << i;
    // The palette's numbering has gaps, so the loop asks for the loaded indexes. Both directions
    // are checked at once: empty below 150, filled from 150 on.
    for (int i : f.Bef.indexes())
        EXPECT_EQ(f.Bef[i].toolTip().isEmpty(), i < 150) << i;
    EXPECT_EQ(f.picNotaus.toolTip(), QStringLiteral("NOTAUS"));
    // Switching on again must fetch the texts anew, as the tips were emptied and not just hidden.
    ToolTips_setzen(-1);
    EXPECT_EQ(f.Bef[1].toolTip(), QStringLiteral("gerades Gleis nach rechts"));
}

TEST_F(ToolTipTest, SymbolNameIsEmptyOutsideThePalette)
{
    // Covers a negative index, gaps within the numbering, numbers whose tips are not symbol names,
    // the first number after the palette and the largest int16_t.
    for (int16_t index : {int16_t(-1), int16_t(4), int16_t(140), int16_t(150), int16_t(151), int16_t(152),
                          int16_t(155), int16_t(32767)}) {
        // Filled beforehand, so a routine that merely returns without writing the name would fail.
        QString name = QStringLiteral("alt");
        int16_t i = index;
        SymBez_holen(i, name);
        EXPECT_EQ(name, QString()) << index;
    }
}

class ServicesTest : public MainWindowTest {};

TEST_F(ServicesTest, FirstCallShowsDiagramInBackgroundColourOnce)
{
    int bilder = 0;
    // Installed before starten(), so a picture loaded during the start would also be counted.
    mainWindowHooks().Hintergrundbild_Laden = [&] { ++bilder; };
    starten();
    FrmKVL& f = frmKVL();
    FrmAbl& a = frmAbl();
    // The test needs a diagram that does not yet have the background colour; otherwise the first
    // call would have nothing to do.
    ASSERT_EQ(a.picGlBild.backColor(), 0xC00000u);
    HF().Gitter_Ein = -1;
    Erstaufruf();
    const uint32_t grund = static_cast<uint32_t>(G().Farb_Tab(0, 0));
    EXPECT_EQ(grund, 0xC0C0C0u);
    EXPECT_FALSE(a.picLogo.visible());
    EXPECT_TRUE(a.picGlBild.visible());
    EXPECT_EQ(f.backColor(), grund);
    EXPECT_EQ(a.backColor(), grund);
    EXPECT_EQ(a.picGlBild.backColor(), grund);
    EXPECT_EQ(HF().Gitter_Ein, 0);
    EXPECT_EQ(bilder, 0);
    // Reads a pixel, because the back colour property alone does not prove that the surface was
    // repainted.
    EXPECT_EQ(a.picGlBild.point(10, 10), int32_t(grund));

    // The second call changes nothing.
    HF().Gitter_Ein = -1;
    // The logo and the grid flag are put back by hand; if the routine acted again it would hide
    // the one and clear the other.
    a.picLogo.setVisible(true);
    Erstaufruf();
    EXPECT_EQ(HF().Gitter_Ein, -1);
    EXPECT_TRUE(a.picLogo.visible());

    // A new background colour acts again, with the background picture.
    G().Farb_Tab(0, 0) = 0xFFFFFF;
    // The picture is loaded only with this flag: the first call changed the colour without it and
    // left the counter at 0.
    G().Grafik_Flag = -1;
    Erstaufruf();
    EXPECT_EQ(a.picGlBild.backColor(), 0xFFFFFFu);
    EXPECT_FALSE(a.picLogo.visible());
    EXPECT_EQ(bilder, 1);
}

TEST_F(ServicesTest, LocoBarIsEmptiedDownToElementZero)
{
    starten();
    FrmKVL& f = frmKVL();
    // Builds a bar of three locos beside element 0, with captions and pictures that must all
    // disappear.
    for (int i = 1; i <= 3; ++i) {
        f.sevLok.load(i).setCaption(QString::number(i));
        f.sevLok[i].setValue(1);
        f.prbLok.load(i);
        f.slbGSLok.load(i).setCaption(QStringLiteral("x"));
        f.imgLDummy.load(i).setPicture(QStringLiteral("lok"));
    }
    // Element 0 gets values unlike its defaults, since it is never unloaded and has to be reset in
    // place.
    f.sevLok[0].setCaption(QStringLiteral("7"));
    f.sevLok[0].setVisible(true);
    f.prbLok[0].setValue(9);
    f.prbLok[0].setMax(28);
    f.prbLok[0].setVisible(true);
    f.slbGSLok[0].setCaption(QStringLiteral("30"));
    f.slbGSLok[0].setVisible(true);

    LokPult_Entfernen();
    // A count of 1 means that elements 1 to 3 are unloaded and element 0 alone is left, hidden and
    // without caption.
    for (vb::ControlArray* a : {&f.sevLok, &f.prbLok, &f.slbGSLok}) {
        EXPECT_EQ(a->count(), 1) << a->name().toStdString();
        EXPECT_FALSE((*a)[0].visible()) << a->name().toStdString();
        EXPECT_EQ((*a)[0].caption(), QString()) << a->name().toStdString();
    }
    // The images stay loaded without pictures; the loco-bar builder unloads them.
    EXPECT_EQ(f.imgLDummy.count(), 4);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(f.imgLDummy[i].picture(), QString()) << i;
    EXPECT_EQ(f.prbLok[0].value(), 0);
    // The maximum returns from 28 to 14, not to 0.
    EXPECT_EQ(f.prbLok[0].max(), 14);

    // With only element 0 it only resets element 0.
    f.sevLok[0].setCaption(QStringLiteral("3"));
    LokPult_Entfernen();
    EXPECT_EQ(f.sevLok.count(), 1);
    EXPECT_EQ(f.sevLok[0].caption(), QString());
}

TEST_F(ServicesTest, LanguageSwitchSwapsDefaultFoldersTipsAndLocoBar)
{
    std::vector<int16_t> leisten;
    // Records the argument of every call; the comparison at the end thus checks number and values
    // together.
    mainWindowHooks().Lokleiste_Aufbau = [&](int16_t& n) { leisten.push_back(n); };
    starten();
    Glob& g = G();
    // These three hold the German default folders and must change with the language; PfadBmp is
    // the user's own folder and must not.
    g.PfadGB_Ein = QStringLiteral("C:\\Programme\\Kvl2001");
    g.PfadWav = QStringLiteral("C:\\Programme\\Kvl2001\\Wav");
    g.PfadLoco = QStringLiteral("C:\\Programme\\Kvl2001\\Loco");
    g.PfadBmp = QStringLiteral("D:\\Bilder");
    // The loco folder's English form is tested against its own default only.
    g.PfadFpl = QStringLiteral("C:\\Programme\\Kvl2001\\Wav");

    // The window starts in German, so the first click leads to English.
    frmKVL().OptMen[0].click();
    EXPECT_EQ(g.Sprache, QStringLiteral("E"));
    EXPECT_EQ(g.PfadGB_Ein, QStringLiteral("C:\\Program Files\\Kvl2001"));
    EXPECT_EQ(g.PfadWav, QStringLiteral("C:\\Program Files\\Kvl2001\\Wav"));
    EXPECT_EQ(g.PfadLoco, QStringLiteral("C:\\Program Files\\Kvl2001\\Loco"));
    EXPECT_EQ(g.PfadBmp, QStringLiteral("D:\\Bilder"));
    EXPECT_EQ(g.PfadFpl, QStringLiteral("C:\\Programme\\Kvl2001\\Wav"));
    EXPECT_EQ(frmKVL().tbAllg.Buttons[1].toolTip(), QStringLiteral("New track layout"));
    EXPECT_EQ(frmKVL().Bef[1].toolTip(), QStringLiteral("Track straight to right"));
    // The two pictures carry text and exist once per language, so they are compared with the
    // English originals on frmAbl.
    EXPECT_EQ(frmKVL().picAuftragLoe.picture(), frmAbl().imgAuftragLoeE_off.picture());
    EXPECT_EQ(frmKVL().picUmschalt.picture(), frmAbl().imgUmschaltE_v.picture());
    EXPECT_EQ(HF().Menue_Benutzt, -1);
    // The menu command shows the diagram first.
    EXPECT_FALSE(frmAbl().picLogo.visible());

    // Tool tips off: the switch back leaves them off.
    frmKVL().OptMen[2].click();
    // The second switch must bring back the German folders exactly, which shows that the
    // replacement works both ways.
    frmKVL().OptMen[0].click();
    EXPECT_EQ(g.Sprache, QStringLiteral("D"));
    EXPECT_EQ(g.PfadGB_Ein, QStringLiteral("C:\\Programme\\Kvl2001"));
    EXPECT_EQ(g.PfadLoco, QStringLiteral("C:\\Programme\\Kvl2001\\Loco"));
    EXPECT_EQ(frmKVL().tbAllg.Buttons[1].toolTip(), QString());
    EXPECT_EQ(frmKVL().picAuftragLoe.picture(), frmAbl().imgAuftragLoeD_off.picture());
    // One rebuild of the loco bar per language switch and none from the start, each with the
    // current bar number.
    EXPECT_EQ(leisten, (std::vector<int16_t>{g.AnzLokLeiste, g.AnzLokLeiste}));
}

} // namespace kvl::test
