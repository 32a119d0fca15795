// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// What an update brings, under libFuzzer: the input as an update archive (checked, and its one
// entry unpacked under a fixed name and the input's own size), as the manifest the client
// leaves for the update manager, and as a file with its detached signature in front. Any bytes
// must be refused or read; a crash, a hang, a leak or a sanitizer report is a finding, and so
// is an unpacked file anywhere but the one name asked for, or a signature that verifies.
#include "common/updatemanifest.h"
#include "common/updatesignature.h"
#include "updater/updatearchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

const QTemporaryDir &scratch()
{
    static const QTemporaryDir dir;
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString input = scratch().filePath(QStringLiteral("input"));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(bytes) != bytes.size())
            fail("the input could not be written");
    }

    if (UpdateArchive::isArchive(input)) {
        QDir out(scratch().filePath(QStringLiteral("out")));
        out.removeRecursively();
        out.mkpath(QStringLiteral("."));
        const auto lower = [](const QString &entry) { return entry.toLower(); };
        const qint64 wanted = 16;
        const bool unpacked = UpdateArchive::extractSingle(input, QStringLiteral("tavoclient"),
                                                           out.path(), wanted, lower);
        const QStringList left
            = out.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        if (unpacked ? left != QStringList { QStringLiteral("tavoclient") } : !left.isEmpty())
            fail("an archive left something other than its one file");
        if (unpacked && QFileInfo(out.filePath(QStringLiteral("tavoclient"))).size() != wanted)
            fail("an unpacked file of another size than listed");
    }

    (void)UpdateManifest::read(input);

    if (bytes.size() >= 64
        && UpdateSignature::verify(QByteArrayView(bytes).sliced(64),
                                   QByteArrayView(bytes).first(64),
                                   UpdateSignature::defaultPublicKeyHex()))
        fail("a signature made without the publisher's key verifies");
    return 0;
}
