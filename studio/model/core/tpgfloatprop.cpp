// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgfloatprop.h"

#include <QLocale>

namespace studio {

// A floating-point property whose text form uses the C locale, so it reads the same under every
// system language.
const TpgPropClass TpgFloatProp::StaticClass
    = { "TpgFloatProp", &TpgStoredProp::StaticClass, &CreatePropOf<TpgFloatProp> };

std::string TpgFloatProp::GetAsText() const
{
    return QLocale::c().toString(m_value, 'g', 15).toStdString();
}

void TpgFloatProp::SetAsText(TpgElement *element, const std::string &text)
{
    QLocale c = QLocale::c();
    // With group separators rejected, "1,234" is unreadable and stores 0.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = c.toDouble(QString::fromLatin1(text.data(), qsizetype(text.size())), &ok);
    // Also turns the infinity of an overflowing number into 0.
    if (!ok)
        value = 0.0;
    SetValue(element, value);
}

} // namespace studio
