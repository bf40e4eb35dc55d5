#include "shared/progressive_jpeg.h"

#include "platform/regular_file.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ProgressiveJpeg {

namespace {

// The natural (row-major) position of each coefficient in zigzag order.
constexpr std::array<uint8_t, 64> kNatural = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The file, read through a small buffer so that a photo's bytes are never
// all in memory; one byte can be put back.
class Source {
public:
    explicit Source(const QString& path) : m_file(path) { m_ok = m_file.open(QIODevice::ReadOnly); }
    bool ok() const { return m_ok; }
    int get() { return m_pos < m_end || fill() ? m_buffer[m_pos++] : -1; }
    int peek() { return m_pos < m_end || fill() ? m_buffer[m_pos] : -1; }
    void unget() { --m_pos; }
    bool skip(qint64 n)
    {
        while (n > 0) {
            if (m_pos == m_end && !fill())
                return false;
            const qint64 step = std::min<qint64>(n, m_end - m_pos);
            m_pos += size_t(step);
            n -= step;
        }
        return true;
    }
    int word()
    {
        const int hi = get(), lo = get();
        return hi < 0 || lo < 0 ? -1 : hi << 8 | lo;
    }

private:
    bool fill()
    {
        // The last byte read stays before the new ones, for unget().
        const size_t keep = m_pos > 0 ? 1 : 0;
        if (keep)
            m_buffer[0] = m_buffer[m_pos - 1];
        const qint64 n = m_file.read(reinterpret_cast<char*>(m_buffer.data() + keep), qint64(m_buffer.size() - keep));
        m_pos = keep;
        m_end = keep + size_t(std::max<qint64>(n, 0));
        return n > 0;
    }
    QFile m_file;
    bool m_ok = false;
    std::vector<uint8_t> m_buffer = std::vector<uint8_t>(64 << 10);
    size_t m_pos = 0, m_end = 0;
};

// Set bits, counted in a few instructions on every x86-64 (std::popcount
// calls a library function where the processor's instruction is not assumed).
int bitCount(uint64_t x)
{
    x -= (x >> 1) & 0x5555555555555555;
    x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0f;
    return int((x * 0x0101010101010101) >> 56);
}

struct Fault {}; // damaged data, or a kind this reader leaves to libjpeg

void check(bool condition)
{
    if (!condition)
        throw Fault{};
}

// A Huffman table, decoded by a look-up of its first 9 bits where the code
// is that short, else code length by code length.
class Huffman {
public:
    static constexpr int kFast = 9;
    bool defined = false;

