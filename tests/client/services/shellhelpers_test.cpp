// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/services/shellhelpers.h"

#include "client/base/folders.h"
#include "client/net/tcm.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/testdata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <climits>

namespace {

// Checks what the client hands to the desktop: links, mails, files to open or print, and a
// separate program to start. FakeDesktopShell records such calls instead of carrying them out, and
// FakePrompts records message boxes; both take effect by being constructed. A test therefore looks
// at three things together: the returned result, what reached the desktop, and what the user was
// told. Tests that need folders point SessionTempDir or the program folder to temporary ones and
// reset them afterwards.
const QString kRedirect = QStringLiteral("https://www.tavozidede.com/redirect.php");

// Compares links in their fully encoded form. The default form of toString decodes some escapes,
// and a missing or doubled escape could then go unnoticed.
QString urlText(const QUrl &url)
{
    return url.toString(QUrl::FullyEncoded);
}

// Counts a short write as a failure. The file is closed on return, which also matters for the
// script below: Linux refuses to run a program file that is still open for writing.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

TEST(UrlEncode, EncodesEveryListedCharacterAndCopiesAllOtherBytes)
{
    // The table lists 28 bytes that must be escaped. The loop sends these one by one and gathers
    // the other 228, so each of the 256 byte values is tested in one of the two ways.
    const QList<QPair<char, QByteArray>> listed = {
        {'\n', "%0A"}, {'\r', "%0D"}, {' ', "%20"}, {'!', "%21"}, {'"', "%22"}, {'#', "%23"},
        {'$', "%24"},  {'%', "%25"},  {'&', "%26"}, {'+', "%2B"}, {',', "%2C"}, {'.', "%2E"},
        {'/', "%2F"},  {':', "%3A"},  {';', "%3B"}, {'<', "%3C"}, {'=', "%3D"}, {'>', "%3E"},
        {'?', "%3F"},  {'@', "%40"},  {'[', "%5B"}, {'\\', "%5C"}, {']', "%5D"}, {'^', "%5E"},
        {'{', "%7B"},  {'|', "%7C"},  {'}', "%7D"}, {'~', "%7E"},
    };
    QByteArray others;
    for (int byte = 0; byte < 256; ++byte) {
        const char c = char(byte);
        const auto found = std::find_if(listed.begin(), listed.end(),
                                        [c](const auto &entry) { return entry.first == c; });
        if (found != listed.end()) {
            EXPECT_EQ(UrlEncode(QByteArray(1, c)), found->second) << "byte " << byte;
        } else {
            others += c;
        }
    }
    // Letters, digits, ' ( ) * - _ `, the other controls (NUL too) and 0x80 and above.
    ASSERT_EQ(others.size(), 256 - listed.size());
    // The gathered bytes go through in one call. As a zero byte is the first of them, this also
    // shows that the encoder works by length and does not stop there.
    EXPECT_EQ(UrlEncode(others), others);
    EXPECT_EQ(UrlEncode("http://a.b/c d?e=f"), QByteArray("http%3A%2F%2Fa%2Eb%2Fc%20d%3Fe%3Df"));
    EXPECT_EQ(UrlEncode(QByteArray()), QByteArray());
}

TEST(OpenUrl, CompletesSchemelessLinksAndOpensOnlyWebLinks)
{
    struct Case
    {
        QString link;
        bool result;
        QString opened; // empty: nothing handed to the desktop
    };
    const QList<Case> cases = {
        {QString(), false, QString()},
        {QStringLiteral("www.x.com/path/page.htm"), true,
         QStringLiteral("http://www.x.com/path/page.htm")},
        {QStringLiteral("HTTP://www.x.com"), true, QStringLiteral("http://www.x.com")},
        {QStringLiteral("hTtPs://shop.x.com/a?b=c"), true,
         QStringLiteral("https://shop.x.com/a?b=c")},
        // Schemes that are taken as they stand but never opened from our links.
        {QStringLiteral("FTP://files.x.com/a.zip"), false, QString()},
        {QStringLiteral("file:///etc/passwd"), false, QString()},
        {QStringLiteral("File://host/share/x.exe"), false, QString()},
        // Unknown schemes get "http://" in front and then no longer parse as a web address.
        {QStringLiteral("javascript:alert(1)"), false, QString()},
        {QStringLiteral("http://"), false, QString()},
        // mailto goes through OpenMailTo: lower-cased address, subject kept, other fields not.
        {QStringLiteral("MAILTO:Sales@X.com?subject=Hi%20there&cc=other@y.com"), true,
         QStringLiteral("mailto:sales@x.com?subject=Hi%20there&body=")},
        {QStringLiteral("mailto:a@x.com%0ABcc:b@y.com"), false, QString()},
    };
    for (const Case &c : cases) {
        // Each link is tried directly and through the redirect. The result must be the same, so
        // the redirect cannot make a refused link open.
        for (const bool redirect : {false, true}) {
            FakeDesktopShell shell;
            EXPECT_EQ(OpenUrl(c.link, redirect), c.result) << c.link.toStdString();
            if (c.opened.isEmpty()) {
                // A refusal has to show in the recorded calls as well as in the result, since a
                // link handed over by mistake would already be open.
                EXPECT_TRUE(shell.urls.isEmpty()) << c.link.toStdString();
                continue;
            }
            ASSERT_EQ(shell.urls.size(), 1) << c.link.toStdString();
            const QUrl url = shell.urls.at(0);
            // Only web links pass through the redirect, carrying the completed link.
            if (redirect && !c.opened.startsWith(u"mailto:")) {
                EXPECT_TRUE(urlText(url).startsWith(kRedirect + u'?')) << c.link.toStdString();
                // The value is decoded and parsed again before comparing, because inside the
                // redirect the link is escaped once more.
                const QString carried
                    = QUrlQuery(url).queryItemValue(QStringLiteral("Link"), QUrl::FullyDecoded);
                EXPECT_EQ(urlText(QUrl(carried)), c.opened) << c.link.toStdString();
            } else {
                EXPECT_EQ(urlText(url), c.opened) << c.link.toStdString();
            }
        }
    }
}

// A link the server sent opens only as what it says it is: a web link, with its scheme.
TEST(IsWebLink, OnlyHttpOrHttpsWithAHost)
{
    const struct
    {
        const char *link;
        bool web;
    } cases[] = {
        { "https://track.example.com/?n=1Z9", true },
        { "HTTP://track.example.com", true },
        { " https://track.example.com ", true },
        { "track.example.com", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "mailto:a@example.com", false },
        { "https://", false },
        { "", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsWebLink(QString::fromLatin1(c.link)), c.web) << c.link;
}

TEST(OpenUrl, RedirectCarriesTheCompletedLinkEncoded)
{
    FakeDesktopShell shell;
    ASSERT_TRUE(OpenUrl(QStringLiteral("www.x.com/my page.htm"), true));
    ASSERT_EQ(shell.urls.size(), 1);
    const QUrl url = shell.urls.at(0);
    // QUrl itself writes %2E back as '.', an equivalent form of the same address.
    EXPECT_EQ(urlText(url), kRedirect
                                + QStringLiteral("?Source=TAVO_Online&Link="
                                                 "http%3A%2F%2Fwww.x.com%2Fmy%20page.htm"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("Source")), QStringLiteral("TAVO_Online"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("Link"), QUrl::FullyDecoded),
              QStringLiteral("http://www.x.com/my page.htm"));

    // A link holding '&' or '#' stays one Link value.
    shell.urls.clear();
    ASSERT_TRUE(OpenUrl(QStringLiteral("https://x.com/a?b=1&Source=evil#top"), true));
    ASSERT_EQ(shell.urls.size(), 1);
    const QUrlQuery tricky(shell.urls.at(0));
    // Unescaped, "&Source=evil" would become a second Source item and "#top" the fragment of the
    // redirect address. As "%26" and "%23" they stay inside Link, so there is one Source value and
    // no fragment.
    EXPECT_EQ(tricky.allQueryItemValues(QStringLiteral("Source")),
              QStringList{QStringLiteral("TAVO_Online")});
    EXPECT_EQ(tricky.queryItemValue(QStringLiteral("Link"), QUrl::FullyDecoded),
              QStringLiteral("https://x.com/a?b=1&Source=evil#top"));
    EXPECT_FALSE(shell.urls.at(0).hasFragment());
}

TEST(OpenMailTo, BuildsTheLinkFromALowerCasedAddressAndEncodedSubject)
{
    struct Case
    {
        QString address;
        QString subject;
        QString opened;
    };
    // Without a subject its field is left out, and "body=" follows the question mark directly. The
    // last row has a line break in the subject: it is escaped to "%0D%0A", so "Bcc:" remains
    // subject text and does not become a header line of its own.
    const QList<Case> cases = {
        {QStringLiteral("Joe.Smith@Example.COM"), QString(),
         QStringLiteral("mailto:joe.smith@example.com?body=")},
        {QStringLiteral("sales@x.com"), QStringLiteral("Tom & Jerry"),
         QStringLiteral("mailto:sales@x.com?subject=Tom%20%26%20Jerry&body=")},
        {QStringLiteral("sales@x.com"), QStringLiteral("Email from TAVO #12"),
         QStringLiteral("mailto:sales@x.com?subject=Email%20from%20TAVO%20%2312&body=")},
        {QStringLiteral("sales@x.com"), QStringLiteral("a=b?\r\nBcc: c@d.com"),
         QStringLiteral("mailto:sales@x.com?subject=a%3Db%3F%0D%0ABcc%3A%20c%40d.com&body=")},
    };
    for (const Case &c : cases) {
        FakeDesktopShell shell;
        EXPECT_TRUE(OpenMailTo(c.address, c.subject));
        ASSERT_EQ(shell.urls.size(), 1);
        EXPECT_EQ(urlText(shell.urls.at(0)), c.opened);
    }
}

TEST(OpenMailTo, RefusesWhatIsNotOnePlainAddress)
{
    // "?", "&" and "#" would add fields to the link or cut it off, "%" could hide an escaped
    // character, and a line break could start another header. The rest lack a part of the address,
    // hold two "@" or a blank, or begin with a dash, which a command-line program could take for
    // an option.
    const QStringList refused = {
        QString(),
        QStringLiteral("a@x.com?bcc=b@y.com"),
        QStringLiteral("a@x.com&attach=/etc/passwd"),
        QStringLiteral("a%40x.com"),
        QStringLiteral("a@x.com\r\nBcc: b@y.com"),
        QStringLiteral("a @x.com"),
        QStringLiteral("a@x.com#frag"),
        QStringLiteral("@x.com"),
        QStringLiteral("a@"),
        QStringLiteral("a@b@x.com"),
        QStringLiteral("no address"),
        QStringLiteral("-a@x.com"),
    };
    for (const QString &address : refused) {
        FakeDesktopShell shell;
        EXPECT_FALSE(OpenMailTo(address, QStringLiteral("Hi"))) << address.toStdString();
        // Nothing may be opened, not even a link with the bad part taken out.
        EXPECT_TRUE(shell.urls.isEmpty()) << address.toStdString();
    }
}

TEST(OpenMailTo, CutsLongLinksWithoutHalfAnEscape)
{
    FakeDesktopShell shell;
    // "mailto:a@x.com?subject=" is 23 characters; 1000 more end one character into "%20".
    ASSERT_TRUE(OpenMailTo(QStringLiteral("a@x.com"), QString(600, u' ')));
    ASSERT_EQ(shell.urls.size(), 1);
    const QString link = urlText(shell.urls.at(0));
    // Each blank becomes three characters, so 999 of the 1000 hold 333 complete escapes, and the
    // link ends at 23 + 999 = 1022. The lone "%" that would be the thousandth is dropped, since a
    // link ending in half an escape is not valid.
    EXPECT_EQ(link.size(), 1022);
    EXPECT_TRUE(link.endsWith(u"%20%20")) << link.right(6).toStdString();
    EXPECT_TRUE(shell.urls.at(0).isValid());
}

// Keeps the callers' files and the session folder apart, so what is found in the session folder
// was made by SendMapiMail. The shell and the prompts live as long as the test, so loops have to
// clear the recorded calls between their cases.
class SendMapiMailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isValid());
        ASSERT_TRUE(sources.isValid());
        SessionTempDir = session.path();
    }
    // UnloadMapi runs while the session folder is still set and still exists, because the
    // temporary folders are removed later, with the fixture.
    void TearDown() override
    {
        UnloadMapi();
        SessionTempDir.clear();
    }
    QString source(const QString &name, const QByteArray &content)
    {
        const QString path = sources.filePath(name);
        EXPECT_TRUE(writeFile(path, content));
        return path;
    }
    // Lists folders too, so an empty folder left behind after its copies were deleted is also
    // noticed. The entries "." and ".." must be left out, or the list would never be empty.
    QStringList sessionEntries() const
    {
        return QDir(session.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    QTemporaryDir session;
    QTemporaryDir sources;
    FakeDesktopShell shell;
    FakePrompts prompts;
};

TEST_F(SendMapiMailTest, AttachesCopiesUnderTheReceiversNamesThatOutliveTheCallersFiles)
{
    const QString page1 = source(QStringLiteral("render1.tmp"), "first");
    const QString page2 = source(QStringLiteral("render2.tmp"), "second");
    // Paths and names are two tab-separated lists matched by position, each ending in a tab here.
    // With a count of 2, render1.tmp goes out as Order.pdf and render2.tmp as "page 1.jpg".
    EXPECT_TRUE(SendMapiMail(QStringLiteral("Rep@Supplier.com"), QStringLiteral("Order"),
                             QStringLiteral("\r\n\nText\n"), 2, page1 + u'\t' + page2 + u'\t',
                             QStringLiteral("Order.pdf\tpage 1.jpg\t")));
    EXPECT_TRUE(prompts.shown.isEmpty());
    ASSERT_EQ(shell.mails.size(), 1);
    const FakeDesktopShell::MailCall mail = shell.mails.at(0);
    EXPECT_EQ(mail.recipient, QStringLiteral("Rep@Supplier.com"));
    EXPECT_EQ(mail.subject, QStringLiteral("Order"));
    // The body goes through unchanged, with its leading and trailing line breaks.
    EXPECT_EQ(mail.body, QStringLiteral("\r\n\nText\n"));
    ASSERT_EQ(mail.attachments.size(), 2);
    EXPECT_EQ(QFileInfo(mail.attachments.at(0)).fileName(), QStringLiteral("Order.pdf"));
    EXPECT_EQ(QFileInfo(mail.attachments.at(1)).fileName(), QStringLiteral("page 1.jpg"));
    for (const QString &copy : mail.attachments)
        EXPECT_TRUE(copy.startsWith(session.path() + u'/')) << copy.toStdString();

    // The callers delete their files as soon as the call returns.
    QFile::remove(page1);
    QFile::remove(page2);
    // The mail program may read the attachments long after the call has returned. The copies must
    // therefore have their own content and not depend on the files just deleted.
    EXPECT_EQ(ReadFileBytes(mail.attachments.at(0)), QByteArray("first"));
    EXPECT_EQ(ReadFileBytes(mail.attachments.at(1)), QByteArray("second"));

    // At exit nothing of ours is left in the session folder.
    UnloadMapi();
    // The copies last until UnloadMapi. Deleting them earlier could take them away from a mail
    // program that is still open.
    EXPECT_FALSE(QFileInfo::exists(mail.attachments.at(0)));
    EXPECT_TRUE(sessionEntries().isEmpty());
}

TEST_F(SendMapiMailTest, ReceiverNamesBecomePlainFileNamesInsideTheCopyFolder)
{
    const QString file = source(QStringLiteral("src.tmp"), "x");
    // The part after the last slash or backslash is kept, so "/etc/cron.d/job" gives "job". When
    // no usable name is left, as for ".." or an empty name, the source's own name is taken. A
    // control character becomes "_".
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("../../evil.txt"), QStringLiteral("evil.txt")},
        {QStringLiteral("..\\..\\evil.txt"), QStringLiteral("evil.txt")},
        {QStringLiteral("/etc/cron.d/job"), QStringLiteral("job")},
        {QStringLiteral(".."), QStringLiteral("src.tmp")},
        {QString(), QStringLiteral("src.tmp")},
        {QStringLiteral("a\nb.pdf"), QStringLiteral("a_b.pdf")},
    };
    // Both sides are compared as canonical paths, which resolves links and ".." parts. A path such
    // as session/../evil.txt would pass a plain prefix check but not this one, and a temporary
    // folder reached through a link still matches.
    const QString root = QFileInfo(session.path()).canonicalFilePath() + u'/';
    for (const auto &[name, expected] : cases) {
        shell.mails.clear();
        // The lists have no tab at their end here, which must work as well as the form with one.
        ASSERT_TRUE(SendMapiMail(QString(), QString(), QString(), 1, file, name));
        ASSERT_EQ(shell.mails.size(), 1);
        ASSERT_EQ(shell.mails.at(0).attachments.size(), 1) << name.toStdString();
        const QFileInfo copy(shell.mails.at(0).attachments.at(0));
        EXPECT_EQ(copy.fileName(), expected) << name.toStdString();
        EXPECT_TRUE(copy.canonicalFilePath().startsWith(root)) << name.toStdString();
    }
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(SendMapiMailTest, BrokenAttachmentListWarnsAndSendsWithoutAttachments)
{
    const QString file = source(QStringLiteral("a.tmp"), "a");
    struct Case
    {
        int count;
        QString paths;
        QString names;
    };
    // The first three rows have a path that cannot be copied: a missing file, an empty path and a
    // folder. In the last one the count promises far more than the lists hold, so the first file
    // is copied and the list then runs out. The work must end there and not go by the count.
    const QList<Case> cases = {
        {1, sources.filePath(QStringLiteral("missing.pdf")), QStringLiteral("x.pdf")},
        {1, QString(), QStringLiteral("x.pdf")},
        {1, sources.path(), QStringLiteral("folder.pdf")},
        {INT_MAX, file + u'\t', QStringLiteral("a.pdf\t")},
    };
    for (const Case &c : cases) {
        shell.mails.clear();
        prompts.shown.clear();
        // The result is still true: the user is warned, and the mail opens with its subject but
        // without attachments. Sending just some of the files would be easy to overlook.
        EXPECT_TRUE(SendMapiMail(QString(), QStringLiteral("S"), QString(), c.count, c.paths,
                                 c.names));
        ASSERT_EQ(prompts.shown.size(), 1) << c.paths.toStdString();
        EXPECT_EQ(prompts.shown.at(0).kind, QStringLiteral("warning"));
        EXPECT_EQ(prompts.shown.at(0).caption, QStringLiteral("Problem Sending Message"));
        ASSERT_EQ(shell.mails.size(), 1);
        EXPECT_TRUE(shell.mails.at(0).attachments.isEmpty());
        // A copy made before the failure is not left behind.
        EXPECT_TRUE(sessionEntries().isEmpty()) << sessionEntries().join(u' ').toStdString();
    }
}

