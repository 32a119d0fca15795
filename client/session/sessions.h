// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/productlistentry.h"
#include "client/session/searchcriteria.h"
#include "client/session/sessionpicturerequest.h"
#include "client/session/tabstates.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class SessionTabStrip;

// The session tabs of the main window. Each tab but the home tab is backed by one slot of
// Sessions; the slot owns the tab's windows and the state they share. The table drives the
// main window's tab strip through SessionTabStrip (see its activation contract).

enum TSessionType {
    stProductSearch = 1,
    stSupplierSearch = 2,
    stSupplierInfo = 3,
    stSpecials = 4,
    stTradeshows = 5,
    stProjectCenter = 6,
    stOrderTracking = 7,
    stPublications = 8,
    stClientAddressBook = 9,
    stProductDetail = 10,
    stCatalogPage = 11,
    stProductList = 12,
};

// A supplier of the tab's supplier match list: the product match list tags the products of
// the selected ones.
struct SupplierMatchEntry
{
    qint32 SupplierId = 0;
    quint8 Selected = 0;
    // The supplier's information has been shown from the list (1).
    quint8 Viewed = 0;

    bool operator==(const SupplierMatchEntry &) const = default;
};

// One slot. The window fields follow their windows: a window that is destroyed reads as null.
// Windows are created without a parent; the main window's area adopts a window when it first
// shows it, and CloseSession destroys them.
struct SessionRec
{
    // The window last shown in the tab, stored when the tab is left; null until then, and the
    // tab is built at its next activation while it is null.
    QPointer<QWidget> ShownForm;
    QPointer<QWidget> PicForm;
    QPointer<QWidget> DetailForm;
    QPointer<QWidget> ListForm;
    QPointer<QWidget> SearchForm;
    QPointer<QWidget> SupplierForm;
    QPointer<QWidget> SupplierSearchForm;
    QPointer<QWidget> SupplierListForm;
    QPointer<QWidget> SpecialsForm;
    // The "not available yet" window of a tab whose kind has no window of its own yet.
    QPointer<QWidget> PlaceholderForm;
    bool InUse = false;
    // The tab is gone; the slot is released at the end of the next ActivateSession.
    bool ClosePending = false;
    int SessionType = 0;
    QByteArray Argument;
    // 'P' product search, 'S' supplier search or information, 'C' specials, 'R' one product.
    char ResultKind = 0;

    // The criteria of the tab's last product search started.
    SearchCriteria Criteria;
    // The result set: the search run replaces it as a whole, so ResultCount, ShownCount,
    // Results, ResultOrder and LastResultCount always agree (Results and ResultOrder hold
    // ResultCount + 1 entries, or none before the first search).
    QByteArray SearchDescription;
    int ResultCount = 0;
    int ShownCount = 0;
    // 1-based position in ResultOrder of the current product; 0 none.
    int CurrentResult = 0;
    // Found products, entry 0 unused.
    QList<ProductListEntry> Results;
    // Display order: positions 1 to ShownCount hold indexes into Results; entry 0 unused.
    QList<int> ResultOrder;
    QByteArray ProductText;
    QByteArray SupplierText;
    // Sort key, sort sub-key, applied key, applied sub-key, direction, sub-key direction.
    std::array<int, 6> SortState = { 0, 0, -1, -1, 1, 1 };
    int TagCount = 0;
    QByteArray CriteriaLine;
    // The request text of the search that produced the results, and its count: a search with
    // the very same request carries the tags over.
    QByteArray LastRequest;
    int LastResultCount = 0;
    int ListView = 0;
    // The suppliers of the results, built by the supplier match list; SupplierMatchesStale
    // asks it to build them again (the display order or the filter changed).
    QList<SupplierMatchEntry> SupplierMatches;
    bool SupplierMatchesStale = true;

    SessionPictureRequest Picture;

    // What each subsystem keeps for the tab alone; emptied when the slot is released.
    TabStates States;
};

// Slot 0 is the home tab, slots 1 to 10 the sessions.
inline constexpr int SessionSlotCount = 11;
extern SessionRec Sessions[SessionSlotCount];
// The slot of the active tab.
extern int CurSession;

// The main window hands over its tab strip at construction and takes it back (null) before it
// is destroyed. Without a strip no tab can be opened.
void SetSessionTabStrip(SessionTabStrip *strip);
SessionTabStrip *SessionTabs();

