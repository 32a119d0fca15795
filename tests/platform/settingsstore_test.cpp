// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/settingsstore.h"

#include "tests/support/pipewatch.h"
#include "tests/support/tempsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Checks that settings survive being written, reopened and edited by hand, and that a damaged file
// costs as little as possible. Tests work on a temporary file, often changed behind the store's
// back, and then reopen the store so that answers come from disk and not from memory. Files that
// cannot be used as they are get moved aside and noted in a list shared by all stores; taking that
// list empties it, so a test that causes damage must also collect it.
const QString kSection = u"Misc"_s;

// Puts a value into the file directly, spelled exactly as given.
void putRaw(TempSettings &temp, const QString &name, const QString &text)
{
    // Pending writes have to reach the file before a second QSettings opens it, or the two would
    // work from different contents.
    temp.store().sync();
    QSettings ini(temp.fileName(), QSettings::IniFormat);
    ini.setValue(kSection + u'/' + name, text);
    // The text must be on disk before the store is reopened, otherwise the store would not see it.
    ini.sync();
    temp.reopen();
}

// The names of a section in the file, exactly as spelled there.
QStringList rawKeys(TempSettings &temp)
{
    temp.store().sync();
    QSettings ini(temp.fileName(), QSettings::IniFormat);
    ini.beginGroup(kSection);
    QStringList keys = ini.childKeys();
    // Sorted so that comparisons do not depend on the order in which keys are returned.
    keys.sort();
    return keys;
}

} // namespace

TEST(SettingsStore, NamesMatchWithoutRegardToCase)
{
    TempSettings temp;
    putRaw(temp, u"Show List Pics"_s, u"0"_s);
    EXPECT_TRUE(temp.store().valueExists(kSection, u"SHOW LIST PICS"_s));
    // The default is true, so false can come only from the stored "0".
    EXPECT_FALSE(temp.store().readBool(kSection, u"show list pics"_s, true));
    EXPECT_EQ(temp.store().readString(kSection, u"Show list Pics"_s, u"x"_s), u"0"_s);
}

TEST(SettingsStore, WriteReplacesTheValueInAnotherCase)
{
    TempSettings temp;
    putRaw(temp, u"MMDistLogoID"_s, u"1"_s);
    temp.store().writeInteger(kSection, u"MMDistlogoID"_s, 2);
    // The newly written spelling takes the place of the old one. Were both left, a lookup that
    // ignores case would have two values to choose from.
    EXPECT_EQ(rawKeys(temp), QStringList{u"MMDistlogoID"_s});
    EXPECT_EQ(temp.reopen().readInteger(kSection, u"MMDistLogoID"_s, 0), 2);
}

TEST(SettingsStore, DeleteKeyRemovesEverySpellingAndNothingElse)
{
    TempSettings temp;
    putRaw(temp, u"Name"_s, u"a"_s);
    // Going round the store lets two spellings of one name stand in the file together.
    putRaw(temp, u"NAME"_s, u"b"_s);
    // Starts with the deleted name, so a deletion by prefix would wrongly take it along.
    putRaw(temp, u"Name Hash"_s, u"c"_s);
    temp.store().deleteKey(kSection, u"name"_s);
    EXPECT_FALSE(temp.store().valueExists(kSection, u"Name"_s));
    EXPECT_EQ(rawKeys(temp), QStringList{u"Name Hash"_s});
    temp.store().deleteKey(kSection, u"Absent"_s); // nothing to do
    EXPECT_EQ(rawKeys(temp), QStringList{u"Name Hash"_s});
}

TEST(SettingsStore, EraseSectionRemovesOnlyThatSection)
{
    TempSettings temp;
    SettingsStore &store = temp.store();
    store.writeString(u"User"_s, u"Company Name"_s, u"Acme"_s);
    store.writeString(u"User"_s, u"Phone"_s, u"555"_s);
    store.writeString(u"Project Center"_s, u"LastSavedFolder"_s, u"3"_s);
    store.eraseSection(u"User"_s);
    SettingsStore &reopened = temp.reopen();
    EXPECT_FALSE(reopened.valueExists(u"User"_s, u"Company Name"_s));
    EXPECT_FALSE(reopened.valueExists(u"User"_s, u"Phone"_s));
    // A value written as the text "3" can be read as a number.
    EXPECT_EQ(reopened.readInteger(u"Project Center"_s, u"LastSavedFolder"_s, 0), 3);
}

