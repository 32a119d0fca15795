// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The project-file loader under libFuzzer. Any bytes must either load or be refused with a
// TpgError; a crash, a hang, a sanitizer report or another exception is a finding. A file
// that loads must also save, and what it saves must load and save again to the same bytes.
#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgstoredcontainer.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "tests/studio/scenebytes.h"


#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace studio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool registered = [] {
        RegisterModelClasses();
        return true;
    }();
    (void)registered;

    TpgStoredContainer scene;
    try {
        LoadSceneBytes(scene, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const TpgError &) {
        return 0;
    }

    const QByteArray first = SaveSceneBytes(scene);
    TpgStoredContainer again;
    LoadSceneBytes(again, first);
    if (SaveSceneBytes(again) != first) {
        std::fprintf(stderr, "a loaded file saves differently the second time\n");
        std::abort();
    }
    return 0;
}
