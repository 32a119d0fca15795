// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgpoint.h"

#include <cstdint>
#include <memory>
#include <string>

namespace studio {

class TpgStorage;
class TpgTransform;

// Class identity of a transform, the same pattern as the element and property classes: a
// constant-initialised static member per class, so the registry can name and create a class
// without depending on the order of static initialisation. Abstract classes have no create.
struct TpgTransformClass
{
    const char *name;
    const TpgTransformClass *base;
    TpgTransform *(*create)();

    bool InheritsFrom(const TpgTransformClass *other) const
    {
        for (const TpgTransformClass *c = this; c; c = c->base) {
            if (c == other)
                return true;
        }
        return false;
    }
};

template<class T> TpgTransform *CreateTransformOf()
{
    return new T();
}

// Scale kinds of GetScale.
enum TpgScaleKind : int {
    skOverall = 0, // geometric mean of the two axis scales
    skHorizontal = 1,
    skVertical = 2,
};

// A geometric mapping of the plane. Arithmetic is done in double and points are stored as
// singles. Every TransformPoint and TransformPoints reads an input point completely before it
// writes the output, so source and destination may be the same point or array.
//
// Queries are const; classes that compute their matrices lazily keep them in mutable state.
class TpgTransform
{
public:
    static const TpgTransformClass StaticClass;
    virtual const TpgTransformClass &Class() const { return StaticClass; }

    TpgTransform() = default;
    virtual ~TpgTransform() = default;
    TpgTransform(const TpgTransform &) = delete;
    TpgTransform &operator=(const TpgTransform &) = delete;

    // Copies the fields of each class level the source shares with this object; a source of
    // another transform class is accepted and copies nothing of the levels it lacks.
    virtual void Assign(const TpgTransform &source);
    // Composes the given transform into this one so that it acts first.
    virtual void Concat(const TpgTransform *transform);
    // Turns this transform into its inverse; false when it cannot (and nothing changed).
    virtual bool Invert();
    virtual double GetScale(int kind) const = 0;
    virtual void TransformPoint(const TpgPoint &in, TpgPoint &out) const = 0;
    // Maps with an inverted copy; out is left untouched when the copy cannot be inverted.
    virtual bool InverseTransformPoint(const TpgPoint &in, TpgPoint &out) const;
    virtual bool IsAffine() const = 0;
    virtual void TransformPoints(const TpgPoint *source, TpgPoint *destination, int count) const;
    virtual void ReadFromStorage(TpgStorage &storage) = 0;
    virtual void WriteToStorage(TpgStorage &storage) const = 0;

    double OverallScale() const { return GetScale(skOverall); }

    // A new object of the same class with this one's values (constructor, then Assign).
    std::unique_ptr<TpgTransform> Copy() const;
};

// The registry that gives each transform class its id in the project file.
struct TpgTransformInfo
{
    int32_t id = 0;
    std::string name;
    const TpgTransformClass *transformClass = nullptr;
};

// Raises "Duplicate transform registered" when the id is taken.
void RegisterTransform(int32_t id, const TpgTransformClass &transformClass, const char *name);
// nullptr when the id is unknown.
const TpgTransformInfo *FindTransformInfo(int32_t id);
// Exactly that class, not a class derived from it; nullptr when unregistered.
const TpgTransformInfo *FindTransformInfoByClass(const TpgTransformClass &transformClass);
// Registers 1 "Affine", 2 "Projective" and 3 "Curved"; runs once however often it is called.
void RegisterTransformClasses();

} // namespace studio
