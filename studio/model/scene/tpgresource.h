// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgelement.h"

#include <cstdint>
#include <string>

namespace studio {

class TpgBinaryProp;
class TpgStringProp;

// Content fetched from an address ("URI"), or held in "Data" when the address is exactly
// "data"; "MimeType" says what the bytes are. Image views refer to it with counted
// references, and it loses its own values when the last one goes.
//
// Content read from an address is not kept in the project file: saving drops "Data" unless
// the address is "data", and the content is fetched again after the project is opened.
class TpgResource : public TpgRefElement
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgRefElement::TpgRefElement;

    // The content has been fetched from the address.
    bool Loaded() const { return m_loaded; }

    // Whether the content was changed since it was fetched; never for a plain resource.
    virtual bool IsModified() const { return false; }
    // Fetches the content: unless "URI" is exactly "data", the address is read (see
    // TpgUriReference::LoadInto) into "Data" and its type into "MimeType", without change
    // notices (a fetch is no edit). Loaded afterwards; a fetch that raises leaves the resource
    // as it was and not loaded.
    virtual void Load();
    // Puts changed content into the resource's own values; nothing for a plain resource.
    virtual void Embed() { }

    // Embeds changed content, then drops "Data" unless "URI" is "data" (it is fetched again).
    void BeforeSave() override;

    std::string Uri();
    // "URI" := uri, with notices; nothing is fetched.
    void SetUri(const std::string &uri);
    std::string MimeType();
    const std::string &Data();

protected:
    void SetLoaded(bool loaded) { m_loaded = loaded; }
    // The value objects of this resource, for reading and for the copy-on-write setters. An
    // element outside any container gets its own object on first use.
    TpgStringProp &StringValue(int32_t id);
    TpgBinaryProp &DataValue();

private:
    bool m_loaded = false;
};

} // namespace studio
