// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/sessions.h"

#include "client/base/messageboxes.h"
#include "client/base/tabfields.h"
#include "client/session/sessiontabstrip.h"
#include "client/session/sessionwindow.h"
#include "common/win1252codec.h"

#include <QCoreApplication>
#include <QHash>

// Runs the main window's tabs, each tied to a slot of this fixed array; slot 0 is the home page
// and is never handed out or released. Opening prepares a free slot and then makes its tab
// current. Activation stores the window being left, then shows the one remembered for the new slot
// or builds it through the hook of its type. Closing takes two steps: the tab goes at once and the
// slot is marked ClosePending, and a later activation frees its windows and data. The state is
// plain globals without locks, so everything must run on one thread.
SessionRec Sessions[SessionSlotCount];
// Between the closing of the current tab and the queued activation, this still names the slot
// waiting for release.
int CurSession = 0;

namespace {

constexpr int CaptionLimit = 20;

SessionTabStrip *tabStrip = nullptr;

// Open hooks run in the order they were added. The loop walks this list itself, so an open hook
// must not add another or reset the hooks.
QList<SessionOpenHook> openHooks;
QHash<int, SessionBuildHook> buildHooks;
PlaceholderFactory placeholderFactory;
QList<SessionCloseHook> closeHooks;

// Guards of the activation contract (see SessionTabStrip).
bool removingTab = false;
// Up while ActivateSession runs. A call from inside it only sets activateAgain, and the switch is
// made later from the event loop.
bool activating = false;
bool activateAgain = false;
bool activationPosted = false;

bool isSessionSlot(int slot)
{
    return slot >= 1 && slot < SessionSlotCount;
}

// A closed tab keeps InUse until CloseSession has run, so InUse alone would take a slot waiting
// for release for an open one.
bool isOpen(const SessionRec &rec)
{
    return rec.InUse && !rec.ClosePending;
}

void releasePendingSessions()
{
    for (int slot = 1; slot < SessionSlotCount; ++slot) {
        if (Sessions[slot].ClosePending)
            CloseSession(slot);
    }
}

// After a removal. When the current tab stayed the same (a tab behind it was closed), only
// the release is due: activating it again would rebuild a tab that showed nothing yet.
void activateCurrentTab()
{
    // The running activation may be in the middle of building a tab, so the request is left for it
    // to schedule when it ends.
    if (activating) {
        activateAgain = true;
        return;
    }
    // Without a strip or without tabs the answer is slot 0, the home page.
    const int slot = tabStrip && tabStrip->sessionTabCount() > 0
        ? tabStrip->sessionTabSlot(tabStrip->currentSessionTab())
        : 0;
    if (slot == CurSession)
        releasePendingSessions();
    else
        ActivateSession(slot);
}

// One activation of the then current tab at the next turn of the event loop, however often
// it is asked for meanwhile.
void scheduleActivation()
{
    // Without an application object there is no event loop to post to, and the request is dropped.
    if (activationPosted || !QCoreApplication::instance())
        return;
    activationPosted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            // Cleared before the activation, not after it, so that a request made during the
            // activation can post another one.
            activationPosted = false;
            activateCurrentTab();
        },
        Qt::QueuedConnection);
}

// While the flag is up ActivateSession does nothing, so a change of the current tab caused by the
// removal does not switch sessions halfway through. CloseSessionTab schedules the real switch
// afterwards.
void removeTab(int index)
{
    removingTab = true;
    tabStrip->removeSessionTab(index);
    removingTab = false;
}

// The windows may be running the handler that led here, so they go once it has returned.
void freeForm(QPointer<QWidget> &form)
{
    if (QWidget *w = form.data()) {
        // Cleared first, so the record no longer leads to a window that is only waiting for
        // deletion.
        form.clear();
        w->deleteLater();
    }
}

// A new window field of SessionRec has to be added here and to the list in SessionsMayClose, or
// its window would be neither freed nor asked.
void freeSlotForms(SessionRec &rec)
{
    freeForm(rec.DetailForm);
    freeForm(rec.ListForm);
    freeForm(rec.SearchForm);
    freeForm(rec.SupplierForm);
    freeForm(rec.SupplierSearchForm);
    freeForm(rec.PicForm);
    freeForm(rec.SupplierListForm);
    freeForm(rec.SpecialsForm);
    freeForm(rec.PlaceholderForm);
}

