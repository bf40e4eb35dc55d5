/*
 * Checks the length, volume and playing state of Sound, and how PlayT limits sounds that follow
 * each other quickly. WAV files are built in memory and written to a temporary folder, and a fake
 * clock counts the ticks, 60 to the second, so that no audio device is needed. PlayT keeps its
 * count and last tick in playTThrottle(), which outlives a test and is therefore reset by the
 * fixture.
 */
#include "shared/fncts_sound.h"
#include "shared/sound.h"
#include "support/fake_system.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A silent 16-bit mono WAV at 8000 Hz (16 bytes per ms). `claimedBytes` is
// what the data chunk says it holds; `extraChunk` goes before the data.
QByteArray wavBytes(int ms, qint64 claimedBytes = -1, const QByteArray& extraChunk = {})
{
    const quint32 dataLen = quint32(16 * ms);
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data header make 36. It follows the real data, not the claimed length.
    s << quint32(36 + extraChunk.size() + dataLen);
    s.writeRawData("WAVE", 4);
    s.writeRawData("fmt ", 4);
    s << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    s.writeRawData(extraChunk.constData(), int(extraChunk.size()));
    s.writeRawData("data", 4);
    s << quint32(claimedBytes < 0 ? dataLen : quint32(claimedBytes));
    // Appended to the array behind the stream's back, so this must stay last: the stream keeps its
    // own position, and a later write through it would land on these bytes.
    b.append(QByteArray(dataLen, '\0'));
    return b;
}