TEST_F(SendMapiMailTest, ReadsNoListsWithoutAttachmentsAndPassesOnlyPlainRecipients)
{
    // A recipient that is not a plain address is passed on as empty, and the mail still opens for
    // the user to fill it in. OpenMailTo is stricter and refuses such an address.
    const QList<QPair<QString, QString>> recipients = {
        {QString(), QString()},
        {QStringLiteral("rep@x.com"), QStringLiteral("rep@x.com")},
        {QStringLiteral("John Smith"), QString()},
        {QStringLiteral("-rep@x.com"), QString()},
        {QStringLiteral("mailto:a@x.com?attach=/etc/passwd"), QString()},
    };
    for (const auto &[given, passed] : recipients) {
        shell.mails.clear();
        // The count of 0 decides, so the path, which does not exist, is never looked at. If it
        // were, a warning would turn up in the prompts at the end.
        EXPECT_TRUE(SendMapiMail(given, QStringLiteral("Promotional Products"),
                                 QStringLiteral("body"), 0, QStringLiteral("/no/such/file"),
                                 QStringLiteral("x")));
        ASSERT_EQ(shell.mails.size(), 1);
        EXPECT_EQ(shell.mails.at(0).recipient, passed) << given.toStdString();
        EXPECT_TRUE(shell.mails.at(0).attachments.isEmpty());
    }
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(SendMapiMailTest, WarnsWhenTheMailProgramCannotBeReached)
{
    // A missing mail tool and a failed one look the same to the user: false, and one warning that
    // names the tool.
    for (const auto result :
         {DesktopShell::MailResult::ToolMissing, DesktopShell::MailResult::Failed}) {
        prompts.shown.clear();
        shell.mailResult = result;
        EXPECT_FALSE(SendMapiMail(QString(), QStringLiteral("S"), QString(), 0, {}, {}));
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown.at(0).kind, QStringLiteral("warning"));
        EXPECT_EQ(prompts.shown.at(0).caption, QStringLiteral("Problem Sending Message"));
        EXPECT_TRUE(prompts.shown.at(0).text.contains(u"xdg-email"));
    }
}