    void build(const uint8_t (&counts)[17], const uint8_t* values, int total)
    {
        std::copy(values, values + total, m_values.begin());
        m_fast.fill(0);
        int code = 0, index = 0;
        for (int length = 1; length <= 16; ++length) {
            m_offset[length] = index - code;
            for (int i = 0; i < counts[length]; ++i, ++code, ++index) {
                check(code < (1 << length)); // more codes than the length holds
                if (length <= kFast) {
                    const int first = code << (kFast - length);
                    std::fill_n(m_fast.begin() + first, 1 << (kFast - length), uint16_t(length << 8 | values[index]));
                }
            }
            m_max[length] = counts[length] ? code - 1 : -1;
            code <<= 1;
        }
        defined = true;
    }
    // The symbol at the front of `bits` (16 bits, first bit highest) and its length.
    std::pair<int, int> decode(uint32_t bits) const
    {
        if (const uint16_t hit = m_fast[bits >> (16 - kFast)])
            return {hit & 0xff, hit >> 8};
        for (int length = kFast + 1; length <= 16; ++length) {
            const int code = int(bits >> (16 - length));
            if (code <= m_max[length]) {
                const int index = code + m_offset[length];
                check(index >= 0 && index < 256);
                return {m_values[size_t(index)], length};
            }
        }
        throw Fault{};
    }

private:
    std::array<uint16_t, 1 << kFast> m_fast{};
    std::array<int, 17> m_max{};
    std::array<int, 17> m_offset{};
    std::array<uint8_t, 256> m_values{};
};

// The entropy-coded data of one scan, bit by bit, without its stuffed zero
// bytes. At a marker it feeds zero bits; using any of them means the data
// ended early.
class Bits {
public:
    explicit Bits(Source& source) : m_source(source) {}
    uint32_t peek16()
    {
        if (m_count < 16)
            refill();
        return uint32_t(m_buffer >> 48);
    }
    void drop(int n)
    {
        m_buffer <<= n;
        m_count -= n;
    }
    // The next `n` bits (up to 56) at the top, which drop() then passes.
    uint64_t window(int n)
    {
        if (m_count < n)
            refill();
        return m_buffer;
    }
    int get(int n) // n from 0 to 16
    {
        if (n == 0)
            return 0;
        if (m_count < n)
            refill();
        const int v = int(m_buffer >> (64 - n));
        drop(n);
        return v;
    }
    int symbol(const Huffman& table)
    {
        const auto [value, length] = table.decode(peek16());
        drop(length);
        return value;
    }
    // A value of `s` bits (0 to 15), sign extended as JPEG codes it.
    int extended(int s)
    {
        const int v = get(s);
        return s && v < (1 << (s - 1)) ? v - (1 << s) + 1 : v;
    }
    // The end of an interval or scan: the data must have lasted.
    void finish()
    {
        check(m_padding * 8 <= m_count);
        m_buffer = 0;
        m_count = 0;
        m_padding = 0;
        m_atMarker = false;
    }

private:
    void refill()
    {
        while (m_count <= 56) {
            int byte = 0;
            if (m_atMarker) {
                // The buffer holds 8 bytes: past them, zeros were used.
                check(++m_padding <= 8);
            } else {
                byte = m_source.get();
                if (byte == 0xff) {
                    const int next = m_source.peek();
                    if (next == 0) {
                        m_source.get();
                    } else {
                        m_source.unget(); // the marker is the next reader's
                        m_atMarker = true;
                        byte = 0;
                        ++m_padding;
                    }
                } else if (byte < 0) {
                    m_atMarker = true;
                    byte = 0;
                    ++m_padding;
                }
            }
            m_buffer |= uint64_t(byte) << (56 - m_count);
            m_count += 8;
        }
    }
    Source& m_source;
    uint64_t m_buffer = 0; // the next bits, first bit highest
    int m_count = 0;
    int m_padding = 0;     // zero bytes fed at a marker
    bool m_atMarker = false;
};

struct Component {
    int id = 0, h = 1, v = 1, table = 0;
    int dcTable = 0, acTable = 0;
    int blocksW = 0, blocksH = 0; // the blocks of its own area, as a one-component scan covers it
    int stride = 0, rows = 0;     // the blocks of whole MCUs, as stored
    // A block gives outX × outY pixels (more for a subsampled component, so
    // that it reaches the picture's reduced size) from keepX × keepY of its
    // frequencies (keptFrequencies()).
    int outX = 1, outY = 1, keepX = 1, keepY = 1;
    std::array<int, 8> freqX{}, freqY{}; // the kept frequencies across and down
    std::array<int8_t, 64> slot{};  // where a coefficient (zigzag) is kept; -1 when it is not
    uint64_t keptBits = 0;          // the kept coefficients (zigzag bits)
    std::vector<uint64_t> nonZero;  // a block's coefficients (zigzag bits) earlier scans left non-zero
    std::vector<int16_t> kept;      // a block's kept frequencies, rows first
    std::array<uint16_t, 64> quant{}; // natural order, as at the component's first scan
    bool latched = false;
    int predictor = 0;
    // The low bits each coefficient (zigzag) still lacks; -1 before any scan
    // brought it.
    std::array<int8_t, 64> lacking = [] {
        std::array<int8_t, 64> none;
        none.fill(-1);
        return none;
    }();
};

// Frequency u's share of pixel x of the `out` pixels across a block: the
// mean of its basis over the 8 / out samples the pixel covers, as a smooth
// downscale of the whole picture takes it.
double share(int out, int x, int u)
{
    const int span = 8 / out;
    double sum = 0;
    for (int i = x * span; i < (x + 1) * span; ++i)
        sum += std::cos((2 * i + 1) * u * M_PI / 16);
    return (u ? 1.0 : M_SQRT1_2) * sum / span / 2;
}

// The frequencies a block keeps across to give `out` pixels: the lowest of
// those with a share in them (at 2 pixels the even ones have none), twice as
// many as the pixels for brightness, as many for colour, which shows less.
int keptFrequencies(int out, bool luma, std::array<int, 8>& kept)
{
    const int wanted = luma ? std::min(8, 2 * out) : out;
    int count = 0;
    for (int u = 0; u < 8 && count < wanted; ++u) {
        bool matters = false;
        for (int x = 0; x < out; ++x)
            matters = matters || std::abs(share(out, x, u)) > 1e-9;
        if (matters)
            kept[size_t(count++)] = u;
    }
    return count;
}

class Decoder {
public:
    Decoder(Source& source, int denominator) : m_source(source), m_n(8 / denominator) {}

