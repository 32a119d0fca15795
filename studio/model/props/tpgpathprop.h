// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgprop.h"
#include "studio/model/props/tpgcommandpath.h"

#include <memory>

namespace studio {

// The outline of a path shape: one command path (owned) or none; no text form.
// File: Int count n, n Floats (the values), Int count m, m pairs of Int command code and Int
// first-value index. A property without a command path is written as an empty one.
class TpgPathProp : public TpgStoredProp
{
public:
    static const TpgPropClass StaticClass;
    const TpgPropClass &Class() const override { return StaticClass; }
    using TpgStoredProp::TpgStoredProp;
    ~TpgPathProp() override;

    const TpgCommandPath *GetPath() const { return m_path.get(); }
    // Gives the element's own value this command path, which the property then owns.
    void SetPath(TpgElement *element, std::unique_ptr<TpgCommandPath> path);

    // A copy of the source's command path (none when it has none).
    void CopyValue(const TpgProp &source) override;
    // Refuses a command whose values run past the value count ("Could not read file"). An
    // index that a file of an earlier version wrapped at 16 bits is restored.
    void ReadValue(TpgStorage &storage) override;
    void WriteValue(TpgStorage &storage) override;

    // Same values and commands; no command path counts as an empty one, as stored.
    bool SameValue(const TpgPathProp &other) const;

private:
    std::unique_ptr<TpgCommandPath> m_path;
};

} // namespace studio
