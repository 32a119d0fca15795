// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgstorage.h"

#include <memory>
#include <string>

namespace studio {

// The project file's compact coding. Each token is a marker byte, the kind in the high
// nibble and the form in the low one, then a little-endian payload:
//   Int    0x00 0 | 0x01 1 | 0x02 +byte | 0x03 +word | 0x04 int32 | 0x05 -byte | 0x06 -word
//          | 0x07 -int32 (the writer picks the shortest; 255 and 65535 already take the
//          next wider form, on both signs)
//   Float  0x10 0.0 | 0x11 1.0 | 0x18 single | 0x19 double
//   String 0x2f with the length in form f as above, then the bytes
//   Element start / close 0x80 / 0x90, property start / close 0xA0 / 0xB0, end 0xD0.
//
// The most negative integer has no magnitude form; it is written as form 4, whose payload is
// the value itself. A form 7 payload of 0x80000000 has no 32-bit negation and is refused.
//
// Reading needs a device that can go back one byte (a file or a buffer). No payload is read
// past the end of the stream and no length is trusted beyond the bytes that are left.
//
// Between BeginWrite and EndWrite the bytes collect here and reach the device in large
// pieces, the rest at EndWrite. Between BeginRead and EndRead a device that can seek is read
// ahead in large pieces, and EndRead puts its position back behind the last byte used.
// Outside these brackets every token goes to and comes from the device at once.
class TpgBinaryStorage final : public TpgStorage
{
public:
    using TpgStorage::TpgStorage;

    void BeginRead() override;
    void EndRead() override;
    void BeginWrite() override;
    void EndWrite() override;
    std::string PositionText() const override;
    TpgStorageMarker ReadMarker() override;
    void UnreadMarker() override;
    void WriteMarker(TpgStorageMarker marker) override;
    void ReadElementHeader(int32_t &classId, int32_t &elementId) override;
    void WriteElementHeader(int32_t classId, int32_t elementId) override;
    void ReadPropHeader(int32_t &propId) override;
    void WritePropHeader(int32_t propId) override;

    bool ReadBool() override;
    void WriteBool(bool value) override;
    int32_t ReadInt() override;
    void WriteInt(int32_t value) override;
    double ReadFloat() override;
    void WriteFloat(double value) override;
    std::string ReadString() override;
    void WriteString(const std::string &text) override;

private:
    void ExpectKind(TpgStorageMarker kind);
    int32_t ReadFormInt();
    void WriteTyped(uint8_t kindNibble, int32_t value);
    void ReadPayload(char *data, int64_t size);
    void WriteBytes(const char *data, int64_t size);
    int64_t BytesLeft() const;
    // Read-ahead: keeps the last byte used (so one byte can always go back), then reads the
    // next piece; false at the end of the stream.
    bool Refill();
    void FlushWrites();
    // Sets the marker, kind and form from a marker byte; refuses an unknown kind or form.
    void DecodeMarker(uint8_t byte);

    uint8_t m_marker = 0;
    TpgStorageMarker m_kind = TpgStorageMarker::EndOfFile;
    uint8_t m_form = 0;

    bool m_readAhead = false;
    std::unique_ptr<char[]> m_in; // read ahead; [m_inPos, m_inEnd) not used yet
    int64_t m_inPos = 0;
    int64_t m_inEnd = 0;
    bool m_collect = false;
    std::unique_ptr<char[]> m_out; // written, not yet on the device
    int64_t m_outLen = 0;
};

} // namespace studio