    QImage run()
    {
        toFrame();
        for (Component& c : m_components) {
            const size_t blocks = size_t(c.stride) * size_t(c.rows);
            c.nonZero.assign(blocks, 0);
            c.kept.assign(blocks * size_t(c.keepX * c.keepY), 0);
        }
        for (int marker = nextMarker(); marker != 0xd9; marker = nextMarker())
            segment(marker);
        // libjpeg refuses a file whose frame has no scan, and smooths the
        // blocks of one that ends before every coefficient came whole: such
        // a picture is its to make.
        for (const Component& c : m_components)
            check(std::all_of(c.lacking.begin(), c.lacking.end(), [](int8_t bits) { return bits == 0; }));
        return picture();
    }

    // Reads the file up to its frame header, which gives the components' layout.
    void toFrame()
    {
        check(m_source.get() == 0xff && m_source.get() == 0xd8);
        while (m_components.empty())
            segment(nextMarker());
    }

    // The memory run() takes: each block's non-zero bits, kept coefficients
    // and pixels, then the picture.
    qint64 workingBytes() const
    {
        qint64 bytes = qint64(m_width / (8 / m_n) + 1) * (m_height / (8 / m_n) + 1) * 4;
        for (const Component& c : m_components)
            bytes += qint64(c.stride) * c.rows * (8 + 2 * c.keepX * c.keepY + c.outX * c.outY);
        return bytes;
    }

private:
    void segment(int marker)
    {
        if (marker == 0xc2)
            frame();
        else if (marker == 0xc4)
            huffmanTables();
        else if (marker == 0xdb)
            quantTables();
        else if (marker == 0xdd)
            restartInterval();
        else if (marker == 0xda)
            scan();
        else if (marker == 0xee)
            throw Fault{}; // an Adobe marker: RGB or CMYK, which libjpeg reads
        else if ((marker >= 0xe0 && marker <= 0xef) || marker == 0xfe)
            skipSegment();
        else
            throw Fault{}; // another process (baseline, arithmetic) or a marker out of place
    }

    // The next marker, past what a scan's data left before it.
    int nextMarker()
    {
        while (true) {
            int byte = m_source.get();
            check(byte >= 0);
            if (byte != 0xff)
                continue;
            do
                byte = m_source.get();
            while (byte == 0xff);
            check(byte >= 0);
            if (byte != 0 && (byte < 0xd0 || byte > 0xd7))
                return byte;
        }
    }

    int segmentLength()
    {
        const int length = m_source.word();
        check(length >= 2);
        return length - 2;
    }
    void skipSegment() { check(m_source.skip(segmentLength())); }
    int byte()
    {
        const int b = m_source.get();
        check(b >= 0);
        return b;
    }

