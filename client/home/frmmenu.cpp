// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/home/frmmenu.h"

#include "client/base/accounttype.h"
#include "client/base/featurepassword.h"
#include "client/base/makersites.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/base/win1252validator.h"
#include "client/dialogs/frmsplash.h"
#include "client/home/frmwelcome.h"
#include "client/home/homeadvalues.h"
#include "client/home/homelinklabel.h"
#include "client/home/homenewspanel.h"
#include "client/home/homerecentlists.h"
#include "client/mainwindow/frmmain.h"
#include "client/mainwindow/mainactions.h"
#include "client/net/imhooks.h"
#include "client/net/sessioncalls.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/services/picturecache.h"
#include "client/services/picturefiles.h"
#include "client/services/recentpresentations.h"
#include "client/services/shellhelpers.h"
#include "client/session/neighbourservices.h"
#include "client/session/searchhistory.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "client/widgets/picturebox.h"
#include "common/win1252codec.h"
#include "platform/settingsstore.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Draws the start page from Settings and carries out the last stage of start-up. The constructor
// wires the controls, then FormCreate draws the stored values and, when a splash exists, starts
// the timer that leads through the fade to finishStartup. Settings is the shared state: the Show
// methods read it, and clicks look their entry up in it by label tag or index at that moment, so
// new values need no new connections. Searches and supplier pages open through OpenProductSearch
// and OpenSupplier, which connect first; other services are triggered as main window actions by
// name.
TfrmMenu *frmMenu = nullptr;

QWidget *TheHomePage()
{
    // The destructor resets the pointer, so a call after the page was closed makes a new one.
    if (!frmMenu)
        frmMenu = new TfrmMenu;
    return frmMenu;
}

namespace {

// Product search presets of the home page.
constexpr int kPresetNone = -1;
// The kinds are handed unchanged to the presetCriteria hook, so the numbers must stay those it
// understands.
constexpr int kPresetCategory = 0;
constexpr int kPresetProductCode = 4;
constexpr int kPresetQuickSearch = 23;
constexpr int kPresetHistoryLine = 24;

const auto kMoreInformation = u"Click here for more information"_s;

} // namespace

TfrmMenu::TfrmMenu(QWidget *parent)
    : TfrmMenu(Timings(), parent)
{ }

// The Shift test is stored as a function, so the key is read when finishStartup asks, not when the
// page is made.
TfrmMenu::TfrmMenu(const Timings &timings, QWidget *parent)
    : QWidget(parent)
    , RemoveSplashTimer(new QTimer(this))
    , RotateAdsTimer(new QTimer(this))
    , m_timings(timings)
    , m_arguments(QCoreApplication::arguments())
    , m_shiftHeld(
          [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); })
{
    setWindowTitle(u"Home"_s);
    setObjectName(u"frmMenu"_s);
    // Closing the page frees it; the destructor then clears frmMenu so that TheHomePage cannot
    // return a dangling pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // Creates the controls, so it must come before everything below that touches them.
    setupUi(this);
    Panel4->setIntervals(m_timings.newsPauseMs, m_timings.newsStepMs);

    // Entries carry their index into their value list; the recent searches their history line.
    for (int i = 0; i < 5; ++i) {
        TopCat[i]->setTag(i);
        TopProd[i]->setTag(i);
        NewSupp[i]->setTag(i);
        Tradeshow[i]->setTag(i);
        // History lines count from 1: the first label carries 1, the fifth 5. The click passes
        // this number on as the line to search again.
        RecentSrch[i]->setTag(i + 1);
        // Hidden until FormActivate finds entries for them, as they have no stored text to show
        // yet.
        RecentSrch[i]->hide();
        RecentPres[i]->hide();
    }

    connectNavigation();
    connectLists();

    RemoveSplashTimer->setInterval(m_timings.splashMs);
    RemoveSplashTimer->setSingleShot(true);
    connect(RemoveSplashTimer, &QTimer::timeout, this, &TfrmMenu::RemoveSplashTimerTimer);
    RotateAdsTimer->setInterval(m_timings.rotateAdsMs);
    connect(RotateAdsTimer, &QTimer::timeout, this, &TfrmMenu::RotateAdsTimerTimer);

    // A login is followed by the session start within the same connect; its values are drawn
    // once that connect is over.
    if (CM) {
        connect(CM, &TCM::sessionStarted, this, &TfrmMenu::sessionStarted);
    }

    // Comes last because it fills the controls and may start the splash timer, whose interval and
    // connection must be in place.
    FormCreate();
}

