// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
// The entry of the web page module (tavowebview), which the program loads the first time it
// shows a publication (PubBrowserModuleFactory).
#include "client/dialogs/pubbrowser.h"
#include "client/webview/webenginepubbrowser.h"

#include <type_traits>

extern "C" Q_DECL_EXPORT PubBrowser *tavoCreatePubBrowser(QWidget *parent)
{
    return new WebEnginePubBrowser(parent);
}

static_assert(std::is_same_v<decltype(&tavoCreatePubBrowser), PubBrowserModuleEntry>);
