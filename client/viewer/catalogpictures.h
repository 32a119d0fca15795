// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/addetailscodec.h"

#include <QByteArray>
#include <QString>

class QWidget;

// Opens the picture the slot's picture block names (SessionRec::Picture, filled by the caller
// with SetSessionPictureRequest): runs the quality and download dialog, shows the slot's
// catalog page viewer with backForm to return to and nameText starting its caption, and makes
// it the tab's window. showGotoPanel: the go-to panel for catalog and general-information
// pages. False when nothing was shown (cancelled, unavailable, unreadable); the user has been
// told why.
bool OpenCatalogPicture(int slot, QWidget *backForm, const QString &nameText, bool showGotoPanel);

// The advertisement's picture pages in the viewer of a new catalog-page tab, which opens only
// once the first page is there. callingForm: the window the ad was clicked in.
void ShowAdPagesInViewer(const AdDetails &ad, QWidget *callingForm);

// Installs the viewer in the session table and the advertisements: a catalog-page tab shows
// its slot's viewer, and advertisement pages open in one. Unregister takes both out again.
void RegisterCatalogViewer();
void UnregisterCatalogViewer();
