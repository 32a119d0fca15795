// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/viewer/tpgviewer.h"

namespace studio {
} // namespace studio
