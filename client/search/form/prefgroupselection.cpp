// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/prefgroupselection.h"

#include <QCoreApplication>

// Converts the stored text of a group choice to flags and back, and captions the group check
// boxes. For example, "E0,2" sets Exclude and groups 0 and 2, and formatting that choice gives
// "E0,2" again.
PrefGroupChoice ReadPrefGroupSelection(QStringView text)
{
    PrefGroupChoice choice;
    choice.Exclude = text.startsWith(u'E');
    for (int group = 0; group < PrefGroupChoice::GroupCount; ++group)
        choice.Groups[group] = text.contains(QChar(u'0' + group));
    return choice;
}

QString FormatPrefGroupSelection(const PrefGroupChoice &choice)
{
    QString digits;
    for (int group = 0; group < PrefGroupChoice::GroupCount; ++group) {
        if (!choice.Groups[group])
            continue;
        if (!digits.isEmpty())
            digits += u',';
        digits += QChar(u'0' + group);
    }
    // Exclude alone is not kept: the empty text reads back with Exclude false.
    if (digits.isEmpty())
        return {};
    return choice.Exclude ? u'E' + digits : digits;
}

// The label is joined on after arg has run, so a "%1" inside it stays as typed.
QString PrefGroupBoxCaption(int group, const QString &label)
{
    if (label.isEmpty())
        return QCoreApplication::translate("TfrmGroupSel", "Group &%1").arg(group);
    // An ampersand of the label is shown as it stands, never taken for an accelerator.
    return QCoreApplication::translate("TfrmGroupSel", "Group %1 - ").arg(group)
        + QString(label).replace(u'&', QStringLiteral("&&"));
}
