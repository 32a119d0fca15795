// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/home/homepagecontrols.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class PictureBox;
class QLabel;
class QTimer;

// The home page, shown in the home tab: the services as a navigation column, the quick
// searches, the lists the server sends at session start (stored in Settings between runs, so
// they show before a connection exists), the user's recent searches and presentations, the
// news ticker, four rotating advertisements, the distributor logo and the web links.
//
// Created last at start-up; its start-up timer finishes the start-up once the event loop runs.
// The values of a new session are drawn when the connection reports the login and the session
// start is over.
class TfrmMenu : public QWidget, public HomePageControls
{
    Q_OBJECT
public:
    // The timers' intervals; tests shorten them.
    struct Timings
    {
        int splashMs = 10;
        int newsPauseMs = 5000;
        int newsStepMs = 100;
        int rotateAdsMs = 30000;
    };

    explicit TfrmMenu(QWidget *parent = nullptr);
    TfrmMenu(const Timings &timings, QWidget *parent = nullptr);
    ~TfrmMenu() override;

    // The end of start-up: fades the splash out and frees it, registers the home tab, passes
    // the start-up check-point (refusing it ends the program without the exit question), shows
    // the welcome on a first run and the release notes after an update ("/Updated"), starts
    // instant messaging when the user asked for it, and connects when the user chose to connect
    // on start and does not hold Shift down.
    void RemoveSplashTimerTimer();

    // Command 20: new pictures for advertisements 0-2; false when not logged in or the reply is
    // empty.
    bool RefreshAds();
    void ShowAds();
    void ShowAdPicture(int pictureId, bool clickable, PictureBox *control, int position);
    void ShowDistLogo();
    void ShowNews();
    void ShowTopLists();
    void ShowRecentSearches();
    void ShowRecentPresentations();

    // Opens a product search tab and presets it: kind -1 nothing, 0 a category (text, value
    // its number), 4 a product code, 23 the quick search text, 24 history line value.
    void OpenProductSearch(int kind, const QString &text, int value);
    // Opens supplier number's information, or (0) a supplier search, for new suppliers only
    // when asked. Protected by the supplier-information check-point.
    void OpenSupplier(int supplierNumber, bool newSuppliersOnly);
    // The quick searches' Go pictures, or Enter in their fields.
    void QuickSearchGoClick();
    void SuppQuickSearchGoClick();

    // A list entry: "» " and the text, shown; hidden for an empty text.
    static void SetListLabel(const QString &text, QLabel *label);

    // Tests replace the program's command line and the Shift key.
    void setCommandLine(const QStringList &arguments) { m_arguments = arguments; }
    void setShiftHeld(std::function<bool()> shiftHeld) { m_shiftHeld = std::move(shiftHeld); }

    QTimer *RemoveSplashTimer;
    QTimer *RotateAdsTimer;

Q_SIGNALS:
    void startupFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormActivate();
    void finishStartup();
    void RotateAdsTimerTimer();
    // Redraws the values a new session brought, when the page is shown.
    void sessionStarted();
    bool isActiveChild() const;
    // Enter with both quick-search fields empty opens a new product search.
    bool handleEnter();

    void SpecialOffersClick();
    void TradeshowClick(int index);
    void RecentPresClick(int tag);
    void runMainAction(const char *name);

    void connectNavigation();
    void connectLists();

    Timings m_timings;
    bool m_firstActivation = true;
    QStringList m_arguments;
    std::function<bool()> m_shiftHeld;
};

extern TfrmMenu *frmMenu;

// frmMenu, made the first time it is asked for: what the program installs as the main window's
// home-page factory (SetHomePageFactory).
QWidget *TheHomePage();
