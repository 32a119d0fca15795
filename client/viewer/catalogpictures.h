// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

class QWidget;

// Opens the picture the slot's picture block names (SessionRec::Picture, filled by the caller
// with SetSessionPictureRequest): runs the quality and download dialog, shows the slot's
// catalog page viewer with backForm to return to and nameText starting its caption, and makes
// it the tab's window. showGotoPanel: the go-to panel for catalog and general-information
// pages. False when nothing was shown (cancelled, unavailable, unreadable); the user has been
// told why.
bool OpenCatalogPicture(int slot, QWidget *backForm, const QString &nameText, bool showGotoPanel);
