// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgstoragemarker.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QIODevice;

namespace studio {

class TpgStoredContainer;

// A token stream of a scene: elements and properties open and close, values are integers,
// floats and strings. Subclasses choose the byte coding; the walk over the elements is the
// stored container's. Scene() is the container the stream belongs to, which references are
// written and resolved against. Failures raise TpgError with the fixed texts; warnings go to
// OnMessage (unset: dropped).
//
// Value readers of property classes read their tokens in order, e.g.
//
//   void TpgLengthProp::ReadValue(TpgStorage &storage)
//   {
//       m_value = storage.ReadFloat();
//       m_unit = storage.ReadInt();
//   }
//
// and read the count of a list with ReadCount, growing the list as its items arrive: a count
// sizes no allocation up front beyond a small bound (ReadIntList and ReadFloatList take room
// for up to 1,024 items at once), so a crafted one costs no more than the bytes behind it.
class TpgStorage
{
public:
    using TpgMessageEvent = std::function<void(TpgStorage &sender, const std::string &message)>;

    TpgStorage(TpgStoredContainer *scene, QIODevice *stream);
    virtual ~TpgStorage();
    TpgStorage(const TpgStorage &) = delete;
    TpgStorage &operator=(const TpgStorage &) = delete;

    TpgStoredContainer *Scene() const { return m_scene; }
    QIODevice *Stream() const { return m_stream; }
    TpgMessageEvent OnMessage;

    virtual void BeginRead();
    virtual void EndRead() { }
    virtual void BeginWrite();
    virtual void EndWrite() { }
    virtual TpgStorageMarker ReadMarker() = 0;
    virtual TpgStorageMarker PeekMarker();
    virtual void UnreadMarker() = 0;
    virtual void WriteMarker(TpgStorageMarker marker) = 0;
    virtual void ReadFileVersion() { }
    virtual void WriteFileVersion() { }
    virtual void ReadElementHeader(int32_t &classId, int32_t &elementId) = 0;
    virtual void WriteElementHeader(int32_t classId, int32_t elementId) = 0;
    virtual void SkipElement();
    // Consumes tokens up to and including the matching closing token (nested elements count
    // when skipping to ElementClose), or up to and including EndOfFile.
    virtual void SkipTo(TpgStorageMarker closing);
    virtual void ReadPropHeader(int32_t &propId) = 0;
    virtual void SkipProp();
    virtual void WritePropHeader(int32_t propId) = 0;
    virtual std::string PositionText() const;
    virtual std::string ElementClassText() const { return "unknown"; }
    virtual std::string PropClassText() const { return "unknown"; }

    virtual bool ReadBool() = 0;
    virtual void WriteBool(bool value) = 0;
    virtual int32_t ReadInt() = 0;
    virtual void WriteInt(int32_t value) = 0;
    virtual double ReadFloat() = 0;
    virtual void WriteFloat(double value) = 0;
    virtual std::string ReadString() = 0;
    virtual void WriteString(const std::string &text) = 0;
    // A count, then that many values into the array, which grows to at least the count and
    // never shrinks; returns the count (a negative one reads nothing and is returned as read).
    virtual int32_t ReadIntList(std::vector<int32_t> &values);
    virtual void WriteIntList(const int32_t *values, int32_t count);
    virtual int32_t ReadFloatList(std::vector<double> &values);
    virtual void WriteFloatList(const double *values, int32_t count);
    virtual std::string ReadBinary() { return ReadString(); }
    virtual void WriteBinary(const std::string &data) { WriteString(data); }
    void Warn(const std::string &text);

    // An Int that counts the items that follow; a negative count counts none. A count beyond
    // the items shows when their reading meets a marker or the end of the stream.
    int32_t ReadCount();

private:
    TpgStoredContainer *m_scene;
    QIODevice *m_stream;
};

} // namespace studio
