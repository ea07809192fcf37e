#include "kvledit/logic/dateien.h"

#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "kvledit/logic/texte.h"
#include "kvledit/logic/zeilen.h"
#include "platform/file_case.h"
#include "platform/file_channel.h"
#include "platform/rare32.h"
#include "platform/ui_port.h"
#include "platform/vb_settings.h"
#include "platform/vb_strings.h"

#include <QStringList>

#include <optional>

namespace kvledit {

namespace {

QString schluessel(int k) { return QStringLiteral("RecentSchedule%1").arg(k); }

bool zeilenVorhanden()
{
    const auto& g = Glob();
    for (int r = 1; r <= g.Zeilen_Anzahl; ++r)
        if (!vb::Trim(g.Zeilen_Tab[r]).isEmpty())
            return true;
    return false;
}

QString frageTitel()
{
    return Glob().Datei_Pfad.isEmpty() ? Tx(u8"Neue Datei") : Glob().Datei_Pfad;
}

// A file that cannot be read or written: its name and the reason in a box.
void Dateifehler(const QString& name, const QString& grund, const char8_t* titel)
{
    vb::MsgBox(name + Glob().Zeilenwechsel + grund, vb::vbCritical, Tx(titel));
}

// The name to keep for a file opened or replaced by a typed or listed name
// (vb::foundName); nothing, after the box, when it matches several files in
// other cases.
std::optional<QString> gefundenerName(const QString& name, const char8_t* titel)
{
    try {
        return vb::foundName(name);
    } catch (const vb::VbError& e) {
        Dateifehler(name, e.description() + QStringLiteral(" (") + QString::number(e.number()) + QLatin1Char(')'),
                    titel);
        return std::nullopt;
    }
}

// Where the folder ends in a path: names from this system's dialog use "/",
// stored names "\".
qsizetype letzterTrenner(const QString& pfad)
{
    return std::max(pfad.lastIndexOf(QLatin1Char('\\')), pfad.lastIndexOf(QLatin1Char('/')));
}

// The dialogs open in the folder of the schedule last opened or saved, so
// that a save offers the file in its own place; before any, in the
// program's folder (the UI port opens the working folder where that names
// none on this system).
QString startordner()
{
    const QString& pfad = Glob().Datei_Pfad;
    const qsizetype p = letzterTrenner(pfad);
    return p < 0 ? Tx(u8"Startordner") : pfad.left(p + 1);
}

vb::FileDialogRequest dialog(const char8_t* titel, const QString& name)
{
    vb::FileDialogRequest r;
    r.title = Tx(titel);
    r.filter = Tx(u8"Dateifilter");
    r.filterIndex = 2;
    r.initDir = startordner();
    r.fileName = name;
    return r;
}

void Tabelle_Neu()
{
    Tabelle_Leeren();
    msk(0).setText(QStringLiteral("1"));
    for (int i = 1; i <= 7; ++i)
        msk(i).setText(QString());
    W().KVLEdit.setCaption(Tx(u8" F A H R P L A N - E D I T O R   für   K A R V I N D O L  2 0 0 1"));
}

// Save; true when the file was written.
bool Sichern()
{
    auto& g = Glob();
    const auto wahl = vb::ui().fileSave(dialog(u8"Titel_Sichern", g.Datei_Name.isEmpty() ? QStringLiteral("*.sfp") : g.Datei_Name));
    if (!wahl) {
        g.Dialog_Abbruch = 3;
        return false;
    }
    // A schedule there in another case is the one replaced, as on the
    // system the files come from, not joined by a second file.
    const auto gefunden = gefundenerName(*wahl, u8"Sichern");
    if (!gefunden)
        return false;
    const QString name = *gefunden;
    if (vb::Exist(name) != 0) {
        g.EdAntwort = static_cast<int16_t>(vb::MsgBox(name + QStringLiteral("\r\n") + Tx(u8"Datei vorhanden, überschreiben?"),
                                                      vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, Tx(u8"Sichern")));
        if (g.EdAntwort == vb::vbNo)
            return false;
    }
    g.EdAntwort = 9;
    try {
        // Written beside the file and renamed over it, so a failed save
        // keeps the last good file.
        vb::FileChannel datei(name, vb::OpenMode::Output);
        for (int r = 1; r <= g.Zeilen_Anzahl; ++r)
            if (!vb::Trim(g.Zeilen_Tab[r]).isEmpty())
                datei.print(g.Zeilen_Tab[r]);
        datei.commit();
    } catch (const vb::VbError& e) {
        Dateifehler(name, Tx(u8"Datei kann nicht geschrieben werden") + QStringLiteral(" (") + e.description() + QLatin1Char(')'),
                    u8"Sichern");
        return false;
    }
    g.Datei_Pfad = name;
    // The next save offers the file just written, in its folder, not the
    // name of the one opened before in that folder.
    Dateiname_Abtrennen();
    WriteRecentFiles(g.Datei_Pfad);
    GetRecentFiles();
    g.EdGeaendert = 0;
    g.Dialog_Abbruch = 0;
    Fenstertitel_Setzen();
    return true;
}

// The question of New and Open; false when the user wanted the data saved
// and nothing was written, so the lines must stay.
bool Neu_Fragen()
{
    auto& g = Glob();
    if (g.EdGeaendert == -1 && zeilenVorhanden()) {
        g.EdAntwort = static_cast<int16_t>(vb::MsgBox(Tx(u8"Sichern aktuelle Daten?"), vb::vbYesNo, frageTitel()));
        if (g.EdAntwort == vb::vbYes && !Sichern()) {
            g.EdAntwort = 9;
            return false;
        }
    }
    g.EdAntwort = 9;
    return true;
}

// Reads every line of the file; false (with the box) when it cannot.
bool Datei_Lesen(const QString& name, QStringList& zeilen)
{
    try {
        vb::FileChannel datei(name, vb::OpenMode::Input);
        while (!datei.eof()) {
            if (zeilen.size() >= Max_Zeilen) {
                Dateifehler(name, Tx(u8"Datei hat mehr als 9999 Zeilen"), u8"Einlesen");
                return false;
            }
            zeilen.append(datei.lineInput());
        }
    } catch (const vb::VbError& e) {
        Dateifehler(name, Tx(u8"Datei kann nicht gelesen werden") + QStringLiteral(" (") + e.description() + QLatin1Char(')'),
                    u8"Einlesen");
        return false;
    }
    return true;
}

void Einlesen()
{
    auto& g = Glob();
    if (!Neu_Fragen())
        return;
    QString name = g.Datei_Pfad;
    if (g.Ohne_Dialog != -1) {
        const auto wahl = vb::ui().fileOpen(dialog(u8"Titel_Einlesen", QStringLiteral("*.sfp")));
        if (!wahl) {
            g.Dialog_Abbruch = 2;
            return;
        }
        name = *wahl;
    }
    g.Ohne_Dialog = 0;
    // Kept in the file's own spelling, so that a save goes back to it.
    const auto gefunden = gefundenerName(name, u8"Einlesen");
    if (!gefunden)
        return;
    name = *gefunden;
    QStringList zeilen;
    if (!Datei_Lesen(name, zeilen))
        return;

    Tabelle_Neu();
    g.Datei_Pfad = name;
    Dateiname_Abtrennen();
    auto& grid = W().KVLEdit.grdFahrpl;
    for (int n = 1; n <= zeilen.size(); ++n) {
        if (n >= g.Zeilen_Anzahl) {
            const int m = std::max(n % 10, 1);
            Tab_Erweitern(static_cast<int16_t>(10 - m));
        }
        g.Zeilen_Tab[n] = zeilen[n - 1];
        grid.setTextMatrix(n, 1, g.Zeilen_Tab[n]);
    }
    g.EdGeaendert = 0;
    grid.setRow(1);
    msk(0).setText(QStringLiteral("1"));
    WriteRecentFiles(g.Datei_Pfad);
    GetRecentFiles();
    g.Dialog_Abbruch = 0;
    Fenstertitel_Setzen();
}

void Programmende()
{
    auto& g = Glob();
    g.Dialog_Abbruch = 0;
    if (g.EdGeaendert == -1 && zeilenVorhanden()) {
        g.EdAntwort = static_cast<int16_t>(vb::MsgBox(Tx(u8"Sichern aktuelle Daten?"),
                                                      vb::vbYesNoCancel + vb::vbQuestion + vb::vbDefaultButton3, frageTitel()));
        if (g.EdAntwort == vb::vbCancel)
            return;
        // Yes with nothing written keeps the program and its lines.
        if (g.EdAntwort == vb::vbYes && !Sichern())
            return;
    }
    g.Programm_Beendet = true;
    if (UI().Programm_Beenden)
        UI().Programm_Beenden();
}

} // namespace

void Fenstertitel_Setzen()
{
    const QString titel = Tx(u8" F A H R P L A N - E D I T O R   für   K A R V I N D O L  2 0 0 1");
    const QString pfad = vb::Trim(Glob().Datei_Pfad);
    W().KVLEdit.setCaption(pfad.isEmpty() ? titel : titel + QStringLiteral("   ") + pfad);
}

void menDat_Click(int16_t& Index)
{
    switch (Index) {
    case 1:
        if (Neu_Fragen())
            Tabelle_Neu();
        break;
    case 2:
        Einlesen();
        break;
    case 3:
        Sichern();
        break;
    case 4:
        Programmende();
        break;
    default:
        break;
    }
}

void MyFiles_Click(int16_t Index)
{
    auto& g = Glob();
    const auto gefunden = gefundenerName(W().KVLEdit.Myfiles[Index].caption(), u8"Einlesen");
    if (!gefunden)
        return;
    const QString name = *gefunden;
    if (vb::Exist(name) == 0) {
        vb::MsgBox(name + g.Zeilenwechsel + Tx(u8"Datei nicht vorhanden"), vb::vbCritical, Tx(u8"Einlesen"));
        g.EdAntwort = 9;
        return;
    }
    g.Datei_Pfad = name;
    g.Ohne_Dialog = -1;
    int16_t oeffnen = 2;
    menDat_Click(oeffnen);
}

int16_t OnMyFileList(const QString& name)
{
    auto& files = W().KVLEdit.Myfiles;
    for (int16_t k = 1; k <= 4; ++k)
        if (files[k].caption() == name)
            return k;
    return -1;
}

void GetRecentFiles()
{
    for (int k = 1; k <= 5; ++k) {
        const QString alt = QStringLiteral("RecentFile%1").arg(k);
        if (!vb::GetSetting(Reg_Anwendung, Reg_Abschnitt, alt).isEmpty())
            vb::DeleteSetting(Reg_Anwendung, Reg_Abschnitt, alt);
    }
    auto& files = W().KVLEdit.Myfiles;
    if (vb::GetSetting(Reg_Anwendung, Reg_Abschnitt, schluessel(1)).isEmpty())
        return;
    files[0].setCaption(QStringLiteral("-"));
    files[0].setVisible(true);
    for (int k = 1; k <= 4; ++k) {
        const QString name = vb::GetSetting(Reg_Anwendung, Reg_Abschnitt, schluessel(k));
        files[k].setCaption(name);
        files[k].setVisible(!name.isEmpty());
    }
}

void WriteRecentFiles(const QString& name)
{
    const int16_t p = OnMyFileList(name);
    if (p >= 1 && p <= 4) {
        for (int k = p; k >= 2; --k) {
            const QString v = vb::GetSetting(Reg_Anwendung, Reg_Abschnitt, schluessel(k - 1));
            if (!v.isEmpty())
                vb::SaveSetting(Reg_Anwendung, Reg_Abschnitt, schluessel(k), v);
        }
    } else {
        for (int k = 3; k >= 1; --k) {
            const QString v = vb::GetSetting(Reg_Anwendung, Reg_Abschnitt, schluessel(k));
            if (!v.isEmpty())
                vb::SaveSetting(Reg_Anwendung, Reg_Abschnitt, schluessel(k + 1), v);
        }
    }
    vb::SaveSetting(Reg_Anwendung, Reg_Abschnitt, schluessel(1), name);
}

void Dateiname_Abtrennen()
{
    auto& g = Glob();
    const qsizetype p = letzterTrenner(g.Datei_Pfad);
    g.Datei_Name = p < 0 ? QString() : g.Datei_Pfad.mid(p + 1);
}

} // namespace kvledit
