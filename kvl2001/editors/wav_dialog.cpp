// The sound dialog: it has no edit buffer; it works on its own fields and
// writes record n of Wav_Tab on OK.

#include "kvl2001/editors/wav_dialog.h"

#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/circle_sound.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/redraw.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/engine/sound.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_wav.h"
#include "kvl2001/services/common_dialog.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_case.h"
#include "platform/rare32.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

#include <QFileInfo>

namespace kvl {

namespace {

// Edits one sound: its number, its file and its remark. The form's tag separates a new sound from
// an existing one, and frmWav_Load sets it from ZG().Akt_WavNr. The change handlers of the number
// and file fields steer the Test and OK buttons between them. OK writes the record at the position
// in Sym_X and Sym_Y, while Cancel removes the symbol of a new sound; both end in verlassen.
const QString Platzhalter = QStringLiteral("*.wav");

// Every tag except "1" counts as new, including the "0" set while loading.
bool neu() { return frmWav().tag() != QLatin1String("1"); }

// A sound number in use: its record carries it.
bool belegt(int n)
{
    auto& g = G();
    return n >= 1 && n <= g.MaxWav && n <= g.Wav_Tab.ubound() && g.Wav_Tab(n).Nr == n;
}

// OK is enabled only while the number may take the sound: an existing sound
// keeps its own, a new one needs a free number, so no other sound's record
// can be replaced.
bool nummerFrei()
{
    if (!neu())
        return true;
    const QString t = vb::Trim(frmWav().txbWNr.text());
    if (t.isEmpty())
        return false;
    const int n = Zahl(t);
    return n >= 1 && n <= G().MaxWav && !belegt(n);
}

// Callers judge only the file; the number rule is added here, so a valid file alone never enables
// OK.
void okSetzen(bool an) { frmWav().sevWOK.setEnabled(an && nummerFrei()); }

// A folder typed into the file field: the folder test takes a directory.
bool ordnerDa(const QString& ordner)
{
    QString pfad = ordner;
    pfad.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A bare drive such as "C:" means the current folder of that drive, so it is completed to
    // "C:/" before the test.
    if (pfad.endsWith(QLatin1Char(':')))
        pfad += QLatin1Char('/');
    return !pfad.isEmpty() && QFileInfo(vb::inAnyCase(pfad)).isDir();
}

void vorschau(const QString& nummerText)
{
    vb::PictureBox& pic = frmWav().Pic1;
    pic.cls();
    int32_t x = 12, y = 12;
    Sound_Zeichnen(pic, x, y);
    const QString t = vb::Trim(nummerText);
    // One digit starts at 9 and longer numbers at 6, which keeps "7" and "12" roughly centred on
    // the symbol.
    pic.setCurrentX(Zahl(t) < 10 ? 9 : 6);
    pic.setCurrentY(7);
    pic.setFontSize(6.75);
    pic.print(t);
}

void hilfe() { HilfeID_Zuweisen(frmWav(), 1, G().HilfeID); }

void frmWav_Load()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmWav& f = frmWav();
    const QString dp = QStringLiteral(":");
    f.setCaption(t.Definitionen_fuer_Sound);
    f.sevWAV.setCaption(t.Sound_Geraeusch_Nr + dp);
    f.lblTBem.setCaption(t.von_1_bis_max + QStringLiteral(" ") + QString::number(g.MaxWav));
    f.sevWAus.setCaption(t.Auswahl);
    f.sevWCanc.setCaption(t.Abbruch);
    f.sevWBez.setCaption(t.Bemerkungen + dp);

    f.Pic1.cls();
    int32_t x = 12, y = 12;
    Sound_Zeichnen(f.Pic1, x, y);

    f.txbWNr.setEnabled(true);
    f.sevWTest.setEnabled(false);
    f.txbWNr.setText(QString());
    f.txbWav.setText(Platzhalter);
    f.txbWBez.setText(QString());
    f.setTag(QStringLiteral("0"));

