// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class TfrmPic;

// What the catalog page viewer asks of parts of the client it may not include (the main
// window's shared commands, help) or that tests replace (the design studio). The program fills
// them; an empty hook does what is said for each.
struct CatalogViewerHooks
{
    // Points the main window's shared commands (Back, page help, Print, Send and its formats,
    // Save as Document) at the viewer. Empty: nothing is bound.
    std::function<void(TfrmPic &viewer)> bindMainActions;
    // Opens the help file at a context. Empty: no help.
    std::function<void(int context)> showHelp;
    // Starts the design studio with an argument list. Empty: LaunchDesignStudioIfBuilt.
    std::function<bool(const QStringList &arguments)> launchDesignStudio;
    // The catalog index: the page chosen for the supplier, given the current one; empty for
    // none. Empty hook: the modal TfrmCatIndex.
    std::function<QByteArray(const QByteArray &currentPage, const QString &nameText,
                             int supplierId)>
        chooseIndexPage;
};

// The process's hooks.
CatalogViewerHooks &catalogViewerHooks();
