// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/makersites.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Joins path to a fixed site address that already ends in '/', so a leading slash in path would be
// doubled.
const auto kMakerSite = u"https://www.tavozidede.com/"_s;
const auto kMemberSite = u"https://members.tavozidede.com/"_s;

} // namespace

QString MakerPage(const QString &path)
{
    return kMakerSite + path;
}

QString MemberPage(const QString &path)
{
    return kMemberSite + path;
}