// For a type that gives 0, buildSession leaves ResultKind as it is.
char resultKindOf(int type)
{
    switch (type) {
    case stProductSearch:
        return 'P';
    case stSupplierSearch:
    case stSupplierInfo:
        return 'S';
    case stSpecials:
        return 'C';
    case stProductDetail:
        return 'R';
    default:
        return 0;
    }
}

// Image and caption go to the strip's current tab, so the slot passed in must be the one that tab
// belongs to.
void buildSession(int slot)
{
    SessionRec &rec = Sessions[slot];
    const int tab = tabStrip->currentSessionTab();
    tabStrip->setSessionTabImage(tab, SessionTabImage(rec.SessionType));
    SetTabCaption(SessionTabCaption(rec.SessionType, rec.Argument));
    if (const char kind = resultKindOf(rec.SessionType))
        rec.ResultKind = kind;

    QWidget *before = tabStrip->activeSessionWindow();
    // Taken as a copy, so a hook may replace its own registration while it runs. A type without a
    // hook gives an empty one and falls through to the placeholder.
    const SessionBuildHook hook = buildHooks.value(rec.SessionType);
    if (hook) {
        hook(slot);
    } else {
        if (!rec.PlaceholderForm && placeholderFactory)
            rec.PlaceholderForm = placeholderFactory(SessionTabCaption(rec.SessionType, {}));
        if (rec.PlaceholderForm)
            tabStrip->ShowMdiChild(rec.PlaceholderForm);
    }
    // A tab that shows nothing of its own must not go on showing the tab it was reached from,
    // nor remember that tab's window as its own when it is left.
    if (isOpen(rec) && tabStrip->activeSessionWindow() == before && before)
        tabStrip->ShowMdiChild(nullptr);
}

// The counters and the current position go together with the lists, so no position outlives the
// results it points into. The stale mark is set, not cleared, because emptied matches must not
// pass for up-to-date ones.
void clearResults(SessionRec &rec)
{
    rec.Results.clear();
    rec.ResultOrder.clear();
    rec.ResultCount = 0;
    rec.ShownCount = 0;
    rec.CurrentResult = 0;
    rec.TagCount = 0;
    rec.LastRequest.clear();
    rec.LastResultCount = 0;
    rec.SearchDescription.clear();
    rec.SupplierMatches.clear();
    rec.SupplierMatchesStale = true;
}

QString cutCaption(const QString &text)
{
    // A text of 20 characters stays whole; one of 21 becomes its first 20 and three dots, 23 in
    // all.
    if (text.size() <= CaptionLimit)
        return text;
    return text.left(CaptionLimit) + QStringLiteral("...");
}

} // namespace

void SetSessionTabStrip(SessionTabStrip *strip)
{
    tabStrip = strip;
}

SessionTabStrip *SessionTabs()
{
    return tabStrip;
}

bool RegisterHomeSession()
{
    // The strip has to be set before this call for the home page to be stored; otherwise ShownForm
    // is null and ActivateSession fetches the page itself.
    CurSession = 0;
    Sessions[0].ShownForm = tabStrip ? tabStrip->homePage() : nullptr;
    return true;
}

