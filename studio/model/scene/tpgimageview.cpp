// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgimageview.h"

namespace studio {

const TpgElementClass TpgImageView::StaticClass
    = { "TpgImageView", &TpgViewPort::StaticClass, &CreateElementOf<TpgImageView> };

} // namespace studio
