// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgfloatprop.h"

#include "studio/model/core/tpgstorage.h"

#include <QLocale>

namespace studio {

const TpgPropClass TpgFloatProp::StaticClass
    = { "TpgFloatProp", &TpgStoredProp::StaticClass, &CreatePropOf<TpgFloatProp> };

void TpgFloatProp::SetValue(double value)
{
    const Context context = GetContext();
    if (value == m_value && !context.inherited)
        return;
    Changing(context.element);
    WritableAs<TpgFloatProp>(context.element)->m_value = value;
    Changed(context.element);
}

std::string TpgFloatProp::GetAsText() const
{
    return QLocale::c().toString(m_value, 'g', 15).toStdString();
}

void TpgFloatProp::SetAsText(const std::string &text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = c.toDouble(QString::fromLatin1(text.data(), qsizetype(text.size())), &ok);
    if (!ok)
        value = 0.0;
    SetValue(value);
}

void TpgFloatProp::CopyValue(const TpgProp &source)
{
    if (source.Class().InheritsFrom(&TpgFloatProp::StaticClass))
        m_value = static_cast<const TpgFloatProp &>(source).m_value;
}

void TpgFloatProp::ReadValue(TpgStorage &storage)
{
    m_value = storage.ReadFloat();
}

void TpgFloatProp::WriteValue(TpgStorage &storage)
{
    storage.WriteFloat(m_value);
}

} // namespace studio
