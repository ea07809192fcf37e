/*
 * Builds random schedule bytes and answers the dialogs that loading them may raise. Both halves
 * draw from a generator the caller passes in by reference, so one seed fixes the file bytes and
 * the answers together, as long as the order of draws stays the same. Adding or removing a draw
 * therefore changes every later result for that seed.
 */
#pragma once
// Random and mutated schedule files for the loader's robustness runs: raw
// random bytes, or lines of every command letter with characters flipped,
// inserted and removed, numbers blown up and fields added or dropped.

#include "platform/ui_port.h"

#include <QByteArray>
#include <QList>

#include <random>

namespace kvl::fuzz {

// Roughly one file in five is pure noise; the others are assembled line by line from templates, so
// most of the input gets past the command letter.
inline QByteArray zufallsFahrplan(std::mt19937& rng)
{
    static const QList<QByteArray> zeilen = {
        "* Bemerkung", "!START", "G, START", "R, UP, 3", "U, UP", "E, U", "W, 3", "E, W", "V2, 7", "E",
        "L, 5, S, 10", "L, 0, B, -50%, , 1", "L, 5, U, R", "C, 5, P6, 0", "C, 5, F3, 1", "Z, 25",
        "P, GONG.WAV", "P, 5", "B, 5, B, 3", "K, 5, B, AND", "K, 6, F", "H, ?", "H, 7, 2",
        "F, K, 5, B, OR", "F, D, 3, >5", "F, Z, 20, <-5", "F, V, <4", "F, T, >7, 5", "F, M, 12, G",
        "M, 12, G", "S, 7, O", "A, K", "D, 5, 12", "X, 5, W, R", "Y, 3, F", "I2, 1, 6", "Q, A, 3, 7",
        "Q, S, 3, -1", "Q, M, 3", "T, 7, 5, S", "N3, ZUG.SFP, 1, START", "/, M, Hallo &SETVAR&",
        "/, T, 1", "/, I, x", "E, N", "J", "", "  * x", "L5,10", "V 5",
    };
    std::uniform_int_distribution<int> w(0, 99);
    QByteArray datei;
    if (w(rng) < 20) {
        // Yields 0 to 396 bytes in steps of four, so an empty file is a possible result.
        const int laenge = w(rng) * 4;
        for (int i = 0; i < laenge; ++i)
            datei.append(static_cast<char>(rng() & 0xFF));
        return datei;
    }
    const int anzahl = 1 + w(rng) % 40;
    for (int i = 0; i < anzahl; ++i) {
        // Works on a copy, so the edits below never reach the shared template list.
        QByteArray z = zeilen[static_cast<int>(rng() % zeilen.size())];
        // Half the lines stay intact; the others get one to four edits, each applied to the result
        // of the one before.
        const int aenderungen = w(rng) < 50 ? 0 : 1 + w(rng) % 4;
        for (int k = 0; k < aenderungen; ++k) {
            // The position may equal the size, which lets inserts land at the end; removing and
            // overwriting must check for that and then change nothing.
            const int p = z.isEmpty() ? 0 : static_cast<int>(rng() % (z.size() + 1));
            switch (w(rng) % 7) {
            case 0:
                z.insert(p, static_cast<char>(rng() & 0xFF));
                break;
            case 1:
                if (p < z.size())
                    z.remove(p, 1);
                break;
            case 2:
                z.insert(p, ",");
                break;
            case 3:
                // -32769 lies one below the smallest 16-bit integer.
                z.insert(p, w(rng) < 50 ? "99999999" : "-32769");
                break;
            case 4:
                z.insert(p, "\"");
                break;
            case 5:
                // Gives -35000 to 34999, just past the 16-bit range on both sides.
                z.append(", ").append(QByteArray::number(static_cast<int>(rng() % 70000) - 35000));
                break;
            default:
                if (p < z.size())
                    z[p] = static_cast<char>("0123456789ABEFGKLMNPQRSTUVWXYZ!*/?<>=%-"[rng() % 39]);
                break;
            }
        }
        // One line in ten ends in a bare carriage return.
        datei.append(z).append(w(rng) < 90 ? "\r\n" : "\r");
    }
    return datei;
}

// Answers every box at random (Retry only now and then, so a box that
// repeats ends soon); file dialogs are cancelled, modal windows close.
class ZufallsPort final : public vb::UiPort {
public:
    // Keeps only a reference, so the generator must outlive the port.
    explicit ZufallsPort(std::mt19937& rng) : rng_(rng) {}
    int msgBox(const QString&, int style, const QString&) override
    {
        ++boxen;
        static const int antworten[] = {vb::vbOK, vb::vbCancel, vb::vbAbort, vb::vbRetry, vb::vbIgnore};
        // Retry now and then only, so a box that repeats ends soon.
        const int a = antworten[rng_() % 5];
        // Retry is drawn one time in five and kept one time in four, so about one box in twenty
        // gets it.
        if (a == vb::vbRetry && rng_() % 4 != 0)
            return (style & vb::msgBoxButtonMask) == vb::vbOKCancel ? vb::vbOK : vb::vbIgnore;
        return a;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> fileOpen(const vb::FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> fileSave(const vb::FileDialogRequest&) override { return std::nullopt; }
    std::optional<vb::FontChoice> chooseFont(const QString&, const vb::FontChoice&) override { return std::nullopt; }
    std::optional<uint32_t> chooseColor(const QString&, uint32_t) override { return std::nullopt; }
    void beep() override {}
    void showModal(const QString&) override {}
    long long boxen = 0;

private:
    std::mt19937& rng_;
};

} // namespace kvl::fuzz
