// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/regularfile.h"

#include "tests/support/pipewatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Status = RegularFile::Status;

// Leaving the function destroys the QFile, which flushes and closes it, so a caller reads back the
// complete content. WriteOnly truncates, so a second call with the same name replaces the first
// text.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

// Runs each path through open, readLines and read, which must all report the same status. Links
// are judged by what they lead to, so a link to the pipe is refused just as the pipe itself is.
TEST(RegularFile, OpensOnlyRegularFilesAndNeverAPipe)
{
    QTemporaryDir dir;
    const QString regular = writeFile(dir, u"regular"_s, "text");
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder"_s));
    PipeWatch pipe(dir.filePath(u"pipe"_s));
    ASSERT_TRUE(pipe.made());
    // QFile::link takes the target first and the name of the new link second.
    ASSERT_TRUE(QFile::link(dir.filePath(u"pipe"_s), dir.filePath(u"link to pipe"_s)));
    ASSERT_TRUE(QFile::link(regular, dir.filePath(u"link to regular"_s)));

    // Both "below" paths count as missing for different reasons: "missing/below" has no parent at
    // all, while "regular/below" treats a file as a folder.
    const struct
    {
        QString name;
        Status status;
    } cases[] = {
        { u"regular"_s, Status::Opened },
        { u"link to regular"_s, Status::Opened },
        { u"missing"_s, Status::Missing },
        { u"missing/below"_s, Status::Missing },
        { u"regular/below"_s, Status::Missing },
        { u"folder"_s, Status::NotRegular },
        { u"pipe"_s, Status::NotRegular },
        { u"link to pipe"_s, Status::NotRegular },
    };
    for (const auto &c : cases) {
        QFile file;
        QString error;
        SCOPED_TRACE(qPrintable(c.name));
        EXPECT_EQ(RegularFile::open(file, dir.filePath(c.name), &error), c.status);
        EXPECT_EQ(file.isOpen(), c.status == Status::Opened);
        // The error text is filled exactly when the open did not succeed, so a caller may show it
        // without looking at the status first.
        EXPECT_EQ(error.isEmpty(), c.status == Status::Opened);
        if (file.isOpen()) {
            EXPECT_EQ(file.readAll(), "text");
        }
        // 25 lines and 1024 bytes are far above the four bytes written, so neither limit can
        // influence the status compared here.
        EXPECT_EQ(RegularFile::readLines(dir.filePath(c.name), 25, 1024).status, c.status);
        EXPECT_EQ(RegularFile::read(dir.filePath(c.name), 1024).status, c.status);
    }
    // Asked only after the loop, when open, readLines and read have each been tried on the pipe
    // and on the link to it.
    EXPECT_FALSE(pipe.released());
}

TEST(RegularFile, ReadsNoMoreThanTheLimitAndSaysWhetherTheFileEnded)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, u"ten"_s, "0123456789");
    // With a limit of 10 the data fills the limit exactly and the file still counts as whole, so
    // reaching the limit alone does not mean it was cut. With a limit of 0 the data is empty, the
    // status is still Opened and whole is false.
    const struct
    {
        qint64 limit;
        QByteArray data;
        bool whole;
    } cases[] = {
        { 100, "0123456789", true },
        { 10, "0123456789", true },
        { 9, "012345678", false },
        { 0, "", false },
    };
    for (const auto &c : cases) {
        const RegularFile::Content content = RegularFile::read(path, c.limit);
        EXPECT_EQ(content.status, Status::Opened);
        EXPECT_EQ(content.data, c.data) << c.limit;
        EXPECT_EQ(content.whole, c.whole) << c.limit;
    }
}

TEST(RegularFile, ReadsWholeFilesWhateverSizeTheySay)
{
    // A file of many pieces read at once, and a kernel file that says it is empty but is not.
    QTemporaryDir dir;
    QByteArray big(600 * 1024, '\0');
    // The pattern repeats every 251 bytes, a prime that divides no power of two, so pieces of such
    // a size that were swapped or read twice would show. The values jump as well: index 1 gives
    // 138 and index 2 gives 25.
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char(i * 7919 % 251);
    const QString bigPath = writeFile(dir, u"big"_s, big);
    const RegularFile::Content whole = RegularFile::read(bigPath, 1024 * 1024);
    EXPECT_TRUE(whole.whole);
    EXPECT_EQ(whole.data, big);
    // One byte below the size, 614399 of 614400, so just the last byte is lost and whole must turn
    // false.
    const RegularFile::Content cut = RegularFile::read(bigPath, big.size() - 1);
    EXPECT_FALSE(cut.whole);
    EXPECT_EQ(cut.data, big.left(big.size() - 1));

    // The rest of the test means something only while the kernel reports size 0 for this file,
    // hence an ASSERT.
    ASSERT_EQ(QFileInfo(u"/proc/self/status"_s).size(), 0);
    const RegularFile::Content status = RegularFile::read(u"/proc/self/status"_s, 1024 * 1024);
    EXPECT_TRUE(status.whole);
    EXPECT_TRUE(status.data.startsWith("Name:")) << status.data.left(40).toStdString();
    EXPECT_TRUE(status.data.endsWith('\n'));
}

