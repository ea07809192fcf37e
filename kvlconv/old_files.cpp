/*
 * Reads the old loco list, tracking conditions and route lines from the old channel into the
 * tables of CD(), and writes the matching sections on the new channel. The readers differ in how
 * they treat a line that does not fit: the loco list asks whether to go on, while the other two
 * pass over it. A reader that stops early sets Lesen_Eingeschraenkt; writers that have to leave
 * something out show it in a status label. The tables must already have the sizes set by
 * Ini_Lesen, and the route elements also take kind and address from the accessory table.
 */
#include "kvlconv/old_files.h"

#include "kvlconv/conv_data.h"
#include "kvlconv/conv_texts.h"
#include "kvlconv/frm_conv.h"
#include "kvlconv/sgb_reader.h"
#include "platform/file_table.h"
#include "platform/vb_convert.h"
#include "platform/vb_msgbox.h"
#include "platform/vb_strings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace kvlconv {

namespace {

// The leading number of a text as a 16-bit integer; nothing when it does not fit.
std::optional<int16_t> zahl16(const QString& text)
{
    try {
        return vb::CInt(vb::Val(text));
    } catch (const vb::VbError&) {
        return std::nullopt;
    }
}

// Positions count from 1, so 0 as the start searches the whole line, and 0 as the result means
// that no further comma follows.
long long komma(const QString& zeile, long long nach) { return vb::InStr(nach + 1, zeile, QStringLiteral(",")); }

// datei is the index of the status label on the form: 3 for the route file, 5 for the tracking
// conditions.
void einschraenkungZeigen(int datei)
{
    vb::Control& status = frmConv().lblerl[datei];
    status.setCaption(CD().Conv_Texte[50]);
    status.setForeColor(Farbe_Rot);
}

// The delay code of the loco-list field that starts after the comma at k.
int16_t verzoegerungsCode(const QString& zeile, long long k)
{
    // The field ends at the next comma or, as the last one, at the star before the name. With
    // neither the code is 2; an empty or unknown field gives 1.
    const long long naechstes = komma(zeile, k);
    QString feld;
    if (naechstes != 0) {
        feld = vb::Mid(zeile, k + 1, naechstes - k - 1);
    } else {
        const long long stern = vb::InStr(k + 1, zeile, QStringLiteral("*"));
        if (stern == 0)
            return 2;
        feld = vb::Mid(zeile, k + 1, stern - k - 1);
    }
    feld = vb::UCase(vb::Trim(feld));
    if (feld == u"V" || feld == u"1")
        return 1;
    if (feld == u"N" || feld == u"2")
        return 2;
    if (feld == u"B" || feld == u"3")
        return 3;
    return 1;
}

// Carries no data: it only takes lokZeile back to SLK_Lesen, which has the loco number in N for
// its message.
struct Lokfehler {};

// One line of the loco list; throws Lokfehler for a faulty line, after
// storing what the Part keeps of it.
void lokZeile(const QString& zeile, long long& N)
{
    ConvData& d = CD();
    // The number as the box shows it, also when it does not fit 16 bits.
    N = static_cast<long long>(std::clamp(vb::roundHalfEven(vb::Val(zeile)), -1e15, 1e15));
    const auto n = zahl16(zeile);
    // This check guards the table access below. Number 0 is valid and stands for the analog loco.
    if (!n || *n < 0 || *n > d.Conv_MaxLok)
        throw Lokfehler{};
    Conv_Lok_Satz& lok = d.Conv_Lok_Tab[*n];
    if (*n == 0)
        lok.Analog = -1;
    const long long k1 = komma(zeile, 0);
    if (k1 == 0)
        throw Lokfehler{};
    // Three characters are enough for the field, and a comma among them ends the number: in
    // "7,2,28" the text "2,2" gives 2.
    const auto feld2 = zahl16(vb::Mid(zeile, k1 + 1, 3));
    if (!feld2)
        throw Lokfehler{};
    // The minimum is only ever raised, so a smaller number in the file leaves the table's value
    // standing.
    if (*feld2 > lok.Min_Stufe)
        lok.Min_Stufe = *feld2;
    const long long k2 = komma(zeile, k1);
    if (k2 == 0)
        throw Lokfehler{};
    const auto feld3 = zahl16(vb::Mid(zeile, k2 + 1, 3));
    if (!feld3)
        throw Lokfehler{};
    lok.Max_Stufe = *feld3;
    // 28 and 27 must be tested before the general case above 14, which would catch them too. A
    // maximum of 20 gives 28 steps with code -1, one of 14 or less gives 14 steps with code 0.
    if (lok.Max_Stufe == 28) {
        lok.Fahrstufen = 28;
        lok.Stufen_Code = 2;
    } else if (lok.Max_Stufe == 27) {
        lok.Fahrstufen = 27;
        lok.Stufen_Code = 1;
    } else if (lok.Max_Stufe > 14) {
        lok.Fahrstufen = 28;
        lok.Stufen_Code = -1;
    } else {
        lok.Fahrstufen = 14;
        lok.Stufen_Code = 0;
    }

    // Remembers the last comma before the name, as the delay fields are optional and the star is
    // searched for behind it.
    long long letztesKomma = k2;
    const long long k3 = komma(zeile, k2);
    if (k3 != 0) {
        letztesKomma = k3;
        lok.Anfahr_Verz = verzoegerungsCode(zeile, k3);
        const long long k4 = komma(zeile, k3);
        if (k4 != 0) {
            letztesKomma = k4;
            lok.Brems_Verz = verzoegerungsCode(zeile, k4);
            const long long k5 = komma(zeile, k4);
            if (k5 != 0) {
                const auto wende = zahl16(vb::Mid(zeile, k5 + 1, 4));
                if (!wende)
                    throw Lokfehler{};
                // 0 means no usable time; Lok_Schreiben replaces it, like each value below 55,
                // with 220.
                lok.Wende_Zeit = *wende >= 1 && *wende <= 999 ? *wende : 0;
            }
        }
    }
    const long long stern = vb::InStr(letztesKomma + 1, zeile, QStringLiteral("*"));
    if (stern != 0)
        lok.Lok_Name = vb::Left(vb::Mid(zeile, stern + 1), 30).leftJustified(30, u' ');
    // Set last, so that a line that fails on the way does not mark its loco as defined, and
    // Lok_Schreiben writes only marked locos.
    lok.Definiert = -1;
    lok.Lok_Richtung = 1;
}

} // namespace

