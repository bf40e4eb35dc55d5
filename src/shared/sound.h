#pragma once
// One sound effect of the program, played from a WAV file. Without an audio
// device it stays silent and harmless. Main thread only.
//
// The players live on one audio thread of their own, so a sound keeps playing
// while the main thread busy-waits (for its end, for one). A sound destroyed
// while playing is heard to its end and freed afterwards.

#include <QString>

#include <limits>
#include <memory>

class QSoundEffect;

class Sound {
public:
    explicit Sound(const QString& wavPath);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const QString& path() const { return m_path; }
    // The file could be read as a WAV sound of some length.
    bool isValid() const { return m_durationMs > 0; }
    // Since the last Play() for no longer than the sound's length. True at
    // once, even while the file is still loading or when no device plays it.
    bool IsPlaying() const;
    // Starts the sound from its beginning (once loaded); nothing when invalid.
    void Play();
    // A second player of the same file at the same volume, so that it can
    // overlap this one; nullptr when the file can no longer be read.
    std::unique_ptr<Sound> Clone() const;
    // 0..100.
    int volume() const { return m_volume; }
    void setVolume(int volume);
    // Length of the sound in milliseconds (0 when unknown).
    qint64 durationMs() const { return m_durationMs; }

private:
    QString m_path;
    int m_volume = 100;
    qint64 m_durationMs = 0;
    // On the audio thread; null for an invalid sound.
    QSoundEffect* m_effect = nullptr;
    // Tick of the end of the current play.
    qint64 m_endTick = std::numeric_limits<qint64>::min();
};
