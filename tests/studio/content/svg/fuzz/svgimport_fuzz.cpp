// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The SVG importer under libFuzzer. Any bytes must either import or be refused with a
// TpgError that leaves the scene empty; a crash, a hang, a sanitizer report or another
// exception is a finding. What imports must give outlines of finite numbers only.
#include "studio/content/svg/tpgsvgimporter.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/geometry/tpgrecordingpath.h"
#include "studio/model/scene/tpgpaintable.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"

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
    return 0;
}
