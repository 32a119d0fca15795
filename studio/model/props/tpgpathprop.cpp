// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/props/tpgpathprop.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgstorage.h"

#include <algorithm>

namespace studio {

const TpgPropClass TpgPathProp::StaticClass
    = { "TpgPathProp", &TpgStoredProp::StaticClass, &CreatePropOf<TpgPathProp> };

TpgPathProp::~TpgPathProp() = default;

namespace {

// The first-value index of a command read from a file, given the highest index read before
// it in the same path.
int32_t UnwrapValueIndex(int32_t stored, int32_t previous, int32_t valueCount)
{
    // Each command starts where the values stood when it was added, so the indices never
    // fall; in a file that kept them in 16 bits a fall past 65,535 values is a wrap.
    constexpr int64_t wrap = 0x10000;
    if (stored < 0 || stored >= previous || stored >= wrap || valueCount < wrap)
        return stored;
    int64_t index = (int64_t(previous) & ~(wrap - 1)) | stored;
    if (index < previous)
        index += wrap;
    return index <= valueCount ? int32_t(index) : stored;
}

} // namespace

void TpgPathProp::SetPath(TpgElement *element, std::unique_ptr<TpgCommandPath> path)
{
    const Context context = ChangeContext(element);
    if (path.get() == m_path.get()) {
        // Already held here: it stays here, and an element that inherits it gets a copy.
        TpgCommandPath *held = path.release();
        if (!context.inherited)
            return;
        path = held ? std::make_unique<TpgCommandPath>(*held) : nullptr;
    }
    Changing(context.element);
    WritableAs<TpgPathProp>(context.element)->m_path = std::move(path);
    Changed(context.element);
}

void TpgPathProp::CopyValue(const TpgProp &source)
{
    if (const auto *other = dynamic_cast<const TpgPathProp *>(&source)) {
        if (other == this)
            return;
        m_path = other->m_path ? std::make_unique<TpgCommandPath>(*other->m_path) : nullptr;
    }
}

void TpgPathProp::ReadValue(TpgStorage &storage)
{
    if (!m_path)
        m_path = std::make_unique<TpgCommandPath>();
    m_path->Reset();

    std::vector<double> values;
    const int32_t valueCount = storage.ReadFloatList(values);
    m_path->SetValues(values.data(), valueCount);

    const int32_t commandCount = storage.ReadCount();
    std::vector<TpgCommandPath::Command> commands;
    // Room for a usual path at once; a crafted count is trusted no further.
    commands.reserve(size_t(std::min(commandCount, 1024)));
    int32_t previous = 0;
    for (int32_t i = 0; i < commandCount; ++i) {
        const uint8_t code = uint8_t(storage.ReadInt());
        const int32_t valueIndex = UnwrapValueIndex(storage.ReadInt(), previous, valueCount);
        commands.push_back({ code, valueIndex });
        previous = std::max(previous, valueIndex);
    }
    m_path->SetCommands(commands.data(), commandCount);
    if (!m_path->IsConsistent())
        throw TpgError("Could not read file");
}

void TpgPathProp::WriteValue(TpgStorage &storage)
{
    static const TpgCommandPath empty;
    const TpgCommandPath &path = m_path ? *m_path : empty;
    storage.WriteFloatList(path.Values().data(), path.ValueCount());
    storage.WriteInt(path.CommandCount());
    for (const TpgCommandPath::Command &command : path.Commands()) {
        storage.WriteInt(command.code);
        storage.WriteInt(command.valueIndex);
    }
}

bool TpgPathProp::SameValue(const TpgPathProp &other) const
{
    static const TpgCommandPath empty;
    return (m_path ? *m_path : empty) == (other.m_path ? *other.m_path : empty);
}

} // namespace studio