// A long read tells its progress piece by piece, up to the file's size, and reads it whole.
TEST(RegularFile, ALargeReadTellsHowFarItIsPieceByPiece)
{
    QTemporaryDir dir;
    // The three bytes beyond 10 MiB leave a short remainder after pieces of any larger power of
    // two, so the last progress call has to cover a partial piece.
    QByteArray big(10 * 1024 * 1024 + 3, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char(i % 251);
    const QString path = writeFile(dir, u"big"_s, big);
    QList<qint64> told;
    // The callback gets the bytes read so far and the full size. It captures the list by
    // reference, so the list has to outlive the call.
    const RegularFile::Content content
        = RegularFile::read(path, 64 * 1024 * 1024, [&](qint64 read, qint64 size) {
              EXPECT_EQ(size, big.size());
              told << read;
          });
    EXPECT_TRUE(content.whole);
    EXPECT_EQ(content.data, big);
    // An ASSERT, because last() below must not be called on an empty list.
    ASSERT_GE(told.size(), 3);
    for (qsizetype i = 1; i < told.size(); ++i)
        EXPECT_GT(told[i], told[i - 1]) << i;
    EXPECT_EQ(told.last(), big.size());
}

TEST(RegularFile, ReadsLinesUpToTheCountAndByteLimit)
{
    QTemporaryDir dir;
    // A line end that falls on the boundary of the pieces read stays one line end.
    const QByteArray longLine(256 * 1024 - 1, 'a');
    // The long line has 262143 bytes, so its CR is the last byte of the first 256 KiB and its LF
    // the first byte after them. In "abc\r\ndefgh" a limit of 8 stops after "def" and drops that
    // part, while 10 takes in the end of the file, which ends "defgh" as a line break would.
    const struct
    {
        QByteArray text;
        int maxLines;
        qint64 maxBytes;
        QList<QByteArray> lines;
    } cases[] = {
        { "a\r\nb\nc\rd", 25, 1024, { "a", "b", "c", "d" } },
        { "a\r\n\r\nb\r\n", 25, 1024, { "a", "", "b" } },
        { "a\r\nb\r\nc\r\n", 2, 1024, { "a", "b" } },
        // The last line, cut by the byte limit, is left out; one ended within it is not.
        { "abc\r\ndefgh", 25, 8, { "abc" } },
        { "abc\r\ndefgh", 25, 10, { "abc", "defgh" } },
        { "abcdefgh\r\n", 25, 4, {} },
        { longLine + "\r\nb\r\n", 25, 1024 * 1024, { longLine, "b" } },
        { {}, 25, 1024, {} },
    };
    // The cases share one file name, and each write replaces the text of the case before.
    for (const auto &c : cases) {
        const QString path = writeFile(dir, u"lines"_s, c.text);
        const RegularFile::Lines read = RegularFile::readLines(path, c.maxLines, c.maxBytes);
        EXPECT_EQ(read.status, Status::Opened);
        // Only the first 20 bytes go into the message, which keeps the 256 KiB line out of the
        // test log.
        EXPECT_EQ(read.lines, c.lines) << c.text.left(20).toStdString();
    }
}

TEST(RegularFile, AFileLargerThanMemoryGivesItsFirstLines)
{
    QTemporaryDir dir;
    // The three lines take 17 bytes, and the zeros that follow hold no line end.
    const QString path = writeFile(dir, u"huge"_s, "one\r\ntwo\r\nthree\r\n");
    // Sparse: a terabyte of zero bytes that takes no disk.
    ASSERT_TRUE(QFile::resize(path, qint64(1) << 40));

    EXPECT_EQ(RegularFile::readLines(path, 2, 1024 * 1024).lines,
              (QList<QByteArray> { "one", "two" }));
    // The line count is not reached here, so the byte limit ends the read. The zeros after "three"
    // form a line that is cut by that limit, and so it is left out.
    EXPECT_EQ(RegularFile::readLines(path, 25, 1024 * 1024).lines,
              (QList<QByteArray> { "one", "two", "three" }));
    // The result is bounded by the limit and not by the size the file claims: exactly 1048576
    // bytes, marked as not whole.
    const RegularFile::Content start = RegularFile::read(path, 1024 * 1024);
    EXPECT_EQ(start.data.size(), 1024 * 1024);
    EXPECT_FALSE(start.whole);
}

} // namespace
