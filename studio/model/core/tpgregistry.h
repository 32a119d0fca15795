// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgelementinfo.h"
#include "studio/model/core/tpgpropinfo.h"

#include <cstdint>

namespace studio {

// The element and property registries: filled once at start-up, before any document
// exists, and only read afterwards (so they need no lock).

// Raises "Duplicate element with id %d registered".
void RegisterElement(int32_t id, const TpgElementClass &elementClass, const char *name);
// Raises "Duplicate property with id %d registered".
void RegisterProperty(int32_t id, const TpgPropClass &propClass, const char *name,
                      const TpgElementClass &owner, uint8_t flags, const char *defaultText);
const TpgElementInfo *FindElementInfo(int32_t id);
const TpgPropInfo *FindPropInfo(int32_t id);
// The entry of exactly this class (a subclass does not match), or null.
const TpgElementInfo *FindElementInfoByClass(const TpgElementClass &elementClass);

// Registers the element and style classes (ids 1 to 3) and their properties (ids 1 to 4).
// Called once, from RegisterModelClasses (studio/model/scene/tpgsceneclasses.h).
void RegisterCoreClasses();

} // namespace studio
