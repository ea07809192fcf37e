#include "kvl2001/mainwindow/recent_files.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/mainwindow/open_menu.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/found_file.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/texts/texts.h"
#include "platform/rare32.h"
#include "platform/ui_port.h"
#include "platform/vb_settings.h"

namespace kvl {

namespace {

const QString kApp = QStringLiteral("Karvindol 2001");

struct Liste {
    QString abschnitt;
    QString schluessel;
    vb::ControlArray& (*menue)();
};

vb::ControlArray& dateienMenue() { return frmKVL().MyFiles; }
vb::ControlArray& fahrplanMenue() { return frmKVL().MySchedules; }

const Liste& dateien()
{
    static const Liste l{QStringLiteral("Recent Files"), QStringLiteral("RecentFile"), dateienMenue};
    return l;
}

const Liste& fahrplaene()
{
    static const Liste l{QStringLiteral("Recent Schedules"), QStringLiteral("RecentSchedule"), fahrplanMenue};
    return l;
}

QString lesen(const Liste& l, int n)
{
    return vb::GetSetting(kApp, l.abschnitt, l.schluessel + QString::number(n));
}

void schreiben(const Liste& l, int n, const QString& wert)
{
    vb::SaveSetting(kApp, l.abschnitt, l.schluessel + QString::number(n), wert);
}

int16_t suchen(const Liste& l, const QString& name)
{
    vb::ControlArray& menue = l.menue();
    for (int i = 1; i <= 4; ++i)
        if (menue[i].caption() == name)
            return static_cast<int16_t>(i);
    return -1;
}

// Puts name first: the entries above its old place (all of them when it is
// new) move down one place, the fourth dropping out.
void nachVorn(const Liste& l, const QString& name)
{
    const int16_t p = suchen(l, name);
    const int von = p <= 0 ? 4 : p;
    for (int k = von; k >= 2; --k) {
        const QString wert = lesen(l, k - 1);
        if (!wert.isEmpty())
            schreiben(l, k, wert);
    }
    schreiben(l, 1, name);
}

} // namespace

void GetRecentFiles()
{
    const Liste& l = dateien();
    if (lesen(l, 1).isEmpty())
        return;
    const auto paare = vb::GetAllSettings(kApp, l.abschnitt);
    vb::ControlArray& menue = l.menue();
    for (int i = 0; i < paare.size() && i < 4; ++i) {
        menue[0].setVisible(true);
        menue[i + 1].setCaption(paare[i].second);
        menue[i + 1].setVisible(true);
    }
}

void GetRecentSchedules()
{
    const Liste& l = fahrplaene();
    // Keys of an old spelling that no part of the program writes any more.
    for (int n = 1; n <= 4; ++n) {
        const QString alt = QStringLiteral("RecentSchedules") + QString::number(n);
        if (!vb::GetSetting(kApp, l.abschnitt, alt).isEmpty())
            vb::DeleteSetting(kApp, l.abschnitt, alt);
    }
    if (lesen(l, 1).isEmpty())
        return;
    const auto paare = vb::GetAllSettings(kApp, l.abschnitt);
    vb::ControlArray& menue = l.menue();
    const bool zeigen = G().Fpl_Betrieb == 1;
    for (int i = 0; i < paare.size() && i <= 3; ++i) {
        menue[0].setVisible(zeigen);
        menue[i + 1].setCaption(paare[i].second);
        menue[i + 1].setVisible(zeigen);
    }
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