    void frame()
    {
        check(m_components.empty());
        const int length = segmentLength();
        check(byte() == 8);
        m_height = m_source.word();
        m_width = m_source.word();
        const int count = byte();
        check(m_height > 0 && m_width > 0 && (count == 1 || count == 3) && length == 6 + 3 * count);
        // The picture must be one QImageReader would decode whole.
        check(qint64(m_width) * m_height * 4 <= qint64(QImageReader::allocationLimit()) << 20
              || QImageReader::allocationLimit() == 0);
        m_components.resize(size_t(count));
        for (Component& c : m_components) {
            c.id = byte();
            const int factors = byte();
            c.h = count == 1 ? 1 : factors >> 4;
            c.v = count == 1 ? 1 : factors & 15;
            c.table = byte();
            check(c.h >= 1 && c.h <= 4 && c.v >= 1 && c.v <= 4 && c.table <= 3);
            m_hMax = std::max(m_hMax, c.h);
            m_vMax = std::max(m_vMax, c.v);
        }
        if (count == 3)
            check(!(m_components[0].id == 'R' && m_components[1].id == 'G' && m_components[2].id == 'B'));
        m_mcusX = (m_width + 8 * m_hMax - 1) / (8 * m_hMax);
        m_mcusY = (m_height + 8 * m_vMax - 1) / (8 * m_vMax);
        for (Component& c : m_components) {
            check(m_hMax % c.h == 0 && m_vMax % c.v == 0); // fractional ratios: libjpeg's to refuse
            c.blocksW = ((m_width * c.h + m_hMax - 1) / m_hMax + 7) / 8;
            c.blocksH = ((m_height * c.v + m_vMax - 1) / m_vMax + 7) / 8;
            c.stride = m_mcusX * c.h;
            c.rows = m_mcusY * c.v;
            c.outX = std::min(8, m_n * m_hMax / c.h);
            c.outY = std::min(8, m_n * m_vMax / c.v);
            check(8 % c.outX == 0 && 8 % c.outY == 0); // thirds: libjpeg's
            const bool luma = &c == &m_components.front();
            c.keepX = keptFrequencies(c.outX, luma, c.freqX);
            c.keepY = keptFrequencies(c.outY, luma, c.freqY);
            c.slot.fill(-1);
            for (int k = 0; k < 64; ++k) {
                const auto* row = std::find(c.freqY.begin(), c.freqY.begin() + c.keepY, kNatural[size_t(k)] / 8);
                const auto* col = std::find(c.freqX.begin(), c.freqX.begin() + c.keepX, kNatural[size_t(k)] % 8);
                if (row != c.freqY.begin() + c.keepY && col != c.freqX.begin() + c.keepX) {
                    c.slot[size_t(k)] = int8_t((row - c.freqY.begin()) * c.keepX + (col - c.freqX.begin()));
                    c.keptBits |= uint64_t(1) << k;
                }
            }
        }
    }

    void huffmanTables()
    {
        int left = segmentLength();
        while (left > 0) {
            const int kind = byte();
            check((kind >> 4) <= 1 && (kind & 15) <= 3 && left >= 17);
            uint8_t counts[17] = {};
            int total = 0;
            for (int i = 1; i <= 16; ++i)
                total += counts[i] = uint8_t(byte());
            check(total <= 256 && left >= 17 + total);
            uint8_t values[256];
            for (int i = 0; i < total; ++i)
                values[i] = uint8_t(byte());
            (kind >> 4 ? m_ac : m_dc)[size_t(kind & 15)].build(counts, values, total);
            left -= 17 + total;
        }
        check(left == 0);
    }

    void quantTables()
    {
        int left = segmentLength();
        while (left > 0) {
            const int kind = byte();
            const bool wide = kind >> 4;
            check((kind >> 4) <= 1 && (kind & 15) <= 3 && left >= 1 + 64 * (wide ? 2 : 1));
            std::array<uint16_t, 64>& table = m_quant[size_t(kind & 15)];
            for (int k = 0; k < 64; ++k)
                table[kNatural[size_t(k)]] = uint16_t(wide ? m_source.word() : byte());
            m_quantDefined[size_t(kind & 15)] = true;
            left -= 1 + 64 * (wide ? 2 : 1);
        }
        check(left == 0);
    }

    void restartInterval()
    {
        check(segmentLength() == 2);
        m_restartInterval = m_source.word();
        check(m_restartInterval >= 0);
    }

