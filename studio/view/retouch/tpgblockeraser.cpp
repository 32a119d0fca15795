// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/retouch/tpgblockeraser.h"

namespace studio {
} // namespace studio