// A number counts only if the whole text is one: "1.5" is not cut to 1, and 99999999999 does not
// fit an int, so both give 7. Blanks around the digits are allowed. A flag is off for 0 and on for
// other numbers, including -3.
TEST(SettingsStore, MissingOrUnreadableNumbersGiveTheDefault)
{
    const struct
    {
        // No value means the name is never written, which differs from an empty text that is
        // stored but is no number.
        std::optional<QString> stored;
        int integer;  // read with default 7
        bool flag;    // read with default on
    } cases[] = {
        {std::nullopt, 7, true},
        {u""_s, 7, true},
        {u"abc"_s, 7, true},
        {u"1.5"_s, 7, true},
        {u"99999999999"_s, 7, true},
        {u" 12 "_s, 12, true},
        {u"-3"_s, -3, true},
        {u"0"_s, 0, false},
        {u"1"_s, 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.stored.value_or(u"(absent)"_s)));
        // A fresh file for each case, so that "absent" is not answered by the value of the case
        // before.
        TempSettings temp;
        if (c.stored)
            temp.store().writeString(kSection, u"Value"_s, *c.stored);
        const SettingsStore &store = temp.reopen();
        EXPECT_EQ(store.readInteger(kSection, u"Value"_s, 7), c.integer);
        EXPECT_EQ(store.readBool(kSection, u"Value"_s, true), c.flag);
    }
}

TEST(SettingsStore, TextsSurviveTheFile)
{
    TempSettings temp;
    // Many of these hold characters with a meaning in an INI file: commas separate lists, a
    // leading @ marks special values, semicolons start comments, and quotes and backslashes steer
    // the parsing. Unescaped, they would come back changed or cut short.
    const QString texts[] = {u""_s,          u"a, b"_s,        u" padded "_s,
                             u"@at"_s,       u"\"q\""_s,       u"x=y; #z"_s,
                             u"line1\nline2"_s, u"é€ü"_s,        u"back\\slash\\"_s,
                             u"tab\there"_s, u"[Section]"_s,   u"\x01\x7f ctl"_s,
                             u"\"open"_s,    u";lead"_s};
    for (int i = 0; i < int(std::size(texts)); ++i)
        temp.store().writeString(kSection, u"Text"_s + QString::number(i), texts[i]);
    QString everyLatin1;
    // Runs from NUL to U+017F, 384 characters, so it includes the control characters and also
    // letters beyond Latin-1.
    for (char16_t c = 0; c < 0x180; ++c)
        everyLatin1 += QChar(c);
    temp.store().writeString(kSection, u"Every Latin-1"_s, everyLatin1);
    const SettingsStore &store = temp.reopen();
    EXPECT_EQ(store.readString(kSection, u"Every Latin-1"_s, {}), everyLatin1);
    for (int i = 0; i < int(std::size(texts)); ++i) {
        // The default differs from each stored text, so a lost entry cannot pass for an empty one.
        EXPECT_EQ(store.readString(kSection, u"Text"_s + QString::number(i), u"<default>"_s),
                  texts[i])
            << i;
    }
    // A stored empty text is a value, not the default.
    EXPECT_TRUE(store.valueExists(kSection, u"Text0"_s));
    EXPECT_EQ(store.readString(kSection, u"Absent"_s, u"<default>"_s), u"<default>"_s);
    // What QSettings writes always reads whole.
    EXPECT_EQ(SettingsStore::takeSetAsideFiles(), QStringList());
}

TEST(SettingsStore, HandEditedTextWithCommasReadsWhole)
{
    TempSettings temp;
    // Leaves nothing pending that could later be written over the appended lines.
    temp.store().sync();
    {
        QFile file(temp.fileName());
        ASSERT_TRUE(file.open(QIODevice::Append));
        // QSettings takes an unquoted comma as a list separator and would give two items here,
        // "Acme" and "Inc."; the store has to return them as one text.
        file.write("\n[Misc]\nCompany=Acme, Inc.\n");
    }
    EXPECT_EQ(temp.reopen().readString(kSection, u"Company"_s, QString()), u"Acme, Inc."_s);
    // Our own writes keep such a text whole too.
    temp.store().writeString(kSection, u"Other"_s, u"a, b,c"_s);
    EXPECT_EQ(temp.reopen().readString(kSection, u"Other"_s, QString()), u"a, b,c"_s);
}

