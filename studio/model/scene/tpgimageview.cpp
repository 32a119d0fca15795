// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgimageview.h"

#include "studio/model/core/tpgpropinfo.h"
#include "studio/model/core/tpgregistry.h"
#include "studio/model/props/tpgimageprop.h"
#include "studio/model/props/tpgviewboxprop.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/scene/tpgimageresource.h"
#include "studio/model/scene/tpgsceneids.h"
#include "studio/model/scene/tpguri.h"

#include <QFile>
#include <QString>

namespace studio {

// Shows the picture of an image resource inside a view port. Every request goes from the "Image"
// property to the resource and on to its bitmap, so asking for the view box can already load the
// picture.
const TpgElementClass TpgImageView::StaticClass
    = { "TpgImageView", &TpgViewPort::StaticClass, &CreateElementOf<TpgImageView> };

void TpgImageView::GetViewBox(double &minX, double &minY, double &width, double &height)
{
    if (OwnProps().Find(TpgPropId::ViewBox)) {
        // The qualified name calls the base version; an unqualified call would come back here
        // without end.
        TpgBaseViewPort::GetViewBox(minX, minY, width, height);
        return;
    }
    minX = minY = width = height = 0.0;
    // Without a bitmap the four zeros stand; a 640 x 480 picture gives (0, 0, 640, 480).
    if (const TpgBitmap *bitmap = GetBitmap()) {
        width = bitmap->Width();
        height = bitmap->Height();
    }
}

TpgImageResource *TpgImageView::GetResource()
{
    auto *image = static_cast<TpgImageProp *>(GetProp(TpgPropId::Image));
    if (!image) {
        // Outside any container the view has only its own values: give it one.
        const TpgPropInfo *info = FindPropInfo(TpgPropId::Image);
        if (!info)
            return nullptr;
        std::unique_ptr<TpgProp> created = info->CreateProp();
        // Taken before the move, which empties created while the property itself lives on in the
        // own properties.
        image = static_cast<TpgImageProp *>(created.get());
        OwnProps().Add(std::move(created));
    }
    // The checked cast turns a resource of another class into null, which GetBitmap and SetUri
    // then test for.
    return dynamic_cast<TpgImageResource *>(
        image->GetResource(this, TpgImageResource::StaticClass));
}

TpgBitmap *TpgImageView::GetBitmap()
{
    TpgImageResource *resource = GetResource();
    return resource ? resource->GetBitmap() : nullptr;
}

void TpgImageView::SetUri(const std::string &uri)
{
    TpgImageResource *resource = GetResource();
    if (!resource)
        return;
    resource->SetUri(uri);
    // Loads at once instead of waiting for GetBitmap, so errors in fetching or decoding reach the
    // caller of SetUri.
    resource->Load();
}

void TpgImageView::LoadFromFile(const QString &fileName)
{
    // The name's bytes in the file system's encoding are what gets percent-encoded, so a space
    // becomes %20.
    const QByteArray name = QFile::encodeName(fileName);
    SetUri("file://" + PercentEncode(std::string(name.constData(), size_t(name.size()))));
}

} // namespace studio
