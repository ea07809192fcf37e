#include "kvl2001/mainwindow/sound_player.h"

#include "platform/file_case.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QtGlobal>

namespace kvl {

namespace {
// Qt's GStreamer backend crashes on systems that lack some of its plugins;
// the FFmpeg backend plays WAV files alike and simply stays silent without
// an audio device. Chosen before the first player exists, unless the user
// chose a backend.
void backendWaehlen()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}
} // namespace

SoundPlayer::SoundPlayer(vb::Control& mm, QObject* parent) : QObject(parent), mm_(mm)
{
    backendWaehlen();
    player_ = new QMediaPlayer(this);
    output_ = new QAudioOutput(this);
    player_->setAudioOutput(output_);
    listenerId_ = mm_.listen([this](vb::Control& c, vb::Prop p) {
        if (p != vb::Prop::Extra)
            return;
        const QString command = c.extra(QStringLiteral("Command")).toString();
        if (!command.isEmpty())
            befehl(command);
    });
}

SoundPlayer::~SoundPlayer() { mm_.unlisten(listenerId_); }

void SoundPlayer::befehl(const QString& command)
{
    if (command.compare(QLatin1String("Close"), Qt::CaseInsensitive) == 0) {
        player_->stop();
        player_->setSource(QUrl());
    } else if (command.compare(QLatin1String("Open"), Qt::CaseInsensitive) == 0) {
        // Stored paths keep the original's separators.
        QString datei = mm_.extra(QStringLiteral("FileName")).toString();
        datei.replace(QLatin1Char('\\'), QLatin1Char('/'));
        player_->setSource(QUrl::fromLocalFile(vb::inAnyCase(datei)));
    } else if (command.compare(QLatin1String("Play"), Qt::CaseInsensitive) == 0) {
        player_->play();
    }
}

} // namespace kvl
