// Run-time block of the load command N: loads a schedule file into the own
// or another slot and starts that slot at a line or a label.

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/schedule/loader.h"
#include "kvl2001/schedule/run.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

namespace {

// File and label of a line that lost its own fields (a check point keeps
// only the display text): taken back out of the display text.
FplLadeZiel ausAnzeige(const QString& anzeige)
{
    FplLadeZiel ziel;
    const QString kopf = Txt().Laden + QStringLiteral(": ");
    QString rest = anzeige.startsWith(kopf) ? anzeige.mid(kopf.size()) : anzeige;
    rest = vb::Trim(rest);
    const qsizetype blank = rest.indexOf(u' ');
    ziel.Datei = blank < 0 ? rest : rest.left(blank);
    const qsizetype p = anzeige.indexOf(QStringLiteral(" St-Fpl:"));
    if (p >= 0)
        ziel.Marke = vb::Trim(anzeige.mid(p + 8));
    return ziel;
}

} // namespace

void Fpl_Laden_Ausfuehren(const FplZeile_Satz& z)
{
    Glob& g = G();
    FplLauf& l = FL();
    const Texte& t = Txt();
    FrmKVL& k = frmKVL();
    const int eigen = l.Fpl_AktNr;
    const int16_t nZeile = l.Fpl_AktZeile[0];
    const FplLadeZiel ziel = l.LadeZiele.contains(nZeile) ? l.LadeZiele.value(nZeile) : ausAnzeige(z.Anzeige);
    const int16_t startModus = z.Modus;
    const QString anzeige = z.Anzeige;
    D().LadeDatei = ziel.Datei;
    const int schwelle = k.trfCom.rThreshold();
    k.trfCom.setRThreshold(0);
    int16_t slot = z.Verkn >= 1 && z.Verkn <= g.AnzFpl ? z.Verkn : static_cast<int16_t>(eigen);
    l.Fpl_LadeNr = slot;
    const QString marke = vb::Trim(ziel.Marke);

    // The load moves the interpreter's place; it comes back, and so does the
    // receive threshold, also when the visit is left after an error box.
    struct Zurueck {
        std::array<int16_t, 2> aktZeile;
        int16_t aktNr;
        int schwelle;
        void platz() const
        {
            FL().Fpl_AktZeile = aktZeile;
            FL().Fpl_AktNr = aktNr;
        }
        ~Zurueck()
        {
            platz();
            frmKVL().trfCom.setRThreshold(schwelle);
        }
    } zurueck{l.Fpl_AktZeile, static_cast<int16_t>(eigen), schwelle};
    Fpl_Schritt([&] {
        zurueck.platz();
        int16_t antwort = 0;
        Fahrplan_Datei_Laden(slot, antwort);
    });
    zurueck.platz();

    g.Fpl_Namen(slot) = Fpl_Name_Aus_Datei(ziel.Datei);
    if (k.vsbFplName.value() == -slot) {
        k.lblFplName.setForeColor(FplFarbe_Blau);
        k.lblFplName.setCaption(CStr(slot) + QStringLiteral(": ") + Fpl_Name_Kurz(g.Fpl_Namen(slot)));
    }
    Fpl_Satz& s = g.Fpl_Tab(slot);
    s.LaufZeile = static_cast<int16_t>(s.ErsteZeile + std::max<int16_t>(startModus, 0) - 1);
    s.Status = FplStatus_Laeuft;
    s.WarteZeile = 0;

    bool markeFehlt = false;
    if (!marke.isEmpty()) {
        int gefunden = 0;
        for (int a = 1; a <= g.MaxFplAdr && gefunden == 0; ++a)
            if (vb::Trim(g.Fpl_AdrName(a, slot)) == marke && g.Fpl_AdrZeile(a, slot) > 0)
                gefunden = g.Fpl_AdrZeile(a, slot);
        if (gefunden > 0) {
            s.LaufZeile = static_cast<int16_t>(gefunden - 1);
            const QString such = QStringLiteral("(") + CStr(slot) + QStringLiteral(":");
            const qsizetype p = anzeige.indexOf(such);
            if (slot != eigen && p >= 0) {
                l.Fpl_AnzText = anzeige.left(p + 1) + CStr(slot) + QStringLiteral(":St-Fpl:") + marke +
                                QStringLiteral("=") + CStr(gefunden - s.ErsteZeile + 1) + QStringLiteral(")");
                if (g.FplZeilen(nZeile).Befehl == 'N')
                    g.FplZeilen(nZeile).Anzeige = l.Fpl_AnzText;
            }
        } else {
            // A label the schedule lacks: it starts on its first line.
            s.LaufZeile = static_cast<int16_t>(s.ErsteZeile - 1);
            markeFehlt = true;
        }
    }
    Fpl_Zeigen();
    if (markeFehlt) {
        const QString fehlt = t.nicht_vorhanden_unausgefuehrter;
        l.Fpl_AnzText = t.Definition + QStringLiteral("(St-Fpl:") + marke + QStringLiteral(")") +
                        fehlt.left(std::max<qsizetype>(fehlt.indexOf(u','), 0));
        Fpl_Notiz();
    }
}

} // namespace kvl
