// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The SVG importer under libFuzzer. Any bytes must either import or be refused with a
// TpgError that leaves the scene empty; a crash, a hang, a sanitizer report or another
// exception is a finding. What imports must give outlines of finite numbers only and stay
// within the importer's bounds on text and path segments.
#include "studio/content/svg/tpgsvgimporter.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/geometry/tpgrecordingpath.h"
#include "studio/model/props/tpgcommandpath.h"
#include "studio/model/props/tpgpathprop.h"
#include "studio/model/scene/tpgpaintable.h"
#include "studio/model/scene/tpgpathshape.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgtext.h"

#include <QBuffer>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace studio;

namespace {

void Finding(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void CheckOutlines(TpgScene &scene)
{
    for (TpgElement *element : scene.Elements()) {
        if (!element->Class().InheritsFrom(&TpgPaintable::StaticClass))
            continue;
        TpgRecordingPath path;
        try {
            static_cast<TpgPaintable *>(element)->BuildPath(path, TpgResolution {});
        } catch (const TpgError &) {
            continue; // the model's own refusals (lengths it cannot resolve)
        }
        for (const TpgRecordingPath::Call &call : path.Calls())
            for (double value : call.args)
                if (!std::isfinite(value))
                    Finding("an imported outline holds a number that is not finite");
    }
}

void CheckBounds(TpgScene &scene)
{
    qsizetype text = 0;
    int64_t segments = 0;
    for (TpgElement *element : scene.Elements()) {
        if (element->Class().InheritsFrom(&TpgTextSpan::StaticClass))
            text += static_cast<TpgTextSpan *>(element)->DisplayText().size();
        if (element->Class().InheritsFrom(&TpgPathShape::StaticClass))
            if (const TpgCommandPath *path = static_cast<TpgPathShape *>(element)->Path()->GetPath())
                segments += path->CommandCount();
    }
    if (text > TpgSvgImporter::kMaxTextLength)
        Finding("an imported scene holds more text than the importer's bound");
    if (segments > TpgSvgImporter::kMaxPathSegments)
        Finding("an imported scene holds more path segments than the importer's bound");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool registered = [] {
        RegisterModelClasses();
        return true;
    }();
    (void)registered;

    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TpgScene scene;
    TpgSvgImporter importer;
    try {
        importer.Import(buffer, scene);
    } catch (const TpgError &) {
        if (scene.Elements().Count() != 0)
            Finding("a refused file left elements in the scene");
        return 0;
    }
    CheckOutlines(scene);
    CheckBounds(scene);
    return 0;
}
