// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgbinaryprop.h"

namespace studio {

// Describes the byte property as a kind of string property and replaces its whole value between a
// Changing and a Changed notice.
const TpgPropClass TpgBinaryProp::StaticClass
    = { "TpgBinaryProp", &TpgStringProp::StaticClass, &CreatePropOf<TpgBinaryProp> };

void TpgBinaryProp::SetData(TpgElement *element, const void *buffer, size_t size)
{
    const Context context = ChangeContext(element);
    Changing(context.element);
    std::string &value = WritableAs<TpgBinaryProp>(context.element)->m_value;
    // Size 0 never touches the buffer, so it may be null; otherwise the explicit length keeps zero
    // bytes within the data.
    if (size == 0)
        value.clear();
    else
        value.assign(static_cast<const char *>(buffer), size);
    Changed(context.element);
}

} // namespace studio