    const int16_t akt = ZG().Akt_WavNr;
    // Without a valid current number this is a new sound, and the lowest record with Nr 0 is
    // proposed. If all are taken, the number field stays empty.
    if (akt < 1 || akt > g.MaxWav) {
        for (int i = 1; i <= g.MaxWav; ++i) {
            if (g.Wav_Tab(i).Nr == 0) {
                f.txbWNr.setText(QString::number(i));
                break;
            }
        }
    } else if (g.Wav_Tab(akt).Nr == akt) {
        const Wav_Satz w = g.Wav_Tab(akt);
        // The tag is set before the fields are filled because their change handlers ask neu();
        // with the old tag, the sound's own number would count as taken.
        f.setTag(QStringLiteral("1"));
        f.txbWNr.setText(QString::number(akt));
        f.txbWav.setText(w.WavDatei);
        f.txbWBez.setText(w.Bemerkung);
        vorschau(QString::number(akt));
        // An existing sound keeps its number; only file and remark can be changed.
        f.txbWNr.setEnabled(false);
    }
    g.HilfeID = 64;
    hilfe();
}

void frmWav_KeyDown(int16_t& KeyCode, int16_t&) { Dialog_Taste(frmWav(), KeyCode); }

void verlassen()
{
    // With 0 here, the next load starts a new sound unless a number is set again first.
    ZG().Akt_WavNr = 0;
    frmKVL().setMousePointer(vbDefault);
    frmWav().unload();
}

} // namespace

void frmWav_Laden()
{
    frmWav_Neu();
    FrmWav& f = frmWav();
    f.onLoad = frmWav_Load;
    f.onUnload = [] { Hilfe_Schliessen(); };
    f.events.KeyDown = frmWav_KeyDown;
    Bei_Text(f.txbWNr, txbWNr_Change);
    Bei_Text(f.txbWav, txbWav_Change);
    f.sevWAus.onClick(sevWAus_Click);
    f.sevWTest.onClick(sevWTest_Click);
    f.sevWOK.onClick(sevWOK_Click);
    f.sevWCanc.onClick(sevWCanc_Click);
    for (vb::Control* k : {&f.sevWAus, &f.sevWTest, &f.sevWOK, &f.sevWCanc})
        Knopf_Tasten_Verbinden(*k);
    f.load();
}

void Wav_Dialog_Zeigen()
{
    frmWav_Laden();
    FrmWav& f = frmWav();
    const StartEnvironment& env = startEnvironment();
    f.setLeft((env.screenWidthTwips() - f.width()) / 2);
    f.setTop((env.screenHeightTwips() - f.height()) / 2);
    f.show();
    f.activate();
    frmWav_Paint();
    if (f.loaded())
        vb::ui().showModal(f.name());
    // A form still loaded was closed by neither button. Running Cancel makes sure the symbol of a
    // new sound is removed here too.
    if (frmWav().loaded())
        sevWCanc_Click();
}

void frmWav_Paint()
{
    FrmWav& f = frmWav();
    // The number field is disabled for an existing sound, so the focus goes to Cancel instead.
    Fokus_Setzen(f.txbWNr.enabled() ? f.txbWNr : f.sevWCanc);
}

void txbWNr_Change()
{
    auto& g = G();
    FrmWav& f = frmWav();
    const QString t = vb::Trim(f.txbWNr.text());
    if (t.isEmpty()) {
        f.Pic1.cls();
        f.sevWOK.setEnabled(false);
        return;
    }
    const int16_t n = Zahl(t);
    // The field is emptied after the beep, so an out-of-range number can't stay in it.
    if (n < 1 || n > g.MaxWav) {
        vb::Beep();
        f.txbWNr.setText(QString());
        f.sevWOK.setEnabled(false);
        return;
    }
    const Wav_Satz& w = g.Wav_Tab(n);
    // A number already in use shows its stored file and remark. OK is decided last, since filling
    // the file field can run txbWav_Change, which sets the button too; a new sound may not take
    // this number.
    if (w.Nr == n && !vb::Trim(w.WavDatei).isEmpty()) {
        const QString datei = vb::Trim(w.WavDatei);
        const QString bem = vb::Trim(w.Bemerkung);
        f.txbWav.setText(datei);
        f.txbWBez.setText(bem);
        f.sevWOK.setEnabled(!neu());
    } else {
        // Falling back to the wildcard drops a file chosen earlier, so for a new sound the number
        // should be entered before the file.
        f.txbWav.setText(Platzhalter);
    }
    vorschau(t);
}

