// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgrefprop.h"
#include "studio/model/geometry/tpgcolorformat.h"

namespace studio {

enum TpgPaintKind : uint8_t {
    pkNone = 0, // nothing is painted
    pkColor = 1, // the colour
    pkServer = 2, // the referenced paint-server element
};

// A fill or stroke: the paint-server reference of TpgRefProp, one colour value in the
// element's colour format (the standard four-channel format for every paintable, so the
// first four bytes are 0xAARRGGBB in memory order and the rest are 0) and the kind.
// File: the reference's two Ints, eight Ints (one per colour byte), Int kind.
class TpgPaintProp : public TpgRefProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgRefProp::TpgRefProp;

    const TpgColorValue &ColorValue() const { return m_color; }
    uint8_t GetKind() const { return m_kind; }
    // 0xAARRGGBB.
    uint32_t GetColor() const;
    // Makes the paint this colour (kind pkColor, no paint server).
    void SetColor(TpgElement *element, uint32_t color);
    void SetKind(TpgElement *element, uint8_t kind);

    // The reference from any reference; colour and kind too from a paint.
    void CopyValue(const TpgProp &source) override;
    void ReadValue(TpgStorage &storage) override;
    void WriteValue(TpgStorage &storage) override;

    // Colour, kind and the id of the paint server.
    bool SameValue(const TpgPaintProp &other) const;

private:
    TpgColorValue m_color = {};
    uint8_t m_kind = pkNone;
};

} // namespace studio
