// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/editor/tpgsceneeditor.h"

namespace studio {
} // namespace studio
