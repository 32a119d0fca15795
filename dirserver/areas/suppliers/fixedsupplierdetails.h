// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/suppliers/supplierrows.h"

#include <QList>

#include <optional>

// The profiles, policies, representatives and sample accounts' own information of the fixed
// sample suppliers (Acme 50001, Northwind 50002, Maple Leaf 50003 and the test-only supplier),
// which tests and the demo count on whatever the seed (docs/protocol.md).
namespace FixedSupplierDetails {

// Every fixed supplier has a profile; nothing for another number.
std::optional<SupplierProfile> profile(int supplierId);
// The test-only supplier has no policies on file.
std::optional<SupplierPolicies> policies(int supplierId);
// The fixed representatives, 3001 to 3003.
QList<RepresentativeRow> representatives();
// The fixed suppliers' representatives in their order: supplier number and representative.
QList<std::pair<int, int>> supplierRepresentatives();
QList<OwnSupplierInfo> ownInfo();

} // namespace FixedSupplierDetails
