// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/file/tpgbinarystorage.h"

#include "studio/model/core/tpgerror.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace studio {

namespace {

// Codes each token as one marker byte, kind in the high nibble and form in the low one, followed
// by a little-endian payload where the form calls for one. ReadMarker leaves the decoded kind and
// form in members, and the value readers go by them to fetch the payload. Between BeginRead and
// EndRead a seekable device is read in pieces through a window, and between BeginWrite and
// EndWrite the output is collected. EndWrite must therefore be reached for the last bytes to get
// to the device, and EndRead puts the device back behind the last token used.
const char CouldNotRead[] = "Could not read file";
const char UnexpectedEnd[] = "Error: unexpected end of file";

// Large enough that the device calls vanish beside the tokens, small enough to stay in cache.
constexpr int64_t PieceSize = 64 * 1024;

// The inverse of the Kinds table in DecodeMarker, so the two must change together. ElementStart
// gives 0x8 and thus the marker byte 0x80. The return after the switch is met only by a value
// outside the enum.
uint8_t KindNibble(TpgStorageMarker kind)
{
    switch (kind) {
    case TpgStorageMarker::IntValue:
        return 0x0;
    case TpgStorageMarker::FloatValue:
        return 0x1;
    case TpgStorageMarker::StringValue:
        return 0x2;
    case TpgStorageMarker::IntListValue:
        return 0x3;
    case TpgStorageMarker::FloatListValue:
        return 0x4;
    case TpgStorageMarker::ElementStart:
        return 0x8;
    case TpgStorageMarker::ElementClose:
        return 0x9;
    case TpgStorageMarker::PropStart:
        return 0xA;
    case TpgStorageMarker::PropClose:
        return 0xB;
    case TpgStorageMarker::FileVersion:
        return 0xC;
    case TpgStorageMarker::EndOfFile:
        return 0xD;
    }
    return 0xD;
}

// Runs from the last byte down so that the first ends up lowest: 0x2C 0x01 gives 0x012C, which is
// 300. The size must not exceed 4, the width of the result.
uint32_t LittleEndian(const unsigned char *bytes, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

} // namespace

void TpgBinaryStorage::BeginRead()
{
    TpgStorage::BeginRead();
    // A sequential device cannot be put back behind the last byte used, so it is read as
    // the tokens need it.
    m_readAhead = Stream() && !Stream()->isSequential();
    m_inPos = 0;
    m_inEnd = 0;
}

void TpgBinaryStorage::EndRead()
{
    // The device stands at the end of the piece, ahead of the tokens. With 65,536 bytes read and
    // 100 used it goes back 65,436. This must come before the indexes are reset.
    if (m_readAhead && m_inEnd > m_inPos)
        Stream()->seek(Stream()->pos() - (m_inEnd - m_inPos));
    m_readAhead = false;
    m_in.reset();
    m_inPos = 0;
    m_inEnd = 0;
    TpgStorage::EndRead();
}

void TpgBinaryStorage::BeginWrite()
{
    TpgStorage::BeginWrite();
    // Without a device nothing is collected, and WriteBytes then drops what it is given.
    m_collect = Stream() != nullptr;
    m_outLen = 0;
    if (m_collect && !m_out)
        m_out = std::make_unique_for_overwrite<char[]>(size_t(PieceSize));
}

void TpgBinaryStorage::EndWrite()
{
    // Has to come first, while the buffer with the last collected bytes still exists.
    FlushWrites();
    m_collect = false;
    m_out.reset();
    TpgStorage::EndWrite();
}

void TpgBinaryStorage::FlushWrites()
{
    if (m_outLen > 0 && Stream())
        Stream()->write(m_out.get(), m_outLen);
    m_outLen = 0;
}

// Gives the place in the token stream, not the device's own position: bytes read ahead but unused
// are taken off, and bytes collected but unwritten are added. With the device at 65,536 and 65,436
// bytes unused, it gives 100. After ReadMarker this lies just behind the marker.
std::string TpgBinaryStorage::PositionText() const
{
    const int64_t devicePos = Stream() ? Stream()->pos() : 0;
    return std::to_string(devicePos - (m_inEnd - m_inPos) + m_outLen);
}

// Call only when the window is used up, since unread bytes would be lost. The last byte used moves
// to the front, so UnreadMarker can step back even when a marker ended the previous piece; this is
// why the buffer has one byte more than a piece. After a first piece, the next one is read to
// index 1 and m_inPos starts there. At the end of the stream the kept byte remains.
bool TpgBinaryStorage::Refill()
{
    if (!m_in)
        m_in = std::make_unique_for_overwrite<char[]>(size_t(PieceSize) + 1);
    int64_t kept = 0;
    if (m_inPos > 0) {
        m_in[0] = m_in[size_t(m_inPos - 1)];
        kept = 1;
    }
    m_inPos = kept;
    m_inEnd = kept;
    const int64_t got = Stream()->read(m_in.get() + kept, PieceSize);
    if (got <= 0)
        return false;
    m_inEnd = kept + got;
    return true;
}

void TpgBinaryStorage::DecodeMarker(uint8_t byte)
{
    // By the high nibble; an empty entry is no kind.
    static constexpr int8_t Kinds[16] = {
        int8_t(TpgStorageMarker::IntValue),     int8_t(TpgStorageMarker::FloatValue),
        int8_t(TpgStorageMarker::StringValue),  int8_t(TpgStorageMarker::IntListValue),
        int8_t(TpgStorageMarker::FloatListValue), -1, -1, -1,
        int8_t(TpgStorageMarker::ElementStart), int8_t(TpgStorageMarker::ElementClose),
        int8_t(TpgStorageMarker::PropStart),    int8_t(TpgStorageMarker::PropClose),
        int8_t(TpgStorageMarker::FileVersion),  int8_t(TpgStorageMarker::EndOfFile), -1, -1,
    };
    // Byte 0x23, for example, splits into kind nibble 2, StringValue, and form 3. Whether the form
    // suits the kind isn't checked here; ReadFormInt and ReadFloat refuse the ones they can't use.
    m_marker = byte;
    m_form = m_marker & 0x0F;
    if (m_form > 9)
        throw TpgError(CouldNotRead);
    const int8_t kind = Kinds[m_marker >> 4];
    if (kind < 0)
        throw TpgError(CouldNotRead);
    m_kind = TpgStorageMarker(kind);
}

// Takes the marker byte alone and leaves a payload for the value readers. Running out of bytes is
// an error, because a complete stream ends with an EndOfFile token.
TpgStorageMarker TpgBinaryStorage::ReadMarker()
{
    char byte = 0;
    if (m_readAhead) {
        if (m_inPos == m_inEnd && !Refill())
            throw TpgError(UnexpectedEnd);
        byte = m_in[size_t(m_inPos++)];
    } else if (!Stream() || !Stream()->getChar(&byte)) {
        throw TpgError(UnexpectedEnd);
    }
    DecodeMarker(uint8_t(byte));
    return m_kind;
}

// Steps back exactly one byte, so it is valid only straight after ReadMarker, before a payload has
// been read.
void TpgBinaryStorage::UnreadMarker()
{
    if (m_readAhead && m_inPos > 0) {
        --m_inPos;
        return;
    }
    QIODevice *stream = Stream();
    // A sequential device can't seek, so the remembered marker byte is pushed back into it.
    if (stream->isSequential())
        stream->ungetChar(char(m_marker));
    else
        stream->seek(stream->pos() - 1);
}

void TpgBinaryStorage::WriteMarker(TpgStorageMarker marker)
{
    // The form stays 0, as these tokens have no payload: PropClose becomes 0xB0.
    const char byte = char(KindNibble(marker) << 4);
    WriteBytes(&byte, 1);
}

void TpgBinaryStorage::ReadElementHeader(int32_t &classId, int32_t &elementId)
{
    classId = ReadInt();
    elementId = ReadInt();
}

void TpgBinaryStorage::WriteElementHeader(int32_t classId, int32_t elementId)
{
    WriteInt(classId);
    WriteInt(elementId);
}

void TpgBinaryStorage::ReadPropHeader(int32_t &propId)
{
    propId = ReadInt();
}

void TpgBinaryStorage::WritePropHeader(int32_t propId)
{
    WriteInt(propId);
}

bool TpgBinaryStorage::ReadBool()
{
    // Booleans share the integer coding, one byte 0x00 or 0x01 as WriteBool writes them; other
    // integers are refused rather than taken as true.
    const int32_t value = ReadInt();
    if (value != 0 && value != 1)
        throw TpgError(CouldNotRead);
    return value == 1;
}

void TpgBinaryStorage::WriteBool(bool value)
{
    WriteInt(value ? 1 : 0);
}

// The marker is consumed even when it doesn't match, and the message names the kind found, not the
// one expected.
void TpgBinaryStorage::ExpectKind(TpgStorageMarker kind)
{
    if (ReadMarker() != kind)
        throw TpgError("Warning: unexpected marker \"" + std::string(MarkerName(m_kind)) + "\" at "
                       + PositionText());
}

// Relies on m_form from the marker just read, and serves string lengths as well as integers. Forms
// 0 and 1 are the value itself; form 5 with byte 0x05 gives -5. Forms 8 and 9 belong to floats and
// end in the error.
int32_t TpgBinaryStorage::ReadFormInt()
{
    unsigned char bytes[4] = {};
    switch (m_form) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        ReadPayload(reinterpret_cast<char *>(bytes), 1);
        return int32_t(bytes[0]);
    case 3:
        ReadPayload(reinterpret_cast<char *>(bytes), 2);
        return int32_t(LittleEndian(bytes, 2));
    case 4:
        ReadPayload(reinterpret_cast<char *>(bytes), 4);
        return int32_t(LittleEndian(bytes, 4));
    case 5:
        ReadPayload(reinterpret_cast<char *>(bytes), 1);
        return -int32_t(bytes[0]);
    case 6:
        ReadPayload(reinterpret_cast<char *>(bytes), 2);
        return -int32_t(LittleEndian(bytes, 2));
    case 7: {
        ReadPayload(reinterpret_cast<char *>(bytes), 4);
        const auto magnitude = int32_t(LittleEndian(bytes, 4));
        // The most negative integer has no negation in 32 bits.
        if (magnitude == std::numeric_limits<int32_t>::min())
            throw TpgError(CouldNotRead);
        return -magnitude;
    }
    default:
        throw TpgError(CouldNotRead);
    }
}

