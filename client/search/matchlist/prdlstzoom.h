// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class TfrmPrdLst;

// The match list's enlarged picture: hovering a cell's thumbnail shows the page's picture of
// that product in a panel beside it (clicking the panel opens the product, as the cell does);
// moving the mouse anywhere else on the list hides it. The panel and ZoomIndex stay on the
// window, whose public names forward here.
class PrdLstZoom
{
public:
    explicit PrdLstZoom(TfrmPrdLst &list) : m_list(list) { }

    void ZoomPicMouseMove(int cell);
    void Panel1MouseMove();

private:
    TfrmPrdLst &m_list;
};
