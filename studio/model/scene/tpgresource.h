// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgelement.h"

namespace studio {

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
    // Puts changed content into the resource's own values; nothing for a plain resource.
    virtual void Embed() { }

    void BeforeSave() override;

protected:
    void SetLoaded(bool loaded) { m_loaded = loaded; }

private:
    bool m_loaded = false;
};

} // namespace studio
