// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <functional>
#include <string>

class QIODevice;

namespace studio {

class TpgScene;

// Reads an SVG drawing into a scene: the root <svg> sets up the scene's root view port and
// the drawing's groups, basic shapes, paths and texts become the scene's own elements under
// it. Paints, opacities, fill rule, stroke width and dashes, font size and family and the
// transform are set on the element that declares them, so the model's inheritance carries
// them down. What the scene has no element for (gradients, <use>, images, stylesheets...) is
// left out and reported through OnMessage.
//
// The whole file is read and checked before the scene is touched, so a malformed file, or one
// beyond the bounds below, raises TpgError("Could not read file") and leaves the scene as the
// caller gave it; should building the elements fail after that, the elements made so far are
// freed again before the error goes on. Model classes must be registered
// (RegisterModelClasses) before importing.
class TpgSvgImporter
{
public:
    // What a file may hold. Drawings people make stay far inside these (logos need a few
    // thousand path segments, a few dozen characters of text and attributes per element); past
    // them a file only costs the studio gigabytes and minutes to draw, so it is refused whole.
    //
    // Deepest element nesting accepted, like the project loader's.
    static constexpr int kMaxDepth = 256;
    // Attributes of one element, counted before the XML reader compares them pairwise.
    static constexpr int kMaxAttributes = 256;
    // Characters of all texts together; each one is drawn as its glyphs' outlines.
    static constexpr int kMaxTextLength = 10000;
    // Segments of all paths and points of all polylines and polygons together.
    static constexpr int kMaxPathSegments = 100000;
    // Largest magnitude of any number of a coordinate, length or transform.
    static constexpr double kMaxCoordinate = 1e6;

    // Told of each thing left out; may be empty.
    std::function<void(const std::string &message)> OnMessage;

    void Import(QIODevice &source, TpgScene &scene);
};

} // namespace studio
