// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/retouch/tpgpreviewbackup.h"

namespace studio {
} // namespace studio
