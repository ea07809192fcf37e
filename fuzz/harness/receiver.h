#pragma once
// A receive target: the main program started, the serial control's port
// open without a device (what the program sends is dropped, and reading the
// receive buffer costs no system call), and the program's own serial event
// handler connected. One input: the family's program state from the first
// bytes (zustand), then the station's bytes, cut into pieces. Each piece
// lands in the receive buffer and the serial events run as the event loop
// would run them; while the program waits for more bytes, the next piece
// arrives.
//
// A family's target derives from Empfangsziel, sets its station in
// familie() and the program state an input can vary in zustand(), and may
// feed its own way (sende()) and check more (familiePruefen()).

#include "fuzz/harness/harness.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace kvl::fuzz {

class Empfangsziel : public Ziel {
public:
    Empfangsziel();
    ~Empfangsziel() override;

    void einrichten() override;
    void ruecksetzen() override;
    void lauf(Eingabe& e) override;
    QString pruefen() override;

protected:
    // Once: station type and settings (DigSysNr, IB_Syntax, BaudZahl, ...).
    virtual void familie() = 0;
    // Per input, before the bytes: what the program state may be.
    virtual void zustand(Eingabe&) {}
    // The station's bytes of one input; by default the rest, cut.
    virtual void senden(Eingabe& e) { empfangen(e.stuecke()); }
    virtual QString familiePruefen() { return {}; }

    // Puts the pieces on the line one after the other, with the events.
    void empfangen(std::vector<QByteArray> stuecke) { vormerken(std::move(stuecke)); zustellen(); }
    // Pieces that arrive while the program waits for bytes (or later).
    void vormerken(std::vector<QByteArray> stuecke);
    // Delivers what is still to come, piece by piece, with the events.
    void zustellen();

private:
    struct Daten;
    std::unique_ptr<Daten> d_;
};

} // namespace kvl::fuzz