void txbWav_Change()
{
    auto& g = G();
    FrmWav& f = frmWav();
    const QString text = f.txbWav.text();
    QString ordner;
    // A trailing colon or backslash marks a folder: "C:\Wav\" becomes "C:\Wav". "C:\" is cut to
    // "C:" and gets its backslash back when stored. Only a folder that exists replaces PfadWav.
    if (text.endsWith(QLatin1Char(':')))
        ordner = vb::Trim(text);
    else if (text.endsWith(QLatin1Char('\\')))
        ordner = text.left(text.size() - 1);
    if (!ordner.isEmpty() && ordnerDa(ordner))
        g.PfadWav = ordner.endsWith(QLatin1Char(':')) ? ordner + QStringLiteral("\\") : ordner;

    const QString getrimmt = vb::Trim(text);
    // The selection button works only while no particular file is named.
    f.sevWAus.setEnabled(getrimmt.isEmpty() || getrimmt.compare(QLatin1String("*.WAV"), Qt::CaseInsensitive) == 0);
    if (text == Platzhalter) {
        f.sevWTest.setEnabled(false);
        f.sevWOK.setEnabled(false);
        return;
    }
    // Test needs a file that exists; OK needs a name ending in .wav, in upper or lower case, and a
    // usable number.
    f.sevWTest.setEnabled(vb::Exist(text) != 0);
    okSetzen(getrimmt.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive));
}

void sevWAus_Click()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmWav& f = frmWav();
    CommonDialogState& dialog = frmKVL().cmdDialog;
    dialog.DialogTitle = t.Datei_Auswahl_fuer + t.LADEN + QStringLiteral("  ") + t.WAV_Dateiname;
    dialog.FileName = Platzhalter;
    dialog.Filter = t.GERAeUSCH_WAV_DATEI_wav_wav;
    dialog.DefaultExt = QStringLiteral("wav");
    // A remembered folder that is gone falls back to the root of drive C.
    dialog.InitDir = ordnerDa(g.PfadWav) ? g.PfadWav : QStringLiteral("C:\\");
    dialog.Flags = vb::cdlOFNHideReadOnly;
    frmKVL().lblHinweis.setCaption(QStringLiteral("KVLDirWav=") + dialog.InitDir);
    // Leaving here keeps the file field and the buttons as they were.
    if (!Dialog_Oeffnen())
        return;
    const QString name = vb::Trim(dialog.FileName);
    // A name starting with an asterisk is still the preset pattern, so no file was picked.
    if (name.isEmpty() || name.startsWith(QLatin1Char('*'))) {
        f.txbWav.setText(Platzhalter);
        f.sevWTest.setEnabled(false);
        f.sevWOK.setEnabled(false);
        return;
    }
    InitDir_setzen();
    // Read after InitDir_setzen has run; the folder becomes the starting point for the next
    // selection.
    g.PfadWav = dialog.InitDir;
    if (vb::Exist(dialog.FileName) != 0) {
        f.txbWav.setText(dialog.FileName);
        // The file is known to exist, so only the number can still hold OK back.
        okSetzen(true);
    } else {
        vb::Beep();
        f.sevWTest.setEnabled(false);
        f.sevWOK.setEnabled(false);
    }
}

void sevWTest_Click()
{
    const QString datei = frmWav().txbWav.text();
    // Checked again on each click, because the file may have disappeared since the button was
    // enabled.
    if (vb::Exist(datei) != 0)
        Sound_Abspielen(datei);
}

void sevWOK_Click()
{
    auto& g = G();
    FrmWav& f = frmWav();
    const int16_t n = Zahl(f.txbWNr.text());
    ZG().Akt_WavNr = n;
    // Only a number the rules let through reaches here; the table is
    // guarded all the same.
    if (n < 1 || n > g.MaxWav || n > g.Wav_Tab.ubound())
        return;
    Sound_Nummer(n, g.Sym_X, g.Sym_Y);
    Wav_Satz& w = g.Wav_Tab(n);
    // Storing its own number is what makes belegt() report the record as used from now on.
    w.Nr = n;
    w.Y = g.Sym_Y;
    w.X = g.Sym_X;
    w.WavDatei = f.txbWav.text();
    // A blank remark is replaced by the symbol name; other text is stored untrimmed.
    w.Bemerkung = vb::Trim(f.txbWBez.text()).isEmpty() ? g.Sym_Namen(25) : f.txbWBez.text();
    g.AnlageVorhanden = -1;
    g.Daten_Geaendert = -1;
    verlassen();
}

void sevWCanc_Click()
{
    // Asked before verlassen() unloads the form that holds the tag. An existing sound keeps its
    // symbol and its record.
    if (neu()) {
        const int16_t art = 25;
        Sym_Radieren(art);
    }
    verlassen();
}

} // namespace kvl
