#include "kvl2001/reports/drucker.h"

#include "platform/ui/printers.h"
#include "platform/vb_font.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace kvl {

// Measuring is the costly part of laying out a job: the metrics of each font
// and its column width are made once.
struct DruckMasse {
    QFontMetricsF metrik;
    double spalte;
};

namespace {

// A4 in points. The printable area leaves a sixth of an inch (4.2 mm) at the
// sides, as printers leave unprinted on A4, which the printout's column
// headings (up to column 103 and the text there, in 11 point) need; 12 mm at
// top and bottom, where in 11 point the page rule's 60 lines fit.
constexpr double blattBreite = 595.28;
constexpr double blattHoehe = 841.89;
constexpr double randSeite = 12.0;
constexpr double rand = 12.0 * 72.0 / 25.4;

QFont schrift(const QString& name, double groesse, bool fett, bool unterstrichen)
{
    QFont f(name);
    f.setPointSizeF(groesse > 0 ? groesse : 10);
    f.setBold(fett);
    f.setUnderline(unterstrichen);
    return f;
}

// Metrics in points: a device of 72 dots per inch.
const QPaintDevice& punktGeraet()
{
    static QImage bild = [] {
        QImage b(1, 1, QImage::Format_RGB32);
        const int dpm = static_cast<int>(std::lround(72.0 / 0.0254));
        b.setDotsPerMeterX(dpm);
        b.setDotsPerMeterY(dpm);
        return b;
    }();
    return bild;
}

const DruckMasse& masse(const QFont& f)
{
    static std::map<QString, DruckMasse> cache;
    const QString key = f.key();
    auto it = cache.find(key);
    if (it == cache.end()) {
        QFontMetricsF m(f, &punktGeraet());
        // A font without letters of its own still gets columns.
        double spalte = vb::averageCharWidth(m);
        if (!(spalte > 0))
            spalte = m.averageCharWidth() > 0 ? m.averageCharWidth() : f.pointSizeF() / 2;
        it = cache.emplace(key, DruckMasse{m, spalte}).first;
    }
    return it->second;
}

} // namespace

Drucker::Drucker() = default;
Drucker::~Drucker() = default;

// The metrics of the printer's current font (underline changes no width).
const DruckMasse& Drucker::aktuelleMasse() const
{
    if (!masse_ || masseName_ != fontName_ || masseGroesse_ != fontSize_ || masseFett_ != bold_) {
        masse_ = &masse(schrift(fontName_, fontSize_, bold_, false));
        masseName_ = fontName_;
        masseGroesse_ = fontSize_;
        masseFett_ = bold_;
    }
    return *masse_;
}

// A column is the average character width of the current font (bold too).
double Drucker::zeichenBreite() const { return aktuelleMasse().spalte; }

double Drucker::zeilenHoehe() const { return aktuelleMasse().metrik.lineSpacing(); }

double Drucker::textBreite(const QString& text) const { return aktuelleMasse().metrik.horizontalAdvance(text); }

QRectF Drucker::druckBereich() { return QRectF(randSeite, rand, blattBreite - 2 * randSeite, blattHoehe - 2 * rand); }

int Drucker::zeilenJeBlatt() const
{
    return static_cast<int>((blattHoehe - 2 * rand) / zeilenHoehe());
}

void Drucker::ereignisse()
{
    if (!zwischenBlaettern || inEreignissen_)
        return;
    // A window activated meanwhile may set the printer's font; the job keeps its own.
    const QString name = fontName_;
    const double groesse = fontSize_;
    const bool fett = bold_, unterstrichen = underline_;
    inEreignissen_ = true;
    zwischenBlaettern();
    inEreignissen_ = false;
    fontName_ = name;
    fontSize_ = groesse;
    bold_ = fett;
    underline_ = unterstrichen;
}

// A sheet is done: the next one starts, after the pending events had their turn.
void Drucker::neuesBlatt()
{
    ereignisse();
    blaetter_.emplace_back();
    x_ = y_ = 0;
    blattBeschrieben_ = false;
}

void Drucker::blattNoetig()
{
    if (blaetter_.empty())
        blaetter_.emplace_back();
    // A line that does not fit starts a new sheet.
    if (y_ + zeilenHoehe() > blattHoehe - 2 * rand + 0.01) {
        const double x = x_;
        neuesBlatt();
        x_ = x;
    }
}

