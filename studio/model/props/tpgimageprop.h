// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgcountedrefprop.h"

#include <memory>

namespace studio {

class TpgRefElement;

// An image view's picture: a counted reference to its image resource, so the resource loses
// its own values when the last view that shows it lets go.
//
// The resource classes are scene classes, above this library: the view that owns the
// property (TpgImageView) names the class to make and offers the picture operations.
class TpgImageProp : public TpgCountedRefProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgCountedRefProp::TpgCountedRefProp;
    ~TpgImageProp() override;

    // The referenced element; without one, a new element of resourceClass in the element's
    // container becomes the element's target (with notices) and is returned. An element
    // outside any container gets a resource outside any container too, which this property
    // then owns.
    TpgRefElement *GetResource(TpgElement *element, const TpgElementClass &resourceClass);

private:
    std::unique_ptr<TpgElement> m_ownedResource;
};

} // namespace studio