TfrmMenu::~TfrmMenu()
{
    // Another instance being destroyed must not clear the pointer to the page in use.
    if (frmMenu == this)
        frmMenu = nullptr;
}

void TfrmMenu::FormCreate()
{
    // Without a splash the timer stays idle, so finishStartup does not run and startupFinished is
    // not emitted.
    if (frmSplash)
        RemoveSplashTimer->start();
    ShowNews();
    ShowTopLists();
    SpecialOffersLink->setVisible(!IsSubtype7());
}

void TfrmMenu::connectLists()
{
    connect(Panel4, &HomeNewsPanel::linkClicked, this,
            [](const QString &link) { OpenUrl(link, true); });
    connect(QuickSearchGo, &QToolButton::clicked, this, &TfrmMenu::QuickSearchGoClick);
    connect(SuppQuickSearchGo, &QToolButton::clicked, this, &TfrmMenu::SuppQuickSearchGoClick);
    connect(QuickSearchFld, &QLineEdit::returnPressed, this, &TfrmMenu::QuickSearchGoClick);
    connect(SuppQuickSearchFld, &QLineEdit::returnPressed, this, &TfrmMenu::SuppQuickSearchGoClick);
    // With both fields empty the filter takes Enter and opens a blank product search, so
    // returnPressed is not emitted. With text in either field it lets the key through and
    // returnPressed starts the quick search.
    QuickSearchFld->installEventFilter(this);
    SuppQuickSearchFld->installEventFilter(this);
    // The product search's words are kept in its history: the user is told here, where they
    // typed, what cannot be kept.
    KeepWin1252(QuickSearchFld);
    for (int i = 0; i < kHomeAdCount; ++i) {
        // Only the index is captured; the advertisement's number is read at the click, so after a
        // rotation the click opens the one now stored for that place.
        connect(Ad[i], &PictureBox::clicked, this,
                [this, i] { ShowAdDetails(Settings.MMAdID[i], this); });
    }
    connect(DistLogo, &PictureBox::clicked, this, [] { OpenUrl(Settings.MMDistLogoLink, true); });
    for (HomeLinkLabel *label : TopCat) {
        connect(label, &HomeLinkLabel::clicked, this, [this, label] {
            const int i = label->tag();
            OpenProductSearch(kPresetCategory, Settings.TopCatName[i], Settings.TopCatNum[i]);
        });
    }
    for (HomeLinkLabel *label : TopProd) {
        connect(label, &HomeLinkLabel::clicked, this, [this, label] {
            OpenProductSearch(kPresetProductCode, Settings.TopProdTPC[label->tag()], 0);
        });
    }
    for (HomeLinkLabel *label : NewSupp) {
        connect(label, &HomeLinkLabel::clicked, this,
                [this, label] { OpenSupplier(Settings.NewSuppID[label->tag()], false); });
    }
    connect(ShowAllNewSupp, &HomeLinkLabel::clicked, this, [this] { OpenSupplier(0, true); });
    for (HomeLinkLabel *label : Tradeshow) {
        connect(label, &HomeLinkLabel::clicked, this,
                [this, label] { TradeshowClick(label->tag()); });
    }
    for (HomeLinkLabel *label : RecentSrch) {
        connect(label, &HomeLinkLabel::clicked, this,
                [this, label] { OpenProductSearch(kPresetHistoryLine, QString(), label->tag()); });
    }
    for (HomeLinkLabel *label : RecentPres) {
        connect(label, &HomeLinkLabel::clicked, this,
                [this, label] { RecentPresClick(label->tag()); });
    }
}

