#include "kvl2001/mainwindow/sound_player.h"

#include "kvl2001/services/trace_files.h"
#include "platform/file_case.h"
#include "platform/vb_clock.h"
#include "platform/file_number_text.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <QtGlobal>

#include <atomic>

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

// While the multimedia stack starts up on this thread it writes its
// plug-in's chatter and a missing sound server to the terminal. Those
// messages are kept here instead (warnings only, as the reason a sound
// cannot play); messages of other threads go on as before.
class Mitschnitt {
public:
    Mitschnitt() : thread_(QThread::currentThread())
    {
        vorher_ = qInstallMessageHandler(&Mitschnitt::annehmen);
        aktiv_ = this;
    }
    ~Mitschnitt()
    {
        aktiv_ = nullptr;
        qInstallMessageHandler(vorher_);
    }
    Mitschnitt(const Mitschnitt&) = delete;
    Mitschnitt& operator=(const Mitschnitt&) = delete;

    QStringList warnungen;

private:
    static void annehmen(QtMsgType typ, const QMessageLogContext& kontext, const QString& text)
    {
        Mitschnitt* m = aktiv_;
        if (m && typ != QtFatalMsg && QThread::currentThread() == m->thread_) {
            if (typ != QtDebugMsg && typ != QtInfoMsg)
                m->warnungen << text;
            return;
        }
        if (vorher_)
            vorher_(typ, kontext, text);
    }

    static inline std::atomic<Mitschnitt*> aktiv_{nullptr};
    static inline QtMessageHandler vorher_ = nullptr;
    QThread* thread_;
};

} // namespace

SoundPlayer::SoundPlayer(vb::Control& mm, QObject* parent) : QObject(parent), mm_(mm)
{
    listenerId_ = mm_.listen([this](vb::Control& c, vb::Prop p) {
        if (p != vb::Prop::Extra)
            return;
        const QString command = c.extra(QStringLiteral("Command")).toString();
        if (!command.isEmpty())
            befehl(command);
    });
}

SoundPlayer::~SoundPlayer() { mm_.unlisten(listenerId_); }

void SoundPlayer::bauen()
{
    backendWaehlen();
    Mitschnitt mitschnitt;
    player_ = new QMediaPlayer(this);
    output_ = new QAudioOutput(this);
    player_->setAudioOutput(output_);
    if (QMediaDevices::audioOutputs().isEmpty()) {
        ohneGeraet_ = QStringLiteral("kein Audiogeraet");
        if (!mitschnitt.warnungen.isEmpty())
            ohneGeraet_ += QStringLiteral(": ") + mitschnitt.warnungen.join(QStringLiteral("; "));
    }
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error fehler, const QString& text) {
        if (fehler != QMediaPlayer::NoError)
            nichtAbspielbar(text);
    });
}

void SoundPlayer::nichtAbspielbar(const QString& grund)
{
    if (gemeldet_)
        return;
    gemeldet_ = true;
    Trace_Error_Zeile(vb::Str(vb::Timer()) + QStringLiteral(" Ton nicht abspielbar: ") + datei_ + QStringLiteral(" (")
                      + grund + QStringLiteral(")"));
}

void SoundPlayer::befehl(const QString& command)
{
    if (command.compare(QLatin1String("Close"), Qt::CaseInsensitive) == 0) {
        if (!player_)
            return;
        player_->stop();
        player_->setSource(QUrl());
    } else if (command.compare(QLatin1String("Open"), Qt::CaseInsensitive) == 0) {
        if (!player_)
            bauen();
        // Stored paths keep the original's separators.
        QString datei = mm_.extra(QStringLiteral("FileName")).toString();
        datei_ = datei;
        gemeldet_ = false;
        datei.replace(QLatin1Char('\\'), QLatin1Char('/'));
        player_->setSource(QUrl::fromLocalFile(vb::inAnyCase(datei)));
    } else if (command.compare(QLatin1String("Play"), Qt::CaseInsensitive) == 0) {
        if (!player_)
            return;
        // Without an audio device the backend would only complain on the
        // terminal at every sound.
        if (!ohneGeraet_.isEmpty())
            nichtAbspielbar(ohneGeraet_);
        else
            player_->play();
    }
}

} // namespace kvl