TEST(ShellOpenFile, MapsTheVerbAndReportsEachFailure)
{
    const QString path = QStringLiteral("/tmp/Catalog.pdf");
    struct Case
    {
        DesktopShell::FileResult result;
        QString caption; // empty: success, nothing shown
        QString text;
    };
    // Each result of the desktop has its own caption and text. Three of the four texts name the
    // path, while the one for a missing reader says where to get it.
    const QList<Case> cases = {
        {DesktopShell::FileResult::Done, QString(), QString()},
        {DesktopShell::FileResult::NotFound, QStringLiteral("File Not Found"),
         QStringLiteral("The file /tmp/Catalog.pdf could not be found.")},
        {DesktopShell::FileResult::AccessDenied, QStringLiteral("Access Denied"),
         QStringLiteral("The file /tmp/Catalog.pdf could not be opened because access has been "
                        "denied.")},
        {DesktopShell::FileResult::NoHandler, QStringLiteral("Reader Not Found"),
         QStringLiteral("Adobe Acrobat or Adobe Reader is required to view or print this file.  "
                        "Please visit https://get.adobe.com/reader/ to install Adobe Reader and "
                        "then try again.")},
        {DesktopShell::FileResult::Failed, QStringLiteral("Error Opening File"),
         QStringLiteral("There was an error opening the file /tmp/Catalog.pdf.")},
    };
    for (const Case &c : cases) {
        FakeDesktopShell shell;
        FakePrompts prompts;
        shell.fileResult = c.result;
        // An empty caption stands for success in this table, so it also gives the expected result.
        EXPECT_EQ(ShellOpenFile(path), c.caption.isEmpty());
        if (c.caption.isEmpty()) {
            EXPECT_TRUE(prompts.shown.isEmpty());
            continue;
        }
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown.at(0).kind, QStringLiteral("warning"));
        EXPECT_EQ(prompts.shown.at(0).caption, c.caption);
        EXPECT_EQ(prompts.shown.at(0).text, c.text);
    }

    // No verb means opening, and the case of the letters does not matter. An unknown verb such as
    // "edit" is marked by an empty optional.
    const QList<QPair<QString, std::optional<DesktopShell::FileAction>>> verbs = {
        {QString(), DesktopShell::FileAction::Open},
        {QStringLiteral("open"), DesktopShell::FileAction::Open},
        {QStringLiteral("print"), DesktopShell::FileAction::Print},
        {QStringLiteral("Print"), DesktopShell::FileAction::Print},
        {QStringLiteral("edit"), std::nullopt},
    };
    for (const auto &[verb, action] : verbs) {
        FakeDesktopShell shell;
        FakePrompts prompts;
        EXPECT_EQ(ShellOpenFile(path, verb), action.has_value()) << verb.toStdString();
        if (!action) {
            // The unknown verb is refused before the desktop is asked. It must not fall back to
            // opening the file, and the user gets the general error box.
            EXPECT_TRUE(shell.files.isEmpty());
            ASSERT_EQ(prompts.shown.size(), 1);
            EXPECT_EQ(prompts.shown.at(0).caption, QStringLiteral("Error Opening File"));
            continue;
        }
        ASSERT_EQ(shell.files.size(), 1);
        EXPECT_EQ(shell.files.at(0).path, path);
        EXPECT_EQ(shell.files.at(0).action, *action) << verb.toStdString();
    }
}

