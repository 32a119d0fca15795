// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

// The maker's web sites, by path: the public site and the members' site.
QString MakerPage(const QString &path);
QString MemberPage(const QString &path);
