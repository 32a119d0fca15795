// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/viewer/tpgcursors.h"

namespace studio {
} // namespace studio
