/*
 * Plays wave files through Sound_Abspielen and checks both ends of the path: the Command values
 * set on the mmTon control, and the QMediaPlayer that SoundPlayer drives from them. One test
 * listens on the control and records the commands; the others build a SoundPlayer on the same
 * control first and then play. A sound that fails is an accepted outcome, so no audio device is
 * needed.
 */
#include "engine_fixture.h"

#include "kvl2001/engine/sound.h"
#include "kvl2001/mainwindow/sound_player.h"

#include "kvl2001/services/trace_files.h"

#include <QCoreApplication>
#include <QMediaPlayer>
#include <QTest>
#include <QUrl>

namespace kvl::engine_test {
namespace {

class Sound : public EngineTest {
protected:
    // Every command given to mmTon with the properties in force then.
    QStringList befehle;
    void mitschreiben()
    {
        frmKVL().mmTon.listen([this](vb::Control& c, vb::Prop p) {
            const QString b = c.extra(QStringLiteral("Command")).toString();
            // Changes of other properties, and moments when Command is empty, add no entry.
            if (p != vb::Prop::Extra || b.isEmpty())
                return;
            auto x = [&c](const char* k) { return c.extra(QString::fromLatin1(k)).toString(); };
            befehle << QStringLiteral("%1 N=%2 W=%3 S=%4 F=%5 D=%6")
                           .arg(b, x("Notify"), x("Wait"), x("Shareable"), x("FileName"), x("DeviceType"));
        });
    }
};

TEST_F(Sound, PlaysThroughTheCommandSequenceOfTheControl)
{
    mitschreiben();
    const QString datei = ordner.filePath(QStringLiteral("pfiff.wav"));
    frmKVL().trmRMZeit.setEnabled(true);
    Sound_Abspielen(datei);
    EXPECT_EQ(befehle, (QStringList{
                           QStringLiteral("Close N=false W=true S=false F= D="),
                           QStringLiteral("Open N=false W=true S=false F=%1 D=WaveAudio").arg(datei),
                           QStringLiteral("Play N=false W=false S=true F=%1 D=WaveAudio").arg(datei),
                       }));
    EXPECT_FALSE(frmKVL().trmRMZeit.enabled());

    // A second sound closes the first; a running schedule keeps the timer.
    befehle.clear();
    // The first sound left the timer off, so finding it on below shows that Sound_Abspielen
    // switches it on again when Fpl_Aktiv is -1.
    G().Fpl_Aktiv = -1;
    Sound_Abspielen(datei);
    EXPECT_EQ(befehle.size(), 3);
    EXPECT_TRUE(befehle.first().startsWith(QStringLiteral("Close")));
    EXPECT_TRUE(frmKVL().trmRMZeit.enabled());
}

TEST_F(Sound, PlayerTakesTheWaveFileAndNothingFailsWithoutAnAudioDevice)
{
    // A valid one-second silent WAV file.
    const QString datei = ordner.filePath(QStringLiteral("stille.wav"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const int daten = 8000;
        auto u32 = [&f](quint32 v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&f](quint16 v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f.write("RIFF");
        // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the fmt chunk and 8 for
        // the data header make 36, plus 8000 samples gives 8036.
        u32(36 + daten);
        f.write("WAVEfmt ");
        // PCM, one channel, 8000 samples and 8000 bytes a second, 1 byte per frame, 8 bits; 8000
        // data bytes therefore last one second.
        u32(16); u16(1); u16(1); u32(8000); u32(8000); u16(1); u16(8);
        f.write("data");
        u32(daten);
        // Unsigned 8-bit samples rest at 0x80, so this value is silence and zero would not be.
        f.write(QByteArray(daten, char(0x80)));
    }
    SoundPlayer spieler(frmKVL().mmTon);
    Sound_Abspielen(datei);
    EXPECT_EQ(spieler.player()->source(), QUrl::fromLocalFile(datei));
    QCoreApplication::processEvents();
    Sound_Abspielen(QStringLiteral("C:\\KVL2001\\Wav\\fehlt.wav"));
    EXPECT_EQ(spieler.player()->source(), QUrl::fromLocalFile(QStringLiteral("C:/KVL2001/Wav/fehlt.wav")));
    QCoreApplication::processEvents();
}

// Messages that reach the terminal while a test runs.
QStringList& terminal()
{
    // A Qt message handler is a plain function without captured state, so the lines go to a static
    // list. It outlives a test and has to be cleared before use.
    static QStringList zeilen;
    return zeilen;
}
void aufsTerminal(QtMsgType, const QMessageLogContext&, const QString& text) { terminal() << text; }

TEST_F(Sound, NoPlayerBeforeTheFirstSoundAndAFailedSoundIsOneTraceLineNotTerminalNoise)
{
    QTemporaryDir daten;
    const QByteArray vorher = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", daten.path().toUtf8());
    G().TraceError = -1;
    TraceError_Einschalten();
    terminal().clear();
    // Installed before the player exists so that messages from its creation are caught too, and
    // put back before the checks run.
    const QtMessageHandler alt = qInstallMessageHandler(aufsTerminal);

    SoundPlayer spieler(frmKVL().mmTon);
    EXPECT_EQ(spieler.player(), nullptr);
    mmBefehl(QStringLiteral("Close")); // closing before any sound makes no player
    EXPECT_EQ(spieler.player(), nullptr);
    const QString fehlt = QStringLiteral("C:\\KVL2001\\Wav\\fehlt.wav");
    Sound_Abspielen(fehlt);
    ASSERT_NE(spieler.player(), nullptr);
    // Without an audio device the sound fails at once, else when the file
    // does not open.
    EXPECT_TRUE(QTest::qWaitFor([&] { return spieler.player()->error() != QMediaPlayer::NoError; }));
    // Pending events run before the trace is switched off, so that an error handled in the event
    // loop still gets its line.
    QCoreApplication::processEvents();

    qInstallMessageHandler(alt);
    TraceError_Ausschalten();
    if (vorher.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", vorher);
    EXPECT_EQ(terminal(), QStringList());
    QFile trace(daten.path() + QStringLiteral("/KVL2001/KVLERROR.DAT"));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QByteArray inhalt = trace.readAll();
    // The match stops at the bracket because the reason after it depends on the machine; the count
    // of 1 rules out a repeated line.
    EXPECT_EQ(inhalt.count("Ton nicht abspielbar: " + fehlt.toLatin1() + " ("), 1) << inhalt.toStdString();
}

} // namespace
} // namespace kvl::engine_test
