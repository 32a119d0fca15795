// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/view/editor/tpgselector.h"

#include "studio/model/props/tpglengthunit.h"

#include <memory>

namespace studio {

class TpgTransform;

// Values the handles read and write. Reads give document units (0 for a value that is
// missing or cannot be resolved); writes go into the element's own value, in the unit it
// already has, without notices: the caller brackets the whole edit with one change pair.
namespace selectvalues {
double ReadLength(TpgElement *element, int32_t propId, const TpgResolution &resolution);
// plain: in document units (the unit becomes luNone).
void WriteLength(TpgElement *element, int32_t propId, double value,
                 const TpgResolution &resolution, bool plain = false);
// Item index of a length list (a text's X, Y), as stored: the text is drawn from the stored
// numbers, so its anchor follows them.
double ReadListItem(TpgElement *element, int32_t propId, int index);
// An empty list gets its first item.
void WriteListItem(TpgElement *element, int32_t propId, int index, double value);
// to's own value becomes a copy of the value from shows (its own, styled, inherited or
// default).
void CopyShownValue(TpgElement *from, TpgElement *to, int32_t propId);
// Item index of a plain number list (a polyline's points).
double ReadNumber(TpgElement *element, int32_t propId, int index);
void WriteNumber(TpgElement *element, int32_t propId, int index, double value);
// The element's own transform becomes a copy of transform (none for null).
void WriteTransform(TpgElement *element, const TpgTransform *transform);
// The transform object the element owns, for editing in place; null when it has none.
TpgTransform *OwnTransform(TpgElement *element);
} // namespace selectvalues

// The anchor of a shape: moves its position (a text's first X and Y, a rectangle's or image
// view's X and Y, an ellipse's centre).
class TpgInsertHandle : public TpgHandle
{
public:
    TpgInsertHandle(TpgSelector *selector, const QPointF &base, int32_t propX, int32_t propY,
                    bool list);
    void Apply(TpgGraphic *element) override;
    void Draw(const TpgAffineTransform &view) override;

private:
    QPointF m_start;
    int32_t m_propX;
    int32_t m_propY;
    bool m_list; // the position is the first item of length lists
};

// A vertex of a polygon (Index) or an end of a line (0, 1).
class TpgPointHandle : public TpgHandle
{
public:
    TpgPointHandle(TpgSelector *selector, const QPointF &base, int index, bool lineEnd);
    void Apply(TpgGraphic *element) override;
    void Draw(const TpgAffineTransform &view) override;

    int Index = 0;

private:
    QPointF m_start;
    bool m_lineEnd;
};

// Changes one or two size properties by the drag.
class TpgMoveHandle : public TpgHandle
{
public:
    enum Flag : uint8_t {
        FixedY = 1,
        FixedX = 2,
        InvertX = 4,
        InvertY = 8,
        NotNegative = 16,
    };

    TpgMoveHandle(TpgSelector *selector, const QPointF &base, uint8_t flags, int32_t propX,
                  int32_t propY, int group);
    void Apply(TpgGraphic *element) override;
    void Draw(const TpgAffineTransform &view) override;
    // The property of the one axis that moves; 0 when both do.
    int32_t ChangedProp() const override;

    uint8_t Flags = 0;
    int32_t PropX = 0;
    int32_t PropY = 0;
    double StartX = 0.0;
    double StartY = 0.0;
};

// Moves, rotates, scales, skews (kinds 0 to 6), drags a corner of a projective transform
// (7 to 10, top-left clockwise) or bends a curved one (11 horizontally, 12 vertically).
class TpgTransformHandle : public TpgHandle
{
public:
    TpgTransformHandle(TpgSelector *selector, const QPointF &base, int kind,
                       const QPointF &pivot, int group);
    ~TpgTransformHandle() override;
    void Apply(TpgGraphic *element) override;
    void Draw(const TpgAffineTransform &view) override;
    bool IsTransformHandle() const override { return true; }

    // The transform a drag starts from (taken once the layout is complete).
    void SetStartTransform(const TpgTransform *transform);
    const TpgTransform *StartTransform() const { return m_startTransform.get(); }

    int Kind = 0;
    QPointF Pivot;

private:
    std::unique_ptr<TpgTransform> m_startTransform;
};

} // namespace studio
