// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/connectui.h"

#include <utility>

namespace {

// Keeps the window factory in a function-local static, built on first use; MakeConnectUi tests it
// first because calling an empty std::function throws.
ConnectUiFactory &factory()
{
    static ConnectUiFactory installed;
    return installed;
}

} // namespace

void SetConnectUiFactory(ConnectUiFactory installed)
{
    factory() = std::move(installed);
}

std::unique_ptr<ConnectUi> MakeConnectUi(TCM &tcm)
{
    return factory() ? factory()(tcm) : nullptr;
}
