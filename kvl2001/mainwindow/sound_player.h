#pragma once
// The main window's multimedia control mmTon played through Qt Multimedia:
// Close stops and lets go of the file, Open takes FileName as the source,
// Play starts it. Without an audio device the player stays silent; nothing
// fails.

#include "platform/control_state.h"

#include <QObject>

class QAudioOutput;
class QMediaPlayer;

namespace kvl {

class SoundPlayer : public QObject {
public:
    SoundPlayer(vb::Control& mm, QObject* parent = nullptr);
    ~SoundPlayer() override;

    QMediaPlayer* player() const { return player_; }

private:
    void befehl(const QString& command);

    vb::Control& mm_;
    int listenerId_ = 0;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
};

} // namespace kvl
