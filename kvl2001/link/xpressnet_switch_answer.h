#pragma once
// A refusal of an accessory's set frame. Answers are matched to the frames
// that owe them (xpressnet_owed_answers.h). A busy or transfer-error answer
// (01 02, 01 03, 61 81) that belongs to a switching's set frame repeats that
// accessory's whole switching (set frame, hold, switch-off), not the frame
// sent last, even when other switchings went out since; one that belongs to
// any other frame, or to none, resends the frame sent last as before.

#include "kvl2001/link/xpressnet_owed_answers.h"

#include <QByteArray>

#include <cstdint>

namespace kvl {

enum class Stellantwort {
    Offen,          // not come (yet): the receiver matches it when it comes
    Weitergegeben,  // any other answer, or a refusal past the resend limit: the receiver handles it
    Abgewiesen,     // refused: the switching is to be repeated at once
};

// Reads the answers during a switching's hold, when no event runs. Made right
// after the set frame was handed to the sender (Nr_Vorher: Lenz_Offen_Nr
// before it); it takes what arrives from the serial control and looks for the
// set frame's answer by the owed list. A refusal is kept back while a resend
// is left; everything else goes back to the serial control, in its order,
// before the switch-off goes out.
class Lenz_Stellantwort_Leser {
public:
    explicit Lenz_Stellantwort_Leser(uint32_t Nr_Vorher);
    ~Lenz_Stellantwort_Leser();
    Lenz_Stellantwort_Leser(const Lenz_Stellantwort_Leser&) = delete;
    Lenz_Stellantwort_Leser& operator=(const Lenz_Stellantwort_Leser&) = delete;

    // Takes what has arrived, until the set frame's answer is among it.
    void lesen();
    Stellantwort ergebnis() const { return ergebnis_; }
    // Gives the bytes taken back to the serial control, without a refusal
    // kept back; that refusal's set frame owes nothing any more.
    void zurueckgeben();

private:
    QByteArray puffer_;      // bytes taken, oldest first
    uint32_t nr_ = 0;        // the set frame in the owed list
    int abgewiesenAb_ = -1;  // the refusal's bytes, removed when given back
    int abgewiesenLaenge_ = 0;
    Stellantwort ergebnis_ = Stellantwort::Offen;
};

// For the receiver, with the checked frame in Lenz_InBuf: takes it as the
// answer of the oldest frame that owes one (Antwort: what it was matched
// to). A refusal of a switching's set frame repeats that switching (one of
// the five resends) and true is returned: the frame needs no further
// handling.
bool Lenz_Antwort_Empfangen(int Kopf, Lenz_Antwort& Antwort);

} // namespace kvl
