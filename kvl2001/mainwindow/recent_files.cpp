#include "kvl2001/mainwindow/recent_files.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/mainwindow/open_menu.h"
#include "kvl2001/schedule/schedule_paths.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/found_file.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_case.h"
#include "platform/rare32.h"
#include "platform/ui_port.h"
#include "platform/vb_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace kvl {

namespace {

const QString kApp = QStringLiteral("Karvindol 2001");
constexpr int kEintraege = 4;

// A layout is kept by the path it was read from, a name given relative to
// the working folder (the command line's) with that folder, so that the
// entry opens the same file from any folder and the same file opened by
// another name stands once.
QString anlagenPfad(const QString& name)
{
    return QDir::cleanPath(QFileInfo(vb::inAnyCase(name)).absoluteFilePath());
}

// A schedule is kept by the path the loader opens for its name: a layout or
// the command line may name it relative or as a path of another machine.
QString fahrplanPfad(const QString& name) { return Fpl_Pfad(name); }

struct Liste {
    QString abschnitt;
    QString schluessel;
    vb::ControlArray& (*menue)();
    QString (*vollerPfad)(const QString&);
    // The name spelt as a path of this system, the disk not looked at.
    QString (*schreibweise)(const QString&);
    // The layout items are there as designed also without a file; a
    // schedule item shows only with one.
    bool leerSichtbar;
};

vb::ControlArray& dateienMenue() { return frmKVL().MyFiles; }
vb::ControlArray& fahrplanMenue() { return frmKVL().MySchedules; }

const Liste& dateien()
{
    static const Liste l{QStringLiteral("Recent Files"), QStringLiteral("RecentFile"), dateienMenue, anlagenPfad,
                         [](const QString& name) { return name; }, true};
    return l;
}

const Liste& fahrplaene()
{
    static const Liste l{QStringLiteral("Recent Schedules"), QStringLiteral("RecentSchedule"), fahrplanMenue,
                         fahrplanPfad, Fpl_Schreibweise, false};
    return l;
}

QString schluessel(const Liste& l, int n) { return l.schluessel + QString::number(n); }

QString lesen(const Liste& l, int n) { return vb::GetSetting(kApp, l.abschnitt, schluessel(l, n)); }

void ablegen(const Liste& l, const QStringList& werte)
{
    for (int n = 1; n <= kEintraege; ++n) {
        if (n <= werte.size())
            vb::SaveSetting(kApp, l.abschnitt, schluessel(l, n), werte[n - 1]);
        else if (!lesen(l, n).isEmpty())
            vb::DeleteSetting(kApp, l.abschnitt, schluessel(l, n));
    }
}

// A stored entry as the list shows it. The writers store full paths: one
// is taken as it stands, the disk not looked at. A list written before
// files were kept so holds names relative to the folder a program was
// started in; such a name is made full with the working folder only where
// it names a file there, and is otherwise shown as stored.
QString gelesen(const Liste& l, const QString& wert)
{
    const QString schreibweise = l.schreibweise(wert);
    if (QDir::isAbsolutePath(schreibweise))
        return QDir::cleanPath(schreibweise);
    const QString pfad = l.vollerPfad(wert);
    return QFileInfo(pfad).isFile() ? pfad : wert;
}

// What tells two entries for one file: for a file that exists, the file
// itself (its device and inode: a disk that matches names in any case, a
// vfat stick, knows both spellings of one name, and links and "." and ".."
// reach it by other paths as well); for a name of no file the full path it
// stands for.
QString derselbe(const Liste& l, const QString& name)
{
    const QString pfad = l.vollerPfad(name);
    struct stat st {};
    if (::stat(QFile::encodeName(pfad).constData(), &st) == 0)
        return QStringLiteral("\x01%1:%2").arg(st.st_dev).arg(st.st_ino);
    return pfad;
}

// The list each file once, newest first, each entry as it is stored. A list
// written before (the same layout under its bare name three times) is
// written back as it is now read, so that the store and the menu count the
// same entries; a list read as it is stored is left as it is.
QStringList liste(const Liste& l)
{
    QStringList vorher;
    QStringList werte;
    QStringList dateien;
    for (int n = 1; n <= kEintraege; ++n) {
        const QString wert = lesen(l, n);
        vorher << wert;
        if (wert.trimmed().isEmpty())
            continue;
        const QString pfad = gelesen(l, wert);
        const QString datei = derselbe(l, pfad);
        if (!dateien.contains(datei)) {
            werte << pfad;
            dateien << datei;
        }
    }
    QStringList stehtAn = werte;
    while (stehtAn.size() < kEintraege)
        stehtAn << QString();
    if (stehtAn != vorher)
        ablegen(l, werte);
    return werte;
}

// The captions of the list's items; items past its end are emptied. An
// empty list leaves the menu as it is.
void menueFuellen(const Liste& l, bool zeigen)
{
    const QStringList werte = liste(l);
    if (werte.isEmpty())
        return;
    vb::ControlArray& menue = l.menue();
    menue[0].setVisible(zeigen);
    for (int i = 1; i <= kEintraege; ++i) {
        if (i <= werte.size()) {
            menue[i].setCaption(werte[i - 1]);
            menue[i].setVisible(zeigen);
        } else if (!menue[i].caption().isEmpty()) {
            menue[i].setCaption(QString());
            if (!l.leerSichtbar)
                menue[i].setVisible(false);
        }
    }
}

int16_t suchen(const Liste& l, const QString& name)
{
    const QString datei = derselbe(l, name);
    vb::ControlArray& menue = l.menue();
    for (int i = 1; i <= kEintraege; ++i) {
        const QString eintrag = menue[i].caption();
        if (!eintrag.trimmed().isEmpty() && derselbe(l, eintrag) == datei)
            return static_cast<int16_t>(i);
    }
    return -1;
}

// Puts the file first, by the name it was opened by: the entries above its
// old place (all of them when it is new) move down one place, the fourth
// dropping out. The place is looked up in the store, not in the menu: the
// command line opens its files before the start-up has read the lists into
// the menu.
void nachVorn(const Liste& l, const QString& name)
{
    if (name.trimmed().isEmpty())
        return;
    const QString pfad = l.vollerPfad(name);
    const QString datei = derselbe(l, pfad);
    QStringList werte = liste(l);
    werte.removeIf([&](const QString& wert) { return derselbe(l, wert) == datei; });
    werte.prepend(pfad);
    ablegen(l, werte.mid(0, kEintraege));
}

} // namespace

