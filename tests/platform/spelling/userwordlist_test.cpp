// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/spelling/userwordlist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using spelling::UserWordList;

namespace {

// Checks the user's own word list, a UTF-8 text file with one word a line, by comparing the exact
// bytes on disk after words are added. The helpers read and write raw bytes, so line ends, a byte
// order mark and a missing final line break stay visible. A word can be known in memory although
// its file was not written: add then returns false with a message, yet contains finds the word.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    // The marker text keeps a file that cannot be opened apart from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(UserWordList, MissingFileIsAnEmptyListMadeOnFirstAdd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"data/demo/words.txt"_s);
    QString error;
    UserWordList list = UserWordList::load(path, &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(list.words().isEmpty());
    // The spaces around the word are dropped, and the missing folders "data/demo" are created
    // along with the file.
    EXPECT_TRUE(list.add(u" Zidede "_s, &error)) << error.toStdString();
    EXPECT_TRUE(list.add(u"caf\u00e9"_s, &error));
    // A word already listed counts as a success and adds no second line.
    EXPECT_TRUE(list.add(u"Zidede"_s, &error));
    EXPECT_EQ(ReadAll(path), "Zidede\ncaf\xc3\xa9\n");
    EXPECT_EQ(UserWordList::load(path).words(), (QStringList { u"Zidede"_s, u"caf\u00e9"_s }));
}

TEST(UserWordList, ReadsLinesAndAppendsAfterAHandEditedLastLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"words.txt"_s);
    // A byte order mark, Windows line ends, a blank line, padding, a duplicate and no final line
    // break: three words come out of it.
    Write(path, "\xEF\xBB\xBFtavo\r\n\r\n  Mocklane \ntavo\nlast");
    UserWordList list = UserWordList::load(path);
    EXPECT_EQ(list.words(), (QStringList { u"tavo"_s, u"Mocklane"_s, u"last"_s }));
    EXPECT_TRUE(list.contains(u"Mocklane"_s));
    EXPECT_TRUE(list.add(u"new"_s));
    // A line break goes in before "new", or the last line would become "lastnew". The bytes
    // already there stay as they were.
    EXPECT_EQ(ReadAll(path), "\xEF\xBB\xBFtavo\r\n\r\n  Mocklane \ntavo\nlast\nnew\n");
}

TEST(UserWordList, AListThatDoesNotReadIsLeftOutAndNeverWritten)
{
    QTemporaryDir dir;
    const QString notUtf8 = dir.filePath(u"latin1.txt"_s);
    Write(notUtf8, "caf\xe9\n");
    const QString tooLarge = dir.filePath(u"large.txt"_s);
    Write(tooLarge, QByteArray(5 * 1024 * 1024, 'a'));
    const QString folder = dir.filePath(u"folder"_s);
    QDir().mkpath(folder);
    for (const QString &path : { notUtf8, tooLarge, folder }) {
        const QByteArray before = ReadAll(path);
        QString error;
        UserWordList list = UserWordList::load(path, &error);
        EXPECT_FALSE(error.isEmpty()) << path.toStdString();
        EXPECT_TRUE(list.words().isEmpty());
        // Cleared so that the message from load cannot pass for one from add.
        error.clear();
        EXPECT_FALSE(list.add(u"tavo"_s, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(list.contains(u"tavo"_s)); // for the session
        EXPECT_EQ(ReadAll(path), before) << path.toStdString();
    }
}

TEST(UserWordList, AFileThatCannotBeWrittenKeepsTheWordForTheSession)
{
    QTemporaryDir dir;
    // A plain file stands where the list needs a folder, so writing fails whatever rights the user
    // running the tests has.
    Write(dir.filePath(u"blocker"_s), "a file where the folder should be");
    UserWordList list = UserWordList::load(dir.filePath(u"blocker/words.txt"_s));
    QString error;
    EXPECT_FALSE(list.add(u"tavo"_s, &error));
    EXPECT_TRUE(error.contains(u"tavo"_s)) << error.toStdString();
    EXPECT_TRUE(list.contains(u"tavo"_s));
}

} // namespace
