// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgprop.h"

namespace studio {

// A view port's inner coordinate rectangle, all 0 initially; no text form.
// File: four Floats, min x, min y, width, height.
class TpgViewBoxProp : public TpgStoredProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgStoredProp::TpgStoredProp;

    double MinX() const { return m_minX; }
    double MinY() const { return m_minY; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    void SetMinX(TpgElement *element, double value);
    void SetMinY(TpgElement *element, double value);
    void SetWidth(TpgElement *element, double value);
    void SetHeight(TpgElement *element, double value);

    // The four fields of another view box.
    void CopyValue(const TpgProp &source) override;
    void ReadValue(TpgStorage &storage) override;
    void WriteValue(TpgStorage &storage) override;

    bool SameValue(const TpgViewBoxProp &other) const;

private:
    void SetField(TpgElement *element, double TpgViewBoxProp::*field, double value);

    double m_minX = 0.0;
    double m_minY = 0.0;
    double m_width = 0.0;
    double m_height = 0.0;
};

} // namespace studio
