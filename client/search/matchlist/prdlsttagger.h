// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class TfrmPrdLst;

// The match list's side of tagging: the cells' tag boxes (a Shift click tags a range), the tag
// counter with its Tag All and Clear Tags links, tagging the selected suppliers' products and
// the tagged-only filter. The tags themselves live in the results (listtags.h); this class
// keeps the window's boxes, counter and toolbar buttons in step with them. The filter's state
// (TaggedOnly) stays on the window, whose public names forward here.
class PrdLstTagger
{
public:
    explicit PrdLstTagger(TfrmPrdLst &list) : m_list(list) { }

    void ToggleTag(int position);
    void TagMouseUp(int cell, bool shift);
    void UpdateTagCount();
    void ClearAllTags(bool ask);
    void TagAllClick();
    bool TagSelectedSuppliers();
    void ShowTaggedOnlyClick(bool on);

private:
    // After a tag click or Tag All: the counter, and the tagged-only button offered again.
    void tagsChanged();

    TfrmPrdLst &m_list;
};