void TfrmMenu::connectNavigation()
{
    connect(ProductSearchLink, &HomeLinkLabel::clicked, this,
            [this] { OpenProductSearch(kPresetNone, QString(), 0); });
    connect(SupplierSearchLink, &HomeLinkLabel::clicked, this, [this] { OpenSupplier(0, false); });
    connect(SpecialOffersLink, &HomeLinkLabel::clicked, this, &TfrmMenu::SpecialOffersClick);
    // The other services are the main window's commands.
    const std::pair<HomeLinkLabel *, const char *> commands[] = {
        { PresentationsLink, "ToolsPresentation" },  { MocklaneLink, "ToolsKMD" },
        { AddressBookLink, "ToolsAddressBook" },     { ProjectCenterLink, "ToolsProjectCenter" },
        { OrderTrackingLink, "ToolsOrderTracking" }, { TAVOimLink, "ToolsTAVOim" },
        { PublicationsLink, "ToolsPublications" },   { TradeshowsLink, "ToolsTradeshows" },
        { ContactUsLink, "HelpContactUs" },
    };
    for (const auto &[label, command] : commands) {
        // The name is copied as a pointer; it points to a string literal, so it outlives the local
        // table.
        connect(label, &HomeLinkLabel::clicked, this,
                [this, name = command] { runMainAction(name); });
    }
    connect(ExitLink, &HomeLinkLabel::clicked, this, [] {
        if (frmMain) {
            // Must be set before close(), which would otherwise ask the exit question.
            frmMain->ExitConfirmed = true;
            frmMain->close();
        }
    });
    connect(PortalLoginLink, &HomeLinkLabel::clicked, this, [] { OpenUrl(MemberPage({}), false); });
    connect(TAVOWorldLink, &HomeLinkLabel::clicked, this, [] { OpenUrl(MakerPage({}), false); });
    connect(TrainingLink, &HomeLinkLabel::clicked, this,
            [] { OpenUrl(MakerPage(u"training"_s), false); });
}

void TfrmMenu::runMainAction(const char *name)
{
    if (!frmMain || !frmMain->Actions)
        return;
    // A name the main window has no action for does nothing.
    if (QAction *action = frmMain->Actions->action(QString::fromLatin1(name)))
        action->trigger();
}

// Start-up

void TfrmMenu::RemoveSplashTimerTimer()
{
    RemoveSplashTimer->stop();
    if (!frmSplash)
        return;
    // Connected before the fade starts so that its end cannot be missed, and for one shot only,
    // since finishStartup frees the splash.
    connect(frmSplash, &TfrmSplash::fadeFinished, this, &TfrmMenu::finishStartup,
            Qt::SingleShotConnection);
    frmSplash->startFadeOut();
}

void TfrmMenu::finishStartup()
{
    // Hidden at once: deleteLater waits for this event loop level, and what follows can run
    // modal dialogs first.
    frmSplash->hide();
    frmSplash->deleteLater();
    // From here on Enter and Escape work on the page: their handlers test this pointer to stay
    // inactive during start-up.
    frmSplash = nullptr;
    // Override cursors are stacked, so one restore would only uncover the one below; the loop
    // empties the stack.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();

    RegisterHomeSession();
    // A refusal leaves before the welcome, messaging and the connect, and startupFinished is not
    // emitted.
    if (!RequireFeaturePassword(FeatureBit::StartUp, false)) {
        if (frmMain) {
            frmMain->ExitConfirmed = true;
            frmMain->close();
        }
        return;
    }
    if (Settings.FirstRun) {
        TfrmWelcome welcome(frmMain);
        welcome.exec();
    }
    // Argument 0 is the program itself, so the switch is looked for at 1 only, in either case:
    // "/updated" counts too.
    if (m_arguments.size() > 1
        && m_arguments.at(1).compare(u"/Updated"_s, Qt::CaseInsensitive) == 0) {
        runMainAction("HelpUpdNotes");
    }
    LoadIMStartStatus();
    if (IMStartsWithClient())
        StartIMCall(QString(), true);
    // Connect on start unless the user holds Shift down to stay offline.
    if (Settings.ConnectOnStart && !m_shiftHeld() && CM)
        CM->EnsureConnected();
    // Reached whether or not a connection was asked for or made.
    Q_EMIT startupFinished();
}

// Activation and the session's values

void TfrmMenu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window system's own shows (a restore from the task bar) are no activation.
    if (!event->spontaneous())
        FormActivate();
}

void TfrmMenu::FormActivate()
{
    // The recent lists are read again at each activation, since searches and presentations made in
    // other tabs change them; the advertisements are fetched here only the first time.
    ShowRecentSearches();
    ShowRecentPresentations();
    if (m_firstActivation) {
        // Cleared before the call is queued, so another show in the meantime cannot queue it
        // twice.
        m_firstActivation = false;
        // After the show: a request lets events run while it waits, which must not happen
        // while the window system is still showing this window and its siblings.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The result is not needed: when nothing new came, ShowAds draws the pictures
                // Settings already holds. As this is the call's context object, Qt drops the call
                // if the page is destroyed first.
                RefreshAds();
                ShowAds();
                ShowDistLogo();
                // Started last, so the first rotation comes a full interval after this drawing.
                RotateAdsTimer->start();
            },
            Qt::QueuedConnection);
    }
}