namespace {

// Sections as QSettings writes them; each damage below comes before them.
const QByteArray kIntact = "[Communications]\n"
                           "Server%20Name=dir.example:23\n\n"
                           "[Login]\n"
                           "LoginID=jsmith\n\n"
                           "[PrefGroups]\n"
                           "PrefGroupLabel0=\"Gold \\\"A\\\" list\"\n\n"
                           "[Printer]\n"
                           "Header=\"Acme; Promotions\"\n";

// Replaces the whole file without the store knowing. A failed ASSERT leaves just this helper, so
// the calling test would still run on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The marker text keeps a file that cannot be opened from looking like an empty one.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The four values each need different decoding: an escaped blank in a name, a plain text, escaped
// quotes, and a semicolon inside quotes that must not start a comment.
void expectIntactValues(const SettingsStore &store, const std::string &what)
{
    EXPECT_EQ(store.readString(u"Communications"_s, u"Server Name"_s, {}), u"dir.example:23"_s)
        << what;
    EXPECT_EQ(store.readString(u"Login"_s, u"LoginID"_s, {}), u"jsmith"_s) << what;
    EXPECT_EQ(store.readString(u"PrefGroups"_s, u"PrefGroupLabel0"_s, {}), u"Gold \"A\" list"_s)
        << what;
    EXPECT_EQ(store.readString(u"Printer"_s, u"Header"_s, {}), u"Acme; Promotions"_s) << what;
}

} // namespace

TEST(SettingsStore, ADamagedFileIsSetAsideAndEverySectionThatReadsIsKept)
{
    const char stray[] = "\x01\x9f\xff \"\x00[\n\xfe=\x80\n\x7f\x1b[2J\n";
    const struct
    {
        const char *what;
        QByteArray damage;
        // The entry that the damage makes unreadable; empty when no particular entry is expected
        // to go.
        QString lostSection, lostName;
    } cases[] = {
        { "stray quote", "[User]\nContact=\"Jo\nTitle=Buyer\n\n", u"User"_s, u"Contact"_s },
        { "stray bytes", QByteArray(stray, sizeof stray - 1), {}, {} },
        { "cut section header", "[Misc\nShow%20List%20Pics=0\n", u"Misc"_s, u"Show List Pics"_s },
        { "control byte", "[User]\nCompany%20Name=Ac\x04me\nTitle=Buyer\n", u"User"_s,
          u"Company Name"_s },
        { "line continued", "[User]\nFax=1\\\nTitle=Buyer\n", u"User"_s, u"Fax"_s },
    };
    for (const auto &c : cases) {
        TempSettings temp;
        // With the damage in front, a reader that gave up at the first bad line would lose all the
        // intact sections.
        const QByteArray original = c.damage + kIntact;
        writeBytes(temp.fileName(), original);

        SettingsStore &store = temp.reopen();
        expectIntactValues(store, c.what);
        if (!c.lostName.isEmpty()) {
            EXPECT_FALSE(store.valueExists(c.lostSection, c.lostName)) << c.what;
        }
        // The loss stops at the bad line. In "line continued" the backslash after Fax=1 would join
        // the next line to it, yet Title must still read as Buyer.
        if (c.lostSection == u"User") {
            EXPECT_EQ(store.readString(u"User"_s, u"Title"_s, {}), u"Buyer"_s) << c.what;
        }

        // The file as it was lies next to it, and is reported once.
        const QStringList aside = SettingsStore::takeSetAsideFiles();
        ASSERT_EQ(aside.size(), 1) << c.what;
        EXPECT_TRUE(aside[0].startsWith(temp.fileName() + u".damaged-"_s)) << c.what;
        // The copy holds the damaged bytes unchanged, so what could not be read can still be
        // recovered by hand.
        EXPECT_EQ(readBytes(aside[0]), original) << c.what;

        // Saving keeps what was read, and the next start finds nothing amiss.
        store.writeString(u"Misc"_s, u"Saved"_s, u"1"_s);
        // Reopening shows that the rescued values were saved along with the new one, not merely
        // held in memory.
        expectIntactValues(temp.reopen(), c.what);
        EXPECT_EQ(temp.store().readString(u"Misc"_s, u"Saved"_s, {}), u"1"_s) << c.what;
        EXPECT_EQ(SettingsStore::takeSetAsideFiles(), QStringList()) << c.what;
    }
}

