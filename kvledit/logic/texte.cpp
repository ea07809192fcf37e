/*
 * Holds the editor's texts in a single name-to-text table that is refilled as a whole on each
 * language change. Both language functions go through fuellen, which also renews the help path and
 * the command descriptions and has the chosen command laid out again. Until one of them has run
 * the table is empty, and Tx throws.
 */
#include "kvledit/logic/texte.h"

#include "kvledit/logic/befehlsliste.h"
#include "kvledit/logic/ed_texte_daten.h"
#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "platform/platform_language.h"

#include <QHash>

#include <stdexcept>

namespace kvledit {

namespace {

QHash<QString, QString>& aktuell()
{
    static QHash<QString, QString> texte;
    return texte;
}

QString zeilen(const char8_t* text)
{
    QString s = QString::fromUtf8(reinterpret_cast<const char*>(text));
    // Only the texts get their ¶ replaced; the names keep it, so a lookup has to spell it out, as
    // in "Holen von ¶Zeile ".
    s.replace(QChar(0x00B6), Glob().Zeilenwechsel);
    return s;
}

void fuellen(bool deutsch)
{
    vb::setPlatformLanguage(deutsch ? vb::PlatformLanguage::German : vb::PlatformLanguage::English);
    auto& texte = aktuell();
    texte.clear();
    for (const TextEintrag& e : Texttabelle())
        texte.insert(QString::fromUtf8(reinterpret_cast<const char*>(e.name)), zeilen(deutsch ? e.deutsch : e.englisch));

    auto& g = Glob();
    g.EdHilfe_Pfad = g.Prog_Pfad + texte.value(QStringLiteral("Hilfedatei"));

    // The command descriptions come last, then the chosen command is laid
    // out again in the new language.
    const auto& befehle = Befehlstexte();
    for (int c = 1; c <= 28; ++c) {
        // Commands count from 1 but the text array from 0: command 28 takes entry 27.
        const BefehlText& b = befehle[static_cast<std::size_t>(c - 1)];
        g.Befehl_Tab(c, 1) = zeilen(deutsch ? b.deutsch : b.englisch);
    }
    g.Befehl_Auswahl = g.Akt_Befehl;
    Liste_Waehlen(g.Akt_Befehl);
    lstBefehle_Click();
}

} // namespace

const QString& Tx(const char8_t* name)
{
    const QString key = QString::fromUtf8(reinterpret_cast<const char*>(name));
    auto it = aktuell().constFind(key);
    if (it == aktuell().constEnd())
        throw std::logic_error("no editor text named " + key.toStdString());
    // The reference points into the table, which the next language change clears; copy the text to
    // keep it longer.
    return *it;
}

bool Tx_vorhanden(const QString& name) { return aktuell().contains(name); }

void EdTexte_Deutsch() { fuellen(true); }

void EdTexte_Englisch() { fuellen(false); }

} // namespace kvledit
