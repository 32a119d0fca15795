// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class TfrmPrdLst;

// The match list's side of sorting: its column captions, the toolbar's sort box and the
// direction arrows start a sort through listsort.h, and the list shows the outcome (the
// "Sorted By:" text, the arrows, the box's item, the price column's kind) and reloads its first
// page. The list's state (SortComboArmed, PriceKind, the boxes) stays on the window, whose
// public names forward here; this class holds only the behaviour.
class PrdLstSorter
{
public:
    explicit PrdLstSorter(TfrmPrdLst &list) : m_list(list) { }

    // Connects the captions that sort to their keys and directions; after the controls exist.
    void connectHeaders();
    // New results: the default order, no arrows, the box on its first item.
    void resetForNewResults();

    void SortByKey(int key, int direction);
    void SortComboChange(int index);
    void SortDescendPicClick();
    void RefreshAfterSort();
    void ShowSortInCombo();
    void ApplyPriceKind();
    // A subtype 7 account sorts only by the first keys of the box.
    void trimSortBoxForSubtype7();

private:
    void showSortArrows();
    // The box goes back to its first item without sorting again.
    void backToFirstItem();

    TfrmPrdLst &m_list;
};
