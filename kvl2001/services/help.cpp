#include "kvl2001/services/help.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/services/trace_files.h"
#include "platform/file_case.h"

#include <QDir>
#include <QFileInfo>

namespace kvl {

namespace {

constexpr int16_t hoechsteHilfeID = 1360;

bool deutsch() { return G().Sprache == QLatin1String("D"); }

// Paths are kept in the stored form with "\"; this system uses "/".
QString systemPfad(QString pfad) { return pfad.replace(QLatin1Char('\\'), QLatin1Char('/')); }

} // namespace

void HilfeID_Zuweisen(vb::Control& steuerelement, int16_t Modus, int16_t ID)
{
    (void)Modus; // every caller sets the help context id
    auto& g = G();
    int16_t id = ID;
    if (id > hoechsteHilfeID)
        id = 1;
    else if (!g.HilfeSeiten.contains(id) || g.HilfeSeiten(id) == 0) // below 0 too: no page
        id = 0;
    steuerelement.setExtra(HelpContextID_Eigenschaft, static_cast<int>(id));
    g.HilfeID = id;
}

QString Hilfe_Seite(int16_t ID)
{
    if (ID == 0 || ID == 1)
        return QStringLiteral("Index.htm");
    if (ID >= 2 && ID <= 9999)
        return QStringLiteral("KVL2%1.htm").arg(ID, 4, 10, QLatin1Char('0'));
    return QStringLiteral("KVL2");
}

QString Hilfe_Datei()
{
    return G().HilfePfad + (deutsch() ? QStringLiteral("KVL2001d") : QStringLiteral("KVL2001e"));
}

void Hilfe_Zeigen(int16_t ID)
{
    if (ID < 1)
        return;
    D().HilfeOffen = -1;
    const QString datei = Hilfe_Datei();
    const QString seite = Hilfe_Seite(G().HilfeID);
    const QString titel = deutsch() ? QStringLiteral("Karvindol 2001 Hilfe") : QStringLiteral("Karvindol 2001 Help");

    if (HilfeAnzeige* anzeige = hilfeAnzeige()) {
        const QString ordner = vb::inAnyCase(systemPfad(datei));
        const QString pfad = vb::inAnyCase(ordner + QLatin1Char('/') + seite);
        QString meldung;
        if (!QFileInfo(ordner).isDir())
            meldung = (deutsch() ? QStringLiteral("Der Hilfe-Ordner fehlt: ") : QStringLiteral("The help folder is missing: ")) +
                      QDir::toNativeSeparators(ordner);
        else if (!QFileInfo(pfad).isFile())
            meldung = (deutsch() ? QStringLiteral("Die Hilfeseite fehlt: ") : QStringLiteral("The help page is missing: ")) +
                      QDir::toNativeSeparators(pfad);
        anzeige->zeigen(meldung.isEmpty() ? pfad : QString(), meldung, titel);
    }

    Trace_Error_Zeile(QStringLiteral(" Hilfe=") + datei + QStringLiteral(" Seite=") + seite);
}

void Hilfe_Taste(const vb::Control& fenster, int16_t& KeyCode)
{
    if (KeyCode != vbKeyF1)
        return;
    KeyCode = 0;
    auto& g = G();
    int16_t id = g.HilfeID;
    if (id <= 1) {
        id = static_cast<int16_t>(fenster.extra(HelpContextID_Eigenschaft).toInt());
        g.HilfeID = id;
    }
    Hilfe_Zeigen(id);
}

void Hilfe_Schliessen()
{
    auto& d = D();
    if (d.HilfeOffen == 0)
        return;
    // Only our own viewer is closed, found by itself rather than by a window
    // title, so another program's window is never touched and a viewer left
    // open across a language switch still closes.
    if (HilfeAnzeige* anzeige = hilfeAnzeige())
        anzeige->schliessen();
    d.HilfeOffen = 0;
}

} // namespace kvl
