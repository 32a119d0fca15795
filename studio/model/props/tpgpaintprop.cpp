// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/props/tpgpaintprop.h"

#include "studio/model/core/tpgelement.h"
#include "studio/model/core/tpgstorage.h"

namespace studio {

// Keeps a paint in three parts, the base class's reference, a colour and a kind, which are copied,
// stored and compared together. SetColor replaces all three, while SetKind changes the kind alone
// and leaves colour and reference as they are. The stored order is reference, colour bytes, kind,
// and reading must follow it exactly.
const TpgPropClass TpgPaintProp::StaticClass
    = { "TpgPaintProp", &TpgRefProp::StaticClass, &CreatePropOf<TpgPaintProp> };

namespace {

// Every paintable holds its paint colours in the standard format.
constexpr const TpgColorFormat &kElementFormat = cfRGBA8;

// No target gives 0, so that two paints without a server compare equal.
int32_t TargetId(const TpgRefProp &prop)
{
    const TpgElement *target = prop.GetTarget();
    return target ? target->Id() : 0;
}

} // namespace

uint32_t TpgPaintProp::GetColor() const
{
    return ColorToRGBA(kElementFormat, cfRGBA8, m_color);
}

void TpgPaintProp::SetColor(TpgElement *element, uint32_t color)
{
    const Context context = ChangeContext(element);
    // The kind is tested too: a pkServer paint can hold the same colour bytes and still has to
    // become a pkColor one.
    if (!context.inherited && m_kind == pkColor && GetColor() == color)
        return;
    Changing(context.element);
    TpgPaintProp *target = WritableAs<TpgPaintProp>(context.element);
    // Lowest byte first, whatever the machine's byte order: 0xFF112233 becomes 33 22 11 FF.
    const TpgColorValue rgba
        = { uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16), uint8_t(color >> 24) };
    ConvertColorValue(cfRGBA8, kElementFormat, rgba, target->m_color);
    target->m_kind = pkColor;
    // A server left behind here would make two paints of the same colour differ in SameValue,
    // which compares target ids.
    target->AssignTarget(nullptr);
    Changed(context.element);
}

void TpgPaintProp::SetKind(TpgElement *element, uint8_t kind)
{
    const Context context = ChangeContext(element);
    if (kind == m_kind && !context.inherited)
        return;
    Changing(context.element);
    WritableAs<TpgPaintProp>(context.element)->m_kind = kind;
    Changed(context.element);
}

void TpgPaintProp::CopyValue(const TpgProp &source)
{
    TpgRefProp::CopyValue(source);
    if (const auto *paint = dynamic_cast<const TpgPaintProp *>(&source)) {
        // Both sides hold the standard format, so the bytes carry over as they are.
        m_color = paint->m_color;
        m_kind = paint->m_kind;
    }
}

void TpgPaintProp::ReadValue(TpgStorage &storage)
{
    TpgRefProp::ReadValue(storage);
    for (uint8_t &byte : m_color)
        byte = uint8_t(storage.ReadInt());
    m_kind = uint8_t(storage.ReadInt());
}

void TpgPaintProp::WriteValue(TpgStorage &storage)
{
    TpgRefProp::WriteValue(storage);
    for (uint8_t byte : m_color)
        storage.WriteInt(byte);
    storage.WriteInt(m_kind);
}

bool TpgPaintProp::SameValue(const TpgPaintProp &other) const
{
    return m_color == other.m_color && m_kind == other.m_kind && TargetId(*this) == TargetId(other);
}

} // namespace studio
