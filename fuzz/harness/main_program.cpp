/*
 * Builds the process-wide program state that the reader and receiver targets work on, and tests
 * its tables against its settings. The start clears globals, hooks and module data, then connects
 * the modules through their hooks, and only then runs Initialize. The targets call it once from
 * einrichten(), keep a copy of the resulting globals and put that back before each input, so the
 * start is not repeated. After an input the check reads the same globals and changes nothing.
 */
#include "fuzz/harness/main_program.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/redraw.h"
#include "kvl2001/drawing/signals/connect_signals.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/engine/connect_engine.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/engine/engine_hooks.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/link/connect_link.h"
#include "kvl2001/link/dimax_data.h"
#include "kvl2001/link/dimax_receiver.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/xpressnet_data.h"
#include "kvl2001/link/xpressnet_receiver.h"
#include "kvl2001/services/connect_services.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_table.h"
#include "tests/support/fixed_environment.h"

#include <QDir>
#include <QTemporaryDir>

namespace kvl::fuzz {

namespace {

// Compares the last valid index, not the element count. bruch is written only on a mismatch, so in
// a chain of || the message names the first table that fails.
template <typename T>
bool passt(const T& tabelle, int obergrenze, QString& bruch, const char* name)
{
    if (tabelle.ubound() == obergrenze)
        return true;
    bruch = QStringLiteral("%1 ends at %2, the settings say %3").arg(QLatin1String(name)).arg(tabelle.ubound()).arg(obergrenze);
    return false;
}

} // namespace

void Hauptprogramm_Starten()
{
    // Trace files and the check point go to a folder of this process.
    static QTemporaryDir datenOrdner;
    // Set before Initialize runs, so that paths derived from it already lie in the temporary
    // folder. The folder is static and lasts until the process exits.
    qputenv("XDG_DATA_HOME", datenOrdner.path().toUtf8());
    vb::files().abandonAll();
    vb::files().setPrintDecimalPoint(u'.');
    // The resets stand before the connections below, because clearing a hook afterwards would undo
    // its connection.
    resetGlobals();
    resetForms();
    Texte_Zuruecksetzen();
    resetCoreHooks();
    resetDiensteHooks();
    resetDiensteDaten();
    resetDateiDaten();
    resetFilesHooks();
    resetDrawingHooks();
    resetLinkHooks();
    resetLinkDaten();
    resetLenzEmpfang();
    resetDimaxEmpfang();
    resetEngineHooks();
    resetEngineDaten();
    // The fixed machine of the tests.
    setStartEnvironment(testing::fixedEnvironment());

    connectServices();
    // A request to end the process returns to its caller here, so the fuzz run goes on. It is
    // assigned after connectServices() so that this empty function is the one left in place.
    diensteHooks().Prozess_Beenden = [] {};
    auto& r = coreHooks().Laufzustand_Ruecksetzen;
    r.push_back(Dateien_Laufzustand_Ruecksetzen);
    r.push_back(resetTransferVars);
    r.push_back(resetPlatzierZustand);
    connectLink();
    connectXpressNet();
    connectDimax();
    setDiagramPicture(&frmAbl().picGlBild);
    connectSignalRenderer();
    connectTurnoutAndArrowFigures();
    // FD() is read at each call, so a path changed by a later input is seen.
    setAnlagePfadQuelle([] { return FD().AnlagePfad; });
    FilesHooks& f = filesHooks();
    f.Gleisbild_Zeichnen = [](int16_t modus) { Gleisbild_Zeichnen(modus); };
    // A layout names its background picture: a fuzzed name is never opened.
    f.Bild_Laden = [](const QString&) { return false; };
    Engine_Verbinden();

    int16_t modus = 0;
    Initialize(modus);
    Texte_Deutsch();
}

// Returns the first broken rule only. The check-point target skips it when the read ended early,
// since the tables may then not match the settings.
QString Tabellen_Pruefen()
{
    const Glob& g = G();
    QString bruch;
    if (g.MaxRM < 0 || g.MaxSym < 0 || g.MaxMag < 0 || g.MaxLok < 0)
        return QStringLiteral("a table size below 0");
    if (g.MaxRM_real > g.MaxRM)
        return QStringLiteral("more real feedback modules than modules");
    // The bounds follow from the settings: with MaxRM = 2, Kont_Tab and bTime must end at 32, and
    // with MaxMag = 5, Mag_Teil_Tab must end at 10. A table that is too long fails as well as one
    // that is too short.
    if (!passt(g.Sym_Tab, g.MaxSym, bruch, "Sym_Tab") || !passt(g.Mag_Tab, g.MaxMag, bruch, "Mag_Tab")
        || !passt(g.VS_Tab, g.MaxMag, bruch, "VS_Tab") || !passt(g.Mag_Teil_Tab, 2 * g.MaxMag, bruch, "Mag_Teil_Tab")
        || !passt(g.Kont_Tab, 16 * g.MaxRM, bruch, "Kont_Tab") || !passt(g.bTime, 16 * g.MaxRM, bruch, "bTime")
        || !passt(g.Lok_Tab, g.MaxLok, bruch, "Lok_Tab") || !passt(g.Lok_Wert, g.MaxLok, bruch, "Lok_Wert")
        || !passt(g.FSt_Kopf, g.MaxFst + 1, bruch, "FSt_Kopf"))
        return bruch;
    return {};
}

} // namespace kvl::fuzz