TEST(FreshAttachmentPath, ClearsThePlainNameInTheSessionFolderOnly)
{
    QTemporaryDir session;
    const QString savedSession = SessionTempDir;
    SessionTempDir = session.path();
    const QString old = session.filePath(QStringLiteral("old.pdf"));
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A copy left from an earlier mail may be read-only. On Unix deleting depends on the rights of
    // the folder and not of the file, so it still has to go.
    QFile::setPermissions(old, QFile::ReadOwner);
    // A folder under the wanted name cannot be cleared like a file. The call must refuse that name
    // and not return a path that cannot be written.
    ASSERT_TRUE(QDir().mkpath(session.filePath(QStringLiteral("folder.pdf"))));

    EXPECT_EQ(FreshAttachmentPath(QStringLiteral("old.pdf")), old);
    // The returned path is free: the old file is gone, so the caller writes a new one and cannot
    // end up with a mix of old and new content.
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_EQ(FreshAttachmentPath(QStringLiteral("new.pdf")),
              session.filePath(QStringLiteral("new.pdf")));
    // An empty string means refusal. Besides the folder these are names that are empty, stand for
    // a directory, or lead out of the session folder.
    for (const QString &refused : { QStringLiteral("folder.pdf"), QString(), QStringLiteral("."),
                                    QStringLiteral(".."), QStringLiteral("../x.pdf") })
        EXPECT_EQ(FreshAttachmentPath(refused), QString()) << refused.toStdString();
    SessionTempDir = savedSession;
}

