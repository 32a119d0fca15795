// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/updatefilenames.h"

#include <optional>

namespace {

const QLatin1String kExe(".exe");
const QLatin1String kSignature(".sig");

QString withoutExe(const QString &name)
{
    // Takes off one suffix only: "a.exe.exe" becomes "a.exe".
    return name.endsWith(kExe, Qt::CaseInsensitive) ? name.chopped(4) : name;
}

// Our program that the listed name stands for, or nullopt.
std::optional<QString> matchingProgram(const QString &name, const QStringList &programNames)
{
    for (const QString &program : programNames) {
        // Both sides lose their suffix, so it may be missing from either one; the first match in
        // list order wins.
        if (withoutExe(name).compare(withoutExe(program), Qt::CaseInsensitive) == 0)
            return program;
    }
    return std::nullopt;
}

} // namespace

bool IsProgramFileName(const QString &name, const QStringList &programNames)
{
    // Any ".exe" counts, ours or not; the second test catches our programs listed without the
    // suffix.
    return name.endsWith(kExe, Qt::CaseInsensitive)
        || matchingProgram(name, programNames).has_value();
}

QString LocalFileName(const QString &name, const QStringList &programNames)
{
    if (const std::optional<QString> program = matchingProgram(name, programNames))
        return *program;
    // A program's signature follows its program's spelling.
    if (name.endsWith(kSignature, Qt::CaseInsensitive)) {
        // "TAVOUPDATE.EXE.SIG" loses its last four characters, matches "tavoupdate" and becomes
        // "tavoupdate.sig". The signature of a file that is not our program keeps its listed name.
        if (const std::optional<QString> program = matchingProgram(name.chopped(4), programNames))
            return SignatureFileName(*program);
    }
    return name;
}

QString SignatureFileName(const QString &name)
{
    return name + kSignature;
}
