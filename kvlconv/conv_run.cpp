/*
 * Carries out the conversion behind the converter's window. A press on start reads the chosen old
 * files one after another into the tables of CD(), asks for the new name and writes the new layout
 * section by section. A cancelled dialog or a file error throws Abbruch, which ends the run in one
 * common clean-up. The start button's caption tells whether the next press starts a run or only
 * resets the window after an abort, and Umsetzung_Aktiv freezes the file boxes meanwhile.
 * Form_Load must come first, as it connects the handlers.
 */
#include "kvlconv/conv_run.h"

#include "kvlconv/conv_data.h"
#include "kvlconv/conv_texts.h"
#include "kvlconv/frm_conv.h"
#include "kvlconv/graphic_timer.h"
#include "kvlconv/ini_file.h"
#include "kvlconv/layout_sections.h"
#include "kvlconv/old_files.h"
#include "kvlconv/sgb_reader.h"
#include "platform/file_table.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

#include <QCoreApplication>

namespace kvlconv {

namespace {

const QString& Text(int nr) { return CD().Conv_Texte[nr]; }

// The open dialog of each file: title, filter and preset name (text numbers
// and names), and the reader (none for the picture).
struct AlteDatei {
    int titel;
    int filter;
    const char* name;
    void (*leser)();
};

// The position is the index of the file's box, status label and name label, so the rows must not
// be reordered.
const AlteDatei alteDateien[6] = {
    {19, 20, "KVLWIN.ini", Ini_Lesen}, {22, 23, "*.bmp", nullptr},    {25, 26, "*.sgb", SGB_Lesen},
    {27, 28, "*.sst", SST_Lesen},      {29, 30, "*.slk", SLK_Lesen}, {31, 32, "*.snv", SNV_Lesen},
};

// Leaves the run for the abort handling.
struct Abbruch {};

void status(int datei, int text, uint32_t farbe)
{
    vb::Control& s = frmConv().lblerl[datei];
    s.setCaption(Text(text));
    s.setForeColor(farbe);
    s.setVisible(true);
}

// A status that reads "eingelesen" becomes "umgesetzt".
void umgesetzt(int datei)
{
    // Only a file read in full carries text 21. One marked as restricted or not chosen keeps its
    // status.
    if (frmConv().lblerl[datei].caption() == Text(21))
        status(datei, 36, Farbe_Gruen);
}

// Reports a file that could not be opened, read or written with its error
// and name, then aborts.
[[noreturn]] void dateiFehler(const vb::VbError& e, const QString& name)
{
    // Conv_Fehler takes a 16-bit number, so a larger one is cut to the limit: 40000 is reported as
    // 32767. The box has only an OK button, so the answer is not looked at.
    int16_t antwort = 0;
    Conv_Fehler(static_cast<int16_t>(std::clamp(e.number(), -32768, 32767)), 0, vb::vbOKOnly, name, antwort);
    throw Abbruch{};
}

QString ordnerVon(const QString& name)
{
    // Names of this system use "/", typed ones may use "\": the last of
    // either ends the folder.
    const qsizetype trenner = std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'));
    // "/home/a/x.sgb" gives "/home/a"; a name without a separator gives an empty folder.
    return trenner < 0 ? QString() : name.left(trenner);
}

// Builds the request from cmdDat, so the caller has to set cmdDat just before.
vb::FileDialogRequest dialog()
{
    const CommonDialog& c = frmConv().cmdDat;
    vb::FileDialogRequest r;
    r.title = c.DialogTitle;
    r.filter = c.Filter;
    r.fileName = c.FileName;
    r.initDir = c.InitDir;
    r.filterIndex = c.FilterIndex;
    r.flags = c.Flags;
    return r;
}

void alteDateiLesen(int i)
{
    FrmConv& f = frmConv();
    ConvData& d = CD();
    const AlteDatei& a = alteDateien[i];
    f.cmdDat = CommonDialog{Text(a.titel), Text(a.filter), QString::fromLatin1(a.name), d.Start_Ordner, 2, 0};
    f.Label1.setCaption(Text(41));
    f.chkDatei[i].setForeColor(Farbe_Blau);
    // Cancelling one open dialog ends the whole run, not just this file.
    const std::optional<QString> gewaehlt = vb::ui().fileOpen(dialog());
    if (!gewaehlt)
        throw Abbruch{};
    // Once the first file is chosen the window moves to the lower right, clear of the dialogs that
    // follow. With a screen height of 15000 and a window height of 6000 the top becomes 8500.
    if (i == 0) {
        f.Form.setTop(f.screenHeight - f.outerHeight() - 500);
        f.Form.setLeft(f.screenWidth - f.outerWidth() - 200);
    }
    f.Label1.setCaption(QString());
    f.chkDatei[i].setForeColor(Farbe_Schwarz);
    d.Datei_Gewaehlt = *gewaehlt;
    // The folder becomes the starting point of the next dialog. A bare name leaves the former
    // folder in force.
    if (d.Datei_Gewaehlt.contains(u'\\') || d.Datei_Gewaehlt.contains(u'/'))
        d.Start_Ordner = ordnerVon(d.Datei_Gewaehlt);

    // Only the picture, index 1, has no reader: its name is kept for later and the file is not
    // opened here.
    if (a.leser == nullptr) {
        d.Grafik_Alt = d.Datei_Gewaehlt;
        status(1, 24, Farbe_Gruen);
        f.labDatei[1].setCaption(d.Datei_Gewaehlt);
        return;
    }
    // Cleared for each file, so that a restriction of one is not shown for the next.
    d.Lesen_Eingeschraenkt = 0;
    try {
        vb::files().close(Kanal_Alt);
        vb::files().open(d.Datei_Gewaehlt, vb::OpenMode::Input, Kanal_Alt);
        a.leser();
    } catch (const vb::VbError& e) {
        // Errors of opening and of reading both arrive here. The channel is closed before the
        // message box waits for its answer.
        vb::files().close(Kanal_Alt);
        dateiFehler(e, d.Datei_Gewaehlt);
    }
    if (d.Lesen_Eingeschraenkt)
        status(i, 50, Farbe_Rot);
    else
        status(i, 21, Farbe_Gruen);
    f.labDatei[i].setCaption(d.Datei_Gewaehlt);
    vb::files().close(Kanal_Alt);
}

void neueDateiSchreiben(const QString& dateiName)
{
    FrmConv& f = frmConv();
    ConvData& d = CD();
    try {
        // Frees the channel from whatever an earlier run left on it. If the opening fails,
        // Ausgabe_Begonnen is still 0 and the abort shows no output name.
        vb::files().abandon(Kanal_Neu);
        vb::files().open(dateiName, vb::OpenMode::Output, Kanal_Neu);
    } catch (const vb::VbError& e) {
        dateiFehler(e, dateiName);
    }
    try {
        // All sections go to the same channel in turn, so the order of these calls is the order in
        // the file.
        vb::file(Kanal_Neu).write("### 10.00.1001 ###");
        Init_Schreiben();
        status(0, 36, Farbe_Gruen);
        // From here on an abort also names the output that was begun.
        d.Ausgabe_Begonnen = -1;
        if (f.chkDatei[1].checked()) {
            Grafik_Schreiben(1);
            status(1, 37, Farbe_Gruen);
        } else {
            Grafik_Schreiben(0);
        }
        Sym_Magn_Kont_Schreiben();
        umgesetzt(2);
        FSt_Schreiben();
        umgesetzt(3);
        Lok_Schreiben();
        umgesetzt(4);
        Verfolgung_Schreiben();
        umgesetzt(5);
        Timer_Schreiben();
        // The file replaces an older one of its name only now, complete.
        vb::files().close(Kanal_Neu);
    } catch (const vb::VbError& e) {
        vb::files().abandon(Kanal_Neu);
        dateiFehler(e, dateiName);
    }
}

void abbruchBehandeln()
{
    FrmConv& f = frmConv();
    ConvData& d = CD();
    // An unfinished new file never replaces an older one.
    vb::files().abandon(Kanal_Neu);
    vb::files().close(Kanal_Alt);
    // This caption is what umsetzung looks for at the next press. Umsetzung_Aktiv stays set, so
    // the boxes remain locked until neustart.
    f.sevCom[0].setCaption(Text(17));
    f.sevCom[0].setEnabled(true);
    f.Label2.setCaption(Text(39));
    f.Label2.setForeColor(Farbe_Rot);
    if (d.Ausgabe_Begonnen) {
        f.Label4.setVisible(true);
        f.Label5.setCaption(d.Ausgabe_Name + QLatin1Char(' ') + Text(40));
        f.Label5.setForeColor(Farbe_Rot);
        f.Label5.setVisible(true);
    }
    f.setMousePointer(vbDefault);
}

void neustart()
{
    FrmConv& f = frmConv();
    ConvData& d = CD();
    f.sevCom[0].setCaption(QStringLiteral("START"));
    f.sevCom[0].setEnabled(true);
    f.Spr[0].setEnabled(true);
    f.Spr[1].setEnabled(true);
    f.Label1.setCaption(Text(5));
    f.Label4.setVisible(false);
    f.Label2.setCaption(Text(13));
    f.Label2.setForeColor(Farbe_Blau);
    f.Label5.setVisible(false);
    f.Label5.setCaption(QString());
    f.Label5.setForeColor(Farbe_Blau);
    f.setMousePointer(vbDefault);
    for (int i : {1, 3, 4, 5})
        f.chkDatei[i].setChecked(false);
    // The values chkDatei_Click puts back while a run is active: the boxes 0 and 2 ticked, the
    // others not.
    d.Datei_Vorgabe = {1, 0, 1, 0, 0, 0};
    // Unlocks the boxes, after they have been reset.
    d.Umsetzung_Aktiv = 0;
}

void umsetzung()
{
    FrmConv& f = frmConv();
    ConvData& d = CD();
    f.setMousePointer(vbHourglass);
    f.sevCom[0].setEnabled(false);
    // The language must not change during a run or after an abort, because captions are compared
    // with the texts 17 and 21 to tell the state.
    f.Spr[0].setEnabled(false);
    f.Spr[1].setEnabled(false);
    for (int i = 0; i <= 5; ++i) {
        f.lblerl[i].setVisible(false);
        f.lblerl[i].setCaption(QString());
        f.lblerl[i].setForeColor(Farbe_Gruen);
        f.labDatei[i].setCaption(QString());
    }
    d.Ausgabe_Begonnen = 0;

    // After an abort this press only resets the window; it takes a second one to start.
    if (f.sevCom[0].caption() == Text(17)) {
        neustart();
        return;
    }

    for (int i = 0; i <= 5; ++i)
        if (!f.chkDatei[i].checked())
            status(i, 18, Farbe_Schwarz);
    d.Umsetzung_Aktiv = -1;
    f.Label1.setCaption(QString());
    f.Label2.setCaption(Text(44));

    try {
        // Box 0 is read whether ticked or not.
        for (int i = 0; i <= 5; ++i)
            if (i == 0 || f.chkDatei[i].checked())
                alteDateiLesen(i);
        // Drops a picture name left over from an earlier run.
        if (!f.chkDatei[1].checked())
            d.Grafik_Alt.clear();

        f.cmdDat = CommonDialog{Text(33), Text(34), QStringLiteral("*.kvl"), Text(35), 2, vb::cdlOFNOverwritePrompt};
        f.Label1.setCaption(Text(42));
        // Asked only after all old files have been read, so cancelling here leaves nothing
        // written.
        const std::optional<QString> neu = vb::ui().fileSave(dialog());
        if (!neu)
            throw Abbruch{};
        f.Label1.setCaption(QString());

        const QString name = vb::Trim(*neu);
        // The ending is compared without regard to case and cut off: "Anlage.kvl" is kept as
        // "Anlage", while "Anlage.txt" stays whole.
        d.Ausgabe_Name = vb::UCase(vb::Right(name, 4)) == u".KVL" ? vb::Left(name, name.size() - 4) : name;
        // Blanks around the name would name another file here than the
        // picture's; the file is opened under the trimmed name.
        neueDateiSchreiben(name);

        // After success only button 2 remains usable, and it leads to Ende_Click.
        f.sevCom[0].setEnabled(false);
        f.sevCom[1].setEnabled(false);
        f.sevCom[2].setEnabled(true);
        f.Label2.setCaption(Text(38));
        f.Label2.setForeColor(Farbe_Gruen);
        f.Label4.setVisible(true);
        f.Label5.setCaption(*neu);
        f.Label5.setVisible(true);
        f.Label1.setCaption(Text(43));
        QCoreApplication::processEvents();
        f.setMousePointer(vbDefault);
    } catch (const Abbruch&) {
        abbruchBehandeln();
    }
}

} // namespace

// Returned by reference so that a caller can put another action in place of quitting.
std::function<void()>& Programm_Ende()
{
    static std::function<void()> ende = [] { QCoreApplication::quit(); };
    return ende;
}

void Form_Load()
{
    FrmConv& f = frmConv();
    f.Form.setTop(0);
    f.Form.setLeft(0);
    Conv_Init();
    Texte_Setzen(0);

    for (int i = 0; i <= 5; ++i)
        f.chkDatei[i].listen([i](vb::Control&, vb::Prop p) {
            // Listens to the value instead of the click, so a tick set by code is checked as well.
            // Changes of colour or caption are ignored.
            if (p == vb::Prop::Value)
                chkDatei_Click(static_cast<int16_t>(i));
        });
    for (int i = 0; i <= 2; ++i)
        f.sevCom[i].onClick([i] { sevCom_Click(static_cast<int16_t>(i)); });
    for (int i = 0; i <= 1; ++i)
        f.Spr[i].onClick([i] { Spr_Click(static_cast<int16_t>(i)); });
    f.Ende.onClick([] { Ende_Click(); });
}

void Form_Paint() {}

void Spr_Click(int16_t Index) { Texte_Setzen(Index); }

void Ende_Click()
{
    // Closing discards an unfinished new file; a finished one is closed already.
    vb::files().abandon(Kanal_Neu);
    vb::files().close(Kanal_Alt);
    // An empty function is allowed and means that nothing further happens.
    if (Programm_Ende())
        Programm_Ende()();
}

void chkDatei_Click(int16_t Index)
{
    FrmConv& f = frmConv();
    const ConvData& d = CD();
    // A change made while the run is active is undone with the preset value.
    if (d.Umsetzung_Aktiv) {
        f.chkDatei[Index].setValue(d.Datei_Vorgabe[Index]);
        return;
    }
    // The files 0 and 2 are required, so unticking them ticks them again.
    if ((Index == 0 || Index == 2) && !f.chkDatei[Index].checked())
        f.chkDatei[Index].setChecked(true);
}

void sevCom_Click(int16_t Index)
{
    // Buttons 1 and 2 both end the program.
    if (Index == 0)
        umsetzung();
    else
        Ende_Click();
}

} // namespace kvlconv