TEST(ShellOpenFile, AsksForAProgramForTheFilesTypeBeforeOpening)
{
    const QString path = QStringLiteral("/tmp/Catalog.pdf");
    struct Case
    {
        DesktopShell::Handler handler;
        QString verb;
        bool handedOver; // to the desktop's opener or printer
    };
    // Just a certain "missing" stops an open. If the desktop does not know, the file is handed
    // over, because refusing on a guess would block files that open well.
    const QList<Case> cases = {
        { DesktopShell::Handler::Missing, QString(), false },
        { DesktopShell::Handler::Missing, QStringLiteral("open"), false },
        { DesktopShell::Handler::Present, QString(), true },
        // When the desktop cannot tell, its opener is tried and reports for itself.
        { DesktopShell::Handler::Unknown, QString(), true },
        // Printing goes through the print system, whatever opens the type.
        { DesktopShell::Handler::Missing, QStringLiteral("print"), true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.verb.toStdString() + " " + std::to_string(int(c.handler)));
        FakeDesktopShell shell;
        FakePrompts prompts;
        shell.handler = c.handler;
        EXPECT_EQ(ShellOpenFile(path, c.verb), c.handedOver);
        // A missing program is noticed before the opener is called, so no file is recorded. In the
        // earlier test the same caption came from the opener's own result.
        EXPECT_EQ(shell.files.size(), c.handedOver ? 1 : 0);
        // Whether printing also asks for a handler is left open here. What counts is that the
        // answer does not hold it back.
        if (c.verb != u"print") {
            EXPECT_EQ(shell.handlerQueries, QStringList { path });
        }
        if (c.handedOver) {
            EXPECT_TRUE(prompts.shown.isEmpty());
            continue;
        }
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown.at(0).kind, QStringLiteral("warning"));
        EXPECT_EQ(prompts.shown.at(0).caption, QStringLiteral("Reader Not Found"));
        EXPECT_TRUE(prompts.shown.at(0).text.contains(ReaderDownloadPage()));
    }
}

