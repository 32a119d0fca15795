// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// Raises the process's soft limit on open descriptors to its hard limit, as far as the system
// lets it: every connection holds one, and the usual soft limit (1024) is reached by a few
// hundred clients. False when the limit could not be read or changed (nothing to do where the
// system has no such limit).
bool RaiseOpenFileLimit();