void SLK_Lesen()
{
    ConvData& d = CD();
    QString vorher;
    while (!vb::files().eof(Kanal_Alt)) {
        const QString zeile = Zeile_Saeubern(vb::file(Kanal_Alt).lineInput());
        const QString getrimmt = vb::Trim(zeile);
        const bool gleich = getrimmt == vb::Trim(vorher);
        // Remembered before the test for blank lines, so a blank line between two equal lines lets
        // the second one be read again.
        vorher = zeile;
        if (gleich || getrimmt.isEmpty())
            continue;
        long long N = 0;
        try {
            lokZeile(zeile, N);
        } catch (const Lokfehler&) {
            int16_t antwort = 0;
            Conv_Fehler(26013, 0, vb::vbOKCancel, QStringLiteral("Lok") + mitBlank(N), antwort);
            // OK drops the rest of this line and goes on with the next one; any other answer ends
            // the reading and marks it as incomplete.
            if (antwort != vb::vbOK) {
                d.Lesen_Eingeschraenkt = -1;
                return;
            }
        }
    }
}

void Lok_Schreiben()
{
    ConvData& d = CD();
    vb::FileChannel& k = vb::file(Kanal_Neu);
    k.write("### LOCOMOTIVES ###");
    for (int i = 0; i <= d.Conv_MaxLok; ++i) {
        Conv_Lok_Satz& l = d.Conv_Lok_Tab[i];
        if (l.Definiert != -1)
            continue;
        if (l.Wende_Zeit < 55)
            l.Wende_Zeit = 220;
        const QString name = vb::Trim(l.Lok_Name);
        k.write(static_cast<int16_t>(i), true, l.Fahrstufe, l.Lok_Richtung, l.Analog == -1, l.Min_Stufe, l.Max_Stufe,
                l.Anfahr_Verz, l.Brems_Verz, l.Fahrstufe, l.Lok_Richtung, -10000, l.Wende_Zeit, l.Fahrstufen,
                l.Stufen_Code, true, vb::UCase(name), name);
        // System number 2 gets two closing values, the others six.
        if (d.Sys_Nummer == 2)
            k.write(0, 0);
        else
            k.write(4, 0, 0, 0, 0, 0);
    }
    k.write(10999);
}