bool OpenSessionTab(int type, const QByteArray &argument)
{
    // The range check relies on stProductSearch and stProductList being the lowest and highest
    // type values.
    if (!tabStrip || type < stProductSearch || type > stProductList)
        return false;

    // Slots waiting for release still have InUse set, so they are passed over until CloseSession
    // has emptied them.
    int slot = 1;
    while (slot < SessionSlotCount && Sessions[slot].InUse)
        ++slot;
    if (slot == SessionSlotCount) {
        ShowInfoBox(QStringLiteral("Maximum sessions reached"),
                    QStringLiteral("You've reached the maximum number of simultaneous tabs.  "
                                   "Please close some of your tabs that are no longer needed and "
                                   "try again."));
        return false;
    }

    const int index = tabStrip->addSessionTab(cutCaption(SessionTabCaption(type, argument)),
                                              SessionTabImage(type), slot);

    SessionRec &rec = Sessions[slot];
    // Type and argument are stored before the hooks run, since a hook gets only the slot number
    // and has to read the rest from the record.
    rec.SessionType = type;
    rec.Argument = argument;
    for (const SessionOpenHook &hook : std::as_const(openHooks)) {
        // InUse is not set yet, so a refusal leaves the slot free for the next attempt; only the
        // windows made so far and the new tab have to go.
        if (!hook(slot)) {
            freeSlotForms(rec);
            removeTab(index);
            ShowInfoBox(QStringLiteral("Low Resources"),
                        QStringLiteral("A new tab could not be created because your system is "
                                       "low on resources.  Please close some of your other "
                                       "applications and/or reboot your computer to free "
                                       "memory."));
            return false;
        }
    }

    // This must be complete before the tab is made current: ActivateSession ignores a slot that is
    // not open, and it is the null ShownForm that sends it to buildSession.
    rec.ShownForm = nullptr;
    rec.InUse = true;
    rec.ClosePending = false;
    rec.ProductText.clear();
    rec.SupplierText.clear();
    rec.SortState[2] = -1;
    rec.SortState[3] = -1;
    rec.SortState[4] = 1;
    rec.SortState[5] = 1;

    tabStrip->setCurrentSessionTab(index);
    return true;
}

// Every path returns true, ignored calls included, so the result does not tell whether a switch
// took place.
bool ActivateSession(int slot)
{
    if (removingTab)
        return true;
    if (activating) {
        activateAgain = true;
        return true;
    }
    if (slot < 0 || slot >= SessionSlotCount || (slot != 0 && !isOpen(Sessions[slot])))
        return true;

    activating = true;
    QWidget *active = tabStrip ? tabStrip->activeSessionWindow() : nullptr;
    SessionRec &left = Sessions[CurSession];
    // Slot 0 is tested by number because RegisterHomeSession does not set InUse for it. A slot
    // waiting for release is not given a window again. When the current slot is activated once
    // more, its active window is stored here and then shown again below.
    if (CurSession == 0 || isOpen(left))
        left.ShownForm = active;
    // Set before the build, because ShowSessionPlaceholder and other code called from a hook work
    // on CurSession.
    CurSession = slot;

    SessionRec &rec = Sessions[slot];
    if (tabStrip) {
        if (rec.ShownForm)
            tabStrip->ShowMdiChild(rec.ShownForm);
        else if (slot == 0)
            tabStrip->ShowMdiChild(tabStrip->homePage());
        else
            buildSession(slot);
    }

    // Comes after the new window is shown, so the windows of a closed tab are replaced on screen
    // before they are freed.
    releasePendingSessions();
    activating = false;
    // The slot asked for meanwhile is not remembered; the posted call takes whichever tab is
    // current by then.
    if (activateAgain) {
        activateAgain = false;
        scheduleActivation();
    }
    return true;
}

void CloseSessionTab(int index)
{
    // Index 0 is the home tab, which cannot be closed.
    if (!tabStrip || index <= 0 || index >= tabStrip->sessionTabCount())
        return;
    const int slot = tabStrip->sessionTabSlot(index);
    // Marked before the removal, so from here on the slot no longer counts as open. If slot 3 is
    // closed while current and the strip moves to slot 2, the queued call finds 2 against
    // CurSession 3, activates 2 and then releases 3.
    if (isSessionSlot(slot) && Sessions[slot].InUse)
        Sessions[slot].ClosePending = true;
    removeTab(index);
    scheduleActivation();
}