    struct Scan {
        std::vector<Component*> parts;
        int start = 0, end = 0, high = 0, low = 0;
    };

    void scan()
    {
        // Each scan walks all its blocks, even as an end-of-band run a few
        // bytes long: the cap keeps a small crafted file from taking
        // seconds. Encoders write 6 to about 20; more goes to libjpeg.
        check(!m_components.empty() && ++m_scans <= 100);
        const int length = segmentLength();
        Scan s;
        const int count = byte();
        check(count >= 1 && count <= 4 && length == 4 + 2 * count);
        for (int i = 0; i < count; ++i) {
            const int id = byte(), tables = byte();
            auto c = std::find_if(m_components.begin(), m_components.end(), [&](const Component& x) { return x.id == id; });
            check(c != m_components.end() && std::find(s.parts.begin(), s.parts.end(), &*c) == s.parts.end());
            c->dcTable = tables >> 4;
            c->acTable = tables & 15;
            check(c->dcTable <= 3 && c->acTable <= 3);
            s.parts.push_back(&*c);
        }
        s.start = byte();
        s.end = byte();
        const int approximation = byte();
        s.high = approximation >> 4;
        s.low = approximation & 15;
        const bool dc = s.start == 0;
        check(dc ? s.end == 0 : s.end >= s.start && s.end <= 63 && count == 1);
        check(s.high <= 13 && s.low <= 13);
        for (Component* c : s.parts) {
            if (!c->latched) {
                check(m_quantDefined[size_t(c->table)]);
                c->quant = m_quant[size_t(c->table)];
                c->latched = true;
            }
            c->predictor = 0;
            std::fill(c->lacking.begin() + s.start, c->lacking.begin() + s.end + 1, int8_t(s.low));
            if (dc && s.high == 0)
                check(m_dc[size_t(c->dcTable)].defined);
            if (!dc)
                check(m_ac[size_t(c->acTable)].defined);
        }
        Bits bits(m_source);
        m_eobRun = 0;
        if (count == 1)
            singleComponent(s, bits);
        else
            interleaved(s, bits);
        bits.finish();
    }

    // A scan of one component covers its own area, block by block.
    void singleComponent(const Scan& s, Bits& bits)
    {
        Component& c = *s.parts.front();
        int left = m_restartInterval, next = 0;
        for (int y = 0; y < c.blocksH; ++y) {
            for (int x = 0; x < c.blocksW; ++x) {
                if (m_restartInterval && left-- == 0) {
                    restart(bits, next, s);
                    left = m_restartInterval - 1;
                }
                block(s, c, size_t(y) * size_t(c.stride) + size_t(x), bits);
            }
        }
    }

    // A scan of several components (DC only) goes MCU by MCU.
    void interleaved(const Scan& s, Bits& bits)
    {
        int left = m_restartInterval, next = 0;
        for (int my = 0; my < m_mcusY; ++my) {
            for (int mx = 0; mx < m_mcusX; ++mx) {
                if (m_restartInterval && left-- == 0) {
                    restart(bits, next, s);
                    left = m_restartInterval - 1;
                }
                for (Component* c : s.parts) {
                    for (int v = 0; v < c->v; ++v) {
                        for (int h = 0; h < c->h; ++h)
                            block(s, *c, size_t(my * c->v + v) * size_t(c->stride) + size_t(mx * c->h + h), bits);
                    }
                }
            }
        }
    }

    void restart(Bits& bits, int& next, const Scan& s)
    {
        bits.finish();
        check(m_source.get() == 0xff);
        int marker = m_source.get();
        while (marker == 0xff)
            marker = m_source.get();
        check(marker == 0xd0 + next);
        next = (next + 1) & 7;
        m_eobRun = 0;
        for (Component* c : s.parts)
            c->predictor = 0;
    }

