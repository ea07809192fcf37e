// The region choice dialog: its texts in both languages and the choice each
// way of closing it leaves.

#include "editor_fixture.h"

#include "kvl2001/diagram/region_dialog.h"
#include "kvl2001/forms/frm_dialog.h"
#include "kvl2001/services/help.h"
#include "platform/hilfe_anzeige.h"

namespace kvl::editor_test {
namespace {

// Opens the modal dialog with a scripted answer. port.answerModal has to come before
// Bereich_Dialog, because that call comes back only once the dialog is closed; the answer runs
// while it is open, reads or presses something and closes it. SetUp connects the dialog's handlers
// first, as the buttons depend on them.
class RegionDialogTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        frmDialog_Verbinden();
    }
    QStringList texte()
    {
        QStringList t;
        port.answerModal(QStringLiteral("frmDialog"), [&t] {
            FrmDialog& d = frmDialog();
            t << d.caption() << d.labUeb.caption() << d.labTxt.caption();
            for (int i = 0; i <= 3; ++i)
                t << d.sevAkt[i].caption();
            // Without this press the dialog would stay open and the call below would not return.
            d.sevAkt[0].click();
        });
        Bereich_Dialog();
        return t;
    }
};

TEST_F(RegionDialogTest, TextsInBothLanguages)
{
    EXPECT_EQ(texte(), (QStringList{"Kopieren / Verschieben Quellbereich", "Welche Aktivität wollen Sie starten ?",
                                    "Vorgang ist nicht rückgängig zu machen!", "Abbruch", "Kopieren", "Verschieben",
                                    "keine Aktivität"}));
    Texte_Englisch();
    // The same form is opened again, so its texts must be set at each opening.
    EXPECT_EQ(texte(), (QStringList{"Copy / Move Source Area", "Which activity do you want to start ?",
                                    "Procedure is not reversable!", "Cancel", "C O P Y", "M O V E",
                                    "None Activity"}));
}

TEST_F(RegionDialogTest, EachButtonStoresItsIndexAndCloses)
{
    for (int i = 0; i <= 3; ++i) {
        // Set so that the change back to the default pointer can be seen.
        frmKVL().setMousePointer(vbHourglass);
        port.answerModal(QStringLiteral("frmDialog"), [i] { frmDialog().sevAkt[i].click(); });
        EXPECT_EQ(Bereich_Dialog(), i);
        EXPECT_FALSE(frmDialog().visible());
        EXPECT_EQ(frmKVL().mousePointer(), vbDefault);
    }
}

TEST_F(RegionDialogTest, ClosingWithoutAButtonCancels)
{
    // Leaves 2 as the last choice, so the 0 below shows that an earlier answer does not linger.
    port.answerModal(QStringLiteral("frmDialog"), [] { frmDialog().sevAkt[2].click(); });
    Bereich_Dialog();
    port.answerModal(QStringLiteral("frmDialog"), [] { frmDialog().unload(); });
    EXPECT_EQ(Bereich_Dialog(), 0);
}

// Notes the pages asked for in place of showing them.
struct Seiten : HilfeAnzeige {
    void zeigen(const QString& pfad, const QString&, const QString&) override { gezeigt << pfad; }
    void schliessen() override { ++geschlossen; }
    QStringList gezeigt;
    int geschlossen = 0;
};

TEST_F(RegionDialogTest, F1OpensTheRegionToolsHelpPage)
{
    Seiten seiten;
    HilfeAnzeige* vorher = installHilfeAnzeige(&seiten);
    G().HilfeID = 50;
    int16_t taste = 0;
    port.answerModal(QStringLiteral("frmDialog"), [&taste] {
        int16_t k = vbKeyF1, shift = 0;
        frmDialog().keyDown(k, shift);
        taste = k;
        frmDialog().sevAkt[0].click();
    });
    Bereich_Dialog();
    // seiten lives only in this test, so the former viewer goes back before any check that could
    // end the test early.
    installHilfeAnzeige(vorher);
    EXPECT_EQ(taste, 0) << "the key is used up";
    ASSERT_EQ(seiten.gezeigt.size(), 1);
    EXPECT_EQ(G().HilfeID, 50);
    EXPECT_EQ(Hilfe_Seite(G().HilfeID), QStringLiteral("KVL20050.htm"));
}

} // namespace
} // namespace kvl::editor_test
