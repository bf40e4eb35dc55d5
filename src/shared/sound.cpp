#include "shared/sound.h"

#include <QDateTime>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>

namespace {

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
    qsizetype pos = 12;
    while (pos + 8 <= b.size()) {
        const QByteArray id = b.mid(pos, 4);
        const auto* p = reinterpret_cast<const uchar*>(b.constData() + pos + 4);
        const quint32 len = p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24);
        if (id == "fmt " && pos + 20 <= b.size()) {
            const auto* q = reinterpret_cast<const uchar*>(b.constData() + pos + 16);
            byteRate = q[0] | (q[1] << 8) | (q[2] << 16) | (quint32(q[3]) << 24);
        } else if (id == "data") {
            return byteRate ? qint64(len) * 1000 / byteRate : 0;
        }
        pos += 8 + len + (len & 1);
    }
    return 0;
}

} // namespace

Sound::Sound(const QString& wavPath)
    : m_path(wavPath), m_durationMs(wavDurationMs(wavPath)), m_effect(std::make_unique<QSoundEffect>())
{
    m_effect->setSource(QUrl::fromLocalFile(wavPath));
}

Sound::~Sound() = default;

bool Sound::isValid() const { return m_durationMs > 0; }

bool Sound::IsPlaying() const
{
    // Without an audio device Qt reports a sound playing for ever: a sound is
    // never taken as playing longer than its own length.
    if (m_startedMs < 0)
        return false;
    const qint64 elapsed = QDateTime::currentMSecsSinceEpoch() - m_startedMs;
    return elapsed < m_durationMs && m_effect->isPlaying();
}

void Sound::Play()
{
    m_startedMs = QDateTime::currentMSecsSinceEpoch();
    m_effect->play();
}

std::unique_ptr<Sound> Sound::Clone() const
{
    if (!isValid())
        return nullptr;
    auto clone = std::make_unique<Sound>(m_path);
    clone->setVolume(m_volume);
    return clone;
}

void Sound::setVolume(int volume)
{
    m_volume = qBound(0, volume, 100);
    m_effect->setVolume(m_volume / 100.0);
}
