/*
 * Puts the shared state behind the texts into a known condition around each test and flattens what
 * a fill leaves behind into one map. The text variables in Txt(), the lists in G() and the
 * controls of the forms are shared by the whole process, so they are reset both before and after a
 * test. SetUp stops short of filling: a test picks the language itself by calling Texte_Deutsch or
 * Texte_Englisch, and first sets the limits it wants to see in composed texts. snapshot() only
 * reads, so it shows the state of the latest fill.
 */
#pragma once
// A fresh start for every text test: empty text variables, fresh globals with
// the text lists sized as the start-up sizes them.

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/texts/texts.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <map>

namespace kvl::testing {

inline void sizeTextLists()
{
    Glob& g = G();
    g.FehlerTexte.redim(30);
    g.FehlerTexte_Zentrale.redim(64);
    g.Interface_Antworten.redim(20);
    g.DateiFehler_Texte.redim(10);
    g.DigSys_Namen.redim(11);
    g.COM_Namen.redim(99);
    g.Sym_Namen.redim(42);
    g.Richtung_Namen.redim(9);
    g.Diagonal_Namen.redim(9);
    g.MagStell_Texte.redim(40);
    g.Zustand_Texte.redim(18);
    g.Stell_Namen.redim(30);
    g.KontArt_Namen.redim(3);
    g.Antrieb_Namen.redim(4);
    g.FSt_Hinweise.redim(7);
    g.LokV_Texte.redim(20);
    g.KontZustand_Namen.redim(10);
    // This size is read from the globals at the time of the call, so resetGlobals has to run
    // before it.
    g.FktBild_Namen.redim(g.FktBild_Anzahl);
    g.Seiten_Titel.redim(11);
    g.Seiten_Namen.redim(11);
    g.SymLeiste_Tipps.redim(33);
    g.FarbParam_Namen.redim(22);
    g.Farbpalette.redim(16);
}

class TextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The resets come first: the values and list sizes set below would otherwise be exposed to
        // them.
        resetGlobals();
        resetForms();
        Texte_Zuruecksetzen();
        G().ProgName = QStringLiteral("KARVINDOL 2001");
        G().ProgTitel = QStringLiteral("K A R V I N D O L   2 0 0 1      ");
        // The path ends with its separator, because the help file name is expected directly behind
        // it.
        G().ProgPfad = QStringLiteral("C:\\Programme\\Kvl2001\\");
        G().Sprache = QStringLiteral("D");
        sizeTextLists();
    }
    void TearDown() override
    {
        resetGlobals();
        resetForms();
        Texte_Zuruecksetzen();
        // SetUp does not clear this source, so a test that installs one relies on this line to
        // keep its layout path out of later captions.
        setAnlagePfadQuelle(nullptr);
    }
};

// Every text the fill writes, keyed by a readable name, so two fills can be
// compared entry by entry.
inline std::map<QString, QString> snapshot()
{
    // An assignment to an existing key overwrites it, so two texts with the same key would count
    // as one entry.
    std::map<QString, QString> s;
    for (const TextVariable& v : Text_Verzeichnis())
        s[QString::fromLatin1(v.name)] = Txt().*v.feld;
    s[QStringLiteral("App_HelpFile")] = Txt().App_HelpFile;
    const Glob& g = G();
    const std::pair<const char*, const Table<QString>*> lists[] = {
        {"FehlerTexte", &g.FehlerTexte}, {"FehlerTexte_Zentrale", &g.FehlerTexte_Zentrale},
        {"Interface_Antworten", &g.Interface_Antworten}, {"DateiFehler_Texte", &g.DateiFehler_Texte},
        {"DigSys_Namen", &g.DigSys_Namen}, {"COM_Namen", &g.COM_Namen}, {"Sym_Namen", &g.Sym_Namen},
        {"Richtung_Namen", &g.Richtung_Namen}, {"Diagonal_Namen", &g.Diagonal_Namen},
        {"MagStell_Texte", &g.MagStell_Texte}, {"Zustand_Texte", &g.Zustand_Texte},
        {"Stell_Namen", &g.Stell_Namen}, {"KontArt_Namen", &g.KontArt_Namen},
        {"Antrieb_Namen", &g.Antrieb_Namen}, {"FSt_Hinweise", &g.FSt_Hinweise},
        {"LokV_Texte", &g.LokV_Texte}, {"KontZustand_Namen", &g.KontZustand_Namen},
        {"FktBild_Namen", &g.FktBild_Namen}, {"Seiten_Titel", &g.Seiten_Titel},
        {"Seiten_Namen", &g.Seiten_Namen}, {"SymLeiste_Tipps", &g.SymLeiste_Tipps},
    };
    // Bounds are inclusive and start at 0: index 3 of COM_Namen gets the key "COM_Namen(3)".
    // Unfilled entries are recorded too.
    for (const auto& [name, list] : lists)
        for (int i = 0; i <= list->ubound(); ++i)
            s[QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i)] = (*list)[i];
    // These two lists hold records instead of plain strings, so they cannot join the table above;
    // only the Name of each record is recorded.
    for (int i = 0; i <= g.FarbParam_Namen.ubound(); ++i)
        s[QStringLiteral("FarbParam_Namen(%1)").arg(i)] = g.FarbParam_Namen[i].Name;
    for (int i = 0; i <= g.Farbpalette.ubound(); ++i)
        s[QStringLiteral("Farbpalette(%1)").arg(i)] = g.Farbpalette[i].Name;
    FrmKVL& f = frmKVL();
    s[QStringLiteral("frmKVL.Caption")] = f.caption();
    for (vb::Control* c : {&f.MenDat, &f.MenAbl, &f.MenDok, &f.MenOpt, &f.MenHilfe, &f.sevKVLBez,
                           &f.lblHinweis, &f.lblMagnBez, &f.slbAblaufMeldung, &f.slbLokBez})
        s[c->name() + QStringLiteral(".Caption")] = c->caption();
    // Asks each array for its own indexes instead of counting up from 0, so gaps in the numbering
    // do no harm.
    for (vb::ControlArray* a : {&f.DatMen, &f.EinlMen, &f.SichMen, &f.chkpMen, &f.AblMen, &f.DokMen,
                                &f.OptMen, &f.HilfeMen})
        for (int i : a->indexes())
            s[QStringLiteral("%1(%2).Caption").arg(a->name()).arg(i)] = (*a)[i].caption();
    for (vb::Control* c : {&f.picSuch, &f.picCut, &f.Bef[150], &f.Bef[151], &f.Bef[152]})
        s[c->name() + QStringLiteral(".ToolTip")] = c->toolTip();
    s[QStringLiteral("picAuftragLoe.Picture")] = f.picAuftragLoe.picture();
    s[QStringLiteral("picUmschalt.Picture")] = f.picUmschalt.picture();
    return s;
}

} // namespace kvl::testing
