// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Where tests stand in for the catalog page viewer's design studio and catalog index; an
// empty hook does what is said for each.
struct CatalogViewerHooks
{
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