bool TfrmMenu::isActiveChild() const
{
    // Without a tab strip, being visible stands in for being the active tab.
    if (SessionTabStrip *tabs = SessionTabs())
        return tabs->activeSessionWindow() == this;
    return isVisible();
}

void TfrmMenu::sessionStarted()
{
    if (!Settings.LoggedIn || !isActiveChild())
        return;
    ShowAds();
    ShowDistLogo();
    ShowNews();
    ShowTopLists();
}

void TfrmMenu::RotateAdsTimerTimer()
{
    // The order matters: while another tab is in front, no request is sent at all.
    if (isActiveChild() && RefreshAds())
        ShowAds();
}

// Advertisements and logo

bool TfrmMenu::RefreshAds()
{
    // Unlike the click handlers this does not call EnsureConnected, as the timer runs it unasked;
    // without a connection the pictures stay and the next tick tries again.
    if (!CM || !CM->IsConnected(true))
        return false;
    return ApplyAdRotation(Settings, calls::rotateAds(*CM));
}

void TfrmMenu::ShowAds()
{
    for (int i = 0; i < kHomeAdCount; ++i)
        ShowAdPicture(Settings.MMAdID[i], Settings.MMAdLink[i], Ad[i], i);
}

void TfrmMenu::ShowAdPicture(int pictureId, bool clickable, PictureBox *control, int position)
{
    // Number 0 means no picture and skips the load. In that case, or when the load fails, the
    // stand-by file for this position is used; if there is none, the control is shown with what it
    // holds.
    if (pictureId == 0 || !LoadCachedPicture(pictureId, control, false)) {
        const QString standBy = DefaultAdPictureFile(position);
        if (!standBy.isEmpty())
            LoadPictureFile(standBy, control);
        control->show();
    }
    // A disabled widget gets no mouse clicks, so the connected click handler stays silent for an
    // advertisement without details.
    control->setEnabled(clickable);
    control->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    control->setToolTip(clickable ? kMoreInformation : QString());
}

void TfrmMenu::ShowDistLogo()
{
    // The logo is clickable only when there is a link for the click to open.
    ShowCachedPicture(Settings.MMDistLogoID, !Settings.MMDistLogoLink.isEmpty(), DistLogo);
}

// News and lists

void TfrmMenu::ShowNews()
{
    for (int i = 0; i < int(Settings.NewsText.size()); ++i)
        Panel4->SetNewsLabel(i, Settings.NewsText[i], Settings.NewsLink[i]);
    // Laid out once, after all texts are in place.
    Panel4->LayoutNews();
}

void TfrmMenu::SetListLabel(const QString &text, QLabel *label)
{
    if (text.isEmpty()) {
        label->hide();
        return;
    }
    // The texts come from outside the program; as plain text, a name with "<b>" in it is shown
    // literally instead of being taken as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(ListLabelText(text));
    label->show();
}

void TfrmMenu::ShowTopLists()
{
    for (int i = 0; i < 5; ++i) {
        SetListLabel(Settings.TopCatName[i], TopCat[i]);
        SetListLabel(Settings.TopProdName[i], TopProd[i]);
        SetListLabel(Settings.NewSuppName[i], NewSupp[i]);
        SetListLabel(Settings.TradeshowName[i], Tradeshow[i]);
    }
}

void TfrmMenu::ShowRecentSearches()
{
    // No result and an empty list differ: the first leaves the labels as they are, the second
    // hides them all. With two searches, the first two labels are filled and the rest hidden.
    const std::optional<QStringList> searches = ReadRecentSearches(SearchHistoryFileName());
    if (!searches)
        return;
    for (int i = 0; i < kRecentListSize; ++i) {
        if (i < searches->size())
            SetListLabel(searches->at(i), RecentSrch[i]);
        else
            RecentSrch[i]->hide();
    }
}

void TfrmMenu::ShowRecentPresentations()
{
    const QList<RecentPresentationLabel> entries = ReadRecentPresentations(
        SettingsStore(), [](const QString &path) { return QFile::exists(path); });
    // Labels after the last entry keep what they showed.
    for (int i = 0; i < entries.size(); ++i) {
        SetListLabel(entries[i].name, RecentPres[i]);
        // The tag names the stored entry, which need not match the label's position;
        // RecentPresClick reads the entry back by it.
        RecentPres[i]->setTag(entries[i].tag);
    }
}

