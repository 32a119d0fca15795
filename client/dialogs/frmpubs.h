// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/sessionwindow.h"
#include "common/protocol/publicationscodec.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class PubBrowser;
class QFrame;
class QLabel;

// The service's publications: a column of links grouped under headings beside a web page,
// with links above it to order the printed catalog, to mail the page's address to a client
// and to contact the sales team. One window, frmPubs, is made at start-up and kept to exit;
// the publications tab shows it (BuildPublicationsTab).
//
// The list (command 1096) is asked for when the window is shown while it has none, and kept
// for the run once the server sent it. The navigation holds at most MaxHeadings headings and
// MaxLinks publications; records beyond either are ignored. Addresses from the server are
// shown or opened only when they are web addresses (http or https).
class TfrmPubs : public QWidget, public SessionWindow
{
    Q_OBJECT
public:
    static constexpr int MaxHeadings = 20;
    static constexpr int MaxLinks = 50;
    // The links' colour under the mouse, 3414963 as a BGR colour value: dark red.
    static QColor hoverColor();

    explicit TfrmPubs(QWidget *parent = nullptr);

    // The publications tab keeps the main window's shared commands neutral.
    void BindMainActions(MainCommandBinder &) override { }
    QWidget *sessionWidget() override { return this; }

    // Builds the navigation and opens the first publication, unless the list is there already.
    void FormActivate();
    // Asks for the list (when connected) and builds the navigation from it.
    void BuildMenu();
    // Shows the publication of a navigation link (its tag is the index of its name field).
    void PubLinkClick(QLabel *link);
    // Right-aligns the three links above the page.
    void LayoutButtons();
    void OrderBtnClick();
    void EmailBtnClick();
    void ContactBtnClick();

    // True once the server has answered the list (command 1096), even with no publications.
    bool PublicationsListed = false;
    // The records the navigation was built from (at most MaxLinks), in the reply's order.
    QList<PublicationRecord> Records;
    // The order link of the publication shown (a web address, or empty).
    QString OrderLink;
    QList<QLabel *> GroupLbls;
    QList<QLabel *> LinkLbls;
    QList<QLabel *> FocusPics;
    QLabel *FirstLink = nullptr;

    // Controls. The page is made on the first show, so a run that never opens the publications
    // never starts the web engine.
    PubBrowser *BrowserWindow = nullptr;
    QFrame *PubMenu;
    QLabel *GroupLblDefault;
    QLabel *FocusPicDefault;
    QLabel *LinkLblDefault;
    QLabel *Heading;
    QFrame *Shape1;
    QLabel *OrderBtn;
    QLabel *EmailBtn;
    QLabel *ContactBtn;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void ensureBrowser();
    void clearMenu();
    void FormResize();
    void setLinkLook(QLabel *link, bool hot);
    void linkClicked(QLabel *link);

    bool m_activationQueued = false;
};

// The one publications window, made at start-up.
extern TfrmPubs *frmPubs;

// The publications tab's build hook: shows frmPubs. Closing the tab keeps the window.
void BuildPublicationsTab(int slot);
