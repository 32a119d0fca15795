// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QSize>

class PictureBox;
struct KeywordAd;
class QGroupBox;
class QLabel;
class QWidget;

// The keyword advertisements beside the match list: up to ten boxes stacked in the list
// window, made on first use and reused; a box's links open the advertiser's products (a new
// search shown in the slot's match list) or web site.
//
// Box k is the group box "KeyAdPanel<k>" (the ad's title as its caption) holding the body
// "KeyAdBody<k>", the picture "KeyAdPic<k>" and the links "KeyAdProdLink<k>" ("» Products")
// and "KeyAdWeblink<k>" ("» Website"), whose "tag" property is the ad's id.
class KeywordAdBoxes : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxBoxes = 10;
    static constexpr QSize BoxSize { 131, 81 };
    static constexpr int Gap = 12;

    // The boxes are children of window; the first stands at origin, each next one Gap below
    // the one before.
    KeywordAdBoxes(QWidget *window, QPoint origin, int slot);

    // How many boxes fit above bottom (the top of the list's bottom panel).
    static int BoxesThatFit(int bottom);

    // Fills the boxes with the ads for the tab's criteria (category and keywords), asking for
    // as many as fit above bottom, while logged in; nothing else. Never more than MaxBoxes
    // are asked for or read, however tall the window or long the reply. Boxes left over from
    // an earlier load are hidden; a reply that cannot be read shows none.
    void Load(int bottom);
    void HideAll();
    // Hides the boxes that no longer fit above bottom.
    void HideOverflow(int bottom);

    // The click on a box's link: 'P' the advertiser's products, 'W' its web site.
    void OpenKeywordAd(int adId, char what);

private:
    struct Box
    {
        QGroupBox *panel = nullptr;
        QLabel *body = nullptr;
        PictureBox *picture = nullptr;
        QLabel *productsLink = nullptr;
        QLabel *websiteLink = nullptr;
    };
    Box &box(int k);
    void fill(Box &box, const KeywordAd &ad);

    QWidget *m_window;
    QPoint m_origin;
    int m_slot;
    QList<Box> m_boxes;
};

// An ad's advertiser (command 1083): 'P' searches the slot's tab for the advertiser's products
// and shows them in its match list (the search history gets the search); 'W' opens its web
// site through the maker's redirect. "Ad Information Not Available" when the server knows
// nothing of the ad.
void OpenKeywordAd(QWidget *owner, int slot, int adId, char what);
