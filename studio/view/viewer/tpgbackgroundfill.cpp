// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/viewer/tpgbackgroundfill.h"

namespace studio {
} // namespace studio