void TpgBinaryStorage::WriteTyped(uint8_t kindNibble, int32_t value)
{
    // Forms 2 to 4 carry the value, 5 to 7 its magnitude, in 1, 2 or 4 bytes. The most
    // negative integer has no magnitude in 32 bits and is its own form 4 payload.
    const bool negative = value < 0 && value != std::numeric_limits<int32_t>::min();
    const uint32_t payload = negative ? uint32_t(-value) : uint32_t(value);
    // Only non-negative values fit in the marker itself, so -1 takes a payload byte: form 5, then
    // 0x01. The value 255 goes out in two bytes, though the reader also takes it in one.
    const int size = (!negative && payload <= 1) ? 0
        : payload <= 254                         ? 1
        : payload <= 65534                       ? 2
                                                 : 4;
    // Sizes 1, 2 and 4 add 0, 1 and 2 to the first form of their sign. For 300 the size is 2 and
    // the form 3, so an integer is written as 0x03 0x2C 0x01.
    const uint8_t form
        = size == 0 ? uint8_t(payload) : uint8_t((negative ? 5 : 2) + (size == 4 ? 2 : size - 1));
    char bytes[5];
    bytes[0] = char((kindNibble << 4) | form);
    for (int i = 0; i < size; ++i)
        bytes[1 + i] = char((payload >> (8 * i)) & 0xFF);
    WriteBytes(bytes, 1 + size);
}

