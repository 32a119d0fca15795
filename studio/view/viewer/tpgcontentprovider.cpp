// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/viewer/tpgcontentprovider.h"

namespace studio {
} // namespace studio
