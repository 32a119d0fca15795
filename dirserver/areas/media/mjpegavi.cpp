// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/media/mjpegavi.h"

#include "dirserver/areas/media/riffbytes.h"

#include <algorithm>

namespace {

// A chunk: its four-letter id, its size and its data, padded to an even length.
QByteArray chunk(const char *id, const QByteArray &data)
{
    QByteArray out(id, 4);
    put32(out, quint32(data.size()));
    out += data;
    if (data.size() % 2 != 0)
        out += '\0';
    return out;
}

QByteArray list(const char *type, const QByteArray &data)
{
    return chunk("LIST", QByteArray(type, 4) + data);
}

} // namespace

QByteArray MjpegAvi::make(const QByteArrayList &frames, int width, int height, int framesPerSecond)
{
    const int fps = std::max(1, framesPerSecond);
    quint32 largest = 0;
    for (const QByteArray &frame : frames)
        largest = std::max(largest, quint32(frame.size()));

    QByteArray avih;
    put32(avih, quint32(1000000 / fps)); // microseconds a frame
    put32(avih, largest * quint32(fps)); // bytes a second at most
    put32(avih, 0); // padding granularity
    put32(avih, 0x10); // AVIF_HASINDEX
    put32(avih, quint32(frames.size()));
    put32(avih, 0); // initial frames
    put32(avih, 1); // streams
    put32(avih, largest); // suggested buffer size
    put32(avih, quint32(width));
    put32(avih, quint32(height));
    avih += QByteArray(16, '\0'); // reserved

    QByteArray strh("vidsMJPG");
    put32(strh, 0); // flags
    put16(strh, 0); // priority
    put16(strh, 0); // language
    put32(strh, 0); // initial frames
    put32(strh, 1); // scale
    put32(strh, quint32(fps)); // rate: rate / scale frames a second
    put32(strh, 0); // start
    put32(strh, quint32(frames.size())); // length in frames
    put32(strh, largest);
    put32(strh, 0xFFFFFFFF); // quality: the default
    put32(strh, 0); // sample size: frames vary
    put16(strh, 0); // the frame's rectangle
    put16(strh, 0);
    put16(strh, quint16(width));
    put16(strh, quint16(height));

    QByteArray strf; // BITMAPINFOHEADER
    put32(strf, 40);
    put32(strf, quint32(width));
    put32(strf, quint32(height));
    put16(strf, 1); // planes
    put16(strf, 24); // bits a pixel
    strf += "MJPG";
    put32(strf, quint32(width * height * 3));
    strf += QByteArray(16, '\0'); // resolution and colour table: none

    const QByteArray header = list(
        "hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
    // The index gives each frame's offset from the "movi" of its list.
    QByteArray movi("movi");
    QByteArray index;
    for (const QByteArray &frame : frames) {
        index += "00dc";
        put32(index, 0x10); // a key frame
        put32(index, quint32(movi.size()));
        put32(index, quint32(frame.size()));
        movi += chunk("00dc", frame);
    }
    return chunk("RIFF", "AVI " + header + chunk("LIST", movi) + chunk("idx1", index));
}
