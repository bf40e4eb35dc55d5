#include "shared/sound.h"

#include "shared/system.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

// A dropped player is freed this long after its sound's end: time for a late
// load and for the device's buffer to empty.
constexpr qint64 kReleaseMarginMs = 1000;
// The sound server's client library may abort at the program's exit when its
// streams closed only just before (seen with PulseAudio): after a recent load
// or play the exit waits this long once the players are gone.
constexpr unsigned long kSettleMs = 300;

// Set once the audio thread has ended with the application: the players are
// gone then, and the sounds kept for the run have nothing left to free.
bool g_audioStopped = false;
// Real time (not the tick clock, which tests replace) at which the last load
// or play ends.
qint64 g_busyUntilMs = -1;

qint64 realMs()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

void noteBusyFor(qint64 ms)
{
    g_busyUntilMs = std::max(g_busyUntilMs, realMs() + ms);
}

QThread* audioThread();

void stopAudioThread()
{
    audioThread()->quit();
    audioThread()->wait();
    g_audioStopped = true;
    if (g_busyUntilMs >= 0 && realMs() < g_busyUntilMs + qint64(kSettleMs))
        QThread::msleep(kSettleMs);
}

QThread* audioThread()
{
    static QThread* const thread = [] {
        auto* t = new QThread;
        t->setObjectName(QStringLiteral("Sounds"));
        t->start();
        qAddPostRoutine(stopAudioThread);
        return t;
    }();
    return thread;
}

template <typename F>
void onAudioThread(QSoundEffect* effect, F&& f)
{
    QMetaObject::invokeMethod(effect, std::forward<F>(f), Qt::QueuedConnection);
}

// A sound played right after its creation is still loading: it starts once
// loaded (and never when the file turns out unreadable).
void playWhenLoaded(QSoundEffect* e)
{
    if (e->status() != QSoundEffect::Loading) {
        e->play();
        return;
    }
    QObject::connect(
        e, &QSoundEffect::statusChanged, e,
        [e] {
            if (e->status() == QSoundEffect::Ready)
                e->play();
        },
        Qt::SingleShotConnection);
}

quint32 le32(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24);
}

// Duration from the WAV header (fmt and data chunks), without a decoder.
qint64 wavDurationMs(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray b = f.read(1 << 16);
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return 0;
    quint32 byteRate = 0;
    qint64 pos = 12;
    while (pos + 8 <= b.size()) {
        const QByteArray id = b.mid(pos, 4);
        const qint64 len = le32(b, pos + 4);
        if (id == "fmt " && pos + 20 <= b.size()) {
            byteRate = le32(b, pos + 16);
        } else if (id == "data") {
            // An unfinished recording claims more data than the file holds.
            const qint64 bytes = std::min(len, f.size() - (pos + 8));
            return byteRate ? bytes * 1000 / byteRate : 0;
        }
        pos += 8 + len + (len & 1);
    }
    return 0;
}

} // namespace

Sound::Sound(const QString& wavPath) : m_path(wavPath), m_durationMs(wavDurationMs(wavPath))
{
    // Without a device the sound keeps its length and its volume but has no
    // player: silent, and without a warning from Qt for each sound.
    if (!isValid() || g_audioStopped || QMediaDevices::defaultAudioOutput().isNull())
        return;
    noteBusyFor(0);
    m_effect = new QSoundEffect;
    m_effect->moveToThread(audioThread());
    QObject::connect(audioThread(), &QThread::finished, m_effect, &QObject::deleteLater);
    onAudioThread(m_effect, [e = m_effect, url = QUrl::fromLocalFile(wavPath)] { e->setSource(url); });
}

Sound::~Sound()
{
    if (!m_effect || g_audioStopped)
        return;
    // A dropped clone is still heard to its end.
    const qint64 delayMs =
        IsPlaying() ? std::clamp((m_endTick - System::Ticks()) * 1000 / 60, qint64(0), m_durationMs) + kReleaseMarginMs
                    : 0;
    onAudioThread(m_effect, [e = m_effect, delayMs] { QTimer::singleShot(delayMs, e, &QObject::deleteLater); });
}

bool Sound::IsPlaying() const
{
    // The sound's length, not the player's state: without a device Qt reports
    // a sound playing for ever, and while it loads it does not play yet.
    return System::Ticks() < m_endTick;
}

void Sound::Play()
{
    if (!isValid())
        return;
    m_endTick = System::Ticks() + (m_durationMs * 60 + 999) / 1000;
    if (!m_effect)
        return;
    noteBusyFor(m_durationMs);
    onAudioThread(m_effect, [e = m_effect] { playWhenLoaded(e); });
}

std::unique_ptr<Sound> Sound::Clone() const
{
    auto clone = std::make_unique<Sound>(m_path);
    if (!clone->isValid())
        return nullptr;
    clone->setVolume(m_volume);
    return clone;
}

void Sound::setVolume(int volume)
{
    m_volume = std::clamp(volume, 0, 100);
    if (m_effect)
        onAudioThread(m_effect, [e = m_effect, v = m_volume / 100.0] { e->setVolume(v); });
}
