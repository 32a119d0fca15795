// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/spelling/hunspelldictionary.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using spelling::HunspellDictionary;
using spelling::SpellChecker;

namespace {

// A dictionary of its own in a temporary folder: "<name>.aff" and "<name>.dic" as given bytes.
struct DictionaryFiles
{
    // The folder is declared before the two paths because members are initialised in declaration
    // order and both paths are built from it. It is deleted with the struct, so the files last
    // only as long as the DictionaryFiles object.
    QTemporaryDir dir;
    QString aff, dic;

    DictionaryFiles(const QByteArray &affBytes, const QByteArray &dicBytes)
        : aff(dir.filePath(u"test.aff"_s)), dic(dir.filePath(u"test.dic"_s))
    {
        write(aff, affBytes);
        write(dic, dicBytes);
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        // The file is closed and its bytes flushed when this local goes out of scope, so both
        // files are complete before a test opens them.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST(HunspellDictionary, ConvertsWordsToTheDictionarysEncoding)
{
    // "café" in Latin-1: found only when the word is converted, not when sent as UTF-8.
    DictionaryFiles files("SET ISO8859-1\nTRY e\xe9\n", "3\ncaf\xe9\nprice\nna\xefve\n");
    QString error;
    const auto dictionary = HunspellDictionary::open(files.aff, files.dic, &error);
    ASSERT_TRUE(dictionary) << error.toStdString();
    EXPECT_TRUE(dictionary->isCorrect(u"caf\u00e9"_s));
    // The file lists only "price", so a capital first letter alone must not count as a mistake.
    EXPECT_TRUE(dictionary->isCorrect(u"Price"_s));
    EXPECT_FALSE(dictionary->isCorrect(u"cafe"_s));
    // Beyond Latin-1: not in the dictionary, rather than a mangled look-up.
    EXPECT_FALSE(dictionary->isCorrect(u"caf\u0113"_s));
    EXPECT_FALSE(dictionary->isCorrect(u"\u65e5\u672c"_s));
    // Suggestions are converted too, from the file's encoding back to Unicode: the byte E9 must
    // arrive as U+00E9.
    EXPECT_TRUE(dictionary->suggestions(u"cafe"_s).contains(u"caf\u00e9"_s));
}

TEST(HunspellDictionary, MissingOrWrongFilesFailClearly)
{
    DictionaryFiles good("SET UTF-8\n", "1\nprice\n");
    // The .aff is well formed here; what is wrong is the .dic, whose first line holds markup where
    // a word count belongs.
    DictionaryFiles notADictionary("SET UTF-8\n", "<html>price</html>\n");
    DictionaryFiles unknownEncoding("SET X-NO-SUCH-CODE\n", "1\nprice\n");
    const struct
    {
        const char *name;
        QString aff, dic;
    } cases[] = {
        { "no .aff", good.dir.filePath(u"missing.aff"_s), good.dic },
        { "no .dic", good.aff, good.dir.filePath(u"missing.dic"_s) },
        { "a folder", good.dir.path(), good.dic },
        { "not a dictionary", notADictionary.aff, notADictionary.dic },
        { "unknown encoding", unknownEncoding.aff, unknownEncoding.dic },
    };
    for (const auto &c : cases) {
        // A fresh string for each case, so a message left by one failure cannot satisfy the check
        // of the next.
        QString error;
        EXPECT_FALSE(HunspellDictionary::open(c.aff, c.dic, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
    QString error;
    EXPECT_FALSE(HunspellDictionary::openInstalled(u"xx_NONE"_s, &error));
    EXPECT_TRUE(error.contains(u"xx_NONE"_s));
}

TEST(HunspellDictionary, SystemDictionaryChecksEnglish)
{
    QString error;
    std::shared_ptr<HunspellDictionary> dictionary = HunspellDictionary::openInstalled(u"en_US"_s, &error);
    if (!dictionary)
        GTEST_SKIP() << error.toStdString();
    const SpellChecker checker(dictionary);
    // Neither the hyphen in "one-color", the typographic apostrophe, the abbreviation "e.g." nor
    // the amount "$45.00" may raise a problem.
    EXPECT_TRUE(checker.problems(u"The price includes a one-color imprint and don\u2019t forget "
                                 u"the setup charge, e.g. $45.00 per item."_s)
                        .isEmpty());
    const QString text = u"Please recieve the the samples."_s;
    const auto problems = checker.problems(text);
    // One misspelling and one repeated "the". The size is asserted because the lines below index
    // both entries.
    ASSERT_EQ(problems.size(), 2);
    EXPECT_EQ(text.mid(problems[0].start, problems[0].length), u"recieve"_s);
    EXPECT_TRUE(checker.suggestions(u"recieve"_s).contains(u"receive"_s));
    EXPECT_EQ(problems[1].kind, spelling::SpellingProblemKind::Repeated);
}

} // namespace