void TfrmMenu::RecentPresClick(int tag)
{
    // Read before the command runs, so path and item stay those clicked whatever the command does
    // to the stored list.
    const RecentPresentation entry = ReadRecentPresentation(SettingsStore(), tag);
    runMainAction("ToolsPresentation");
    // Lets the events the command has posted be handled before the hook is asked to open the file.
    QCoreApplication::processEvents();
    if (const auto &open = neighbourServices().openPresentation)
        open(entry.path, entry.itemId);
}

// Searches and services

void TfrmMenu::OpenProductSearch(int kind, const QString &text, int value)
{
    if (!CM || !CM->EnsureConnected())
        return;
    // The tab is opened first in this condition, so a negative kind still gives a new tab and only
    // skips the preset.
    if (!OpenSessionTab(stProductSearch, {}) || kind < 0)
        return;
    if (const auto &preset = neighbourServices().presetCriteria)
        preset(Sessions[CurSession].SearchForm, kind, text, value);
}

void TfrmMenu::OpenSupplier(int supplierNumber, bool newSuppliersOnly)
{
    // Asked before connecting, so a refusal costs no connection.
    if (!RequireFeaturePassword(FeatureBit::SupplierInfo, false))
        return;
    if (!CM || !CM->EnsureConnected())
        return;
    // The number travels as decimal text, 1234 as "1234"; 0 stands for no particular supplier and
    // opens the search.
    if (supplierNumber != 0)
        OpenSessionTab(stSupplierInfo, QByteArray::number(supplierNumber));
    else
        OpenSessionTab(stSupplierSearch, newSuppliersOnly ? QByteArray("1") : QByteArray());
}

void TfrmMenu::QuickSearchGoClick()
{
    OpenProductSearch(kPresetQuickSearch, QuickSearchFld->text(), 0);
}

void TfrmMenu::SuppQuickSearchGoClick()
{
    if (!CM || !CM->EnsureConnected())
        return;
    const qint32 supplier
        = calls::supplierQuickFind(*CM, Win1252Codec::fromUnicode(SuppQuickSearchFld->text()))
              .value;
    // 0 is the reply for no match; another number is opened directly, without a result list.
    if (supplier != 0) {
        OpenSupplier(supplier, false);
        return;
    }
    ShowInfoBox(u"No supplier found"_s,
                u"No supplier was found with the information you entered.  Please try again or "
                "perform a detailed supplier search instead."_s);
}

void TfrmMenu::TradeshowClick(int index)
{
    const int showId = Settings.TradeshowRecID[index];
    const int tab = FindSessionTab(stTradeshows);
    // A result below 1 counts as not open, and the new tab gets the show's number as its argument.
    if (tab < 1) {
        OpenSessionTab(stTradeshows, QByteArray::number(showId));
        return;
    }
    if (SessionTabStrip *tabs = SessionTabs()) {
        // The tab must be in front before the hook is called, since the window passed to it is the
        // active one.
        tabs->setCurrentSessionTab(tab);
        if (const auto &select = neighbourServices().selectTradeshow)
            select(tabs->activeSessionWindow(), showId);
    }
}

void TfrmMenu::SpecialOffersClick()
{
    if (!CM || !CM->EnsureConnected())
        return;
    const auto &specialsAvailable = neighbourServices().specialsAvailable;
    // The hook is tested first because calling an empty std::function throws; without it the tab
    // opens with no message.
    if (specialsAvailable && !specialsAvailable()) {
        ShowInfoBox(u"No Specials Available"_s,
                    u"There are currently no specials available.  Please check back later."_s);
    }
    OpenSessionTab(stSpecials, {});
}

// Keyboard

bool TfrmMenu::handleEnter()
{
    // False hands the key back to the caller: the filter then lets the field have it, and
    // keyPressEvent passes it to QWidget.
    if (frmSplash || !QuickSearchFld->text().isEmpty() || !SuppQuickSearchFld->text().isEmpty())
        return false;
    OpenProductSearch(kPresetNone, QString(), 0);
    return true;
}

bool TfrmMenu::eventFilter(QObject *watched, QEvent *event)
{
    // The page sees Enter before the quick-search fields do.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true consumes the key, so the field does not act on it as well.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && handleEnter())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmMenu::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        if (!frmSplash && frmMain) {
            // ExitConfirmed is left alone here, unlike with the Exit link, so the main window may
            // still ask.
            frmMain->close();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Serves Enter when the focus is outside the two filtered fields.
        if (handleEnter())
            return;
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}
