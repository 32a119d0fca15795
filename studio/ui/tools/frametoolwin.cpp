// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/tools/frametoolwin.h"

namespace studio {
} // namespace studio