// The length is written as given, low byte first, and not checked against the body, so a test can
// claim a size that the chunk does not have.
QByteArray chunk(const char* id, quint32 len, const QByteArray& body = {})
{
    QByteArray b(id, 4);
    for (int i = 0; i < 4; ++i)
        b.append(char((len >> (8 * i)) & 0xFF));
    return b + body;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Tests start their clocks at different values: a last tick of 100000 left by one would
        // lie in the future of another that starts at 1000.
        Fncts::playTThrottle() = {};
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // 250 ms: 15 ticks.
    QString quarterSecond() { return write("quarter.wav", wavBytes(250)); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(SoundTest, LengthComesFromTheWavHeader)
{
    struct Case { const char* name; QByteArray bytes; qint64 ms; };
    // The LIST chunk has 3 bytes and a pad byte, as RIFF chunks start at even offsets. The claimed
    // minute is cut to the 4000 bytes present, 250 ms. For the huge chunk, 0xFFFFFFF8 + 8 wraps to
    // 0 in 32 bits, so skipping it needs wider arithmetic; no data is found after it.
    const Case cases[] = {
        {"plain", wavBytes(250), 250},
        {"odd chunk before the data", wavBytes(100, -1, chunk("LIST", 3, "abc") + '\0'), 100},
        {"data claimed beyond the file's end", wavBytes(250, 16000 * 60), 250},
        {"chunk length near 4 GiB", wavBytes(100, -1, chunk("junk", 0xFFFFFFF8u)), 0},
        {"not a WAV file", "hello, not a sound", 0},
        {"empty", {}, 0},
    };
    for (const Case& c : cases) {
        Sound s(write(QString("%1.wav").arg(&c - cases), c.bytes));
        EXPECT_EQ(s.durationMs(), c.ms) << c.name;
        EXPECT_EQ(s.isValid(), c.ms > 0) << c.name;
    }
    Sound missing(dir.filePath("none.wav"));
    EXPECT_FALSE(missing.isValid());
    EXPECT_EQ(missing.Clone(), nullptr);
    missing.Play();
    EXPECT_FALSE(missing.IsPlaying());
}

TEST_F(SoundTest, VolumeIsClampedAndCarriedToClones)
{
    Sound s(quarterSecond());
    EXPECT_EQ(s.volume(), 100);
    for (auto [set, got] : {std::pair{-5, 0}, {150, 100}, {40, 40}}) {
        s.setVolume(set);
        EXPECT_EQ(s.volume(), got) << set;
    }
    const auto clone = s.Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->volume(), 40);
    EXPECT_EQ(clone->durationMs(), 250);
}

TEST_F(SoundTest, PlaysForItsOwnLengthEvenWithoutADevice)
{
    FakeSystem sys(1000);
    Sound s(quarterSecond());
    EXPECT_FALSE(s.IsPlaying());
    s.Play(); // right after loading began
    EXPECT_TRUE(s.IsPlaying());
    // 250 ms make 15 ticks: the sound still plays at 1014 and has ended at 1015.
    sys.advance(14);
    EXPECT_TRUE(s.IsPlaying());
    sys.advance(1);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(SoundTest, FirstCallOfTheRunPlays)
{
    FakeSystem sys(100000);
    Sound s(quarterSecond());
    Fncts::PlayT(&s, false);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(Fncts::playTThrottle().iNbrSon, 1);
    EXPECT_EQ(Fncts::playTThrottle().TpDerTicks, 100000);
}

TEST_F(SoundTest, BurstOfFiftyThenOneSoundPerTwelveTicks)
{
    FakeSystem sys(1000);
    const QString path = quarterSecond();
    std::vector<std::unique_ptr<Sound>> sounds;
    // Separate objects, so that IsPlaying() tells for each call whether it was accepted.
    for (int i = 0; i < 52; ++i)
        sounds.push_back(std::make_unique<Sound>(path));

    for (int i = 0; i < 50; ++i) {
        Fncts::PlayT(sounds[i].get(), false);
        ASSERT_TRUE(sounds[i]->IsPlaying()) << i;
    }
    Sound& late = *sounds[50];
    Fncts::PlayT(&late, false);
    EXPECT_FALSE(late.IsPlaying());
    sys.advance(11);
    Fncts::PlayT(&late, false);
    EXPECT_FALSE(late.IsPlaying());
    // Refused calls change neither the count nor the clock; otherwise repeated attempts would put
    // off the next credit, which falls due at 1000 + 12.
    EXPECT_EQ(Fncts::playTThrottle().iNbrSon, 50);
    EXPECT_EQ(Fncts::playTThrottle().TpDerTicks, 1000);

    sys.advance(1);
    Fncts::PlayT(&late, false);
    EXPECT_TRUE(late.IsPlaying());
    Fncts::PlayT(sounds[51].get(), false);
    EXPECT_FALSE(sounds[51]->IsPlaying());
}

TEST_F(SoundTest, PlayingSoundIsOverlappedByAClone)
{
    FakeSystem sys(1000);
    Sound s(quarterSecond());
    Fncts::PlayT(&s, false);
    sys.advance(10);
    Fncts::PlayT(&s, false);
    EXPECT_EQ(Fncts::playTThrottle().iNbrSon, 2);
    EXPECT_EQ(Fncts::playTThrottle().TpDerTicks, 1010);
    // The first play was not restarted: it ends at its own time.
    sys.set(1015);
    // Started at 1000, `s` ends at 1015. Had the second call restarted it, it would play until
    // 1025.
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(SoundTest, NoCloneHoldsTheCreditsFor120Ticks)
{
    FakeSystem sys(1000);
    const QString path = quarterSecond();
    Sound s(path);
    Fncts::PlayT(&s, false);
    ASSERT_TRUE(QFile::remove(path));
    // `s` is still playing, so a clone is needed, and with the file gone none can be made. The
    // call takes a credit all the same and pushes the clock to 1000 + 120.
    Fncts::PlayT(&s, false);
    auto& throttle = Fncts::playTThrottle();
    EXPECT_EQ(throttle.iNbrSon, 2);
    EXPECT_EQ(throttle.TpDerTicks, 1120);

    // Nine spans after the accepted sound, but before the pushed clock.
    sys.set(1119);
    Fncts::PlayT(nullptr, false);
    // Counted from 1000, 119 ticks hold nine whole spans of 12. As the stored tick lies ahead, no
    // credit comes back: the count goes from 2 to 3 and the clock returns to the present.
    EXPECT_EQ(throttle.iNbrSon, 3);
    EXPECT_EQ(throttle.TpDerTicks, 1119);
}

TEST_F(SoundTest, NilSoundTakesACredit)
{
    FakeSystem sys(5000);
    Fncts::PlayT(nullptr, true);
    EXPECT_EQ(Fncts::playTThrottle().iNbrSon, 1);
    EXPECT_EQ(Fncts::playTThrottle().TpDerTicks, 5000);
    // With the call above this makes 50, the whole burst, so the real sound that follows is
    // refused.
    for (int i = 1; i < 50; ++i)
        Fncts::PlayT(nullptr, false);
    Sound s(quarterSecond());
    Fncts::PlayT(&s, false);
    EXPECT_FALSE(s.IsPlaying());
}

// On a clock that moves one tick at each reading, so that the busy wait
// ends: the wait lasts the sound's length (200 ms: 12 ticks) and no more.
TEST_F(SoundTest, WaitEndReturnsOnceTheSoundsLengthHasPassed)
{
    Sound s(write("fifth.wav", wavBytes(200)));
    FakeSystem clock(1000, 1);
    Fncts::PlayT(&s, false);
    EXPECT_TRUE(s.IsPlaying()) << "without the wait it returns while the sound plays";

    // Still playing: the wait is for the clone.
    for (int round = 0; round < 2; ++round) {
        const qint64 before = clock.now();
        // In the second round `s` has already ended, so it plays itself and the wait is for it
        // rather than for a clone. The 8 ticks of slack below cover clock readings around the
        // wait.
        Fncts::PlayT(&s, true);
        EXPECT_GE(clock.now() - before, 12) << round;
        EXPECT_LE(clock.now() - before, 12 + 8) << round << ": it returns once the sound has ended";
        EXPECT_FALSE(s.IsPlaying()) << round;
    }
}
