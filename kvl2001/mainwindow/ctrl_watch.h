#pragma once
// Watches every key the program gets, whichever window or shortcut takes it,
// and every press on the display, and tells the Ctrl mark of the keyboard
// commands what the user did between the first press of a Ctrl key and the
// last release (ctrl_mark.h), and which of the keys the mark is for (F4, F6
// to F12) were typed where the key handler never gets them. One per
// program, living as long as the main window's view.

#include <QObject>

#include <cstdint>
#include <deque>
#include <vector>

class QKeyEvent;

namespace kvl {

class StrgWache : public QObject {
public:
    explicit StrgWache(QObject* parent);
    ~StrgWache() override;

    // A button pressed or a wheel step made anywhere on the display (on
    // another program's window or the desktop too), at the X server's time.
    // The X server reports it ahead of the keys Qt has still to hand out,
    // so it is placed among them by its time.
    void druckGemeldet(uint32_t zeit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void strgGedrueckt(const QKeyEvent& k);
    void strgLosgelassen(const QKeyEvent& k);
    void gehaltenMelden();

    // The Ctrl keys held (left and right), by their codes on the keyboard,
    // with their presses' times, and the first one's press as Qt handed it
    // out, at the window system's time: the hold the mark is decided on.
    struct Gehalten {
        quint32 code;
        uint32_t zeit;
    };
    std::vector<Gehalten> gehalten_;
    uint32_t strgZeit_ = 0;
    // The presses reported and not yet placed before or after a release.
    std::deque<uint32_t> druecke_;
};

} // namespace kvl