TEST(SettingsStore, HandEditedFilesThatReadWholeAreLeftAlone)
{
    QByteArray crlf = kIntact;
    crlf.replace("\n", "\r\n");
    QByteArray indented = kIntact;
    // Indents each line after the first, section headers and blank lines included.
    indented.replace("\n", "\n  ");
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        { "byte-order mark", "\xEF\xBB\xBF" + kIntact },
        { "CR LF", crlf },
        { "comments", "; written by hand\n" + kIntact + "; the end\n" },
        { "indented", indented },
        { "spelled out", "[Misc]\nShow List Pics = 0 \n" + kIntact },
    };
    for (const auto &c : cases) {
        TempSettings temp;
        writeBytes(temp.fileName(), c.bytes);
        expectIntactValues(temp.reopen(), c.what);
        EXPECT_EQ(SettingsStore::takeSetAsideFiles(), QStringList()) << c.what;
        // Reading alone must not rewrite the file, so the user's comments, line ends and spacing
        // stay as they were.
        EXPECT_EQ(readBytes(temp.fileName()), c.bytes) << c.what;
    }
}

TEST(SettingsStore, ASecondDamageTheSameDayIsKeptBesideTheFirst)
{
    TempSettings temp;
    writeBytes(temp.fileName(), "bad\n" + kIntact);
    temp.reopen();
    // Overwrites whatever the first rescue left at this path, so that a second one is needed.
    writeBytes(temp.fileName(), "worse\n" + kIntact);
    temp.reopen();
    // Asked once after both rescues: the list grows across reopenings and keeps their order.
    const QStringList aside = SettingsStore::takeSetAsideFiles();
    ASSERT_EQ(aside.size(), 2);
    EXPECT_NE(aside[0], aside[1]);
    EXPECT_EQ(readBytes(aside[0]), "bad\n" + kIntact);
    EXPECT_EQ(readBytes(aside[1]), "worse\n" + kIntact);
}

// Opening a pipe for reading can block until someone writes to it, so the store has to find out
// what lies at the path before opening it.
TEST(SettingsStore, APipeInPlaceOfTheFileIsMovedAsideUnopened)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"TAVO-Zidede.ini"_s);
    PipeWatch pipe(path);
    ASSERT_TRUE(pipe.made());

    auto store = SettingsStore::atFile(path);
    EXPECT_EQ(store->readString(u"Login"_s, u"LoginID"_s, u"<default>"_s), u"<default>"_s);
    store->writeString(u"Login"_s, u"LoginID"_s, u"jsmith"_s);
    EXPECT_TRUE(store->sync());
    // The store is destroyed before the pipe is checked, so that anything it does on closing is
    // covered too.
    store.reset();
    EXPECT_FALSE(pipe.released());

    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(SettingsStore::atFile(path)->readString(u"Login"_s, u"LoginID"_s, {}), u"jsmith"_s);
    const QStringList aside = SettingsStore::takeSetAsideFiles();
    ASSERT_EQ(aside.size(), 1);
    // Still there but not a regular file: the pipe itself was moved, not copied into a file.
    EXPECT_TRUE(QFileInfo(aside[0]).exists() && !QFileInfo(aside[0]).isFile());
}

TEST(SettingsStore, AFileTooLargeToReadIsMovedAsideWhole)
{
    TempSettings temp;
    // 5 << 20 is 5,242,880 bytes in a single value. The intact sections come first and are still
    // read, while the huge entry is dropped.
    const QByteArray original = kIntact + "[Misc]\nBig=" + QByteArray(5 << 20, 'x') + '\n';
    writeBytes(temp.fileName(), original);

    expectIntactValues(temp.reopen(), "too large");
    EXPECT_FALSE(temp.store().valueExists(u"Misc"_s, u"Big"_s));
    const QStringList aside = SettingsStore::takeSetAsideFiles();
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(readBytes(aside[0]), original);
}

TEST(SettingsStore, TheUsersStoreLivesInTheConfigurationFolder)
{
    // There is no fallback for an unset variable, so the test run has to set XDG_CONFIG_HOME.
    const QString expected = qEnvironmentVariable("XDG_CONFIG_HOME") + u"/TAVO/TAVO-Zidede.conf"_s;
    EXPECT_EQ(SettingsStore().fileName(), expected);
}
