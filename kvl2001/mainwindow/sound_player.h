#pragma once
// The main window's multimedia control mmTon played through Qt Multimedia:
// Close stops and lets go of the file, Open takes FileName as the source,
// Play starts it. The player is made at the first Open, so a start without
// sounds never loads the multimedia plug-ins. A sound that cannot play
// (no audio device, a file that does not open) is one line in the error
// trace; nothing fails and the terminal stays quiet.

#include "platform/control_state.h"

#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

namespace kvl {

class SoundPlayer : public QObject {
public:
    SoundPlayer(vb::Control& mm, QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Null until the first sound is opened.
    QMediaPlayer* player() const { return player_; }

private:
    void befehl(const QString& command);
    void bauen();
    void nichtAbspielbar(const QString& grund);

    vb::Control& mm_;
    int listenerId_ = 0;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
    QString ohneGeraet_;  // why no audio device is there; empty when one is
    QString datei_;       // the sound opened last
    bool gemeldet_ = false; // its failure is in the trace already
};

} // namespace kvl
