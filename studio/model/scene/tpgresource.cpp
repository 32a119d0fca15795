// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgresource.h"

#include "studio/model/core/tpgbinaryprop.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgprop.h"
#include "studio/model/core/tpgpropinfo.h"
#include "studio/model/core/tpgregistry.h"
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/scene/tpgsceneids.h"
#include "studio/model/scene/tpguri.h"

namespace studio {

namespace {

// Fetches content from an address into an element's own values and drops it again before saving.
// Access to those values goes through ValueOf, which looks a property up by id, makes and adds one
// when the lookup finds nothing, and checks the class before casting. Load fills in type and bytes
// and sets the loaded flag; BeforeSave lets a subclass embed its changes, then resets fetched
// bytes and clears the flag.
template<class T> T &ValueOf(TpgElement &element, int32_t id)
{
    TpgProp *prop = element.GetProp(id);
    if (!prop) {
        const TpgPropInfo *info = FindPropInfo(id);
        if (!info)
            throw TpgError("Unknown property type with id " + std::to_string(id));
        std::unique_ptr<TpgProp> created = info->CreateProp();
        // Taken before the move, which leaves created empty; the object itself stays where it is
        // under its new owner.
        prop = created.get();
        element.OwnProps().Add(std::move(created));
    }
    // The registry makes these ids strings or bytes; anything else is no value of ours.
    if (!prop->Class().InheritsFrom(&T::StaticClass))
        throw TpgError("No such property for class " + std::string(element.Class().name));
    return static_cast<T &>(*prop);
}

} // namespace

const TpgElementClass TpgResource::StaticClass
    = { "TpgResource", &TpgRefElement::StaticClass, &CreateElementOf<TpgResource> };

TpgStringProp &TpgResource::StringValue(int32_t id)
{
    return ValueOf<TpgStringProp>(*this, id);
}

TpgBinaryProp &TpgResource::DataValue()
{
    return ValueOf<TpgBinaryProp>(*this, TpgPropId::Data);
}

std::string TpgResource::Uri()
{
    return StringValue(TpgPropId::Uri).GetValue();
}

void TpgResource::SetUri(const std::string &uri)
{
    StringValue(TpgPropId::Uri).SetValue(this, uri);
}

std::string TpgResource::MimeType()
{
    return StringValue(TpgPropId::MimeType).GetValue();
}

const std::string &TpgResource::Data()
{
    return DataValue().Data();
}

void TpgResource::Load()
{
    const std::string uri = Uri();
    if (uri != "data") {
        TpgUriReference address;
        address.Parse(uri);
        // Fetched into locals first, so a failure in LoadInto reaches neither the properties nor
        // the loaded flag.
        std::string bytes;
        std::string mimeType;
        address.LoadInto(bytes, mimeType);
        // Fetching is no edit: a project opened and drawn is not thereby modified.
        StringValue(TpgPropId::MimeType).SetValueQuietly(this, mimeType);
        DataValue().SetValueQuietly(this, bytes);
    }
    m_loaded = true;
}

void TpgResource::BeforeSave()
{
    // Must come before the address is read and "Data" is reset, so that both see what Embed has
    // stored.
    if (IsModified())
        Embed();
    if (Uri() != "data") {
        // GetProp rather than DataValue, which would make an empty object just to reset it.
        if (TpgProp *data = GetProp(TpgPropId::Data))
            data->Reset(this);
        m_loaded = false;
    }
}

} // namespace studio