int32_t TpgBinaryStorage::ReadInt()
{
    // Most integers of a file: read straight from the read-ahead when the longest form fits.
    // Everything else (a piece boundary, another kind, form 7) takes the general way.
    if (m_readAhead && m_inEnd - m_inPos >= 5) {
        const auto *bytes = reinterpret_cast<const unsigned char *>(m_in.get() + m_inPos);
        const uint8_t form = bytes[0] & 0x0F;
        // Form 7 is left out because ReadFormInt has to check its magnitude. When the test fails
        // nothing has been consumed, so the general way below starts at the same marker.
        if ((bytes[0] >> 4) == 0 && form <= 6) {
            m_marker = bytes[0];
            m_kind = TpgStorageMarker::IntValue;
            m_form = form;
            // Each case moves past the marker and its payload together, and must agree with
            // ReadFormInt on the result.
            switch (form) {
            case 0:
            case 1:
                m_inPos += 1;
                return form;
            case 2:
                m_inPos += 2;
                return int32_t(bytes[1]);
            case 3:
                m_inPos += 3;
                return int32_t(LittleEndian(bytes + 1, 2));
            case 4:
                m_inPos += 5;
                return int32_t(LittleEndian(bytes + 1, 4));
            case 5:
                m_inPos += 2;
                return -int32_t(bytes[1]);
            default:
                m_inPos += 3;
                return -int32_t(LittleEndian(bytes + 1, 2));
            }
        }
    }
    ExpectKind(TpgStorageMarker::IntValue);
    return ReadFormInt();
}

