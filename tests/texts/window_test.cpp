// What the fill writes onto the main window.

#include "texts_fixture.h"

using namespace kvl;
using namespace kvl::testing;

TEST_F(TextsTest, MainWindowCaptionAndMenusFollowTheLanguage)
{
    FrmKVL& f = frmKVL();
    // Read before the first fill, so it holds the caption from the form's design. The comparison
    // with OptMen[3] further down also relies on both menus using the same separator caption.
    const QString separator = f.DatMen[3].caption();
    Texte_Deutsch();
    // ProgTitel with its trailing blanks, which separate the title from a layout path; with no
    // path source installed, nothing follows them.
    EXPECT_EQ(f.caption(), QStringLiteral(" K A R V I N D O L   2 0 0 1            "));
    EXPECT_EQ(f.MenDat.caption(), QStringLiteral("Datei"));
    EXPECT_EQ(f.DatMen[2].caption(), QStringLiteral("Erstellen/Verändern &Loks"));
    EXPECT_EQ(f.AblMen[0].caption(), QStringLiteral("Erst-Start"));
    EXPECT_EQ(f.OptMen[0].caption(), QStringLiteral("Sprache englisch"));
    EXPECT_EQ(f.HilfeMen[0].caption(), QStringLiteral("Hilfe-Index   F1"));
    EXPECT_EQ(f.DokMen[2].caption(), QStringLiteral("Systemdaten Lenz Digital plus"));
    // Separators keep their design.
    EXPECT_EQ(f.DatMen[3].caption(), separator);
    EXPECT_EQ(f.OptMen[3].caption(), separator);

    Texte_Englisch();
    EXPECT_EQ(f.MenAbl.caption(), QStringLiteral("Processing"));
    EXPECT_EQ(f.AblMen[0].caption(), QStringLiteral("Fist start"));
    EXPECT_EQ(f.OptMen[0].caption(), QStringLiteral("Language German"));
    EXPECT_EQ(f.OptMen[10].caption(), QStringLiteral("Tool to convert contact numbers LGB -> DIMAX"));
    EXPECT_EQ(f.SichMen[0].caption(), QStringLiteral("&KARVINDOL Data (kvl)"));
    EXPECT_EQ(f.Bef[152].toolTip(), QStringLiteral("Define special signs "));
    EXPECT_EQ(f.lblMagnBez.caption(), QStringLiteral("Magnetic article name and Operator-INFO's"));
    // The pictures depend on the language too: the English fill takes them from images kept on the
    // frmAbl form.
    EXPECT_EQ(f.picAuftragLoe.picture(), frmAbl().imgAuftragLoeE_off.picture());
    EXPECT_EQ(f.picUmschalt.picture(), frmAbl().imgUmschaltE_v.picture());
}

TEST_F(TextsTest, SystemDataMenuNamesTheStation)
{
    struct Case {
        int system;
        const char* de;
        const char* en;
    };
    // Systems 7 and 1 expect the same text, so different numbers can share one menu entry.
    const Case cases[] = {
        {4, "Systemdaten TWIN-CENTER", "System Data TWIN-CENTER"},
        {5, "Systemdaten Intellibox", "System Data Intellibox"},
        {6, "Systemdaten EasyControl", "System Data EasyControl"},
        {11, "Systemdaten Massoth DIMAX", "System Data Massoth DIMAX"},
        {7, "Systemdaten Lenz Digital plus", "System Data Lenz Digital plus"},
        {1, "Systemdaten Lenz Digital plus", "System Data Lenz Digital plus"},
    };
    // Nothing is reset between rows, so each fill must also replace the station named by the row
    // before: after 11, system 7 has to bring its own name back.
    for (const Case& c : cases) {
        G().DigSysNr = static_cast<int16_t>(c.system);
        Texte_Deutsch();
        EXPECT_EQ(frmKVL().DokMen[2].caption(), QString::fromUtf8(c.de)) << c.system;
        Texte_Englisch();
        EXPECT_EQ(frmKVL().DokMen[2].caption(), QString::fromUtf8(c.en)) << c.system;
    }
}

// A caption of blanks counts as the default and is filled. The German default is recognised in
// turn and becomes the English one, whereas a loco's own description survives the fill.
TEST_F(TextsTest, LocoLabelChangesOnlyWhileItShowsTheDefault)
{
    FrmKVL& f = frmKVL();
    f.slbLokBez.setCaption(QStringLiteral("   "));
    Texte_Deutsch();
    EXPECT_EQ(f.slbLokBez.caption(), QStringLiteral("Lange Lok-Bezeichnung (max. 80)"));
    Texte_Englisch();
    EXPECT_EQ(f.slbLokBez.caption(), QStringLiteral("Long locomotive description (max. 80)"));

    f.slbLokBez.setCaption(QStringLiteral("BR 01 Dampflok"));
    Texte_Deutsch();
    EXPECT_EQ(f.slbLokBez.caption(), QStringLiteral("BR 01 Dampflok"));
}

namespace {
// A plain function, because its address is handed over as the source of the layout path.
QString offeneAnlage() { return QStringLiteral("C:\\Anlagen\\Bahnhof.kvl"); }
} // namespace

TEST_F(TextsTest, MainWindowCaptionShowsTheOpenLayout)
{
    // Must be installed before the fill, which writes the caption; TearDown removes it again.
    setAnlagePfadQuelle(&offeneAnlage);
    Texte_Englisch();
    // The path follows the title's blanks directly, with no further separator.
    EXPECT_EQ(frmKVL().caption(),
              QStringLiteral(" K A R V I N D O L   2 0 0 1            C:\\Anlagen\\Bahnhof.kvl"));
}