void SNV_Lesen()
{
    ConvData& d = CD();
    int r = 0;
    while (!vb::files().eof(Kanal_Alt)) {
        const QString zeile = Zeile_Saeubern(vb::file(Kanal_Alt).lineInput());
        const QString getrimmt = vb::Trim(zeile);
        if (getrimmt.isEmpty())
            continue;
        // r counts the rows taken, so this happens when the table is full and another line with
        // content comes. The answer makes no difference: reading ends here.
        if (r >= d.Conv_MaxLokV) {
            int16_t antwort = 0;
            Conv_Fehler(26009, 0, vb::vbOKCancel,
                        QStringLiteral("Satz Nr. ") + QString::number(r) + QStringLiteral("  \n\r") + getrimmt,
                        antwort);
            d.Lesen_Eingeschraenkt = -1;
            return;
        }
        // The row is built apart and taken only when the whole line fits:
        // a line without a comma, with an empty item or with a number beyond
        // 16 bits (also as state * 1000 + number) is passed over.
        std::array<int16_t, 17> spalten{};
        const long long k1 = komma(zeile, 0);
        if (k1 == 0)
            continue;
        const auto ziel = zahl16(vb::Left(zeile, k1 - 1));
        if (!ziel)
            continue;
        spalten[1] = *ziel;
        QString rest = vb::Mid(zeile, k1 + 1);
        bool passt = true;
        // Up to seven items, each with its number in column p and its state in column p + 1. An
        // item without a comma after it is the start contact and keeps state 0. Example:
        // "5,12G,7R,33" gives target 5 in column 1, then 12 and 2, 7 and 3, 33 and 0.
        for (int p = 3; p <= 15 && passt; p += 2) {
            const long long k = vb::InStr(rest, QStringLiteral(","));
            const QString element = k == 0 ? rest : vb::Left(rest, k - 1);
            if (vb::Trim(element).isEmpty()) {
                passt = false;
                break;
            }
            if (k == 0) {
                const auto nr = zahl16(rest);
                passt = nr.has_value();
                if (passt)
                    spalten[p] = *nr;
                break;
            }
            const QString buchstabe = vb::UCase(vb::Right(element, 1));
            const auto nr = zahl16(vb::Left(element, element.size() - 1));
            if (!nr) {
                passt = false;
                break;
            }
            spalten[p] = *nr;
            if (buchstabe == u"G")
                spalten[p + 1] = 2;
            else if (buchstabe == u"R")
                spalten[p + 1] = 3;
            else if (buchstabe == u"O" || buchstabe == u"S")
                spalten[p + 1] = 4;
            // Verfolgung_Schreiben packs state and number into one 16-bit value, so the sum is
            // tested here: state 4 with 28767 still fits, with 28768 it does not.
            const long long bedingung = spalten[p + 1] * 1000LL + spalten[p];
            if (bedingung < -32768 || bedingung > 32767)
                passt = false;
            rest = vb::Mid(rest, k + 1);
        }
        if (!passt)
            continue;
        // Counted only now, so that lines passed over leave no gaps in the table.
        ++r;
        for (int s = 0; s <= 16; ++s)
            d.Conv_LokV_Tab(r, s) = spalten[s];
    }
}