void TpgBinaryStorage::WriteInt(int32_t value)
{
    WriteTyped(0x0, value);
}

double TpgBinaryStorage::ReadFloat()
{
    // As ReadInt: straight from the read-ahead when the longest form fits.
    if (m_readAhead && m_inEnd - m_inPos >= 9) {
        const auto *bytes = reinterpret_cast<const unsigned char *>(m_in.get() + m_inPos);
        // Comparing the whole byte tests kind and form at once: 0x18 is a float in single form,
        // 0x19 one in double form. The default case consumes nothing, so ExpectKind reads the same
        // marker again.
        switch (bytes[0]) {
        case 0x10:
        case 0x11:
            DecodeMarker(bytes[0]);
            m_inPos += 1;
            return bytes[0] == 0x11 ? 1.0 : 0.0;
        case 0x18: {
            DecodeMarker(bytes[0]);
            m_inPos += 5;
            const uint32_t bits = LittleEndian(bytes + 1, 4);
            float value;
            std::memcpy(&value, &bits, sizeof value);
            return double(value);
        }
        case 0x19: {
            DecodeMarker(bytes[0]);
            m_inPos += 9;
            // LittleEndian yields at most 32 bits, so the double is put together from two halves,
            // the lower one first.
            const uint64_t bits = uint64_t(LittleEndian(bytes + 1, 4))
                | (uint64_t(LittleEndian(bytes + 5, 4)) << 32);
            double value;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        default:
            break;
        }
    }
    ExpectKind(TpgStorageMarker::FloatValue);
    switch (m_form) {
    case 0:
        return 0.0;
    case 1:
        return 1.0;
    case 8: {
        unsigned char bytes[4];
        ReadPayload(reinterpret_cast<char *>(bytes), 4);
        const uint32_t bits = LittleEndian(bytes, 4);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return double(value);
    }
    case 9: {
        unsigned char bytes[8];
        ReadPayload(reinterpret_cast<char *>(bytes), 8);
        const uint64_t bits
            = uint64_t(LittleEndian(bytes, 4)) | (uint64_t(LittleEndian(bytes + 4, 4)) << 32);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    default:
        throw TpgError(CouldNotRead);
    }
}

// A finite double beyond the single range has no single to convert to (the conversion would
// be undefined); infinities and NaN convert as they are.
static bool fitsSingle(double value)
{
    // 1e39 lies beyond the largest single, about 3.4e38, and gives false; infinity gives true.
    return !std::isfinite(value) || std::fabs(value) <= double(std::numeric_limits<float>::max());
}

// Picks the shortest form that gives the same value back. 0.5 survives the trip through a single
// and takes 5 bytes; 0.1 doesn't and takes 9. NaN equals nothing, itself included, so it also goes
// out as a double.
void TpgBinaryStorage::WriteFloat(double value)
{
    if (value == 0.0) { // negative zero too
        const char marker = 0x10;
        WriteBytes(&marker, 1);
    } else if (value == 1.0) {
        const char marker = 0x11;
        WriteBytes(&marker, 1);
    } else if (const auto single = fitsSingle(value) ? float(value) : 0.0f;
               fitsSingle(value) && double(single) == value) {
        uint32_t bits;
        std::memcpy(&bits, &single, sizeof bits);
        char bytes[5] = { char(0x18) };
        for (int i = 0; i < 4; ++i)
            bytes[1 + i] = char((bits >> (8 * i)) & 0xFF);
        WriteBytes(bytes, 5);
    } else {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        char bytes[9] = { char(0x19) };
        for (int i = 0; i < 8; ++i)
            bytes[1 + i] = char((bits >> (8 * i)) & 0xFF);
        WriteBytes(bytes, 9);
    }
}

std::string TpgBinaryStorage::ReadString()
{
    ExpectKind(TpgStorageMarker::StringValue);
    const int32_t length = ReadFormInt();
    // The length uses the integer forms, which can also yield negative numbers.
    if (length < 0)
        throw TpgError(CouldNotRead);
    // Checked before anything is allocated: a length is never trusted beyond the stream.
    if (length > BytesLeft())
        throw TpgError(UnexpectedEnd);
    std::string text(size_t(length), '\0');
    ReadPayload(text.data(), length);
    return text;
}

void TpgBinaryStorage::WriteString(const std::string &text)
{
    // The length sits in the string's own marker, in the integer forms: "abc" becomes 0x22 0x03
    // and three bytes, while a single character needs only 0x21 before it.
    WriteTyped(0x2, int32_t(text.size()));
    WriteBytes(text.data(), int64_t(text.size()));
}

void TpgBinaryStorage::ReadPayload(char *data, int64_t size)
{
    // A payload cut short by the end of the stream fails here, not at the next marker.
    if (m_readAhead) {
        // A payload may straddle pieces: with 4 bytes left in the window and 10 wanted, the first
        // round copies 4, then Refill runs and the second copies 6.
        while (size > 0) {
            if (m_inPos == m_inEnd && !Refill())
                throw TpgError(UnexpectedEnd);
            const int64_t part = std::min(size, m_inEnd - m_inPos);
            std::memcpy(data, m_in.get() + m_inPos, size_t(part));
            m_inPos += part;
            data += part;
            size -= part;
        }
        return;
    }
    if (size > 0 && (!Stream() || Stream()->read(data, size) != size))
        throw TpgError(UnexpectedEnd);
}

void TpgBinaryStorage::WriteBytes(const char *data, int64_t size)
{
    if (m_collect) {
        // Flushing before anything new is stored keeps the bytes in order. With 65,530 collected,
        // 10 more would pass the 65,536 of the buffer, so those go out and the 10 start at its
        // front.
        if (m_outLen + size > PieceSize) {
            FlushWrites();
            // Data larger than the whole buffer goes straight to the device, which is in order
            // only because the flush has just emptied the buffer.
            if (size > PieceSize) {
                Stream()->write(data, size);
                return;
            }
        }
        // Tokens are a few bytes; a loop beats a call to memcpy for those.
        char *out = m_out.get() + m_outLen;
        if (size <= 16) {
            for (int64_t i = 0; i < size; ++i)
                out[i] = data[i];
        } else {
            std::memcpy(out, data, size_t(size));
        }
        m_outLen += size;
        return;
    }
    // A failed write shows when the caller commits the file.
    if (Stream())
        Stream()->write(data, size);
}

int64_t TpgBinaryStorage::BytesLeft() const
{
    const QIODevice *stream = Stream();
    if (!stream)
        return 0;
    // A sequential device has no size to go by and nothing in the window, so only the bytes it has
    // ready now count.
    if (stream->isSequential())
        return stream->bytesAvailable();
    // Bytes in the window have already left the device, so they are added to what it still holds.
    // With a 1,000-byte file read to its end and 400 bytes unused, the result is 400.
    return (m_inEnd - m_inPos) + std::max<int64_t>(0, stream->size() - stream->pos());
}

} // namespace studio
