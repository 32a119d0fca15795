// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/media/wavtone.h"

#include "dirserver/areas/media/riffbytes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Writes the header first, with sizes worked out from the sample count, then the samples: 100 ms
// gives 800 samples, 1600 data bytes and a RIFF size of 1636. A negative duration gives a header
// alone.
QByteArray WavTone::make(int frequencyHz, int milliseconds)
{
    const int samples = kSampleRate * std::max(0, milliseconds) / 1000;
    const quint32 dataSize = quint32(samples) * 2;
    QByteArray out;
    out.reserve(kHeaderSize + int(dataSize));
    out += "RIFF";
    put32(out, 36 + dataSize);
    out += "WAVEfmt ";
    put32(out, 16); // the format chunk's size
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kSampleRate);
    put32(out, kSampleRate * 2); // bytes a second
    put16(out, 2); // bytes a sample
    put16(out, 16); // bits a sample
    out += "data";
    put32(out, dataSize);
    const int fade = kSampleRate / 50; // 20 ms
    for (int n = 0; n < samples; ++n) {
        // The fade is 160 samples at each end, so a tone shorter than 320 samples stays below its
        // full level.
        const double envelope = std::min({ 1.0, double(n) / fade, double(samples - n) / fade });
        const double value
            = 0.5 * envelope * std::sin(2 * std::numbers::pi * frequencyHz * n / kSampleRate);
        put16(out, quint16(qint16(std::lround(value * 32767))));
    }
    return out;
}
