// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstdint>

namespace studio {

// The numbers that name element classes and properties in the project file and the
// registries. They are part of the file format: never renumber one. The scene's own ids
// continue these lists in studio/model/scene/tpgsceneids.h.
namespace TpgClassId {
constexpr int32_t Element = 1;
constexpr int32_t Styleable = 2;
constexpr int32_t Style = 3;
} // namespace TpgClassId

namespace TpgPropId {
constexpr int32_t Elements = 1; // the child list
constexpr int32_t Clone = 2;
constexpr int32_t Style = 3;
constexpr int32_t Name = 4;
} // namespace TpgPropId

} // namespace studio
