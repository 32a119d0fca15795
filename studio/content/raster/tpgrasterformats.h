// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

namespace studio {

// Registers the studio's picture formats in their order (BMP, PNG, GIF, JPEG); once at start.
void RegisterRasterFormats();

} // namespace studio
