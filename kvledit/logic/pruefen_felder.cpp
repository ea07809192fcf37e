// Feld_Pruefen: fields 2 to 5.
#include "kvledit/logic/pruefen_intern.h"
#include "platform/vb_strings.h"

#include <cmath>

namespace kvledit::pruefen {

using vb::Trim;
using vb::UCase;
using vb::Val;

namespace {

// Kind in field 1. The index of msk is one above the field number, as msk(1) holds the code, so
// msk(2) is field 1. It is read anew at each call and trimmed, so padding in the mask does not
// spoil the comparisons.
QString Art() { return UCase(Trim(msk(2).text())); }

// Exact, case-sensitive comparison, so callers pass values already in upper case. An empty value
// matches only if the list itself holds "".
bool einer(const QString& w, std::initializer_list<const char*> liste)
{
    for (const char* s : liste)
        if (w == QLatin1String(s))
            return true;
    return false;
}

// Gives an input box a new mask. The maximum length is taken from the mask, one character per
// position ("&&&&" allows 4), so the two cannot drift apart. The masks are plain ASCII, which lets
// qstrlen count characters.
void Maske(int feld, const char* mask, QChar prompt, int breite)
{
    msk(feld).setMask(QString::fromLatin1(mask));
    msk(feld).setPromptChar(prompt);
    msk(feld).setMaxLength(static_cast<int>(qstrlen(mask)));
    msk(feld).setWidth(breite);
}

// Field 2 of F by the kind in field 1; false: rejected.
bool F_Feld2(const QString& wert, double n)
{
    const QString art = Art();
    // Both bounds are inclusive, and element 3 is written only after the test, so a rejected
    // number leaves the previous wording in place.
    auto bis = [&](double lo, double hi) {
        if (n < lo || n > hi)
            return false;
        E(3) = wert + QLatin1Char(' ');
        return true;
    };
    if (art == QLatin1String("K"))
        return bis(0, 1056);
    if (einer(art, {"M", "S", "Z"}))
        return bis(0, 1024);
    if (art == QLatin1String("X"))
        return bis(0, 512);
    if (art == QLatin1String("D")) {
        // The digit test is needed besides the range, because n comes from the number alone and
        // would let a signed "+5" through.
        if (n < 1 || n > 99 || !BeginntMitZiffer(wert))
            return false;
        E(3) = QLatin1Char(' ') + wert + QLatin1Char(' ');
        return true;
    }
    // An hour with an optional comparison in front; without one ">=" is assumed. "12" becomes
    // ">=12:" and "<7" becomes "<07:".
    if (art == QLatin1String("T")) {
        QString vergleich = QStringLiteral(">=");
        QString stunde = wert;
        if (wert.startsWith(QLatin1Char('<')) || wert.startsWith(QLatin1Char('>'))) {
            vergleich = wert.left(1);
            stunde = wert.mid(1);
        } else if (!wert.isEmpty() && !BeginntMitZiffer(wert)) {
            return false;
        }
        const double h = Val(stunde);
        if (h < 0 || h > 23)
            return false;
        if (stunde.isEmpty())
            E(3) = vergleich;
        else if (stunde == QLatin1String("0"))
            E(3) = vergleich + QStringLiteral("0");
        else if (h > 9)
            E(3) = vergleich + stunde + QLatin1Char(':');
        else
            E(3) = vergleich + QStringLiteral("0") + Plain(h) + QLatin1Char(':');
        return true;
    }
    if (art == QLatin1String("V")) {
        if (n < 0 || n > 9999)
            return false;
        // The comparison is split off first, since the number behind it has to be read without the
        // sign. A sign still lacking a number, or followed by 0, is accepted but writes nothing.
        if (wert.startsWith(QLatin1Char('<')) || wert.startsWith(QLatin1Char('>'))) {
            const double m = Val(wert.mid(1));
            if (m < 0)
                return false;
            if (m != 0)
                E(3) = QLatin1Char(' ') + wert.left(1) + QLatin1Char(' ') + Signed(m) + QLatin1Char(' ');
            return true;
        }
        if (!BeginntMitZiffer(wert))
            return false;
        E(3) = QStringLiteral(" = ") + wert + QLatin1Char(' ');
        return true;
    }
    // A kind without a branch above rejects its value here, unlike in F_Feld3, where unknown kinds
    // accept anything.
    return false;
}

// Field 2 of L picks the mode, and the mode decides what field 3 may hold. So besides the wording,
// this sets the mask of field 3, shows or hides the boxes after it and replaces the hint kept for
// field 3 in Befehl_Tab. An unknown mode changes none of these.
bool L_Feld2(const QString& wert)
{
    auto& tab = Glob().Befehl_Tab;
    if (wert == QLatin1String("S")) {
        E(3) = Tx(u8"Geschwindigkeitstufe ");
        Maske(4, "&&&", u'_', 48);
        msk(4).setVisible(true);
        msk(5).setVisible(true);
        msk(6).setVisible(false);
        tab(11, 4) = Tx(u8"absolute Fahrstufe¶0 bis 126 sowie auch¶L, M, H oder ALT");
    } else if (wert == QLatin1String("B")) {
        E(3) = Tx(u8"beschleunigen um ");
        // One position more than for "S", because the change of speed carries a sign: "-126" needs
        // four characters, "126" three.
        Maske(4, "&&&&", u'_', 56);
        msk(4).setVisible(true);
        msk(5).setVisible(true);
        msk(6).setVisible(false);
        tab(11, 4) = Tx(u8"für Bremsen (-126 bis -0),¶für Beschleunigen (+0 bis +126)¶sowie auch L, M, H oder ALT");
    } else if (wert == QLatin1String("U")) {
        E(3) = Tx(u8"Bremsen bis Null, umschalten ");
        Maske(4, "?", u' ', 32);
        msk(4).setVisible(true);
        // After the direction nothing more can be entered in this mode, so the boxes for fields 4
        // and 5 are hidden.
        msk(5).setVisible(false);
        msk(6).setVisible(false);
        tab(11, 4) = Tx(u8"V (vorwärts),¶R (rückwärts) oder¶Leerzeichen");
        // Closing words for an empty direction. They survive because Feld3_Pruefen clears elements
        // 4 to 6 before calling this; L_Feld3 later replaces them once a direction is entered.
        E(5) = Tx(u8"und beschleunigen.");
    } else {
        return false;
    }
    return true;
}

// Field 2 of Q is a number from 1 to 9 and may be empty. As with L, the operation in field 1
// determines the mask and hint of field 3.
bool Q_Feld2(const QString& wert, double n)
{
    auto& tab = Glob().Befehl_Tab;
    if (!wert.isEmpty() && (n < 1 || n > 9))
        return false;
    const QString op = Art();
    if (op == QLatin1String("A") || op == QLatin1String("E")) {
        E(3) = wert + QLatin1Char(' ') + Tx(u8"erhält Wert") + QStringLiteral(": ");
        Maske(4, "9999", u'_', 56);
        tab(15, 4) = Tx(u8"Wert¶1 bis 9999");
    } else if (op == QLatin1String("G")) {
        E(3) = Tx(u8"Feld von Queue-Nr. ");
        // The number goes into element 4 because field 3 is worded before it. With 3 here and 2 in
        // field 3, Q_Feld3 rewrites element 3 and the line reads " 2. Feld von Queue-Nr. 3".
        E(4) = wert;
        Maske(4, "9", u' ', 32);
        tab(15, 4) = Tx(u8"Feld-Nr. 1 bis 9");
    } else if (op == QLatin1String("M")) {
        E(3) = wert;
    } else if (op == QLatin1String("P")) {
        E(3) = Tx(u8"Feld von Queue-Nr. ") + wert + QLatin1Char(' ') + Tx(u8"Wert");
        Maske(4, "99999", u'_', 64);
        tab(15, 4) = Tx(u8"Wert") + QLatin1Char(' ') + Tx(u8"-9999 bis +9999");
    } else if (op == QLatin1String("S")) {
        E(3) = wert + Tx(u8" weiterschalten um ");
    } else if (op == QLatin1String("V")) {
        E(3) = wert + Tx(u8" an SET-Variable.");
    } else if (!wert.isEmpty()) {
        // With an unknown operation an empty field still passes; only an actual value is rejected.
        return false;
    }
    return true;
}

} // namespace

// Checks field 2 and words it as element 3. What depends on field 2 is discarded first, then the
// first letter of the code selects the rule, and the check ends either in Ablehnen or in Ende. A
// branch reports failure through ok, so that both exits stay in one place.
void Feld3_Pruefen()
{
    auto& f = W().KVLEdit;
    // Both boxes go back to black, whichever is in use, so that a colour set after an earlier
    // check does not outlast it.
    msk(3).setForeColor(Schwarz);
    f.txbTxt3.setForeColor(Schwarz);
    // Field 2 has two boxes: the long text box counts while it is visible, otherwise the masked
    // one.
    const bool lang = f.txbTxt3.visible();
    const QString text = lang ? f.txbTxt3.text() : msk(3).text();
    if (Trim(text).isEmpty())
        E(3).clear();
    // General help page, replaced below by the page of the command if the code is known.
    Seite(960);
    // Fields 3 to 5 are interpreted by what field 2 holds, so their contents and wording are
    // dropped at each check of field 2. This must come before the switch, as some branches already
    // preset element 4 or 5.
    for (int k = 4; k <= 6; ++k) {
        msk(k).setText(QString());
        E(k).clear();
    }
    f.lblBemerkung.setCaption(E(1) + E(2) + E(3));
    const QString wert = Wert_aus(text);
    const double n = Val(wert);
    const QString code = Trim(Code());
    // An empty code yields a null character, which falls to the default branch instead of indexing
    // an empty string.
    const QChar c = code.isEmpty() ? QChar() : code[0];
    // For fields with a fixed set of values. The help page is set even if no value matches, so a
    // rejected entry still leads to the right page.
    auto zustand = [&](int16_t seite, std::initializer_list<std::pair<const char*, QString>> werte) {
        Seite(seite);
        for (const auto& [w, stueck] : werte)
            if (wert == QLatin1String(w)) {
                E(3) = stueck;
                return true;
            }
        return false;
    };
    bool ok = true;
    switch (c.unicode()) {
    case 'B':
        ok = zustand(980, {{"B", Tx(u8"als BELEGT")}, {"F", Tx(u8"als FREI") + QLatin1Char('.')}});
        // BELEGT can be followed by a loco number in field 3, so that box is shown for "B" and
        // hidden for "F", whose wording already ends with a full stop.
        if (ok)
            msk(4).setVisible(wert == QLatin1String("B"));
        break;
    case 'C': {
        Seite(990);
        // A lone "P" is the beginning of "P2" to "P37" and must not be rejected; nothing is worded
        // until the number follows.
        if (wert == QLatin1String("P"))
            break;
        if (wert.startsWith(QLatin1Char('P'))) {
            const double p = Val(wert.mid(1));
            ok = p >= 2 && p <= 37;
            if (ok)
                E(3) = Tx(u8" mit ") + Tx(u8"Funktionsbild ") + wert + QLatin1Char('=');
        } else {
            // Without "P" the value is a function number from 1 to 16: "5" gives " mit F5=". The
            // open "=" is completed by AUS or EIN from field 3.
            ok = n >= 1 && n <= 16;
            if (ok)
                E(3) = Tx(u8" mit ") + QStringLiteral("F") + wert + QLatin1Char('=');
        }
        if (ok)
            msk(4).setVisible(true);
        break;
    }
    case 'D':
        Seite(1000);
        // A typed 0 is worded as deleting, whereas an empty field writes nothing. Both read as 0,
        // hence the separate test for an empty value.
        if (n != 0)
            E(3) = Tx(u8" mit Wert ") + Signed(n);
        else if (!wert.isEmpty())
            E(3) = Tx(u8" mit Wert ") + Signed(0) + Tx(u8" = löschen");
        break;
    case 'F':
        Seite(1020);
        ok = F_Feld2(wert, n);
        break;
    case 'H':
        Seite(1040);
        E(3) = n != 0 ? Tx(u8" von Fahrplan-Nr. ") + wert + QLatin1Char('.') : QStringLiteral(".");
        break;
    case 'I':
        Seite(1050);
        E(3) = wert;
        break;
    case 'K':
        ok = zustand(1060, {{"B", Tx(u8"BELEGT ist") + QLatin1Char('.')}, {"F", Tx(u8"FREI ist") + QLatin1Char('.')}});
        break;
    case 'L':
        Seite(1070);
        ok = L_Feld2(wert);
        break;
    case 'M':
    case 'S':
        Seite(c == u'M' ? 1080 : 1130);
        if (wert == QLatin1String("R"))
            E(3) = Tx(u8"auf ROT stellen.");
        else if (wert == QLatin1String("G"))
            E(3) = Tx(u8"auf GRÜN stellen.");
        else if (wert == QLatin1String("O") || wert == QLatin1String("S"))
            E(3) = Tx(u8"auf ORANGE/Sonderstellung stellen.");
        else if (wert.isEmpty())
            E(3).clear();
        else
            ok = false;
        break;
    case 'N':
        Seite(1090);
        ok = wert.isEmpty() || (n >= 1 && n <= 9999);
        if (ok)
            E(3) = QStringLiteral(", ") + Tx(u8"Start bei: ") + wert;
        break;
    case 'Q':
        Seite(1110);
        ok = Q_Feld2(wert, n);
        break;
    case 'R':
        Seite(1120);
        E(3) = QStringLiteral(", ") + Tx(u8"SET-Variable") + QStringLiteral(" = ") + wert;
        break;
    case 'T':
        Seite(1140);
        if (n < 0 || n > 59) {
            ok = false;
            break;
        }
        E(3) = (n <= 9 ? QStringLiteral(":0") : QStringLiteral(":")) + wert + QLatin1Char(' ') + Tx(u8"Uhr") + QLatin1Char(' ');
        // Preset for an empty field 3, where Feld4_Pruefen writes the same word; "S" or "H" there
        // replaces it.
        E(4) = Tx(u8"abwarten") + QLatin1Char('.');
        break;
    case 'X':
    case 'Y':
        Seite(c == u'X' ? 1180 : 1190);
        if (wert.isEmpty() || wert == QLatin1String("S"))
            E(3) = Tx(u8" auslösen") + QLatin1Char('.');
        else if (wert == QLatin1String("R"))
            E(3) = Tx(u8" reservieren") + QLatin1Char('.');
        else if (wert == QLatin1String("F"))
            E(3) = Tx(u8" freigeben") + QLatin1Char('.');
        else if (wert == QLatin1String("W"))
            E(3) = Tx(u8" warten auf");
        else
            ok = false;
        // Only waiting needs a state to wait for, so field 3 is shown for "W" and hidden for the
        // other values.
        if (ok)
            msk(4).setVisible(wert == QLatin1String("W"));
        break;
    case '/':
        Seite(1210);
        if (!lang) {
            // A leading "_" is the prompt character of the mask, meaning nothing has been typed
            // yet. Without this test the empty field would read as 0 and be worded as switching
            // off.
            if (!msk(3).text().startsWith(QLatin1Char('_')) && UCase(msk(2).text()) == QLatin1String("T")) {
                if (n == 0)
                    E(3) = Tx(u8"ausschalten");
                else if (n == 1)
                    E(3) = Tx(u8"einschalten");
                else
                    ok = false;
            }
        } else {
            // The long text is taken as typed, not from wert, which is in upper case.
            E(3) = f.txbTxt3.text();
        }
        break;
    default:
        Seite(960);
        break;
    }
    // A rejection leaves without Ende. For an empty value Ablehnen does nothing, so a branch may
    // refuse "" without the user seeing an error.
    if (!ok)
        return Ablehnen(3, wert);
    Ende();
}

namespace {

// Field 3 of F, worded as element 4. Which values count depends on the kind in field 1, just as in
// F_Feld2, whose wording it continues.
bool F_Feld3(const QString& wert, double n)
{
    const QString art = Art();
    auto wahl = [&](std::initializer_list<std::pair<const char*, QString>> werte) {
        for (const auto& [w, stueck] : werte)
            if (wert == QLatin1String(w)) {
                E(4) = stueck;
                return true;
            }
        return false;
    };
    const QString b = QStringLiteral(" ");
    if (art == QLatin1String("K"))
        return wahl({{"B", Tx(u8"BELEGT") + b}, {"F", Tx(u8"FREI") + b}, {"X", Tx(u8"Wechsel auf FREI") + b}});
    if (art == QLatin1String("M") || art == QLatin1String("S"))
        return wahl({{"R", Tx(u8"ROT") + b}, {"G", Tx(u8"GRÜN") + b}, {"O", Tx(u8"ORANGE") + b}});
    if (art == QLatin1String("X") || art == QLatin1String("Y"))
        return wahl({{"R", Tx(u8"RESERVIERT") + b}, {"F", Tx(u8"FREI") + b}});
    if (art == QLatin1String("T")) {
        if (n < 0 || n > 59)
            return false;
        // Minutes from 10 on are copied as typed; smaller ones are rebuilt from the number, so "5"
        // and "05" both give "05 Uhr". A lone "0" gets no "Uhr", as it can still be the first
        // digit of "05".
        if (n > 9)
            E(4) = wert + b + Tx(u8"Uhr");
        else if (wert.isEmpty())
            E(4).clear();
        else if (wert == QLatin1String("0"))
            E(4) = QStringLiteral("0");
        else
            E(4) = QStringLiteral("0") + Plain(n) + b + Tx(u8"Uhr");
        return true;
    }
    if (art == QLatin1String("V")) {
        if (wert == QLatin1String("AND") || wert == QLatin1String("OR")) {
            E(4) = wert + b;
            return true;
        }
        // "A", "AN" and "O" are beginnings of AND and OR. They are accepted without wording, so
        // that the words can be typed letter by letter.
        return einer(wert, {"A", "AN", "O", ""});
    }
    if (art == QLatin1String("D")) {
        const qsizetype len = wert.size();
        if (len == 0)
            return true;
        const QChar c0 = wert[0];
        // A single character may be a comparison, a letter for even (G, E) or odd (U, O), or a
        // digit. Longer values have their own rules below.
        if (len == 1) {
            if (c0 == u'<' || c0 == u'>')
                E(4) = b + wert + b;
            else if (c0 == u'G' || c0 == u'E')
                E(4) = QStringLiteral(" = ") + Tx(u8"gerader Wert");
            else if (c0 == u'U' || c0 == u'O')
                E(4) = QStringLiteral(" = ") + Tx(u8"ungerader Wert");
            else if (Ziffer(c0))
                E(4) = QStringLiteral(" = ") + wert;
            else
                return false;
            return true;
        }
        // The letters for even and odd stand alone, so any further character behind them is
        // refused.
        if (einer(QString(c0), {"G", "E", "U", "O", "M"}))
            return false;
        if (c0 == u'<' || c0 == u'>') {
            const double m = Val(wert.mid(1));
            if (wert[1] == u'M' || m < 0)
                return false;
            // The closing blank is added from three characters on: "<12" gets one, "<5" does not.
            E(4) = b + QString(c0) + b + Signed(m) + (len >= 3 ? b : QString());
            return true;
        }
        if (!Ziffer(c0) || n < 0)
            return false;
        // Two digits cannot exceed 9999, so the upper limit matters only for longer values.
        if (len >= 3 && n > 9999)
            return false;
        E(4) = QStringLiteral(" = ") + wert + (len >= 3 ? b : QString());
        return true;
    }
    if (art == QLatin1String("Z")) {
        if (n < -99999 || n > 99999)
            return false;
        const QString zw = b + Tx(u8"Zählerwert");
        // The null character stands in for an empty value, so wert[0] is not read; it matches no
        // branch and the value is refused.
        const QChar c0 = wert.isEmpty() ? QChar() : wert[0];
        if (c0 == u'G' || c0 == u'E')
            E(4) = zw + QStringLiteral(" = ") + Tx(u8"gerade");
        else if (c0 == u'U' || c0 == u'O')
            E(4) = zw + QStringLiteral(" = ") + Tx(u8"ungerade");
        else if (c0 == u'-' || c0 == u'<' || c0 == u'>') {
            // The number is read without its first character. For "-50" that gives 50, and the
            // minus is written back as part of " = -"; for "<" and ">" the range test above does
            // not cover the number behind the sign.
            const double m = Val(wert.mid(1));
            if (m < -99999)
                return false;
            if (m != 0)
                E(4) = c0 == u'-' ? zw + QStringLiteral(" = -") + Plain(m) + b
                                  : zw + b + QString(c0) + b + Signed(m) + b;
        } else if (Ziffer(c0))
            E(4) = zw + QStringLiteral(" = ") + wert + b;
        else
            return false;
        return true;
    }
    return true; // other kinds: anything, nothing written
}

// Field 3 of L, read according to the mode in field 2. Several values are full statements of their
// own and therefore clear element 3, the opening words that L_Feld2 wrote for the mode.
bool L_Feld3(const QString& wert, double n)
{
    const QString modus = msk(3).text();
    if (UCase(Trim(modus)) == QLatin1String("U")) {
        if (wert == QLatin1String("R"))
            E(5) = Tx(u8"auf rückwärts und beschleunigen.");
        else if (wert == QLatin1String("V"))
            E(5) = Tx(u8"auf vorwärts und beschleunigen.");
        else if (wert.isEmpty())
            E(5) = Tx(u8"und beschleunigen.");
        else
            return false;
        return true;
    }
    if (n < -126 || n > 126)
        return false;
    const bool b = UCase(modus) == QLatin1String("B");
    const QString std = Tx(u8"Geschwindigkeit ändern auf Standard ");
    // The sign is taken from the text, not from the number, so "-0" is still worded as braking and
    // "+0" as accelerating. "+20" gives "beschleunigen um 20 Stufen ".
    if (wert.startsWith(QLatin1Char('+')) || wert.startsWith(QLatin1Char('-'))) {
        if (!b)
            return false;
        E(3).clear();
        E(4) = (wert[0] == u'+' ? Tx(u8"beschleunigen um ") : Tx(u8"bremsen um ")) + wert.mid(1) + QLatin1Char(' ')
               + Tx(u8"Stufen") + QLatin1Char(' ');
        return true;
    }
    if (!wert.isEmpty() && einer(wert.left(1), {"L", "M", "H"})) {
        if (wert.size() != 1)
            return false;
        E(3).clear();
        E(4) = std + (wert == QLatin1String("L") ? Tx(u8"'L=langsame'")
                      : wert == QLatin1String("M") ? Tx(u8"'M=mittlere'") : Tx(u8"'H=hohe'"));
        return true;
    }
    // The beginnings of ALT and OLD are accepted too and already receive the full wording.
    if (einer(wert, {"A", "AL", "ALT", "O", "OL", "OLD"})) {
        E(3).clear();
        E(4) = Tx(u8"Geschwindigkeit auf Wert vor 'Bremsen auf Null' erhöhen");
        return true;
    }
    if (UCase(modus) != QLatin1String("S"))
        return false;
    // The range test sees only the number read from the text, so "5X" would pass it; each
    // character has to be checked as well.
    for (QChar ch : wert)
        if (!Ziffer(ch))
            return false;
    E(4) = wert + QLatin1Char(' ') + Tx(u8"einstellen") + QLatin1Char(' ');
    return true;
}

bool Q_Feld3(const QString& wert, double n)
{
    const QString op = Art();
    // A sign followed by more characters is refused here, while a lone sign passes.
    if (einer(op, {"A", "E", "V"})) {
        if (wert.size() > 1 && (wert[0] == u'+' || wert[0] == u'-'))
            return false;
        E(4) = wert;
    } else if (op == QLatin1String("S")) {
        // Steps need a sign. It is turned into words and the amount shown without it: "-2" gives
        // "2 Steps rückwärts.", and an empty field counts as 0 steps forward.
        if (!wert.isEmpty() && wert[0] != u'+' && wert[0] != u'-')
            return false;
        E(4) = Plain(std::fabs(n)) + QLatin1Char(' ') + (n >= 0 ? Tx(u8"Steps vorwärts") : Tx(u8"Steps rückwärts"))
               + QLatin1Char('.');
    } else if (op == QLatin1String("G")) {
        // Rewrites element 3 rather than 4, because element 4 already holds the queue number from
        // Q_Feld2.
        E(3) = QLatin1Char(' ') + wert + QStringLiteral(". ") + Tx(u8"Feld von Queue-Nr. ");
    } else if (op == QLatin1String("P")) {
        E(4) = QLatin1Char(' ') + wert;
    } else if (!wert.isEmpty()) {
        return false;
    }
    return true;
}

} // namespace

// Checks field 3 along the same path as Feld3_Pruefen: drop what follows, show the explanation so
// far, apply the rule of the command, then reject or show. The caller passes the value ready for
// comparison.
void Feld4_Pruefen(const QString& wert)
{
    auto& f = W().KVLEdit;
    msk(5).setText(QString());
    msk(6).setText(QString());
    if (Trim(msk(4).text()).isEmpty())
        E(4).clear();
    E(5).clear();
    E(6).clear();
    f.lblBemerkung.setCaption(Erklaerung_bis(4));
    Seite(960);
    // The whole code is compared here, not just its first letter as for field 2. A code without a
    // branch keeps the general page and is accepted.
    const QString code = Trim(Code());
    const double n = Val(wert);
    bool ok = true;
    if (code == QLatin1String("B")) {
        Seite(980);
        // The loco number is optional. If it is empty, element 4 supplies the full stop that "als
        // BELEGT" was left without.
        ok = wert.isEmpty() || (n >= 0 && n <= 9999);
        if (ok)
            E(4) = wert.isEmpty() ? QStringLiteral(".") : QLatin1Char(' ') + Tx(u8"mit Lok-Nr. ") + wert;
    } else if (code == QLatin1String("C")) {
        Seite(990);
        // An empty field counts as switched off.
        if (einer(wert, {"A", "0", ""}))
            E(4) = Tx(u8"AUS");
        else if (einer(wert, {"E", "1"}))
            E(4) = Tx(u8"EIN");
        else
            ok = false;
    } else if (code == QLatin1String("F")) {
        Seite(1020);
        ok = F_Feld3(wert, n);
    } else if (code == QLatin1String("L")) {
        Seite(1070);
        ok = L_Feld3(wert, n);
    } else if (code == QLatin1String("Q")) {
        Seite(1110);
        ok = Q_Feld3(wert, n);
    } else if (code == QLatin1String("N")) {
        Seite(1090);
        E(4) = QStringLiteral(", ") + Tx(u8"bzw. ") + Tx(u8"Start bei: ") + wert;
    } else if (code == QLatin1String("T")) {
        Seite(1140);
        if (wert == QLatin1String("S"))
            E(4) = Tx(u8"setzen und starten") + QLatin1Char('.');
        else if (wert == QLatin1String("H"))
            E(4) = Tx(u8"anhalten") + QLatin1Char('.');
        else if (wert.isEmpty())
            E(4) = Tx(u8"abwarten") + QLatin1Char('.');
        else
            ok = false;
    } else if (code == QLatin1String("X") || code == QLatin1String("Y")) {
        Seite(code == QLatin1String("X") ? 1180 : 1190);
        if (wert == QLatin1String("R"))
            E(4) = QLatin1Char(' ') + Tx(u8"RESERVIERT") + QLatin1Char('.');
        else if (wert == QLatin1String("F"))
            E(4) = QLatin1Char(' ') + Tx(u8"FREI") + QLatin1Char('.');
        else
            ok = false;
    }
    if (!ok)
        return Ablehnen(4, wert);
    Ende();
}

// Checks field 4. Only F and L have rules for it; with other codes any value is accepted and no
// wording is written.
void Feld5_Pruefen(const QString& wert)
{
    auto& f = W().KVLEdit;
    E(6).clear();
    msk(6).setText(QString());
    f.lblBemerkung.setCaption(Erklaerung_bis(5));
    const QString code = Trim(Code());
    bool ok = true;
    if (code == QLatin1String("F")) {
        Seite(1020);
        // Kind "V" is missing here because it takes AND or OR already in field 3. As there,
        // beginnings of the words pass without being worded.
        ok = einer(Art(), {"D", "K", "M", "S", "T", "X", "Z"}) && einer(wert, {"AND", "OR", "A", "AN", "O", ""});
        if (ok && (wert == QLatin1String("AND") || wert == QLatin1String("OR")))
            E(5) = wert + QLatin1Char(' ');
    } else if (code == QLatin1String("L")) {
        Seite(1070);
        if (wert == QLatin1String("F")) {
            E(5) = QLatin1Char(' ') + Tx(u8"mit Lichtfunktion") + QLatin1Char('=');
            // The light function needs a state, so field 5 is opened for it and hidden again when
            // field 4 is emptied.
            msk(6).setVisible(true);
        } else if (wert.isEmpty()) {
            E(5).clear();
            msk(6).setVisible(false);
        } else {
            ok = false;
        }
    } else {
        // Passes on the current help page, so codes without a rule here keep the page they have.
        Seite(Glob().EdHilfeID);
    }
    if (!ok)
        return Ablehnen(5, wert);
    Ende();
}

// Checks field 5, the last one, so there is nothing behind it to clear. It matters only for L,
// where it completes "mit Lichtfunktion=" from field 4 with AUS or EIN; an empty value writes
// nothing and still reaches Ende.
void Feld6_Pruefen(const QString& wert)
{
    W().KVLEdit.lblBemerkung.setCaption(Erklaerung_bis(6));
    if (Trim(Code()) == QLatin1String("L")) {
        Seite(1070);
        if (wert == QLatin1String("0"))
            E(6) = Tx(u8"AUS") + QLatin1Char('.');
        else if (wert == QLatin1String("1"))
            E(6) = Tx(u8"EIN") + QLatin1Char('.');
        else if (!wert.isEmpty())
            return Ablehnen(6, wert);
    } else {
        Seite(Glob().EdHilfeID);
    }
    Ende();
}

} // namespace kvledit::pruefen
