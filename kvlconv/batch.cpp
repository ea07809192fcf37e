/*
 * Runs a conversion by operating the window's own handlers from the command line. The arguments
 * are checked first, then turned into queued answers for the message boxes and file dialogs. After
 * that the form is loaded, the boxes are ticked and the start button is pressed; the outcome is
 * read back from the window's captions.
 */
#include "kvlconv/batch.h"

#include "kvlconv/conv_data.h"
#include "kvlconv/conv_run.h"
#include "kvlconv/frm_conv.h"
#include "platform/console_ui_port.h"
#include "platform/vb_msgbox.h"

#include <array>
#include <optional>

namespace kvlconv {

namespace {

int falscherAufruf(QTextStream& err)
{
    err << "usage: Kvl_Conv --batch --ini F --sgb F [--bmp F] [--sst F] [--slk F] [--snv F] --out F.kvl "
           "[--english] [--answer ok|cancel]..."
        << Qt::endl;
    return Batch_Falscher_Aufruf;
}

} // namespace

int Batch_Ausfuehren(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // The files by the index of their box.
    static const std::array<const char*, 6> optionen = {"--ini", "--bmp", "--sgb", "--sst", "--slk", "--snv"};
    // An option that was not given stays without a value; one given twice keeps the last.
    std::array<std::optional<QString>, 6> dateien;
    std::optional<QString> ausgabe;
    bool englisch = false;
    QList<int> antworten;

    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--batch")
            continue;
        if (a == u"--english") {
            englisch = true;
            continue;
        }
        // From here on an argument needs a value after it.
        if (i + 1 >= args.size())
            return falscherAufruf(err);
        const QString wert = args[++i];
        if (a == u"--out") {
            ausgabe = wert;
        } else if (a == u"--answer") {
            if (wert == u"ok")
                antworten << vb::vbOK;
            else if (wert == u"cancel")
                antworten << vb::vbCancel;
            else
                return falscherAufruf(err);
        } else {
            const auto o = std::find_if(optionen.begin(), optionen.end(),
                                        [&a](const char* name) { return a == QLatin1String(name); });
            if (o == optionen.end())
                return falscherAufruf(err);
            dateien[static_cast<std::size_t>(o - optionen.begin())] = wert;
        }
    }
    // Indexes 0 and 2 are --ini and --sgb, the two files a run cannot do without.
    if (!dateien[0] || !dateien[2] || !ausgabe)
        return falscherAufruf(err);

    vb::ConsoleUiPort port(out, vb::vbOK);
    vb::ScopedUi benutzen(port);
    for (int antwort : antworten)
        port.addAnswer(antwort);
    // The order must match the dialogs of the run: the old files by rising index, then the save
    // dialog.
    for (const auto& datei : dateien)
        if (datei)
            port.addFileAnswer(*datei);
    port.addFileAnswer(*ausgabe);

    // Connects the handlers and sets the texts, so it comes before the language choice and the
    // ticks.
    Form_Load();
    FrmConv& f = frmConv();
    if (englisch)
        Spr_Click(1);
    for (int i = 0; i <= 5; ++i)
        f.chkDatei[i].setChecked(dateien[static_cast<std::size_t>(i)].has_value());
    sevCom_Click(0);

    for (int i = 0; i <= 5; ++i)
        out << "status\t" << i << '\t' << vb::ConsoleUiPort::escaped(f.lblerl[i].caption()) << Qt::endl;
    out << "result\t" << vb::ConsoleUiPort::escaped(f.Label2.caption()) << Qt::endl;
    // Text 38 appears only once the new file is complete. The comparison works in either language,
    // as both sides come from the same text table.
    return f.Label2.caption() == CD().Conv_Texte[38] ? Batch_Erfolg : Batch_Abbruch;
}

} // namespace kvlconv