// Stops at the first window that refuses and brings its tab to the front. It closes nothing
// itself, so the caller does that after a true result.
bool SessionsMayClose(const QList<int> &tabSlots)
{
    for (const int slot : tabSlots) {
        if (!isSessionSlot(slot) || !isOpen(Sessions[slot]))
            continue;
        const SessionRec &rec = Sessions[slot];
        // Every window the tab holds: the one being edited need not be the one shown, and the
        // current tab's shown window is stored only when the tab is left. A question pumps
        // events, so the windows are followed rather than held.
        QList<QPointer<QWidget>> windows;
        if (slot == CurSession && tabStrip)
            windows << tabStrip->activeSessionWindow();
        windows << rec.ShownForm << rec.DetailForm << rec.ListForm << rec.SearchForm
                << rec.SupplierForm << rec.SupplierSearchForm << rec.PicForm << rec.SupplierListForm
                << rec.SpecialsForm << rec.PlaceholderForm;
        QList<QWidget *> asked;
        for (const QPointer<QWidget> &w : std::as_const(windows)) {
            // The shown window is usually also one of the form fields, so without this list the
            // user could be asked twice about the same one. Windows deleted during an earlier
            // question read as null and are skipped.
            if (!w || asked.contains(w.data()))
                continue;
            asked << w.data();
            // A window that does not implement SessionWindow has no say and counts as agreeing.
            auto *window = dynamic_cast<SessionWindow *>(w.data());
            if (!window || window->mayCloseTab())
                continue;
            if (tabStrip) {
                for (int index = 0; index < tabStrip->sessionTabCount(); ++index) {
                    if (tabStrip->sessionTabSlot(index) == slot)
                        tabStrip->setCurrentSessionTab(index);
                }
            }
            return false;
        }
    }
    return true;
}

bool AllSessionsMayClose()
{
    // Unused slots are listed too, since SessionsMayClose skips them. With slot 3 current the
    // order becomes 3, 1, 2, 4 and so on.
    QList<int> tabSlots;
    for (int slot = 1; slot < SessionSlotCount; ++slot)
        tabSlots << slot;
    // The current tab first: it is the one the user sees.
    if (isSessionSlot(CurSession))
        tabSlots.move(tabSlots.indexOf(CurSession), 0);
    return SessionsMayClose(tabSlots);
}

// Does nothing when another tab has become current meanwhile, so a late call from a window cannot
// close the wrong tab.
void CloseCurrentTabOf(int slot)
{
    if (!tabStrip)
        return;
    const int index = tabStrip->currentSessionTab();
    if (tabStrip->sessionTabSlot(index) == slot)
        CloseSessionTab(index);
}

bool CloseSession(int slot)
{
    if (!isSessionSlot(slot))
        return true;
    SessionRec &rec = Sessions[slot];
    rec.ShownForm = nullptr;
    freeSlotForms(rec);
    // The hooks run while results, States and type are still in the record, but the form fields
    // are already null. InUse falls only after them, so the slot cannot be handed out again while
    // they work.
    for (const SessionCloseHook &hook : std::as_const(closeHooks))
        hook(slot);
    clearResults(rec);
    rec.States.clear();
    rec.InUse = false;
    rec.ClosePending = false;
    return true;
}

// Releases the slots without asking their windows and without removing tabs; the question belongs
// to AllSessionsMayClose, beforehand.
void CloseAllSessions()
{
    if (tabStrip && tabStrip->sessionTabCount() > 0)
        tabStrip->setCurrentSessionTab(0);
    else
        CurSession = 0;
    for (int slot = 1; slot < SessionSlotCount; ++slot) {
        if (Sessions[slot].InUse)
            CloseSession(slot);
    }
}

void SetTabCaption(const QString &text)
{
    if (tabStrip)
        tabStrip->setSessionTabCaption(tabStrip->currentSessionTab(), cutCaption(text));
}

void ShowHomeTab()
{
    if (!tabStrip || tabStrip->sessionTabCount() == 0)
        return;
    tabStrip->setCurrentSessionTab(0);
    QWidget *home = tabStrip->homePage();
    // Covers the case where the home tab is already current but another window is shown over it.
    if (tabStrip->activeSessionWindow() != home)
        tabStrip->ShowMdiChild(home);
}