// The home tab is the current one and shows the home page. Called once at the end of start-up.
bool RegisterHomeSession();

// Opens a tab of the type on the lowest free slot and activates it. False, after telling the
// user, when ten sessions are open or the tab's windows cannot be created. The argument is
// empty or as the type expects: a search criteria line, "1" for new suppliers only, a
// supplier or product number in decimal, a catalog page's tab fields, product numbers
// separated by ",".
bool OpenSessionTab(int type, const QByteArray &argument);

// Makes the slot current: shows the window its tab showed last, or builds the tab on its first
// activation; then releases every slot whose tab was closed. Called by the tab strip's change
// handler with the new current tab's slot (see SessionTabStrip). Always true.
bool ActivateSession(int slot);

// Removes the tab at index and marks its slot for release by the next activation, which is
// the one of the then current tab at the next turn of the event loop: so a window may close
// its own tab from one of its handlers. Index 0 (the home tab) and unknown indexes are ignored.
void CloseSessionTab(int index);
// Asks the windows of each slot in turn whether their tab may close
// (SessionWindow::mayCloseTab); the first refusal ends the asking, brings that tab forward and
// gives false. Free slots and the home tab always may.
bool SessionsMayClose(const QList<int> &tabSlots);
// The same for every open tab, as the exit asks.
bool AllSessionsMayClose();
// Removes the current tab when it carries slot, as a build hook does with the tab it could not
// build; nothing otherwise.
void CloseCurrentTabOf(int slot);

// Releases the slot at once: destroys its windows (at the next turn of the event loop, so one
// of them may still be on the stack) and frees its results (the result set is emptied as a
// whole, counts and last request included, so a later tab on the slot starts without it)
// and the subsystems' states (States). Always true.
bool CloseSession(int slot);

// Activates the home tab and releases every slot in use. Called at exit.
void CloseAllSessions();

// Sets the caption of the current tab; a text longer than 20 characters shows as its first 20
// characters and "...".
void SetTabCaption(const QString &text);

// Activates the home tab and makes sure it shows the home page.
void ShowHomeTab();

// The index of the tab of the lowest slot of that type; -1 when there is none.
int FindSessionTab(int type);

// Activates the next tab (after the last: the home tab), or the previous one (before the home
// tab: the last). The main window binds it to Ctrl+F6 and Ctrl+Shift+F6.
void CycleTabs(bool forward);

// The caption and tool image a tab of the type gets when it is opened and first activated.
QString SessionTabCaption(int type, const QByteArray &argument);
int SessionTabImage(int type);

// Where the windows of later subsystems plug in.
// An open hook runs for every new tab (type already in Sessions[slot].SessionType) and creates
// the slot's windows it is responsible for; false means a window could not be created, and
// the tab is not opened.
using SessionOpenHook = std::function<bool(int slot)>;
// A build hook builds a tab of its type on first activation: it shows its window with
// SessionTabs()->ShowMdiChild, or removes the tab (CloseSessionTab of the current tab), or
// shows nothing and leaves the tab to be built again at its next activation. Caption, image
// and ResultKind are set before it runs. A type without a build hook shows the placeholder.
using SessionBuildHook = std::function<void(int slot)>;
// A close hook runs when a slot is released, after its windows are gone; it frees what it
// keeps for the slot (a single-instance window of the slot's type, results).
using SessionCloseHook = std::function<void(int slot)>;
void AddSessionOpenHook(SessionOpenHook hook);
void SetSessionBuildHook(int type, SessionBuildHook hook);
void AddSessionCloseHook(SessionCloseHook hook);
// Forgets every hook.
void ResetSessionHooks();

// Makes the window of a tab whose feature the client does not offer yet (TfrmPlaceholder),
// given the feature's name; installed by the program and kept by ResetSessionHooks. While
// none is installed such a tab shows nothing.
using PlaceholderFactory = std::function<QWidget *(const QString &feature)>;
void SetPlaceholderFactory(PlaceholderFactory factory);
// Shows the current tab's placeholder for the feature, made anew when it names another
// feature than the one it shows. False when no factory is installed (nothing shown).
bool ShowSessionPlaceholder(const QString &feature);