void Verfolgung_Schreiben()
{
    ConvData& d = CD();
    vb::FileChannel& k = vb::file(Kanal_Neu);
    k.write("### TRACKING ###");
    // Target contacts as far as the main program holds contacts: the number
    // of feedback modules times 16 (the contact table has one more element).
    for (int ziel = 1; ziel <= d.Conv_MaxRM * 16; ++ziel) {
        // Numbers the rows of one target contact from 0; unused table rows hold target 0 and match
        // no contact.
        int n = 0;
        for (int r = 1; r <= d.Conv_MaxLokV; ++r) {
            if (d.Conv_LokV_Tab(r, 1) != ziel)
                continue;
            // The first column pair with state 0 holds the start contact, and the pairs before it
            // are the conditions. With 12 and 2, 7 and 3, 33 and 0, startPos is 7 and the row gets
            // start 33 and the conditions 2012 and 3007, with zeros after them.
            int startPos = 0;
            for (int p = 3; p <= 15; p += 2) {
                if (d.Conv_LokV_Tab(r, p + 1) == 0) {
                    startPos = p;
                    break;
                }
            }
            const int16_t start = startPos == 0 ? int16_t{0} : d.Conv_LokV_Tab(r, startPos);
            // Without a start contact the loop ends at column 13, since the row has room for six
            // conditions and a seventh would run past the array.
            const int letzteBedingung = startPos == 0 ? 13 : startPos - 2;
            std::array<int16_t, 6> bedingungen{};
            for (int p = 3, i = 0; p <= letzteBedingung; p += 2, ++i)
                bedingungen[i] = static_cast<int16_t>(d.Conv_LokV_Tab(r, p + 1) * 1000 + d.Conv_LokV_Tab(r, p));
            k.write(static_cast<int16_t>(ziel), static_cast<int16_t>(n), start, bedingungen[0], bedingungen[1],
                    bedingungen[2], bedingungen[3], bedingungen[4], bedingungen[5]);
            ++n;
            // A target contact gets at most nine rows, 0 to 8.
            if (n == 9) {
                einschraenkungZeigen(5);
                break;
            }
        }
    }
    k.write(9999);
}

// Splits a route line into up to three parts and leaves Zeile itself trimmed and in capitals, so
// callers can compare with capital letters. "12, 34, r" gives 12, 34 and R; without a comma the
// first character is the Kennung and the remainder Feld1. A star at the start gives only the star,
// which SST_Lesen treats as a line to skip.
void SST_Zeile_Zerlegen(QString& Zeile, QString& Kennung, QString& Feld1, QString& Feld2)
{
    Kennung.clear();
    Feld1.clear();
    Feld2.clear();
    Zeile = vb::Trim(vb::UCase(Zeile));
    if (Zeile.startsWith(u'*')) {
        Kennung = QStringLiteral("*");
        return;
    }
    const long long k = vb::InStr(Zeile, QStringLiteral(","));
    if (k == 0) {
        Kennung = vb::Left(Zeile, 1);
        Feld1 = vb::Trim(vb::Mid(Zeile, 2));
        return;
    }
    Kennung = vb::Trim(vb::Left(Zeile, k - 1));
    const QString rest = vb::Trim(vb::Mid(Zeile, k + 1));
    const long long k2 = vb::InStr(rest, QStringLiteral(","));
    if (k2 == 0) {
        Feld1 = rest;
    } else {
        Feld1 = vb::Trim(vb::Left(rest, k2 - 1));
        Feld2 = vb::Trim(vb::Mid(rest, k2 + 1));
    }
}