    void block(const Scan& s, Component& c, size_t index, Bits& bits)
    {
        int16_t* kept = c.kept.data() + index * size_t(c.keepX * c.keepY);
        uint64_t& nonZero = c.nonZero[index];
        if (s.start == 0) {
            if (s.high == 0) {
                c.predictor += bits.extended(dcSize(bits, c));
                // No 8-bit picture's DC leaves 16 bits: beyond is damage, and
                // the sum would overflow.
                check(c.predictor >= -32768 && c.predictor <= 32767);
                kept[0] = int16_t(c.predictor * (1 << s.low));
            } else if (bits.get(1)) {
                kept[0] = int16_t(kept[0] | (1 << s.low));
            }
        } else if (s.high == 0) {
            acFirst(s, c, kept, nonZero, bits);
        } else {
            acRefine(s, c, kept, nonZero, bits);
        }
    }

    int dcSize(Bits& bits, const Component& c)
    {
        const int size = bits.symbol(m_dc[size_t(c.dcTable)]);
        check(size <= 15);
        return size;
    }

    void acFirst(const Scan& s, const Component& c, int16_t* kept, uint64_t& nonZero, Bits& bits)
    {
        const Huffman& table = m_ac[size_t(c.acTable)];
        if (m_eobRun > 0) {
            --m_eobRun;
            return;
        }
        for (int k = s.start; k <= s.end; ++k) {
            const int rs = bits.symbol(table);
            const int run = rs >> 4, size = rs & 15;
            if (size) {
                k += run;
                check(k <= s.end);
                const int value = bits.extended(size);
                nonZero |= uint64_t(1) << k;
                if (const int slot = c.slot[size_t(k)]; slot >= 0)
                    kept[slot] = int16_t(value * (1 << s.low));
            } else if (run == 15) {
                k += 15; // sixteen zeros
            } else {
                m_eobRun = (1 << run) + bits.get(run) - 1;
                return;
            }
        }
    }

    // The correction bits of the coefficients `nonZero` (zigzag bits), which
    // earlier scans left non-zero: one each, in order, adding to the
    // magnitude. Only the kept ones need them; the others' are skipped.
    static void correct(const Component& c, uint64_t nonZero, int16_t* kept, int low, Bits& bits)
    {
        while (nonZero) {
            // The lowest 56 of them at most, whose bits the reader holds at once.
            uint64_t chunk = nonZero;
            int count = bitCount(chunk);
            for (; count > 56; --count)
                chunk &= ~(uint64_t(1) << (63 - std::countl_zero(chunk)));
            const uint64_t window = bits.window(count);
            for (uint64_t wanted = chunk & c.keptBits; wanted; wanted &= wanted - 1) {
                const int k = std::countr_zero(wanted);
                if ((window >> (63 - bitCount(chunk & ((uint64_t(1) << k) - 1)))) & 1) {
                    int16_t& v = kept[c.slot[size_t(k)]];
                    if ((v & (1 << low)) == 0)
                        v = int16_t(v >= 0 ? v + (1 << low) : v - (1 << low));
                }
            }
            bits.drop(count);
            nonZero &= ~chunk;
        }
    }

    void acRefine(const Scan& s, const Component& c, int16_t* kept, uint64_t& nonZero, Bits& bits)
    {
        const Huffman& table = m_ac[size_t(c.acTable)];
        const uint64_t band = (s.end == 63 ? ~uint64_t(0) : (uint64_t(2) << s.end) - 1) & ~((uint64_t(1) << s.start) - 1);
        const auto from = [&](int k) { return band & ~((uint64_t(1) << k) - 1); };
        int k = s.start;
        if (m_eobRun == 0) {
            for (; k <= s.end; ++k) {
                const int rs = bits.symbol(table);
                const int run = rs >> 4, size = rs & 15;
                int value = 0;
                if (size) {
                    check(size == 1);
                    value = bits.get(1) ? 1 << s.low : -(1 << s.low);
                } else if (run != 15) {
                    m_eobRun = (1 << run) + bits.get(run);
                    break;
                }
                // The coefficient `run` still-zero ones on, correcting the
                // non-zero ones on the way.
                uint64_t zeros = ~nonZero & from(k);
                for (int i = 0; i < run && zeros; ++i)
                    zeros &= zeros - 1;
                if (!zeros) { // the band ends first
                    correct(c, nonZero & from(k), kept, s.low, bits);
                    check(!value);
                    k = s.end;
                    continue;
                }
                const int target = std::countr_zero(zeros);
                correct(c, nonZero & from(k) & ((uint64_t(1) << target) - 1), kept, s.low, bits);
                k = target;
                if (value) {
                    nonZero |= uint64_t(1) << k;
                    if (const int slot = c.slot[size_t(k)]; slot >= 0)
                        kept[slot] = int16_t(value);
                }
            }
        }
        if (m_eobRun > 0) {
            // The rest of a block in an end-of-band run has only corrections.
            if (k <= s.end)
                correct(c, nonZero & from(k), kept, s.low, bits);
            --m_eobRun;
        }
    }

