// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Every way a window leaves the client: web links, mail, opening files, starting the design
// studio. The platform work goes through platform/desktopshell.h, so tests use a fake.
//
// Links reach these from the server and from files, so only http and https links are opened
// in the browser, and mail addresses must be plain addresses; anything else opens nothing.

// Opens a web link in the browser; a link without a scheme is taken as http. With redirect,
// http(s) links pass through the maker's redirect service. A mailto link is opened as
// OpenMailTo does. False for an empty link or one that may not be opened.
bool OpenUrl(const QString &link, bool redirect);
// Whether link names its scheme as http or https and has a host: what a link the server sent
// may be opened as.
bool IsWebLink(const QString &link);
// Opens a new message to address in the user's mail program. False for an empty address or
// one that is not a plain mail address.
bool OpenMailTo(const QString &address, const QString &subject);
// Opens the user's mail program on a new message with attachments (tab-separated paths and
// the names the receiver sees). The files are copied first, so the caller may delete its own
// once this returns. False (after a warning) when the mail program could not be reached.
bool SendMapiMail(const QString &recipient, const QString &subject, const QString &body,
                  int attachmentCount, const QString &attachmentPaths,
                  const QString &attachmentNames);
// Where this run writes a file it is about to attach to a mail: name (a plain file name) in
// the session folder, which only this user writes (before the working folders exist, a
// private folder of this run's own). Whatever had that name there is removed first: a link
// itself, never its target; a file even when read-only. Empty when name is no plain file name
// or is taken by something that cannot be removed, so nothing old is ever attached.
QString FreshAttachmentPath(const QString &name);
// Called once when the main window closes: removes the attachment copies of this run's mails.
void UnloadMapi();
// Percent-encodes the characters that would end or change a link's query value.
QByteArray UrlEncode(const QByteArray &text);
// There is no such mail program here: always false (its folder is unknown).
bool DeleteAolTempCopy(const QString &attachmentName);
// Mails a link to itemText in the user's web store; false when not connected or without a
// store (after telling the user).
bool EmailStoreLink(const QString &subject, const QString &itemText);
// Where mails and messages send a user who has no PDF reader.
QString ReaderDownloadPage();
// Opens (verb empty or "open") or prints ("print") a local file with the program the desktop
// associates with it; false after a warning when that fails or, for opening, when the desktop
// has no program for the file's type.
bool ShellOpenFile(const QString &path, const QString &verb = QString());
// Starts tavodesign from the program folder with the given arguments (none, a picture, or
// a picture and a result path), without waiting. False when it is missing or did not start.
bool LaunchDesignStudio(const QStringList &arguments);
