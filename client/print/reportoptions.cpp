// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/print/reportoptions.h"

#include "client/base/featurepassword.h"

// Inverse of ReportTypeTag() for the three known types: 1 gives 'E', which reads back as 1. Tag 0
// and tags outside the range both give 'B'.
char ReportTypeLetter(int tag)
{
    switch (tag) {
    case 1:
        return 'E';
    case 2:
        return 'D';
    default:
        return 'B';
    }
}

// The match is case-sensitive: 'e' counts as unknown and gives 0.
int ReportTypeTag(char letter)
{
    switch (letter) {
    case 'E':
        return 1;
    case 'D':
        return 2;
    default:
        return 0;
    }
}

bool ReportFieldEnabled(int fieldBit, int typeTag)
{
    // The tags rise with the detail of the report, so a comparison is enough: tag 1 offers Nets
    // but not Ratings, tag 2 offers both.
    switch (fieldBit) {
    case ReportField::SuppContact:
    case ReportField::Nets:
    case ReportField::PriceCodes:
        return typeTag > 0;
    case ReportField::ListPrices:
    case ReportField::Ratings:
        return typeTag > 1;
    default:
        return true;
    }
}

QList<int> DetailReportGates(bool netsChecked, bool contactChecked)
{
    QList<int> gates;
    if (netsChecked)
        gates.append(FeatureBit::NetPrices);
    if (contactChecked)
        gates.append(FeatureBit::SupplierInfo);
    return gates;
}

QList<int> ListReportGates(bool typeShown, int typeTag, bool netsChecked, bool contactChecked)
{
    // An empty list means that no feature has to be passed.
    if (!typeShown || typeTag < 1)
        return {};
    return DetailReportGates(netsChecked, contactChecked);
}

QString ReportOptionsCaption(char mode)
{
    switch (mode) {
    case 'P':
        return QStringLiteral("Print Report Options");
    case 'S':
        return QStringLiteral("Email Report Options");
    case 'E':
        return QStringLiteral("Save Report Options");
    default:
        return QStringLiteral("Report Options");
    }
}

bool ReportFieldChecked(int ops, int fieldBit)
{
    // With ops 0x12, Nets (0x02) and Ratings (0x10) are unchecked and ItemNum (0x08) is checked.
    return (ops & fieldBit) == 0;
}

int ReportFieldOps(const QList<OptionCheck> &boxes)
{
    // Built from zero: a bit whose box is not in the list ends up clear, which reads back as
    // included.
    int ops = 0;
    for (const OptionCheck &box : boxes) {
        if (!box.checked)
            ops |= box.bit;
    }
    return ops;
}

bool ClipFieldChecked(int options, int fieldBit)
{
    // The test for 0 comes first, since no bit is set in it and each field would otherwise read as
    // unchecked.
    return options == 0 || (options & fieldBit) != 0;
}

int ClipFieldOptions(const QList<OptionCheck> &boxes)
{
    // Boxes with bits 1 and 4 checked give 5. With none checked the 0 reads back through
    // ClipFieldChecked() as each box checked.
    int options = 0;
    for (const OptionCheck &box : boxes) {
        if (box.checked)
            options |= box.bit;
    }
    return options;
}
