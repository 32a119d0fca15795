// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgstorage.h"

#include "studio/model/core/tpgstoredcontainer.h"

#include <QBuffer>
#include <QFileDevice>

#include <algorithm>

namespace studio {

namespace {

// Most lists are short: room for them at once, instead of growing 1, 2, 4, 8...
constexpr int32_t ListItemsAtOnce = 1024;

template<class T> void ReserveListItems(std::vector<T> &values, int32_t count)
{
    const size_t wanted = size_t(std::clamp(count, 0, ListItemsAtOnce));
    if (values.capacity() < wanted)
        values.reserve(wanted);
}

} // namespace

TpgStorage::TpgStorage(TpgStoredContainer *scene, QIODevice *stream)
    : m_scene(scene)
    , m_stream(stream)
{ }

TpgStorage::~TpgStorage() = default;

void TpgStorage::BeginRead()
{
    if (m_stream && !m_stream->isSequential())
        m_stream->seek(0);
}

void TpgStorage::BeginWrite()
{
    if (!m_stream)
        return;
    if (auto *buffer = qobject_cast<QBuffer *>(m_stream)) {
        buffer->seek(0);
        buffer->buffer().clear();
    } else if (auto *file = qobject_cast<QFileDevice *>(m_stream)) {
        file->seek(0);
        file->resize(0);
    } else if (!m_stream->isSequential()) {
        m_stream->seek(0);
    }
}

TpgStorageMarker TpgStorage::PeekMarker()
{
    const TpgStorageMarker marker = ReadMarker();
    UnreadMarker();
    return marker;
}

void TpgStorage::SkipElement()
{
    SkipTo(TpgStorageMarker::ElementClose);
}

void TpgStorage::SkipProp()
{
    SkipTo(TpgStorageMarker::PropClose);
}

void TpgStorage::SkipTo(TpgStorageMarker closing)
{
    // Iterative: a crafted stream of nested starts costs a counter, not stack. Every round
    // consumes at least one byte, so skipping ends.
    int64_t depth = 1;
    for (;;) {
        const TpgStorageMarker marker = PeekMarker();
        if (marker == closing) {
            if (depth == 1) {
                ReadMarker();
                return;
            }
            --depth;
        }
        if (marker == TpgStorageMarker::ElementStart && closing == TpgStorageMarker::ElementClose)
            ++depth;
        switch (marker) {
        case TpgStorageMarker::IntValue:
            ReadInt();
            break;
        case TpgStorageMarker::FloatValue:
            ReadFloat();
            break;
        case TpgStorageMarker::StringValue:
            ReadString();
            break;
        case TpgStorageMarker::IntListValue: {
            // Expects a count token first, so a list marker itself is refused.
            std::vector<int32_t> values;
            ReadIntList(values);
            break;
        }
        case TpgStorageMarker::FloatListValue: {
            std::vector<double> values;
            ReadFloatList(values);
            break;
        }
        default:
            ReadMarker();
            break;
        }
        if (marker == TpgStorageMarker::EndOfFile)
            return;
    }
}

std::string TpgStorage::PositionText() const
{
    return std::to_string(m_stream ? m_stream->pos() : 0);
}

int32_t TpgStorage::ReadIntList(std::vector<int32_t> &values)
{
    // The count alone is trusted with no more than a bounded first allocation; beyond it the
    // list grows item by item.
    const int32_t count = ReadInt();
    ReserveListItems(values, count);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t value = ReadInt();
        if (size_t(i) < values.size())
            values[size_t(i)] = value;
        else
            values.push_back(value);
    }
    return count;
}

void TpgStorage::WriteIntList(const int32_t *values, int32_t count)
{
    WriteInt(count);
    for (int32_t i = 0; i < count; ++i)
        WriteInt(values[i]);
}

int32_t TpgStorage::ReadFloatList(std::vector<double> &values)
{
    // The count alone is trusted with no more than a bounded first allocation; beyond it the
    // list grows item by item.
    const int32_t count = ReadInt();
    ReserveListItems(values, count);
    for (int32_t i = 0; i < count; ++i) {
        const double value = ReadFloat();
        if (size_t(i) < values.size())
            values[size_t(i)] = value;
        else
            values.push_back(value);
    }
    return count;
}

void TpgStorage::WriteFloatList(const double *values, int32_t count)
{
    WriteInt(count);
    for (int32_t i = 0; i < count; ++i)
        WriteFloat(values[i]);
}

int32_t TpgStorage::ReadCount()
{
    return std::max(ReadInt(), 0);
}

void TpgStorage::Warn(const std::string &text)
{
    if (OnMessage)
        OnMessage(*this, text);
}

} // namespace studio
