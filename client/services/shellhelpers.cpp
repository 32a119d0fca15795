// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/services/shellhelpers.h"

#include "client/base/folderfiles.h"
#include "client/base/folders.h"
#include "client/base/messageboxes.h"
#include "client/net/sessioncalls.h"
#include "client/net/tcm.h"
#include "common/startprogram.h"
#include "common/win1252codec.h"
#include "platform/desktopshell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <memory>
#include <optional>

namespace {

const auto kRedirectService = QStringLiteral("https://www.tavozidede.com/redirect.php");
const auto kMailProblem = QStringLiteral("Problem Sending Message");
constexpr int kMaxMailLink = 1023;

bool startsWithNoCase(const QString &text, QLatin1StringView prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

// One address and nothing that could add a header, a second recipient list or an option.
bool isPlainMailAddress(const QString &address)
{
    const qsizetype at = address.indexOf(u'@');
    if (at <= 0 || at == address.size() - 1 || address.indexOf(u'@', at + 1) >= 0)
        return false;
    if (address.startsWith(u'-'))
        return false;
    for (const QChar c : address) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSpace())
            return false;
        if (c == u'?' || c == u'&' || c == u'%' || c == u'#')
            return false;
    }
    return true;
}

// Cut to the length limit without leaving half an escape at the end.
QString cutLink(QString link, qsizetype limit)
{
    if (link.size() <= limit)
        return link;
    link.truncate(limit);
    const qsizetype percent = link.lastIndexOf(u'%');
    if (percent >= 0 && percent > link.size() - 3)
        link.truncate(percent);
    return link;
}

QString encodeForLink(const QString &text)
{
    return QString::fromUtf8(UrlEncode(text.toUtf8()));
}

// A mailto link given as a web link: its address and subject go through OpenMailTo's checks.
bool openMailLink(const QString &link)
{
    const QString rest = link.mid(int(sizeof("mailto:") - 1));
    const qsizetype question = rest.indexOf(u'?');
    const QString address = QUrl::fromPercentEncoding(rest.left(question).toUtf8());
    QString subject;
    if (question >= 0) {
        const QUrlQuery query(rest.mid(question + 1));
        subject = query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
    }
    return OpenMailTo(address, subject);
}

bool isWebLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

// The folders of attachment copies made in this run, removed at exit by UnloadMapi.
QStringList &mailCopyFolders()
{
    static QStringList folders;
    return folders;
}

// Where attachments are copied: this run's temporary folder, or one of our own before the
// working folders exist.
QString mailCopyRoot()
{
    if (!SessionTempDir.isEmpty() && QFileInfo(SessionTempDir).isDir())
        return SessionTempDir;
    static std::unique_ptr<QTemporaryDir> own;
    if (!own)
        own = std::make_unique<QTemporaryDir>();
    return own->isValid() ? own->path() : QString();
}

// Removes what is at path without following a link; true when nothing is left there.
bool clearName(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        QFile::remove(path); // the link itself
    } else if (info.isFile()) {
        ClearReadOnly(path);
        QFile::remove(path);
    }
    const QFileInfo after(path);
    return !after.exists() && !after.isSymLink();
}

// The receiver's name of an attachment as a plain file name; fallback when nothing is left.
QString safeFileName(const QString &name, const QString &fallback)
{
    QString result = name.mid(qMax(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    for (QChar &c : result) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'_';
    }
    result = result.trimmed();
    if (result.isEmpty() || result == u"." || result == u"..")
        return fallback;
    return result;
}

// Copies each attachment, under the name the receiver is to see, into a fresh folder of its
// own: the mail program reads the files after we return, and the callers delete theirs then.
// Empty on failure, with what failed in *problem.
QStringList copyAttachments(int count, const QStringList &paths, const QStringList &names,
                            QString *problem)
{
    const QString root = mailCopyRoot();
    std::optional<QTemporaryDir> folder;
    if (!root.isEmpty())
        folder.emplace(root + QStringLiteral("/mail-XXXXXX"));
    if (!folder || !folder->isValid()) {
        *problem
            = QStringLiteral("No temporary folder could be made for the email attachments.");
        return {};
    }

    QStringList copies;
    // A count larger than the lists stops at the first missing path.
    for (int i = 0; i < count; ++i) {
        const QString source = paths.value(i);
        const QFileInfo info(source);
        const QString name = safeFileName(names.value(i), info.fileName());
        const QString subfolder = folder->path() + u'/' + QString::number(i + 1);
        const QString copy = subfolder + u'/' + name;
        if (source.isEmpty() || !info.isFile() || !QDir().mkpath(subfolder)
            || !QFile::copy(source, copy)) {
            *problem = QStringLiteral("Couldn't copy the file ") + source
                + QStringLiteral(" to attach it to the email message.");
            return {};
        }
        copies << copy;
    }
    folder->setAutoRemove(false);
    mailCopyFolders() << folder->path();
    return copies;
}

} // namespace