void Drucker::text(const QString& t)
{
    blattNoetig();
    if (!t.isEmpty()) {
        DruckStueck s;
        s.x = randSeite + x_;
        s.y = rand + y_;
        s.text = t;
        s.fontName = fontName_;
        s.fontSize = fontSize_;
        s.bold = bold_;
        s.underline = underline_;
        blaetter_.back().stuecke.push_back(std::move(s));
    }
    blattBeschrieben_ = true;
    x_ += textBreite(t);
}

void Drucker::zeilenende()
{
    blattNoetig();
    blattBeschrieben_ = true;
    x_ = 0;
    y_ += zeilenHoehe();
}

void Drucker::print(std::initializer_list<vb::FileItem> items, bool endLine)
{
    auto zahl = [&](const QString& ziffern, bool negativ) {
        text((negativ ? QString() : QStringLiteral(" ")) + ziffern + u' ');
    };
    for (const vb::FileItem& item : items) {
        switch (item.kind()) {
        case vb::FileItem::Kind::Integer: zahl(QString::number(item.integer()), item.integer() < 0); break;
        case vb::FileItem::Kind::Single:
        case vb::FileItem::Kind::Double: zahl(QString::number(item.real()), item.real() < 0); break;
        case vb::FileItem::Kind::Flag: text(item.integer() ? QStringLiteral("True") : QStringLiteral("False")); break;
        case vb::FileItem::Kind::Text: text(item.text()); break;
        case vb::FileItem::Kind::Tab: {
            const double ziel = (std::max<long long>(item.integer(), 1) - 1) * zeichenBreite();
            // Past the column: it is reached on the next line.
            if (x_ > ziel + 0.01)
                zeilenende();
            x_ = ziel;
            break;
        }
        case vb::FileItem::Kind::Spc: text(QString(static_cast<int>(std::max<long long>(item.integer(), 0)), u' ')); break;
        case vb::FileItem::Kind::Zone: {
            const double zone = vb::PrintZoneWidth * zeichenBreite();
            x_ = (std::floor(x_ / zone + 1e-9) + 1) * zone;
            break;
        }
        }
    }
    if (endLine)
        zeilenende();
}

void Drucker::newPage()
{
    // A sheet without output is not left behind empty.
    if (!blattBeschrieben_)
        return;
    neuesBlatt();
}

bool Drucker::endDoc(QString* fehler)
{
    std::vector<DruckBlatt> blaetter = std::move(blaetter_);
    blaetter_.clear();
    x_ = y_ = 0;
    blattBeschrieben_ = false;
    while (!blaetter.empty() && blaetter.back().stuecke.empty() && blaetter.size() > 1)
        blaetter.pop_back();
    gesendet_ = static_cast<int>(blaetter.size());
    if (blaetter.empty())
        return true;

    std::unique_ptr<QPrinter> drucker;
    if (!pdf_.isEmpty()) {
        drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
        drucker->setOutputFormat(QPrinter::PdfFormat);
        drucker->setOutputFileName(pdf_);
    } else {
        drucker = vb::defaultPrinter(QPrinter::HighResolution);
    }
    if (!drucker) {
        if (fehler)
            *fehler = QStringLiteral("Printer not ready");
        return false;
    }
    QPrinter& printer = *drucker;
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter p;
    if (!p.begin(&printer)) {
        if (fehler)
            *fehler = QStringLiteral("Printer not ready");
        return false;
    }
    const double massstab = printer.resolution() / 72.0;
    const QRectF bereich = druckBereich();
    for (std::size_t i = 0; i < blaetter.size(); ++i) {
        if (i > 0) {
            ereignisse();
            if (!printer.newPage()) {
                if (fehler)
                    *fehler = QStringLiteral("Printer not ready");
                p.end();
                return false;
            }
        }
        // Text the lines put past the printable area is cut at its edge.
        p.setClipRect(QRectF(bereich.topLeft() * massstab, bereich.size() * massstab));
        for (const DruckStueck& s : blaetter[i].stuecke) {
            const QFont f = schrift(s.fontName, s.fontSize, s.bold, s.underline);
            // Places are points; the painter sizes the font for the device itself.
            p.setFont(QFont(f, &printer));
            const double oben = masse(f).metrik.ascent();
            p.drawText(QPointF(s.x * massstab, (s.y + oben) * massstab), s.text);
        }
    }
    return p.end();
}

Drucker& drucker()
{
    static std::unique_ptr<Drucker> d;
    if (!d)
        d = std::make_unique<Drucker>();
    return *d;
}

void resetDrucker()
{
    Drucker& d = drucker();
    d = Drucker();
}

} // namespace kvl