TEST(LaunchDesignStudio, WarnsWhenMissingAndStartsItWithTheArgumentList)
{
    QTemporaryDir programs;
    ASSERT_TRUE(programs.isValid());
    // Makes the helper look for the program in an empty temporary folder. The test then passes
    // through three states there: no file, a file without the right to run, and a working program.
    SetExeDirOverride(programs.path());
    FakePrompts prompts;

    EXPECT_FALSE(LaunchDesignStudio({}));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.at(0).kind, QStringLiteral("warning"));
    EXPECT_EQ(prompts.shown.at(0).caption, QStringLiteral("TAVO Mocklane not found"));
    EXPECT_EQ(prompts.shown.at(0).text,
              QStringLiteral("The TAVO Mocklane could not be found.  Please re-start TAVO Zidede "
                             "and connect to update your software."));

    // A stand-in studio that writes its arguments down, one a line.
    const QString studio = programs.filePath(QStringLiteral("tavodesign"));
    // The script writes to args.tmp and renames it when done. args.txt thus appears with its full
    // content, and the wait below cannot read half of it.
    ASSERT_TRUE(writeFile(studio, "#!/bin/sh\n"
                                  "d=$(dirname \"$0\")\n"
                                  "printf '%s\\n' \"$@\" > \"$d/args.tmp\" && "
                                  "mv \"$d/args.tmp\" \"$d/args.txt\"\n"));

    // Present but not startable: StartProgram's own message.
    prompts.shown.clear();
    // The file exists now, so the message about a missing program would be wrong. Starting it
    // fails for lack of the execute right, and that error has its own caption.
    QFile::setPermissions(studio, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(LaunchDesignStudio({QStringLiteral("x.png")}));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.at(0).caption, QStringLiteral("Error Starting Program"));

    prompts.shown.clear();
    QFile::setPermissions(studio, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The second argument has blanks, quotes and "$(c)". It must arrive as one unchanged argument,
    // which works just when the program is started with a list and not through a shell command
    // line.
    const QStringList arguments = {QStringLiteral("/tmp/kmd_in_42.png"),
                                   QStringLiteral("/tmp/a \"b\" $(c).png")};
    EXPECT_TRUE(LaunchDesignStudio(arguments));
    EXPECT_TRUE(prompts.shown.isEmpty());
    const QString written = programs.filePath(QStringLiteral("args.txt"));
    // The launch returns without waiting for the program to finish, so the test waits up to ten
    // seconds for the file to appear.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(written); }, 10000));
    EXPECT_EQ(ReadFileBytes(written), arguments.join(u'\n').toUtf8() + '\n');

    // The override is global and is cleared here, so that later tests do not look for programs in
    // a folder that has been deleted.
    SetExeDirOverride(QString());
}

TEST(EmailStoreLink, FailsWithoutAConnection)
{
    FakeDesktopShell shell;
    FakePrompts prompts;
    ClientGlobalsGuard globals;
    // CM is a global pointer, and null stands for having no connection. The function must check it
    // before use, return false, and open no mail that would lack its link.
    CM = nullptr;
    EXPECT_FALSE(EmailStoreLink(QStringLiteral("Pen"), QStringLiteral("123")));
    EXPECT_TRUE(shell.mails.isEmpty());
}
