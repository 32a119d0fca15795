// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstdint>

namespace studio {

class TpgElement;
class TpgProp;

// What the registries and the project file need of a class: its name, its base and a way to
// make one. Each element and property class holds one as a constant-initialised static
// member, so registration at start-up never depends on the order of static initialisation:
//
//   class TpgRectangle : public TpgShape {
//   public:
//       static const TpgElementClass StaticClass;
//       const TpgElementClass &Class() const override { return StaticClass; }
//       using TpgShape::TpgShape;
//   };
//   const TpgElementClass TpgRectangle::StaticClass =
//       {"TpgRectangle", &TpgShape::StaticClass, &CreateElementOf<TpgRectangle>};
struct TpgElementClass
{
    const char *name;
    const TpgElementClass *base;
    TpgElement *(*create)(); // no container, no parent

    // This class or one derived from it.
    bool InheritsFrom(const TpgElementClass *other) const
    {
        for (const TpgElementClass *c = this; c; c = c->base) {
            if (c == other)
                return true;
        }
        return false;
    }
};

struct TpgPropClass
{
    const char *name;
    const TpgPropClass *base;
    TpgProp *(*create)(int32_t id);

    bool InheritsFrom(const TpgPropClass *other) const
    {
        for (const TpgPropClass *c = this; c; c = c->base) {
            if (c == other)
                return true;
        }
        return false;
    }
};

template <class T>
TpgElement *CreateElementOf()
{
    return new T(nullptr, nullptr);
}

template <class T>
TpgProp *CreatePropOf(int32_t id)
{
    return new T(id);
}

} // namespace studio