bool IsWebLink(const QString &link)
{
    return isWebLink(QUrl(link.trimmed(), QUrl::StrictMode));
}

bool OpenUrl(const QString &link, bool redirect)
{
    if (link.isEmpty())
        return false;

    QString completed = link;
    const bool hasScheme = startsWithNoCase(link, QLatin1StringView("http://"))
        || startsWithNoCase(link, QLatin1StringView("https://"))
        || startsWithNoCase(link, QLatin1StringView("file://"))
        || startsWithNoCase(link, QLatin1StringView("mailto:"))
        || startsWithNoCase(link, QLatin1StringView("ftp://"));
    if (!hasScheme)
        completed.prepend(QStringLiteral("http://"));

    if (startsWithNoCase(completed, QLatin1StringView("mailto:")))
        return openMailLink(completed);
    // file and ftp links, and anything that does not parse as a web address, stay closed.
    if (!isWebLink(QUrl(completed, QUrl::TolerantMode)))
        return false;

    QString target = completed;
    if (redirect) {
        target = kRedirectService + QStringLiteral("?Source=TAVO_Online&Link=")
            + encodeForLink(completed);
    }
    DesktopShell::instance().openUrl(QUrl(target, QUrl::TolerantMode));
    return true;
}

bool OpenMailTo(const QString &address, const QString &subject)
{
    if (address.isEmpty() || !isPlainMailAddress(address))
        return false;

    QString link = QStringLiteral("mailto:") + address.toLower() + u'?';
    if (!subject.isEmpty())
        link += QStringLiteral("subject=") + encodeForLink(subject) + u'&';
    link += QStringLiteral("body=");
    DesktopShell::instance().openUrl(QUrl(cutLink(link, kMaxMailLink), QUrl::TolerantMode));
    return true;
}

QString FreshAttachmentPath(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/'))
        return {};
    const QString root = mailCopyRoot();
    if (root.isEmpty())
        return {};
    const QString path = root + u'/' + name;
    return clearName(path) ? path : QString();
}

bool SendMapiMail(const QString &recipient, const QString &subject, const QString &body,
                  int attachmentCount, const QString &attachmentPaths,
                  const QString &attachmentNames)
{
    QStringList attachments;
    if (attachmentCount > 0) {
        const QStringList paths = attachmentPaths.split(u'\t');
        const QStringList names = attachmentNames.split(u'\t');
        for (int i = 0; i < attachmentCount && i < names.size(); ++i)
            DeleteAolTempCopy(names.at(i));
        QString problem;
        attachments = copyAttachments(attachmentCount, paths, names, &problem);
        // As when the attachments cannot be prepared, the message still goes, without them.
        if (attachments.isEmpty())
            ShowWarningBox(kMailProblem, problem);
    }

    // The mail program only takes addresses; a name is left for the user to fill in.
    const QString to = isPlainMailAddress(recipient) ? recipient : QString();
    switch (DesktopShell::instance().composeMail(to, subject, body, attachments)) {
    case DesktopShell::MailResult::Started:
        return true;
    case DesktopShell::MailResult::ToolMissing:
        ShowWarningBox(kMailProblem,
                       QStringLiteral("The xdg-email program could not be found.  Please install "
                                      "xdg-utils to send email messages."));
        return false;
    case DesktopShell::MailResult::Failed:
        break;
    }
    ShowWarningBox(kMailProblem,
                   QStringLiteral("I couldn't start xdg-email to connect with your email client "
                                  "software."));
    return false;
}

