#pragma once
// What every fuzz target shares. A target is a class derived from Ziel and
// one line, KVL_FUZZ_ZIEL(Class), that makes it a libFuzzer program:
//
//   struct Mein_Ziel : kvl::fuzz::Ziel {
//       void einrichten() override { ... }          // once per process
//       void ruecksetzen() override { ... }         // before every input
//       void lauf(kvl::fuzz::Eingabe& e) override { ... }  // the input
//       QString pruefen() override { return {}; }   // after it: "" or what broke
//   };
//   KVL_FUZZ_ZIEL(Mein_Ziel)
//
// The process runs one Qt core application, a manual clock (waits pass at
// once) and a UI port that answers every box with Cancel where the box has
// it, else its first button, cancels every file dialog and closes every modal
// window. A broken check, an exception that leaves lauf(), or a serial event
// handler that fails ends the process with the reason, so libFuzzer records
// the input as a crash.

#include "platform/ui_port.h"
#include "platform/vb_clock.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvl::fuzz {

// The bytes of one input, taken from the front.
class Eingabe {
public:
    Eingabe(const uint8_t* daten, size_t laenge) : d_(daten), n_(laenge) {}

    bool leer() const { return pos_ >= n_; }
    size_t uebrig() const { return n_ - pos_; }
    // The next byte; 0 once the input is used up.
    int byte() { return leer() ? 0 : d_[pos_++]; }
    // A number from a to b: one byte for a range of up to 256, else two.
    int zahl(int a, int b);
    // The next n bytes (fewer at the end).
    QByteArray bytes(size_t n);
    // Everything not yet taken.
    QByteArray rest() { return bytes(uebrig()); }
    // The rest, cut into pieces as a line delivers them: the next byte picks
    // the cut (0: all in one piece), the pieces are 1 to 16 bytes long, so a
    // frame falls apart across two or more receive events.
    std::vector<QByteArray> stuecke();

private:
    const uint8_t* d_;
    size_t n_;
    size_t pos_ = 0;
};

// Bytes cut as stuecke() cuts them, by a given cut byte.
std::vector<QByteArray> schneiden(const QByteArray& bytes, int schnitt);

class Ziel {
public:
    virtual ~Ziel() = default;
    virtual void einrichten() {}
    // Puts back what an input can have changed, cheaply.
    virtual void ruecksetzen() {}
    virtual void lauf(Eingabe& e) = 0;
    // What must hold after every input: "" when it does, else what broke.
    virtual QString pruefen() { return {}; }
};

// Every box is answered; the counts are for checks.
class AntwortPort final : public vb::UiPort {
public:
    int msgBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> fileOpen(const vb::FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> fileSave(const vb::FileDialogRequest&) override { return std::nullopt; }
    std::optional<vb::FontChoice> chooseFont(const QString&, const vb::FontChoice&) override { return std::nullopt; }
    std::optional<uint32_t> chooseColor(const QString&, uint32_t) override { return std::nullopt; }
    void beep() override {}
    void showModal(const QString&) override {}

    long boxen = 0;
    QString letzteBox;
    // Boxes that report a table index past its bound (run-time error 9).
    long indexFehler = 0;
    QString indexBox;
};

AntwortPort& antworten();
vb::ManualClock& uhr();

// Reports what broke and ends the process (libFuzzer keeps the input).
[[noreturn]] void Befund(const QString& was);

// The process's start: Qt application, clock, UI port, message handler.
void starten(int* argc, char*** argv);
// One input through a target: reset, run, check.
int ausfuehren(Ziel& ziel, const uint8_t* daten, size_t laenge);

} // namespace kvl::fuzz

#define KVL_FUZZ_ZIEL(Klasse)                                                                  \
    static Klasse& kvlFuzzZiel()                                                               \
    {                                                                                          \
        static Klasse ziel;                                                                    \
        return ziel;                                                                           \
    }                                                                                          \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)                               \
    {                                                                                          \
        kvl::fuzz::starten(argc, argv);                                                        \
        kvlFuzzZiel().einrichten();                                                            \
        return 0;                                                                              \
    }                                                                                          \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge)                 \
    {                                                                                          \
        return kvl::fuzz::ausfuehren(kvlFuzzZiel(), daten, laenge);                            \
    }
