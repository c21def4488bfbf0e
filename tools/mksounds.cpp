// Writes the program's three short sounds as 16-bit mono PCM WAV files:
//   mksounds <folder>   ->  pinpon.wav (right answer), boo.wav (wrong answer), gate.wav (start)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// One segment of a sound. Segments are appended one after another, each restarting its time,
// envelope and fade at zero.
struct Tone {
    double seconds;
    double frequency;   // Hz
    double decay;       // amplitude falls by e per this many seconds; 0 keeps it flat
    bool square;
};

void addTone(std::vector<int16_t>& samples, const Tone& t, double volume)
{
    // The segment's length in samples, truncated; for example 0.22 s gives 0.22 × 22050 = 4851.
    const int n = static_cast<int>(t.seconds * kRate);
    for (int i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / kRate;
        double wave = std::sin(2 * kPi * t.frequency * time);
        // The square wave keeps the sine's sign at ±0.6, lower than the sine's peak of 1.
        if (t.square)
            wave = wave >= 0 ? 0.6 : -0.6;
        double envelope = t.decay > 0 ? std::exp(-time / t.decay) : 1.0;
        // A linear fade-in and fade-out over 0.004 × 22050 ≈ 88 samples at each end of the
        // segment, so adjacent segments join without a jump.
        const double fade = std::min(1.0, std::min(i, n - 1 - i) / (0.004 * kRate));
        samples.push_back(static_cast<int16_t>(32767 * volume * wave * envelope * fade));
    }
}

// WAV header fields are little-endian, so the lowest byte is written first.
void put32(std::ofstream& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void put16(std::ofstream& out, uint16_t v)
{
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
}

bool writeWav(const std::string& path, const std::vector<int16_t>& samples)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: 36 header bytes plus the sample data.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);             // PCM
    put16(out, 1);             // mono
    put32(out, kRate);
    put32(out, kRate * 2);     // bytes a second
    put16(out, 2);             // bytes a frame
    put16(out, 16);            // bits a sample
    out.write("data", 4);
    put32(out, dataBytes);
    for (int16_t s : samples)
        put16(out, static_cast<uint16_t>(s));
    // The stream's state turns false if the open or any write failed.
    return static_cast<bool>(out);
}

std::vector<int16_t> sound(const std::vector<Tone>& tones, double volume)
{
    std::vector<int16_t> samples;
    for (const Tone& t : tones)
        addTone(samples, t, volume);
    return samples;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mksounds <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    // The && chain stops at the first file that cannot be written, so later files are not
    // attempted.
    const bool ok =
        writeWav(folder + "/pinpon.wav", sound({{0.22, 1318.5, 0.3, false}, {0.45, 1046.5, 0.25, false}}, 0.5))
        && writeWav(folder + "/boo.wav", sound({{0.55, 98.0, 0.0, true}}, 0.35))
        && writeWav(folder + "/gate.wav",
                    sound({{0.12, 1568.0, 0.08, false}, {0.12, 1568.0, 0.08, false},
                           {0.12, 1568.0, 0.08, false}, {0.5, 1568.0, 0.2, false}}, 0.45));
    if (!ok) {
        std::fprintf(stderr, "mksounds: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