// Returns a tab index, not a slot, for the lowest open slot of the type, or -1.
int FindSessionTab(int type)
{
    for (int slot = 1; slot < SessionSlotCount; ++slot) {
        if (!isOpen(Sessions[slot]) || Sessions[slot].SessionType != type)
            continue;
        if (!tabStrip)
            return -1;
        for (int index = 0; index < tabStrip->sessionTabCount(); ++index) {
            if (tabStrip->sessionTabSlot(index) == slot)
                return index;
        }
        return -1;
    }
    return -1;
}

void CycleTabs(bool forward)
{
    if (!tabStrip)
        return;
    const int count = tabStrip->sessionTabCount();
    if (count == 0)
        return;
    const int current = tabStrip->currentSessionTab();
    // Adding count - 1 steps back without going negative: with 4 tabs, back from 0 gives 3 % 4 =
    // 3, and forward from 3 gives 4 % 4 = 0.
    tabStrip->setCurrentSessionTab(forward ? (current + 1) % count : (current + count - 1) % count);
}

// Gives the full text; shortening is left to the callers. An unknown type gives an empty one.
QString SessionTabCaption(int type, const QByteArray &argument)
{
    switch (type) {
    case stProductSearch:
        return QStringLiteral("New Product Search");
    case stSupplierSearch:
        return QStringLiteral("New Supplier Search");
    case stSupplierInfo:
        return QStringLiteral("TAVO #") + Win1252Codec::toUnicode(argument);
    case stSpecials:
        return QStringLiteral("Specials");
    case stTradeshows:
        return QStringLiteral("Tradeshows");
    case stProjectCenter:
        return QStringLiteral("Project Center");
    case stOrderTracking:
        return QStringLiteral("Order Tracking");
    case stPublications:
        return QStringLiteral("Publications");
    case stClientAddressBook:
        return QStringLiteral("Client Address Book");
    case stProductDetail:
        return QStringLiteral("Product Detail");
    case stCatalogPage:
        return QStringLiteral("TAVO #") + Win1252Codec::toUnicode(GetTabField(argument, 2))
            + QStringLiteral(" pg ") + Win1252Codec::toUnicode(GetTabField(argument, 4));
    case stProductList:
        return QStringLiteral("Product List");
    default:
        return QString();
    }
}

// Types not named here, such as stTradeshows, get -1.
int SessionTabImage(int type)
{
    switch (type) {
    case stProductSearch:
    case stProductDetail:
    case stCatalogPage:
    case stProductList:
        return 46;
    case stSupplierSearch:
        return 43;
    case stSupplierInfo:
        return 44;
    case stProjectCenter:
        return 31;
    case stOrderTracking:
        return 39;
    case stClientAddressBook:
        return 30;
    default:
        return -1;
    }
}

void AddSessionOpenHook(SessionOpenHook hook)
{
    openHooks.append(std::move(hook));
}

void SetSessionBuildHook(int type, SessionBuildHook hook)
{
    // There is one hook per type: a new one replaces the old, and an empty one removes it, so the
    // type falls back to the placeholder.
    if (hook)
        buildHooks.insert(type, std::move(hook));
    else
        buildHooks.remove(type);
}

void AddSessionCloseHook(SessionCloseHook hook)
{
    closeHooks.append(std::move(hook));
}

// The strip and the placeholder factory are kept.
void ResetSessionHooks()
{
    openHooks.clear();
    buildHooks.clear();
    closeHooks.clear();
}

void SetPlaceholderFactory(PlaceholderFactory factory)
{
    placeholderFactory = std::move(factory);
}

bool ShowSessionPlaceholder(const QString &feature)
{
    if (!placeholderFactory || !tabStrip || !isSessionSlot(CurSession))
        return false;
    SessionRec &rec = Sessions[CurSession];
    QPointer<QWidget> old = rec.PlaceholderForm;
    // The window title serves as the key: asking for the same feature again shows the existing
    // placeholder, while another feature gets a new one.
    if (!old || old->windowTitle() != feature) {
        rec.PlaceholderForm = placeholderFactory(feature);
        if (!rec.PlaceholderForm)
            return false;
    }
    tabStrip->ShowMdiChild(rec.PlaceholderForm);
    // The old one may still be on the stack of the handler that got here.
    if (old && old != rec.PlaceholderForm)
        old->deleteLater();
    return true;
}
