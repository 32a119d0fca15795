// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/retouch/tpginpainter.h"

namespace studio {
} // namespace studio
