// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The stand-in's web publication archive under libFuzzer: the bytes are the zip, the main file
// "index.html". Any bytes must be refused with a reason or unpack into plain names within the
// caps: no more entries than the cap, no name twice, the main file among them, never more
// inflated than the cap. A crash, a hang, a leak or a sanitizer report is a finding too.
#include "dirserver/areas/publications/publicationarchive.h"

#include <QSet>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace PublicationArchive;
    const QByteArrayView zip(reinterpret_cast<const char *>(data), qsizetype(size));
    const Unpacked unpacked = Unpack(zip, "index.html");
    if (const QString *reason = std::get_if<QString>(&unpacked)) {
        if (reason->isEmpty())
            fail("a refusal without a reason");
        return 0;
    }
    const QList<File> &files = std::get<QList<File>>(unpacked);
    if (files.isEmpty() || files.size() > kMaxEntries)
        fail("an entry count outside the cap");
    QSet<QByteArray> names;
    qint64 inflated = 0;
    for (const File &file : files) {
        if (!IsPlainName(file.name))
            fail("a name that is not plain");
        if (names.contains(file.name))
            fail("a name twice");
        names.insert(file.name);
        inflated += file.bytes.size();
    }
    if (inflated > kMaxInflated)
        fail("more inflated than the cap");
    if (!names.contains("index.html"))
        fail("no main file");
    return 0;
}
