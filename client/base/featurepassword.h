// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

struct userrec;
class Prompts;

// The areas of the client the user can protect with his login password; one bit each in
// userrec::PasswordFor and userrec::UnlockedFeatures.
namespace FeatureBit {
inline constexpr int StartUp = 16;
inline constexpr int SupplierInfo = 32;
inline constexpr int NetPrices = 64;
inline constexpr int NetSearchSort = 128;
inline constexpr int OptionsAccountInfo = 256;
// Changing the set of protected features: asked every time, protected or not.
inline constexpr int ProtectedFeatures = 512;
inline constexpr int EditSupplierPersonalInfo = 1024;
inline constexpr int SupplierRequests = 2048;
} // namespace FeatureBit

// The check-point every protected action passes before it acts: true when the caller may go
// on. A feature asks for the password once per run; after a pass it stays unlocked in
// settings.UnlockedFeatures. quiet answers without asking (false when the password would be
// needed), so a window can decide what to show at first. Without a stored password hash
// nothing is ever asked.
bool RequireFeaturePassword(userrec &settings, Prompts &prompts, int featureBit, bool quiet);

// The same on the process's Settings and Prompts.
bool RequireFeaturePassword(int featureBit, bool quiet = false);