    // A component's samples, outX × outY a block, from its kept
    // frequencies: each pixel a sum of the block's coefficients, each
    // weighted by its share in the pixel and its quantiser. Most kept
    // coefficients are zero and add nothing.
    static std::vector<uint8_t> plane(const Component& c)
    {
        const int keep = c.keepX * c.keepY, pixels = c.outX * c.outY;
        std::vector<float> weight(size_t(keep * pixels)); // weight[j * pixels + p]
        for (int v = 0; v < c.keepY; ++v) {
            for (int u = 0; u < c.keepX; ++u) {
                const int fy = c.freqY[size_t(v)], fx = c.freqX[size_t(u)];
                const double q = c.quant[size_t(fy * 8 + fx)];
                for (int y = 0; y < c.outY; ++y) {
                    for (int x = 0; x < c.outX; ++x)
                        weight[size_t((v * c.keepX + u) * pixels + y * c.outX + x)]
                            = float(q * share(c.outY, y, fy) * share(c.outX, x, fx));
                }
            }
        }
        const int width = c.stride * c.outX;
        std::vector<uint8_t> out(size_t(width) * size_t(c.rows * c.outY));
        float sum[64];
        for (int by = 0; by < c.rows; ++by) {
            for (int bx = 0; bx < c.stride; ++bx) {
                const int16_t* kept = c.kept.data() + (size_t(by) * size_t(c.stride) + size_t(bx)) * size_t(keep);
                std::fill_n(sum, pixels, 128.5f);
                for (int j = 0; j < keep; ++j) {
                    if (!kept[j])
                        continue;
                    const float k = kept[j];
                    const float* w = weight.data() + size_t(j * pixels);
                    for (int p = 0; p < pixels; ++p)
                        sum[p] += k * w[p];
                }
                for (int y = 0; y < c.outY; ++y) {
                    uint8_t* line = out.data() + size_t(by * c.outY + y) * size_t(width) + size_t(bx * c.outX);
                    for (int x = 0; x < c.outX; ++x)
                        line[x] = uint8_t(std::clamp(sum[y * c.outX + x], 0.0f, 255.0f));
                }
            }
        }
        return out;
    }

    // Where each output pixel falls between two samples of a component
    // stored at 1/`ratio`: the first sample and the second one's weight in 256ths.
    static std::vector<std::pair<int, int>> taps(int count, double ratio, int samples)
    {
        std::vector<std::pair<int, int>> t(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const double at = std::max(0.0, (i + 0.5) / ratio - 0.5);
            const int first = std::min(int(at), samples - 1);
            t[size_t(i)] = {first, first + 1 < samples ? int(std::lround((at - first) * 256)) : 0};
        }
        return t;
    }

    // A component's samples for every output pixel of row `y`, upsampled
    // between neighbours as libjpeg's smooth upsampling does.
    struct Upsampled {
        std::vector<uint8_t> samples;
        int width;
        std::vector<std::pair<int, int>> across, down;
        std::vector<uint8_t> line;
        const uint8_t* row(int y)
        {
            const auto [top, weight] = down[size_t(y)];
            const uint8_t* a = samples.data() + size_t(top) * size_t(width);
            const uint8_t* b = weight ? a + width : a;
            for (size_t x = 0; x < across.size(); ++x) {
                const auto [left, w] = across[x];
                const int upper = a[left] * 256 + (w ? (a[left + 1] - a[left]) * w : 0);
                const int lower = b[left] * 256 + (w ? (b[left + 1] - b[left]) * w : 0);
                line[x] = uint8_t((upper * 256 + (lower - upper) * weight + (1 << 15)) >> 16);
            }
            return line.data();
        }
    };

