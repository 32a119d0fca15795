// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The project-file loader under libFuzzer. Any bytes must either load or be refused with a
// TpgError; a crash, a hang, a sanitizer report or another exception is a finding. A file
// that loads must also save, and what it saves must load and save again to the same bytes.
#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgstoredcontainer.h"
#include "studio/model/file/tpgbinarystorage.h"
#include "studio/model/scene/tpgsceneclasses.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace studio;

namespace {

void Load(TpgStoredContainer &scene, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TpgBinaryStorage storage(&scene, &buffer);
    scene.LoadFromStorage(&storage);
}

QByteArray Save(TpgStoredContainer &scene)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TpgBinaryStorage storage(&scene, &buffer);
    scene.SaveToStorage(&storage);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool registered = [] {
        RegisterModelClasses();
        return true;
    }();
    (void)registered;

    TpgStoredContainer scene;
    try {
        Load(scene, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const TpgError &) {
        return 0;
    }

    const QByteArray first = Save(scene);
    TpgStoredContainer again;
    Load(again, first);
    if (Save(again) != first) {
        std::fprintf(stderr, "a loaded file saves differently the second time\n");
        std::abort();
    }
    return 0;
}
