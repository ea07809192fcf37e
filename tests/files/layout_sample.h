#pragma once
// A layout that fills every section and every kind of field, a snapshot of
// every table the layout file carries, and helpers that build and edit
// layout texts.

#include "kvl2001/core/globals.h"

#include <QByteArray>
#include <QString>

namespace kvl::testing {

// Fills settings and tables of the started program with the sample layout:
// settings applied as a read applies them, then every section's data. The
// background picture is the file picture (it must exist for a read).
void fillSampleLayout(const QString& picture);

// The largest layout: 9999 symbols, 1024 accessories, 1056 contacts and 512
// routes of 99 elements, every loco, sound and marker.
void fillMaximumLayout();

// Everything the layout file carries, copied out of the program.
struct LayoutSnapshot {
    Glob settings; // only the members compared by compare() are meaningful
    QString GrafikPfad;
    int16_t UhrSt_Wiederh = 0;
    QString clockText;
};
LayoutSnapshot takeSnapshot();

// Compares two snapshots member by member, naming the first difference of
// each table.
void expectSameLayout(const LayoutSnapshot& expected, const LayoutSnapshot& actual);

// The header of a given format level.
QString headerFor(int level);

// Replaces the body of a section (the lines after its marker line up to the
// next marker line or the end) in a layout text.
QByteArray replaceBody(const QByteArray& file, const QByteArray& marker, const QByteArray& body);
// Replaces the first line (the header).
QByteArray replaceHeader(const QByteArray& file, const QString& header);
// The body of a section.
QByteArray bodyOf(const QByteArray& file, const QByteArray& marker);

} // namespace kvl::testing
