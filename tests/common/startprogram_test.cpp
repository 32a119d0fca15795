// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/startprogram.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A program that writes each of its arguments on a line of its own to <folder>/args.txt,
// renaming the file into place so a reader never sees half of it.
QString writeArgumentRecorder(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("record args"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write("#!/bin/sh\n"
                 "out=\"$(dirname \"$0\")/args.txt\"\n"
                 "printf '%s\\n' \"$#\" \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList recordedArguments(const QTemporaryDir &dir)
{
    QFile file(dir.filePath(QStringLiteral("args.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return { QStringLiteral("<not run>") };
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    lines.removeLast(); // after the last line end
    return lines;
}

const QStringList kAwkwardArguments = {
    QStringLiteral("two words"), QStringLiteral("say \"hi\""), QStringLiteral("it's"),
    QStringLiteral("$HOME"),     QStringLiteral("a;b|c > d"),  QString(),
};

} // namespace

TEST(StartProgram, ArgumentsArriveAsGivenWithoutAShell)
{
    QTemporaryDir dir;
    const QString program = writeArgumentRecorder(dir);
    QString failure;
    ASSERT_TRUE(StartProgram(program, kAwkwardArguments, true, &failure));
    EXPECT_TRUE(failure.isEmpty());
    // Waited: the file is there as soon as the call returns.
    EXPECT_EQ(recordedArguments(dir), QStringList { QStringLiteral("6") } + kAwkwardArguments);
}

TEST(StartProgram, WithoutWaitingTheProgramRunsOn)
{
    QTemporaryDir dir;
    const QString program = writeArgumentRecorder(dir);
    ASSERT_TRUE(StartProgram(program, { QStringLiteral("x y") }, false));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QFile::exists(dir.filePath(QStringLiteral("args.txt"))); }, 10000));
    EXPECT_EQ(recordedArguments(dir), (QStringList { QStringLiteral("1"), QStringLiteral("x y") }));
}

TEST(StartProgram, MissingProgramIsReported)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no such program"));
    for (const bool wait : { true, false }) {
        QString failure;
        EXPECT_FALSE(
            StartProgram(missing, { QStringLiteral("-a"), QStringLiteral("b") }, wait, &failure));
        EXPECT_EQ(failure,
                  QStringLiteral("I could not start ") + missing + QStringLiteral(" -a b."));
    }
}
