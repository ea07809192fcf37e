#pragma once
// Reading the PDFs the printer writes, through poppler's tools.

#include "kvl2001/reports/drucker.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace kvl::reports_test {

inline bool popplerDa() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

inline QString werkzeug(const QString& name, const QStringList& args)
{
    QProcess p;
    p.start(name, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pages' text laid out as printed; pages end with a form feed.
inline QStringList pdfSeiten(const QString& pdf)
{
    QString text = werkzeug(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QStringList seiten = text.split(QChar(0x0C));
    if (!seiten.isEmpty() && seiten.last().trimmed().isEmpty())
        seiten.removeLast();
    return seiten;
}

inline int pdfSeitenzahl(const QString& pdf)
{
    const QString info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& zeile : info.split(u'\n'))
        if (zeile.startsWith(QStringLiteral("Pages:")))
            return zeile.mid(6).trimmed().toInt();
    return -1;
}

// One word of the PDF with its place (points from the top left of its page):
// where its text starts and the right end of its box.
struct PdfWort {
    int seite = 0;
    double x = 0, y = 0;
    QString text;
    double xEnde = 0;
};

inline std::vector<PdfWort> pdfWoerter(const QString& pdf)
{
    const QString html = werkzeug(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression seite(QStringLiteral("<page "));
    static const QRegularExpression wort(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    std::vector<PdfWort> woerter;
    int nr = 0;
    for (const QString& teil : html.split(seite)) {
        auto it = wort.globalMatch(teil);
        while (it.hasNext()) {
            const auto m = it.next();
            woerter.push_back({nr, m.captured(1).toDouble(), m.captured(2).toDouble(),
                               m.captured(4)
                                   .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                                   .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                                   .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                                   .replace(QStringLiteral("&amp;"), QStringLiteral("&")),
                               m.captured(3).toDouble()});
        }
        ++nr;
    }
    return woerter;
}

// The print column of a word of a fixed-pitch font of the size.
inline int pdfSpalte(const PdfWort& w, double groesse)
{
    return static_cast<int>(std::lround((w.x - Drucker::druckBereich().left()) / (0.6 * groesse))) + 1;
}

// The first word with the text on the page (seite counts from 1), or none.
inline const PdfWort* pdfWort(const std::vector<PdfWort>& woerter, int seite, const QString& text)
{
    for (const PdfWort& w : woerter)
        if (w.seite == seite && w.text == text)
            return &w;
    return nullptr;
}

inline QString pdfSchriften(const QString& pdf) { return werkzeug(QStringLiteral("pdffonts"), {pdf}); }

} // namespace kvl::reports_test
