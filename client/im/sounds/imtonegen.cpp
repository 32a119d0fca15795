// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
// Writes the messenger's alert sounds at build time: "ring.wav", a two-tone ring for
// invitations, and "asterisk.wav", a short falling chime for new messages (16-bit PCM, mono).
//
//   imtonegen <folder>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Synthesises both sounds as sample vectors, appending tones and silence in playing order, and
// then writes each vector as a WAV file. The sample rate is shared by the tone lengths, the pitch
// and the file header, so they stay consistent.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// Writes the low byte first, as WAV requires, whatever the byte order of the machine.
void put16(std::ofstream &out, std::uint16_t value)
{
    const char bytes[2] = { char(value & 0xff), char(value >> 8) };
    out.write(bytes, 2);
}

void put32(std::ofstream &out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.put(char((value >> shift) & 0xff));
}

bool writeWav(const std::string &path, const std::vector<std::int16_t> &samples)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 bytes of header plus the samples.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kRate);
    // Bytes per second, then bytes per sample frame and bits per sample; they must agree with the
    // 16-bit mono data.
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (std::int16_t sample : samples)
        put16(out, std::uint16_t(sample));
    return bool(out);
}

// Adds a tone of two frequencies with a soft attack and release.
void addTone(std::vector<std::int16_t> &samples, double f1, double f2, double seconds, double decay)
{
    const int count = int(seconds * kRate);
    // A ramp of 220 samples, about 10 ms, at each end avoids the click of an abrupt start or stop.
    const int edge = kRate / 100;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        double envelope = std::exp(-decay * t);
        if (i < edge)
            envelope *= double(i) / edge;
        if (count - i < edge)
            envelope *= double(count - i) / edge;
        // Halving the sum keeps it within -1 to 1, so samples peak near 19660 and fit 16 bits.
        // Equal frequencies give a plain sine.
        const double value = 0.5 * (std::sin(2 * kPi * f1 * t) + std::sin(2 * kPi * f2 * t));
        samples.push_back(std::int16_t(value * envelope * 0.6 * 32767));
    }
}

void addSilence(std::vector<std::int16_t> &samples, double seconds)
{
    samples.insert(samples.end(), std::size_t(seconds * kRate), 0);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: imtonegen <folder>\n";
        return 2;
    }
    const std::string folder = argv[1];

    std::vector<std::int16_t> ring;
    // No decay, so the ring holds its level; with its pause it lasts about one second.
    addTone(ring, 440, 480, 0.4, 0.0);
    addSilence(ring, 0.2);
    addTone(ring, 440, 480, 0.4, 0.0);

    std::vector<std::int16_t> asterisk;
    addTone(asterisk, 1046.5, 1046.5, 0.12, 8.0);
    addTone(asterisk, 784, 784, 0.25, 8.0);

    if (!writeWav(folder + "/ring.wav", ring) || !writeWav(folder + "/asterisk.wav", asterisk)) {
        std::cerr << "imtonegen: cannot write to " << folder << '\n';
        return 1;
    }
    return 0;
}
