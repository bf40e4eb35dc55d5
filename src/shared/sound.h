#pragma once
// One sound effect of the program, played from a WAV file. Without an audio
// device it stays silent and harmless.

#include <QString>

#include <memory>

class QSoundEffect;

class Sound {
public:
    explicit Sound(const QString& wavPath);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const QString& path() const { return m_path; }
    // The file could be read as a WAV sound.
    bool isValid() const;
    bool IsPlaying() const;
    void Play();
    // A second player of the same sound at the same volume, so that it can
    // overlap this one; nullptr when none can be made.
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
    std::unique_ptr<QSoundEffect> m_effect;
    qint64 m_startedMs = -1;
};
