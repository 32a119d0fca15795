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
// The whole file is read and checked before the scene is touched, so a malformed file raises
// TpgError("Could not read file") and leaves the scene as the caller gave it; should building
// the elements fail after that, the elements made so far are freed again before the error
// goes on. Model classes must be registered (RegisterModelClasses) before importing.
class TpgSvgImporter
{
public:
    // Deepest element nesting accepted, like the project loader's.
    static constexpr int kMaxDepth = 256;

    // Told of each thing left out; may be empty.
    std::function<void(const std::string &message)> OnMessage;

    void Import(QIODevice &source, TpgScene &scene);
};

} // namespace studio