void SST_Lesen()
{
    ConvData& d = CD();
    int i = 0;
    while (!vb::files().eof(Kanal_Alt)) {
        QString zeile = Zeile_Saeubern(vb::file(Kanal_Alt).lineInput());
        if (vb::Trim(zeile).isEmpty())
            continue;
        // Counts star lines and unusable lines as well, so the table can have empty rows in
        // between; FSt_Schreiben skips them by their route number 0.
        ++i;
        if (i > d.Conv_MaxFstZeilen) {
            d.Lesen_Eingeschraenkt = -1;
            return;
        }
        QString kennung, feld1, feld2;
        SST_Zeile_Zerlegen(zeile, kennung, feld1, feld2);
        if (kennung == u"*")
            continue;
        const auto route = zahl16(kennung);
        const auto magnet = zahl16(feld1);
        std::optional<int16_t> zustand;
        if (feld2 == u"R")
            zustand = 3;
        else if (feld2 == u"G")
            zustand = 2;
        else if (feld2 == u"O")
            zustand = 4;
        else
            zustand = zahl16(feld2);
        // A number beyond 16 bits leaves the row empty.
        if (!route || !magnet || !zustand)
            continue;
        d.Conv_FSt_Zeilen(i, 1) = *route;
        d.Conv_FSt_Zeilen(i, 2) = *magnet;
        d.Conv_FSt_Zeilen(i, 3) = *zustand;
    }
}

void FSt_Schreiben()
{
    ConvData& d = CD();
    vb::FileChannel& k = vb::file(Kanal_Neu);

    // The rows that become route elements, with their element numbers. A
    // row whose accessory lies outside the accessory table has no kind and no
    // address, and the main program holds at most 512 routes of 99 elements:
    // other rows are left out, counted nowhere, and the route file's status
    // says so.
    struct Element {
        int16_t route, nummer, magnet, zustand;
    };
    std::vector<Element> elemente;
    // Elements for each route so far. The counts have to be complete before the first header is
    // written, because the header carries the number of elements; hence the rows are collected
    // first and written at the end.
    std::map<int16_t, int16_t> anzahl;
    bool ausgelassen = false;
    for (int i = 1; i <= d.Conv_MaxFstZeilen; ++i) {
        const int16_t r = d.Conv_FSt_Zeilen(i, 1);
        if (r <= 0)
            continue;
        const int16_t a = d.Conv_FSt_Zeilen(i, 2);
        // The tests run from left to right, so anzahl gets no entry for a row already refused by
        // one of the first three.
        if (a < 0 || a > d.Conv_MaxMag || r > Max_FSt_Hauptprogramm || anzahl[r] >= Max_FStEl_Hauptprogramm) {
            ausgelassen = true;
            continue;
        }
        // Elements are numbered from 1 within their route, in the order of the file.
        const int16_t e = ++anzahl[r];
        elemente.push_back({r, e, a, d.Conv_FSt_Zeilen(i, 3)});
    }

    k.write("### ROUTES ###");
    for (int b = 1; b <= d.Conv_MaxFst; ++b) {
        const Conv_FSt_Satz& f = d.Conv_FSt_Kopf[b];
        if (f.FSt_Nr <= 0)
            continue;
        // find adds no entry for a route without rows; its header is written with 0 elements.
        const auto n = anzahl.find(static_cast<int16_t>(b));
        k.write(static_cast<int16_t>(b), f.FSt_X, f.FSt_Y, f.FSt_X, f.FSt_Y, 1, 1, 0, 0, 19, 19, 141, 141,
                n == anzahl.end() ? int16_t{0} : n->second, 0, 1, false, f.FSt_Text);
    }
    k.write(9999);

    k.write("### ROUTE-ELEMENTS ###");
    for (const Element& e : elemente) {
        // The index is within the table, because rows with an accessory outside it were left out
        // above.
        const Conv_Mag_Satz& m = d.Conv_Mag_Tab[e.magnet];
        k.write(e.route, e.nummer, e.magnet, m.Art, e.zustand, static_cast<int16_t>(std::abs(m.Angabe)), 0, 0, 0, 0, 0);
    }
    k.write(9999);
    if (ausgelassen)
        einschraenkungZeigen(3);
}

} // namespace kvlconv
