#pragma once
// The XpressNet station's answer to an accessory's set frame. Answers are
// matched to frames in the order the frames went out: the bytes that waited
// when the set frame went out answer earlier frames; of the frames that come
// after it, the first answer of the interface or the station (01 xx,
// 61 80 to 61 82) is the set frame's. A busy or transfer-error answer
// (01 02, 01 03, 61 81) to it repeats the whole switching, not the frame
// sent last (which by then is the switch-off).

#include <QByteArray>

#include <cstdint>

namespace kvl {

enum class Stellantwort {
    Offen,       // not come yet
    Angenommen,  // any other answer: the receiver handles it as usual
    Abgewiesen,  // busy or transfer error: the switching is to be repeated
    Uebergeben,  // still owed when given back: the receiver matches it
};

// Reads the answer frames during a switching's hold, when no event runs.
// Made right before the set frame goes out. It takes what arrives from the
// serial control and gives back everything but a refusal of the set frame,
// in its order, for the receiver to handle once events run again.
class Lenz_Stellantwort_Leser {
public:
    Lenz_Stellantwort_Leser();
    ~Lenz_Stellantwort_Leser();
    Lenz_Stellantwort_Leser(const Lenz_Stellantwort_Leser&) = delete;
    Lenz_Stellantwort_Leser& operator=(const Lenz_Stellantwort_Leser&) = delete;

    // Takes what has arrived, until the set frame's answer is among it.
    void lesen();
    Stellantwort ergebnis() const { return ergebnis_; }
    // A refusal that repeats nothing (the resends are used up) goes to the
    // receiver after all.
    void abweisungBehalten() { abgewiesenAb_ = -1; }
    // Gives the frames that are not a refusal of the set frame back to the
    // serial control (also done when the reader ends); an answer still owed
    // is left to the receiver (Lenz_Stellung_Offen).
    void zurueckgeben();

private:
    QByteArray puffer_;      // bytes taken, oldest first
    int frueher_ = 0;        // of these, the ones that waited before the set frame
    int pos_ = 0;            // the start of the first frame not yet looked at
    int abgewiesenAb_ = -1;  // the refusal's bytes, removed when given back
    int abgewiesenLaenge_ = 0;
    Stellantwort ergebnis_ = Stellantwort::Offen;
};

// For the receiver, with the frame just read in Lenz_InBuf: when a
// switching's set frame is still owed its answer (Lenz_Stellung_Offen), an
// answer frame is that answer; a refusal repeats the switching (one of the
// five resends) and true is returned: the frame needs no further handling.
bool Lenz_Stellantwort_Empfangen(int Kopf);

} // namespace kvl
