// The decoder-file load of the decoder window: any bytes as a *.dec file,
// chosen in the open dialog and loaded by the window's read-from-file
// button, with the checks, the display and the identification behind it.
// Afterwards: a file refused or damaged as a whole changed no CV; a file
// taken left every CV within 0..255, the window's markers cleared and every
// scroll bar inside its range.

#include "fuzz/harness/harness.h"
#include "fuzz/harness/main_program.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/lodec_daten.h"
#include "kvl2001/editors/lodec_dialog.h"
#include "kvl2001/forms/frm_lodec.h"
#include "kvl2001/services/service_data.h"
#include "platform/file_table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

// The harness's answers, except that the open dialog chooses the input.
class DateiPort final : public vb::UiPort {
public:
    QString datei;
    int msgBox(const QString& p, int s, const QString& t) override { return kvl::fuzz::antworten().msgBox(p, s, t); }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> fileOpen(const vb::FileDialogRequest&) override { return datei; }
    std::optional<QString> fileSave(const vb::FileDialogRequest&) override { return std::nullopt; }
    std::optional<vb::FontChoice> chooseFont(const QString&, const vb::FontChoice&) override { return std::nullopt; }
    std::optional<uint32_t> chooseColor(const QString&, uint32_t) override { return std::nullopt; }
    void beep() override {}
    void showModal(const QString&) override {}
};

bool imBereich(const vb::Control& c) { return c.value() >= c.min() && c.value() <= c.max(); }

struct Decoder_Ziel : kvl::fuzz::Ziel {
    QTemporaryDir ordner{QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/decoder-fuzz-XXXXXX")
                                                    : QDir::tempPath() + QStringLiteral("/decoder-fuzz-XXXXXX")};
    DateiPort port;
    std::vector<int16_t> vorher;

    void einrichten() override
    {
        kvl::fuzz::Hauptprogramm_Starten();
        port.datei = ordner.path() + QStringLiteral("/fuzz.dec");
        vb::installUi(&port);
    }
    void ruecksetzen() override
    {
        vb::files().abandonAll();
        kvl::resetLoDecDaten();
        kvl::frmLoDec_Laden();
    }
    void lauf(kvl::fuzz::Eingabe& e) override
    {
        QFile f(port.datei);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            kvl::fuzz::Befund(QStringLiteral("cannot write ") + port.datei);
        f.write(e.rest());
        f.close();
        const auto& werte = kvl::G().CV_Werte;
        vorher.assign(werte.ubound() + 1, 0);
        for (int cv = 0; cv <= werte.ubound(); ++cv)
            vorher[cv] = werte(cv);
        kvl::frmLoDec_sevInout_Click(0);
    }
    QString pruefen() override
    {
        const auto& g = kvl::G();
        kvl::FrmLoDec& f = kvl::frmLoDec();
        const kvl::LoDec_Daten& d = kvl::LD();
        if (d.CV_DateiLaden != 0 || d.CV_Lauf != 0 || f.sevInout[0].tag() != QLatin1String("0"))
            return QStringLiteral("a marker of the load is still set");
        const QString hinweis = f.slbHinweis.caption();
        if (!hinweis.contains(port.datei))
            return QStringLiteral("no result in the message line: ") + hinweis;
        const bool genommen = hinweis.contains(QStringLiteral(" OK : ")) || hinweis.endsWith(QLatin1Char(')'));
        if (!genommen)
            return QStringLiteral("unexpected message: ") + hinweis;
        // Refused header or damaged file: the store as before.
        const bool unveraendert = hinweis.contains(QStringLiteral("(62: ")) || hinweis.contains(QStringLiteral("(13: ")) ||
                                  hinweis.contains(QStringLiteral("(6: "));
        for (int cv = 1; cv <= g.CV_Werte.ubound(); ++cv) {
            const int w = g.CV_Werte(cv);
            if (unveraendert && w != vorher[cv])
                return QStringLiteral("CV%1 changed by a damaged file").arg(cv);
            if (w < 0 || w > 255)
                return QStringLiteral("CV%1 holds %2").arg(cv).arg(w);
        }
        for (int i : f.vscEWert.indexes())
            if (!imBereich(f.vscEWert[i]))
                return QStringLiteral("vscEWert(%1) outside its range").arg(i);
        for (int i = 0; i <= 27; ++i)
            if (!imBereich(f.vscEprom[i]))
                return QStringLiteral("vscEprom(%1) outside its range").arg(i);
        return kvl::fuzz::Tabellen_Pruefen();
    }
};

} // namespace

KVL_FUZZ_ZIEL(Decoder_Ziel)
