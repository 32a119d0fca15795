// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/retouch/tpgcolortools.h"

namespace studio {
} // namespace studio
