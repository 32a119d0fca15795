// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/document/presutils.h"

bool GetParagraph(QStringView text, QString &paragraph, int index)
{
    paragraph.clear();
    int separators = 0;
    // A separator is recognised at its final LF and only after at least one character, so
    // a text that starts with CR LF CR LF keeps them in its first paragraph.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i >= 4 && text[i - 3] == u'\r' && text[i - 2] == u'\n' && text[i - 1] == u'\r'
            && text[i] == u'\n') {
            ++separators;
        } else if (separators == index) {
            paragraph += text[i];
        } else if (separators > index) {
            return true;
        }
    }
    return false;
}

QString RemoveFileExtension(QStringView name)
{
    const qsizetype point = name.lastIndexOf(u'.');
    return (point < 0 ? name : name.first(point)).toString();
}

Qt::Alignment AlignmentFromIndex(int index)
{
    switch (index) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}
