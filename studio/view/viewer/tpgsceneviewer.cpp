// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/viewer/tpgsceneviewer.h"

namespace studio {
} // namespace studio
