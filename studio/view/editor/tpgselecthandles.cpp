// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/editor/tpgselecthandles.h"

namespace studio {
} // namespace studio
