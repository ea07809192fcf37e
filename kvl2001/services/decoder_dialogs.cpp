/*
 * Runs the open and save dialogs for decoder files. Both fill the shared cmdDialog through
 * vorbereiten, show it, and pass a chosen name through foundFile. The outcome is left in D():
 * Datei_OK is -1 with the name in Dec_Datei on success and 0 on failure. Closing the first dialog
 * without a choice leaves Datei_OK as it was, so a caller that must tell the cases apart sets it
 * beforehand.
 */
#include "kvl2001/services/decoder_dialogs.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/services/common_dialog.h"
#include "kvl2001/services/found_file.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/texts/texts.h"
#include "platform/rare32.h"
#include "platform/ui_port.h"
#include "platform/vb_msgbox.h"

#include <optional>

namespace kvl {

namespace {

enum class Art { Oeffnen, Speichern };

void vorbereiten(const QString& wort, const QString& name)
{
    const Texte& t = Txt();
    CommonDialogState& dialog = frmKVL().cmdDialog;
    dialog.InitDir = D().Dec_Ordner;
    dialog.DialogTitle = t.Datei_Auswahl_fuer + wort + t.Lokdecoder;
    dialog.FileName = name;
    dialog.Filter = t.Lokdecoder_DEC_dec;
    dialog.DefaultExt = QStringLiteral("dec");
    dialog.Flags = vb::cdlOFNHideReadOnly;
}

// Shows the dialog. False when showing it failed.
bool zeigen(Art art)
{
    return art == Art::Oeffnen ? Dialog_Oeffnen() : Dialog_Speichern();
}

// No choice: an empty name or the preset pattern still in the field.
bool ohneWahl(const QString& name)
{
    const QString n = Trim(name);
    return n.isEmpty() || n.startsWith(QLatin1Char('*'));
}

} // namespace

void Dec_Oeffnen()
{
    vorbereiten(Txt().LADEN, QStringLiteral("*.dec"));
    if (!zeigen(Art::Oeffnen)) {
        D().Datei_OK = 0;
        return;
    }
    const QString gewaehlt = frmKVL().cmdDialog.FileName;
    if (ohneWahl(gewaehlt))
        return;
    const auto gefunden = foundFile(gewaehlt, G().Antwort);
    if (!gefunden) {
        D().Datei_OK = 0;
        return;
    }
    const QString name = *gefunden;
    if (vb::Exist(name) != 0) {
        D().Dec_Datei = name;
        D().Datei_OK = -1;
    } else {
        vb::Beep();
        D().Datei_OK = 0;
    }
}

void Dec_Speichern()
{
    const Texte& t = Txt();
    auto& g = G();
    auto& d = D();
    for (;;) {
        // An empty name is offered when Dec_Datei holds one, the pattern otherwise; ohneWahl takes
        // both as no choice. Dec_Datei is cleared next, so a repeated round offers the pattern.
        vorbereiten(t.Speichern, Trim(d.Dec_Datei).isEmpty() ? QStringLiteral("*.dec") : QString());
        d.Dec_Datei.clear();
        if (!zeigen(Art::Speichern)) {
            d.Datei_OK = 0;
            return;
        }
        const QString gewaehlt = frmKVL().cmdDialog.FileName;
        if (ohneWahl(gewaehlt))
            return;
        d.Datei_OK = 0;
        // A file there in another case is the one replaced, as on the
        // system the files come from.
        const auto gefunden = foundFile(gewaehlt, g.Antwort);
        // Without a result the dialog comes up again, whereas Dec_Oeffnen gives up with Datei_OK
        // 0.
        if (!gefunden)
            continue;
        const QString name = *gefunden;
        // -1 stands for no question needed and is accepted below like Yes. Without this reset, a
        // No left from the previous round would reject a name that replaces nothing.
        g.Antwort = -1;
        if (vb::Exist(name) != 0)
            g.Antwort = static_cast<int16_t>(vb::MsgBox(
                name + g.Zeilenwechsel + g.FehlerTexte(12),
                vb::vbYesNoCancel | vb::vbQuestion | vb::vbDefaultButton2 | vb::vbSystemModal,
                t.KARVINDOL_2001_DATEI + t.Lokdecoder));
        if (g.Antwort == vb::vbCancel)
            return;
        if (g.Antwort == vb::vbNo)
            continue;
        if (g.Antwort != vb::vbYes && g.Antwort != -1)
            return;
        d.LadeDatei = name;
        g.Antwort = 0;
        d.Datei_OK = -1;
        d.Dec_Datei = name;
        return;
    }
}

} // namespace kvl