    QImage picture()
    {
        check(!m_components.empty());
        const int width = (m_width + 8 / m_n - 1) / (8 / m_n);
        const int height = (m_height + 8 / m_n - 1) / (8 / m_n);
        std::vector<Upsampled> parts;
        for (Component& c : m_components) {
            // Only a component whose blocks cannot give enough pixels is
            // upsampled (from 4 × 4 subsampling at 1/2, say).
            const int samplesX = c.stride * c.outX, samplesY = c.rows * c.outY;
            Upsampled u{plane(c), samplesX, taps(width, double(m_n * m_hMax / c.h) / c.outX, samplesX),
                        taps(height, double(m_n * m_vMax / c.v) / c.outY, samplesY), std::vector<uint8_t>(size_t(width))};
            std::vector<uint64_t>().swap(c.nonZero);
            std::vector<int16_t>().swap(c.kept);
            parts.push_back(std::move(u));
        }
        QImage image(width, height, parts.size() == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
        check(!image.isNull());
        for (int y = 0; y < height; ++y) {
            const uint8_t* luma = parts[0].row(y);
            if (parts.size() == 1) {
                std::copy_n(luma, width, image.scanLine(y));
                continue;
            }
            const uint8_t* cb = parts[1].row(y);
            const uint8_t* cr = parts[2].row(y);
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                // JFIF's YCbCr, in 16-bit fixed point.
                const int l = luma[x] << 16, b = cb[x] - 128, r = cr[x] - 128;
                const auto channel = [](int v) { return std::clamp((v + (1 << 15)) >> 16, 0, 255); };
                out[x] = qRgb(channel(l + 91881 * r), channel(l - 22554 * b - 46802 * r), channel(l + 116130 * b));
            }
        }
        return image;
    }

    Source& m_source;
    const int m_n; // pixels a block of a full-resolution component gives across
    std::vector<Component> m_components;
    std::array<Huffman, 4> m_dc, m_ac;
    std::array<std::array<uint16_t, 64>, 4> m_quant{};
    std::array<bool, 4> m_quantDefined{};
    int m_width = 0, m_height = 0, m_hMax = 1, m_vMax = 1, m_mcusX = 0, m_mcusY = 0;
    int m_restartInterval = 0;
    int m_eobRun = 0;
    int m_scans = 0;
};

// The picture, or null where the file is one libjpeg must read.
QImage decode(Source& source, int denominator)
{
    try {
        return Decoder(source, denominator).run();
    } catch (const Fault&) {
        return {};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

} // namespace

bool isProgressive(const QString& path)
{
    QFile file;
    if (!Platform::openRegularFile(file, path))
        return false;
    const QByteArray head = file.read(64 << 10);
    for (qsizetype at = 2; at + 4 <= head.size() && quint8(head[at]) == 0xff;) {
        const quint8 marker = quint8(head[at + 1]);
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            return marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
        at += 2 + qFromBigEndian<quint16>(head.constData() + at + 2);
    }
    return false;
}

int denominatorFor(QSize stored, QSize needed)
{
    for (int d : {8, 4, 2}) {
        if ((stored.width() + d - 1) / d >= needed.width() && (stored.height() + d - 1) / d >= needed.height())
            return d;
    }
    return 1;
}

qint64 workingBytes(const QString& path, int denominator)
{
    Source source(path);
    if ((denominator != 4 && denominator != 8) || !source.ok())
        return 0;
    try {
        Decoder decoder(source, denominator);
        decoder.toFrame();
        return decoder.workingBytes();
    } catch (const Fault&) {
        return 0;
    }
}

QImage read(const QString& path, int denominator)
{
    if (denominator != 4 && denominator != 8)
        return {};
    Source source(path);
    return source.ok() ? decode(source, denominator) : QImage();
}

} // namespace ProgressiveJpeg
