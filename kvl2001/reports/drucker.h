#pragma once
// The printer of the documentation, one program-wide object: font name and
// size, bold and underline, items printed at character columns (Print with
// Tab, numbers with their sign blank and a blank after), line end, new page
// and end of document. A column is the font's average character width from
// the margin; an item left of the print position goes to that column of the
// next line; a line that does not fit starts a new sheet.
//
// A job is laid out in memory first; EndDoc sends the sheets to the default
// printer (or to a PDF file). Window events run between two sheets, both
// while the job is laid out and while it goes out.

#include "platform/file_channel.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QPrinter;

namespace kvl {

struct DruckMasse;

struct DruckStueck {
    double x = 0, y = 0; // points from the sheet's top left corner
    QString text;
    QString fontName;
    double fontSize = 10;
    bool bold = false, underline = false;
};

struct DruckBlatt {
    std::vector<DruckStueck> stuecke;
};

class Drucker {
public:
    Drucker();
    ~Drucker();

    const QString& fontName() const { return fontName_; }
    // Whether the printer was given a font yet (at first use it takes the
    // default printer's).
    bool schriftBekannt() const { return !fontName_.isEmpty(); }
    void setFontName(const QString& name) { fontName_ = name; }
    double fontSize() const { return fontSize_; }
    void setFontSize(double size) { fontSize_ = size; }
    bool fontBold() const { return bold_; }
    void setFontBold(bool v) { bold_ = v; }
    bool fontUnderline() const { return underline_; }
    void setFontUnderline(bool v) { underline_ = v; }

    // Print a; Tab(n); b ... : the line ends unless endLine is false.
    void print(std::initializer_list<vb::FileItem> items, bool endLine = true);
    void newPage();
    // Sends the job to the printer; false (with the reason) when the printer
    // fails. The job is gone either way.
    bool endDoc(QString* fehler = nullptr);

    // Where a job goes: a PDF file (tests), or the default printer when empty.
    void setAusgabeDatei(const QString& pdf) { pdf_ = pdf; }
    // Runs between two sheets, while a job is laid out and while it goes out
    // (pending window events). The job's font survives what the events do.
    std::function<void()> zwischenBlaettern;
    // Sheets the last EndDoc sent.
    int gesendeteBlaetter() const { return gesendet_; }

    // The job so far (sheets laid out, not yet sent).
    const std::vector<DruckBlatt>& blaetter() const { return blaetter_; }
    // The part of a sheet the printer prints on (points from its top left
    // corner); column 1 is its left edge.
    static QRectF druckBereich();
    // Lines of the page rule that fit a sheet in the current font.
    int zeilenJeBlatt() const;

private:
    const DruckMasse& aktuelleMasse() const;
    double zeichenBreite() const;
    double zeilenHoehe() const;
    double textBreite(const QString& text) const;
    void text(const QString& t);
    void zeilenende();
    void blattNoetig();
    void neuesBlatt();
    void ereignisse();

    QString fontName_; // none until the program gives the printer its font
    double fontSize_ = 10;
    bool bold_ = false, underline_ = false;
    QString pdf_;
    std::vector<DruckBlatt> blaetter_;
    bool blattBeschrieben_ = false;
    bool inEreignissen_ = false;
    int gesendet_ = 0;
    double x_ = 0, y_ = 0; // print position, points from the margins
    mutable const DruckMasse* masse_ = nullptr;
    mutable QString masseName_;
    mutable double masseGroesse_ = 0;
    mutable bool masseFett_ = false;
};

// The one printer of the program.
Drucker& drucker();
void resetDrucker();

} // namespace kvl