void UnloadMapi()
{
    // Nothing stays loaded; what is left of this run's mails are the attachment copies, which
    // would keep the session folder from being removed.
    for (const QString &folder : std::as_const(mailCopyFolders()))
        QDir(folder).removeRecursively();
    mailCopyFolders().clear();
}

QByteArray UrlEncode(const QByteArray &text)
{
    static constexpr QByteArrayView kEncoded("\n\r !\"#$%&+,./:;<=>?@[\\]^{|}~");
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        if (kEncoded.contains(c)) {
            const auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        } else {
            encoded += c;
        }
    }
    return encoded;
}

bool DeleteAolTempCopy(const QString &)
{
    return false;
}

QString ReaderDownloadPage()
{
    return QStringLiteral("https://get.adobe.com/reader/");
}

bool EmailStoreLink(const QString &subject, const QString &itemText)
{
    if (!CM || !CM->EnsureConnected())
        return false;
    const QByteArray base = calls::webLinkBase(*CM, WebLinkSite::Store).value;
    if (base.isEmpty()) {
        ShowInfoBox(QStringLiteral("Vendlane Not Active"),
                    QStringLiteral(
                        "To use this feature, you need to have an active TAVO Pagora website and "
                        "a TAVO Vendlane subscription.  Vendlane gives you the ability to add end "
                        "user product searching and e-commerce capabilities to your own website.  "
                        "Please contact us for more information."));
        return false;
    }
    const QString body = QStringLiteral("\r\n\n") + Win1252Codec::toUnicode(base)
        + QStringLiteral("/search/itemnum=") + itemText + u'\n';
    SendMapiMail(QString(), subject, body, 0, QString(), QString());
    return true;
}

bool ShellOpenFile(const QString &path, const QString &verb)
{
    DesktopShell::FileResult result = DesktopShell::FileResult::Failed;
    if (verb.isEmpty() || verb.compare(u"open", Qt::CaseInsensitive) == 0) {
        // The desktop's opener starts whether or not a program takes the file's type, and
        // then fails where the user sees nothing: ask first.
        if (DesktopShell::instance().openHandler(path) == DesktopShell::Handler::Missing)
            result = DesktopShell::FileResult::NoHandler;
        else
            result = DesktopShell::instance().openFile(path, DesktopShell::FileAction::Open);
    } else if (verb.compare(u"print", Qt::CaseInsensitive) == 0)
        result = DesktopShell::instance().openFile(path, DesktopShell::FileAction::Print);

    switch (result) {
    case DesktopShell::FileResult::Done:
        return true;
    case DesktopShell::FileResult::NotFound:
        ShowWarningBox(QStringLiteral("File Not Found"),
                       QStringLiteral("The file ") + path + QStringLiteral(" could not be found."));
        return false;
    case DesktopShell::FileResult::AccessDenied:
        ShowWarningBox(
            QStringLiteral("Access Denied"),
            QStringLiteral("The file ") + path
                + QStringLiteral(" could not be opened because access has been denied."));
        return false;
    case DesktopShell::FileResult::NoHandler:
        ShowWarningBox(QStringLiteral("Reader Not Found"),
                       QStringLiteral("Adobe Acrobat or Adobe Reader is required to view or print "
                                      "this file.  Please visit ")
                           + ReaderDownloadPage()
                           + QStringLiteral(" to install Adobe Reader and then try again."));
        return false;
    case DesktopShell::FileResult::Failed:
        break;
    }
    ShowWarningBox(QStringLiteral("Error Opening File"),
                   QStringLiteral("There was an error opening the file ") + path + u'.');
    return false;
}

bool LaunchDesignStudio(const QStringList &arguments)
{
    const QString program = GetExeDir() + QStringLiteral("tavodesign");
    if (!QFileInfo::exists(program)) {
        ShowWarningBox(QStringLiteral("TAVO Mocklane not found"),
                       QStringLiteral("The TAVO Mocklane could not be found.  Please re-start "
                                      "TAVO Zidede and connect to update your software."));
        return false;
    }
    QString failure;
    if (!StartProgram(program, arguments, false, &failure)) {
        ShowWarningBox(QString::fromLatin1(kStartProgramFailureCaption), failure);
        return false;
    }
    return true;
}