void GetRecentFiles() { menueFuellen(dateien(), true); }

void GetRecentSchedules()
{
    const Liste& l = fahrplaene();
    // Keys of an old spelling that no part of the program writes any more.
    for (int n = 1; n <= 4; ++n) {
        const QString alt = QStringLiteral("RecentSchedules") + QString::number(n);
        if (!vb::GetSetting(kApp, l.abschnitt, alt).isEmpty())
            vb::DeleteSetting(kApp, l.abschnitt, alt);
    }
    menueFuellen(l, G().Fpl_Betrieb == 1);
}

void WriteRecentFiles(const QString& name) { nachVorn(dateien(), name); }
void WriteRecentSchedules(const QString& name) { nachVorn(fahrplaene(), name); }
int16_t OnMyFileList(const QString& name) { return suchen(dateien(), name); }
int16_t OnMyScheduleList(const QString& name) { return suchen(fahrplaene(), name); }

void frmKVL_MyFiles_Click(int Index)
{
    FrmKVL& f = frmKVL();
    f.trmTimer1.setEnabled(false);
    // Item 0 is the separator above the list.
    if (Index < 1 || !f.MyFiles.exists(Index))
        return;
    const QString eintrag = f.MyFiles[Index].caption();
    if (eintrag.trimmed().isEmpty())
        return;
    const auto gefunden = foundFile(eintrag, G().Antwort);
    if (!gefunden)
        return;
    const QString datei = *gefunden;
    if (vb::Exist(datei) != 0) {
        D().LadeDatei = datei;
        HF().Ladequelle = QStringLiteral("M");
        frmKVL_EinlMen_Click(0);
        frmKVL_EinlMen_Click(1);
    } else {
        Fehler_Melden(26014, 0, vb::vbRetryCancel, datei, G().Antwort);
    }
}

void frmKVL_MySchedules_Click(int Index)
{
    FrmKVL& f = frmKVL();
    if (Index < 1 || !f.MySchedules.exists(Index))
        return;
    const QString eintrag = f.MySchedules[Index].caption();
    if (eintrag.trimmed().isEmpty())
        return;
    const auto gefunden = foundFile(eintrag, G().Antwort);
    if (!gefunden)
        return;
    const QString datei = *gefunden;
    if (vb::Exist(datei) != 0) {
        D().LadeDatei = datei;
        HF().Fpl_AusListe = -1;
        frmKVL_EinlMen_Click(2);
    } else {
        HF().Ende_Antwort = static_cast<int16_t>(
            vb::MsgBox(datei + QStringLiteral("\r\n") + Txt().Datei_nicht_vorhanden,
                       vb::vbOKOnly + vb::vbCritical + vb::vbSystemModal, Txt().Einlesen_Open));
        HF().Ende_Antwort = 9;
    }
}

} // namespace kvl
