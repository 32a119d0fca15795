// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/sampledata/samplewords.h"

namespace SampleWords {

// Seed and section number together seed the generator, so the same pair gives the same sequence on
// every run, and a draw added to one section leaves the others' numbers alone.
QRandomGenerator stream(quint32 seed, Section section)
{
    const quint32 words[] = { seed, static_cast<quint32>(section) };
    return QRandomGenerator(words);
}

QString companyName(QRandomGenerator &rng)
{
    const QLatin1String first(pick(rng, kNameFirst));
    const QLatin1String second(pick(rng, kNameSecond));
    const QLatin1String suffix(pick(rng, kNameSuffix));
    return first + u' ' + second + u' ' + suffix;
}

// The draw of 0 to 99 is padded to two digits: 7 gives 555-0107.
QString phoneNumber(QRandomGenerator &rng, const char *areaCode)
{
    // 555-0100 to 555-0199 are set aside for fiction.
    return QStringLiteral("(%1) 555-01%2")
        .arg(QLatin1String(areaCode))
        .arg(rng.bounded(100), 2, 10, QLatin1Char('0'));
}

QString domainOf(const QString &companyName)
{
    // The suffix is dropped, so "Summit Awards Inc." and "Summit Awards LLC" share
    // summit-awards.example.com.
    return companyName.section(u' ', 0, 1).toLower().replace(u' ', u'-')
        + QStringLiteral(".example.com");
}

} // namespace SampleWords
