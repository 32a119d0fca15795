// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/secretstore.h"

SecretStore::~SecretStore() = default;
