// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

struct PresentationDocument;
class TCM;

// Names the publisher derives: the auto-save file, a document's title, a web presentation's
// address.

// GetAppDataDir() + "Temp/" + the login made safe for a file name + "_PresPubAutoSave.tpp".
// appDataDir ends with '/'. The auto-save timer writes there; the recovered copy is that name
// + ".old.tpp".
QString AutoSaveFileName(const QString &loginId, const QString &appDataDir);
// The same for Settings.LoginID and GetAppDataDir().
QString AutoSaveFileName();

// True for the auto-save file and its ".old.tpp" copy: a document read from either stays
// untitled, so a save never writes over them.
bool IsAutoSavePath(const QString &path, const QString &autoSaveName);
bool IsAutoSavePath(const QString &path);

// The trimmed project name; else the trimmed customer company, with " - " and the trimmed
// reference number when there is one; else "". safeForFileName drops the characters a file
// name cannot hold (MakeSafeFileName).
QString PresentationTitle(const PresentationDocument &document, bool safeForFileName);

// The address of web presentation id: the user's own presentation site (command WebLinkBase)
// + "/onlpres/" + id when the presentation is shown in the user's Pagora frame and the site
// has a base; otherwise PublicWebPresentationAddress() + id. Without inPagoraFrame the server
// is never asked; a failed connect or request falls back to the public address.
QString WebPresentationLink(TCM *cm, const QString &id, bool inPagoraFrame);
// The same through the process's CM.
QString WebPresentationLink(const QString &id, bool inPagoraFrame);
