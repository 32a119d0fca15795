// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgstorage.h"

#include "studio/model/core/tpgbinaryprop.h"
#include "studio/model/core/tpgelement.h"
#include "studio/model/core/tpgelementlistprop.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgregistry.h"
#include "studio/model/core/tpgstoredcontainer.h"

#include <QBuffer>
#include <QFileDevice>

#include <algorithm>

namespace studio {

namespace {

const char CouldNotRead[] = "Could not read file";

std::string UnexpectedMarker(TpgStorageMarker marker, const std::string &position)
{
    return std::string("Warning: unexpected marker \"") + MarkerName(marker) + "\" at " + position;
}

// Keeps the nesting depth of the element being read or written.
class DepthGuard
{
public:
    explicit DepthGuard(int &depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    int &m_depth;
};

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

void TpgStorage::ReadPropValue(TpgProp &prop)
{
    if (auto *stored = dynamic_cast<TpgStoredProp *>(&prop))
        stored->ReadValue(*this);
}

void TpgStorage::WritePropValue(TpgProp &prop)
{
    if (auto *stored = dynamic_cast<TpgStoredProp *>(&prop))
        stored->WriteValue(*this);
}

std::string TpgStorage::PositionText() const
{
    return std::to_string(m_stream ? m_stream->pos() : 0);
}

int32_t TpgStorage::ReadIntList(std::vector<int32_t> &values)
{
    // Grown item by item: the count alone is not trusted with an allocation.
    const int32_t count = ReadInt();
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
    // Grown item by item: the count alone is not trusted with an allocation.
    const int32_t count = ReadInt();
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

void TpgStorage::WriteProp(TpgProp &prop)
{
    const TpgPropInfo *info = FindPropInfo(prop.Id());
    if (!info) {
        Warn(std::string("Warning: unregistered property class \"") + prop.Class().name
             + "\" encountered, skipped.");
        return;
    }
    if (!info->Has(TpgPropFlag::Stored))
        return;
    WriteMarker(TpgStorageMarker::PropStart);
    WritePropHeader(prop.Id());
    WritePropValue(prop);
    WriteMarker(TpgStorageMarker::PropClose);
}

void TpgStorage::WriteElement(TpgElement &element)
{
    const TpgElementInfo *info = FindElementInfoByClass(element.Class());
    if (!info) {
        Warn(std::string("Warning: unregistered element class \"") + element.Class().name
             + "\" encountered, skipped.");
        return;
    }
    // The reader refuses deeper nesting, so a file written here always loads again.
    DepthGuard guard(m_depth);
    if (m_depth > MaxDepth)
        throw TpgError("Elements nested too deeply");
    element.BeforeSave();
    WriteMarker(TpgStorageMarker::ElementStart);
    WriteElementHeader(info->id, element.Id());
    TpgPropList &props = element.OwnProps();
    for (int32_t i = 0; i < props.Count(); ++i)
        WriteProp(*props.At(i));
    for (int32_t i = 0; i < element.ChildCount(); ++i) {
        TpgElement *child = element.GetChild(i);
        if (child->Stored())
            WriteElement(*child);
    }
    WriteMarker(TpgStorageMarker::ElementClose);
}

void TpgStorage::ReadElement(TpgElement *parent)
{
    DepthGuard guard(m_depth);
    if (m_depth > MaxDepth)
        throw TpgError(CouldNotRead);
    int32_t classId = 0;
    int32_t elementId = 0;
    ReadElementHeader(classId, elementId);
    const TpgElementInfo *info = FindElementInfo(classId);
    if (!info) {
        Warn("Warning: unknown element with class \"" + ElementClassText() + "\" id "
             + std::to_string(classId) + " encountered, skipped.");
        SkipElement();
        return;
    }
    // Id 0 stands for no element in references, and ids are handed out from 1.
    if (elementId <= 0 || !m_scene)
        throw TpgError(CouldNotRead);
    std::unique_ptr<TpgElement> created = info->CreateElement();
    TpgElement *element = created.get();
    element->m_id = elementId;
    m_scene->InsertLoaded(element);
    created.release(); // the scene owns it now
    element->SetParent(parent);
    element->m_container = m_scene;
    element->AfterCreate();

    for (;;) {
        const TpgStorageMarker marker = ReadMarker();
        if (marker == TpgStorageMarker::ElementClose)
            break;
        if (marker == TpgStorageMarker::ElementStart) {
            ReadElement(element);
        } else if (marker == TpgStorageMarker::PropStart) {
            ReadProp(*element);
        } else if (marker != TpgStorageMarker::PropClose) {
            Warn(UnexpectedMarker(marker, PositionText()));
            UnreadMarker();
            SkipElement();
            break;
        }
    }
    element->AfterLoad();
}

void TpgStorage::ReadProp(TpgElement &element)
{
    int32_t propId = 0;
    ReadPropHeader(propId);
    const TpgPropInfo *info = FindPropInfo(propId);
    if (!info) {
        Warn("Warning: unknown property with class \"" + PropClassText() + "\" id "
             + std::to_string(propId) + " encountered, skipped.");
        SkipProp();
        return;
    }
    std::unique_ptr<TpgProp> prop = info->CreateProp();
    // The child list is built from nested elements; a stray one in the file must not
    // replace it (the children would keep a parent that no longer lists them).
    if (prop->Class().InheritsFrom(&TpgElementListProp::StaticClass))
        return;
    ReadPropValue(*prop);
    element.OwnProps().AddReplacing(std::move(prop));
}

} // namespace studio
