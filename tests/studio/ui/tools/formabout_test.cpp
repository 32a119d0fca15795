// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/tools/formabout.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace studio;

namespace {

// Checks how a version stamped into a file's bytes is found and formatted, and how the about box
// shows it. A helper writes small files with or without a stamp into a temporary folder, and the
// tests pass their paths to the reader or the dialog.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &contents)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // A fatal assertion cannot be used in a function that returns a value, so a failure is
    // recorded and the helper carries on.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    // The file object is flushed and closed as the function returns, so callers can read the
    // complete contents.
    return path;
}

} // namespace

TEST(GetFileVersionText, FormatsTheStampedVersion)
{
    QTemporaryDir dir;
    // The explicit length keeps the zero bytes; without it the array would end at the first one.
    // The stamp thus sits amid binary data, with more text after it.
    const QString stamped = WriteFile(dir, QStringLiteral("stamped"),
                                      QByteArray("\0\1binary\0", 9)
                                          + "\x7fTAVO-FILE-VERSION:4.12.0.317\x7f" + "tail");
    const QString plain = WriteFile(dir, QStringLiteral("plain"), "no version here");

    struct Case
    {
        const char *pattern;
        const char *expected;
    };
    // Each %d takes the next part of the version. Parts left over are dropped, a fifth %d stays as
    // it is, %% becomes a single percent sign, and %s is copied without using up a part.
    for (const Case c :
         { Case { "%d.%d.%d.%d", "4.12.0.317" }, Case { "v%d.%d", "v4.12" },
           Case { "%d.%d.%d.%d.%d", "4.12.0.317.%d" }, Case { "%s 100%% %d", "%s 100% 4" } })
        EXPECT_EQ(GetFileVersionText(stamped, QString::fromLatin1(c.pattern)),
                  QString::fromLatin1(c.expected))
            << c.pattern;

    // A file without a stamp and a file that does not exist both give an empty text, not an error.
    EXPECT_EQ(GetFileVersionText(plain, QStringLiteral("%d.%d.%d.%d")), QString());
    EXPECT_EQ(
        GetFileVersionText(dir.filePath(QStringLiteral("missing")), QStringLiteral("%d.%d.%d.%d")),
        QString());
}

TEST(TAboutBox, ShowsTheProgramsVersion)
{
    QTemporaryDir dir;
    const QString plain = WriteFile(dir, QStringLiteral("plain"), "no version here");
    TAboutBox bare(nullptr, plain);
    // With no version found, the prefix stands alone.
    EXPECT_EQ(bare.VersionLbl->text(), QStringLiteral("v. "));
    EXPECT_EQ(bare.windowTitle(), QStringLiteral("About TAVO Mocklane"));
    EXPECT_EQ(bare.Version->text(), QStringLiteral("TAVO Mocklane"));

    const QString stamped
        = WriteFile(dir, QStringLiteral("stamped"), "\x7fTAVO-FILE-VERSION:1.2.3.4\x7f");
    TAboutBox box(nullptr, stamped);
    EXPECT_EQ(box.VersionLbl->text(), QStringLiteral("v. 1.2.3.4"));
    // Shown first, so that being hidden after the click proves the button closed the dialog.
    box.show();
    box.OKButton->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}
