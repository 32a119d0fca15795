// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

// A sine tone as a WAV file (RIFF, 16-bit PCM, mono), written byte by byte: the sample audio
// resource every player reads. The tone fades in and out so it starts and ends without a click.
class WavTone
{
public:
    static QByteArray make(int frequencyHz, int milliseconds);

    static constexpr int kSampleRate = 8000;
    static constexpr int kHeaderSize = 44;
};
