#pragma once
// Which frame an XpressNet answer belongs to. The PC interface answers every
// frame it receives once, in the order they came: a request by its
// information frame, a command by 01 04, either one by an error or state
// answer instead (01 01 to 01 06, 61 80 to 61 82). The frames that still owe
// their answer are kept in sending order (L().Lenz_Offen), and each answer is
// taken for the oldest of them. Frames the station sends by itself (feedback,
// power and emergency-stop broadcasts) answer nothing: an information frame
// that the oldest owed frame did not ask for is one of them. An answer not
// come within a second is given up, so one lost answer cannot shift the
// matches after it.

#include "kvl2001/link/link_data.h"

#include <QByteArray>

#include <cstdint>
#include <deque>

namespace kvl {

// A frame (check byte included, without the LI-USB prefix) went out to the
// interface: it owes an answer from now on. Answers owed longer than a second
// are given up first when nothing waits at the port.
void Lenz_Rahmen_Gesendet(const QByteArray& Rahmen);

enum class Lenz_Antwortart {
    Keine,        // not an answer: a frame the station sent by itself
    Ungeschuldet, // an answer that no frame owes
    Zugeordnet,   // the answer of Rahmen, taken off the list
};

struct Lenz_Antwort {
    Lenz_Antwortart Art = Lenz_Antwortart::Keine;
    Lenz_Offener_Rahmen Rahmen;
};

// Takes a received frame (header Kopf, first data byte D1) as the answer of
// the oldest frame in Offen, if it is one.
Lenz_Antwort Lenz_Antwort_Zuordnen(std::deque<Lenz_Offener_Rahmen>& Offen, int Kopf, int D1);
// The same on the link's list.
Lenz_Antwort Lenz_Antwort_Nehmen(int Kopf, int D1);

// When no byte waits at the port, the answers owed for a second or longer
// have not come: they are given up, except an off's (21 80): its answer
// (61 00) may come after a GO sent meanwhile, and must not be taken for the
// GO's. The offs sent before a GO end at the first power report (61 00, 61 01)
// read after it that answers no off. A closed port gives up every answer.
void Lenz_Antworten_Aufgeben();

// The frame is the power-off command 21 80.
bool Lenz_Ist_Aus(const QByteArray& Rahmen);
// The frame is the resume command (GO) 21 81.
bool Lenz_Ist_GO(const QByteArray& Rahmen);

// The answer is an off's that was sent before the latest GO: the station
// answers in order, so that GO's answer has not come yet, or was lost, or
// this is it (a station that left the offs unanswered).
bool Lenz_Aus_Vor_GO(const Lenz_Antwort& Antwort);

// A power report was sent by the station before the program's latest off:
// it answers a frame sent before that off, or an off sent after the last GO
// still owes its answer (the station answers in order).
bool Lenz_Vor_Aus(const Lenz_Antwort& Antwort);

// Empties the serial input; the answers among the bytes thrown away are
// taken off the list, so the answers after them still find their frames.
void Lenz_Eingang_Leeren();
// The same for received bytes the port threw away by itself. The last
// power report among them is kept for Lenz_Verworfene_Strommeldung.
void Lenz_Verworfen(const QByteArray& Bytes);
// The power report thrown away last, taken once: its data byte and what it
// answered. False when none waits (a power command sent since, or a power
// report read since, made it stale).
bool Lenz_Verworfene_Strommeldung(int& D1, Lenz_Antwort& Antwort);

// 01 02, 01 03 and 61 81: the interface or the station did not take the frame.
bool Lenz_Ist_Abweisung(int Kopf, int D1);

// Whether the frame is an accessory's set frame (52 G 88+bits); if so, the
// accessory number and output code it switches.
bool Lenz_Ist_Stellrahmen(const QByteArray& Rahmen, int16_t& MagAdr, int16_t& Ausgang);

// One frame found in received bytes.
struct Lenz_Rahmenstelle {
    int Start = 0;   // its first byte (the LI-USB prefix, if any)
    int Kopf = 0;    // position of the header
    int Ende = 0;    // one past its check byte
    bool Pruefung_Gut = false;
};
enum class Lenz_Suche { Gefunden, Unvollstaendig };
// The next frame in Bytes from Pos, found as the receiver would read it (Pos
// moves past it and past the bytes the receiver drops before it).
// Unvollstaendig: the bytes of the next frame have not all come.
Lenz_Suche Lenz_Naechster_Rahmen(const QByteArray& Bytes, int& Pos, bool Usb, Lenz_Rahmenstelle& Stelle);

} // namespace kvl
