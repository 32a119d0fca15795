// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Every window of the client at the size it opens with, on a 1280 x 800 screen, as the program
// builds it and filled from the stand-in server: its controls lie whole inside it, no tool bar
// hides any behind an overflow arrow, and each Alt key reaches one control only. Set
// TAVO_WINDOW_SHOTS to a folder to keep a picture of each window looked at.
#include "clientserverfixture.h"

#include "client/app/clientmodules.h"
#include "client/catalog/supplierrecord.h"
#include "client/detail/frmprddtl.h"
#include "client/detail/productpicturebox.h"
#include "client/base/texthelpers.h"
#include "client/dialogs/frmabout.h"
#include "client/dialogs/frmacctinfo.h"
#include "client/dialogs/frmconnect.h"
#include "client/dialogs/frmcontactus.h"
#include "client/dialogs/frminfomsghide.h"
#include "client/dialogs/frmlogin.h"
#include "client/dialogs/frmloginalert.h"
#include "client/dialogs/frmpass.h"
#include "client/dialogs/frmprintdtlops.h"
#include "client/dialogs/frmprinting.h"
#include "client/dialogs/frmprintops.h"
#include "client/dialogs/frmprodclipopts.h"
#include "client/dialogs/frmpubs.h"
#include "client/dialogs/frmsetup.h"
#include "client/dialogs/frmsplash.h"
#include "client/dialogs/frmwait.h"
#include "client/home/frmmenu.h"
#include "client/im/frmimcallgroupselect.h"
#include "client/im/frmimchat.h"
#include "client/im/frmimgroupschedule.h"
#include "client/im/frmimmgr.h"
#include "client/im/frmimprefs.h"
#include "client/im/imsession.h"
#include "client/net/imhooks.h"
#include "client/net/projectcentercalls.h"
#include "client/presentations/publisher/frmpres.h"
#include "client/presentations/publisher/presmodule.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/presentations/publisher/tools/presoptionsdialog.h"
#include "client/presentations/publisher/tools/presspelldialog.h"
#include "client/presentations/publisher/tools/presspellingoptions.h"
#include "client/presentations/publisher/items/presstudiowait.h"
#include "client/dialogs/frmprespriceadjust.h"
#include "client/dialogs/frmpresqtyadjust.h"
#include "client/projectcenter/frmprojectcenter.h"
#include "client/projectcenter/projectcenterviews.h"
#include "client/projectcenter/projectctrnote.h"
#include "client/projectcenter/projectctrpic.h"
#include "client/projectcenter/projectctrprops.h"
#include "client/records/clientdbutils.h"
#include "client/records/frmaddrbookimport.h"
#include "client/records/frmclientedit.h"
#include "client/records/frmclientlist.h"
#include "client/records/frmordertrack.h"
#include "client/records/frmordertrackdtl.h"
#include "client/records/frmrequest.h"
#include "client/records/frmrequesthist.h"
#include "client/records/frmrequestitem.h"
#include "client/search/offers/frmoffers.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessionpicturerequest.h"
#include "client/suppliers/frmsuppsrch.h"
#include "client/suppliers/frmtradeshow.h"
#include "client/viewer/catalogpictures.h"
#include "client/viewer/frmpic.h"
#include "client/viewer/frmpicres.h"
#include "tests/support/tempsettings.h"
#include "client/home/frmwelcome.h"
#include "client/mainwindow/frmmain.h"
#include "client/mainwindow/maintabarea.h"
#include "client/mainwindow/maintoolbar.h"
#include "client/search/matchlist/frmbigqpic.h"
#include "client/search/form/frmgroupsel.h"
#include "client/search/criteria/frmsrch.h"
#include "client/search/form/frmitemsrch.h"
#include "client/search/matchlist/frmprdlst.h"
#include "client/search/form/frmprdsrch.h"
#include "client/search/sort/frmsort.h"
#include "client/search/sort/frmsortgo.h"
#include "client/search/matchlist/listgeometry.h"
#include "client/session/sessions.h"
#include "client/suppliers/frmpersid.h"
#include "client/suppliers/frmratehist.h"
#include "client/suppliers/frmrepinfo.h"
#include "client/suppliers/frmsuppcorr.h"
#include "client/suppliers/frmsuppinf.h"
#include "client/suppliers/frmsupplst.h"
#include "client/suppliers/frmsupprate.h"
#include "client/suppliers/frmsupprptoptions.h"
#include "client/catalog/frmsuppsendnote.h"
#include "client/viewer/frmcatindex.h"
#include "client/widgets/mnemonics.h"
#include "platform/help/helpwindow.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace {

const QSize kScreen(1280, 800);

QString describe(const QWidget *w)
{
    QString text;
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        text = button->text();
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() + u" \""
        + text + u'"';
}

// Whether w shows whole in its window. A panel that scrolls (a scroll area showing a scroll
// bar) does not hide what it holds, as the user brings that into view, but the area itself
// must show whole; unless scrolledIsHidden, then the control must show as it stands.
bool showsWhole(const QWidget *w, const QWidget *window, bool scrolledIsHidden = false)
{
    const QRect whole(w->mapTo(window, QPoint(0, 0)), w->size());
    QRect shown = whole.intersected(window->rect());
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
        if (!scrolledIsHidden && area && area->viewport() == p
            && (area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible()))
            return showsWhole(area, window);
        shown = shown.intersected(QRect(p->mapTo(window, QPoint(0, 0)), p->size()));
    }
    return shown == whole;
}

// Controls the user presses or picks from that the window shows only in part, or not at all.
QStringList unseenControls(const QWidget *window)
{
    QStringList found;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        const bool control = qobject_cast<const QAbstractButton *>(w)
            || qobject_cast<const QComboBox *>(w);
        // The tab bar's own scroll arrows and a tool bar's overflow are judged elsewhere.
        if (!control || !w->isVisible() || qobject_cast<const QTabBar *>(w->parentWidget())
            || w->objectName() == u"qt_toolbar_ext_button")
            continue;
        if (!showsWhole(w, window)) {
            const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
            found << describe(w) + u" at %1,%2 %3x%4"_s.arg(at.x()).arg(at.y()).arg(at.width())
                                         .arg(at.height());
        }
    }
    return found;
}

// Tool bars that hide some of their buttons behind the overflow arrow.
QStringList overflowingToolBars(const QWidget *window)
{
    QStringList found;
    for (const QToolBar *bar : window->findChildren<QToolBar *>()) {
        for (const QToolButton *b : bar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
            if (b->objectName() == u"qt_toolbar_ext_button" && b->isVisible())
                found << u"the overflow of "_s + bar->objectName();
        }
    }
    return found;
}

// Letters that Alt shares between controls and menus shown together, and menus that Alt
// cannot reach: every menu of a bar keeps a letter (a main window's menu gives its own up to a
// tab's control and takes another), and the entries of each menu have a letter each.
QStringList clashingMnemonics(const QWidget *window)
{
    // The letters as the user finds them on pressing Alt, which settles who holds which.
    QWidget *focus = QApplication::focusWidget();
    QKeyEvent alt(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(
        focus && focus->window() == window ? focus : const_cast<QWidget *>(window), &alt);
    std::map<char16_t, QStringList> byLetter;
    for (const Mnemonic &m : WindowMnemonics(window, true))
        byLetter[m.letter.unicode()] << u'"' + m.caption + u'"';
    QStringList found;
    for (const auto &[letter, captions] : byLetter) {
        if (captions.size() > 1)
            found << u"Alt+"_s + QChar(letter) + u": "_s + captions.join(u", "_s);
    }
    for (const QMenuBar *bar : window->findChildren<QMenuBar *>()) {
        for (const QAction *menuEntry : bar->actions()) {
            if (!menuEntry->menu() || !menuEntry->isVisible())
                continue;
            if (MnemonicLetter(menuEntry->text()).isNull())
                found << u"the menu "_s + menuEntry->text() + u" has no letter"_s;
            std::map<char16_t, QStringList> entries;
            for (const QAction *entry : menuEntry->menu()->actions()) {
                if (const QChar letter = MnemonicLetter(entry->text());
                    entry->isVisible() && !letter.isNull())
                    entries[letter.unicode()] << u'"' + entry->text() + u'"';
            }
            for (const auto &[letter, captions] : entries) {
                if (captions.size() > 1)
                    found << u"in the menu "_s + menuEntry->text() + u", "_s + QChar(letter)
                            + u": "_s + captions.join(u", "_s);
            }
        }
    }
    return found;
}

QString placeOf(const QWidget *w, const QWidget *window)
{
    const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
    return u" at %1,%2 %3x%4"_s.arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
}

// A window whose frame leaves the screen's available area: its title bar or its bottom edge
// (a status bar, the last buttons) out of reach.
QStringList leavesTheScreen(const QWidget *window)
{
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (area.contains(frame))
        return {};
    return { u"the frame %1,%2 %3x%4 leaves the screen's %5x%6"_s.arg(frame.x())
                 .arg(frame.y())
                 .arg(frame.width())
                 .arg(frame.height())
                 .arg(area.width())
                 .arg(area.height()) };
}

// Texts a window cuts: a label narrower than its line or cut by the window's edge, a field
// lower than its line, a slider squeezed or cut, page tabs scrolled out of the bar or their
// captions shortened, the entries of a list or a column cut while the list has room left
// beside them.
QStringList cutTexts(const QWidget *window)
{
    QStringList found;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (!showsWhole(w, window)) {
            if (qobject_cast<const QLabel *>(w) || qobject_cast<const QSlider *>(w))
                found << describe(w) + u" cut by the window's edge"_s + placeOf(w, window);
            continue;
        }
        if (const auto *label = qobject_cast<const QLabel *>(w)) {
            if (!label->text().isEmpty() && !label->wordWrap()
                && label->textFormat() != Qt::RichText && !Qt::mightBeRichText(label->text())
                && label->fontMetrics().horizontalAdvance(label->text())
                    > label->contentsRect().width())
                found << u"the label \""_s + label->text() + u'"' + placeOf(w, window);
        } else if (qobject_cast<const QLineEdit *>(w)) {
            if (w->height() < w->fontMetrics().height())
                found << describe(w) + u" lower than its line"_s + placeOf(w, window);
        } else if (qobject_cast<const QSlider *>(w)) {
            if (w->width() < w->minimumSizeHint().width())
                found << describe(w) + u" squeezed"_s + placeOf(w, window);
        } else if (const auto *bar = qobject_cast<const QTabBar *>(w)) {
            if (!qobject_cast<const QTabWidget *>(bar->parentWidget()))
                continue; // the main window's strip of tabs scrolls as they open
            const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
            for (int i = 0; i < bar->count(); ++i) {
                const QString caption = RemoveAmpersands(bar->tabText(i));
                if (!bar->rect().contains(bar->tabRect(i)))
                    found << u"the tab \""_s + caption + u"\" out of sight"_s;
                else if (bar->tabRect(i).width()
                         < bar->fontMetrics().horizontalAdvance(caption) + padding)
                    found << u"the tab \""_s + caption + u"\" shortened"_s;
            }
        } else if (const auto *tree = qobject_cast<const QTreeView *>(w)) {
            // The room left: beside the columns, or in a last column stretched past its texts.
            const QAbstractItemView *view = tree; // its column hint is public there
            const int last = tree->header()->count() - 1;
            int room = tree->viewport()->width() - tree->header()->length();
            if (tree->header()->stretchLastSection() && last >= 0)
                room += tree->columnWidth(last)
                    - std::max(view->sizeHintForColumn(last),
                               tree->header()->sectionSizeHint(last));
            for (int c = 0; room > 0 && c < last; ++c) {
                if (!tree->isColumnHidden(c) && view->sizeHintForColumn(c) > tree->columnWidth(c))
                    found << u"the column \""_s + tree->model()->headerData(c, Qt::Horizontal)
                            .toString() + u"\" of "_s + tree->objectName() + u" cut"_s;
            }
        } else if (const auto *list = qobject_cast<const QListView *>(w)) {
            if (list->viewMode() == QListView::ListMode && list->model()
                && list->sizeHintForColumn(0) > list->viewport()->width())
                found << u"the entries of the list "_s + list->objectName() + u" cut"_s
                        + placeOf(w, window);
        }
    }
    return found;
}

// The rows of the product detail's price grid (the net and profit rows when shown) drawn over
// each other.
QStringList overlappingPriceRows(const TfrmPrdDtl *detail)
{
    const std::pair<QString, const PrdDtlControls::Six *> rows[] = {
        { u"Quantity"_s, &detail->Qty }, { u"Price"_s, &detail->Prc },
        { u"Net Cost"_s, &detail->Net }, { u"Profit"_s, &detail->Prof },
        { u"List Price"_s, &detail->ListPrc },
    };
    QStringList found;
    QList<std::pair<QString, QRect>> drawn;
    for (const auto &[name, cells] : rows) {
        if (!cells->front()->isVisible())
            continue;
        // Each cell as high as its text needs: a row squeezed below that is drawn over the next.
        QRect band;
        for (const QLineEdit *cell : *cells)
            band |= QRect(cell->mapTo(detail, QPoint(0, 0)),
                          cell->size().expandedTo(cell->minimumSizeHint()));
        for (const auto &[other, otherBand] : std::as_const(drawn)) {
            if (band.intersects(otherBand))
                found << u"the %1 row over the %2 row"_s.arg(name, other);
        }
        drawn.append({ name, band });
    }
    return found;
}

class WindowFitE2e : public ClientServerFixture
{
protected:
    void SetUp() override
    {
        // The screen the offscreen platform was given by the test's environment (CTest's).
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(),
                  QRect(QPoint(0, 0), kScreen))
            << "QT_QPA_PLATFORM=offscreen:configfile=<build>/tests/e2e/screen-1280x800.json";
        ASSERT_NO_FATAL_FAILURE(ClientServerFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(startServer());
        // The main window loads the store; the fixture's account stays.
        const userrec account = Settings;
        modules = std::make_unique<ClientModules>();
        Settings = account;
        Settings.HideLowScreenResMsg = true;
        TCM &cm = modules->connection();
        cm.setConnectUi(&ui);
        cm.setReadTimeoutMs(kWaitMs);
        ASSERT_TRUE(cm.EnsureConnected());
        main().show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }

    void TearDown() override
    {
        delete frmBigQPic;
        CloseAllSessions();
        QCoreApplication::processEvents();
        modules.reset();
        QCoreApplication::processEvents();
        for (SessionRec &rec : Sessions)
            rec = SessionRec();
        CurSession = 0;
        ClientServerFixture::TearDown();
    }

    TfrmMain &main() const { return modules->mainWindow(); }
    QWidget *shownWindow() const { return main().TabArea->activeSessionWindow(); }

    // Looks at a window as it stands now and notes what it hides or shares.
    void check(const QString &name, QWidget *window)
    {
        QCoreApplication::processEvents();
        if (const QByteArray shots = qgetenv("TAVO_WINDOW_SHOTS"); !shots.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(shots));
            window->grab().save(QString::fromLocal8Bit(shots) + u'/' + name + u".png"_s);
        }
        QStringList found = leavesTheScreen(window);
        if (wholeTexts)
            found << cutTexts(window);
        found << unseenControls(window) << overflowingToolBars(window)
              << clashingMnemonics(window);
        for (const QString &f : std::as_const(found))
            problems << name + u": "_s + f;
    }

    // Lets the layouts a shown page or window asked for take effect (they are posted events).
    static void settle()
    {
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // A window with tabs, looked at on each of them.
    void checkTabs(const QString &name, QTabWidget *tabs)
    {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            settle();
            check(name + u" - "_s + RemoveAmpersands(tabs->tabText(i)), &main());
        }
    }

    // A dialog as it opens over the main window (shown, not run: the test goes on).
    void checkDialog(const QString &name, QWidget *dialog)
    {
        dialog->show();
        QCoreApplication::processEvents();
        check(name, dialog);
        for (QTabWidget *tabs : dialog->findChildren<QTabWidget *>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                // A page that widens the dialog does so through a posted layout.
                settle();
                check(name + u" - "_s + RemoveAmpersands(tabs->tabText(i)), dialog);
            }
        }
        dialog->close();
    }

    // A window shown in the main window's tab (or on its own), looked at on each page of the
    // tab sets it holds.
    void checkPages(const QString &name, QWidget *window, QWidget *shownIn)
    {
        check(name, shownIn);
        for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
            if (!tabs->isVisible())
                continue;
            for (int i = 1; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                check(name + u" - "_s + RemoveAmpersands(tabs->tabText(i)), shownIn);
            }
            tabs->setCurrentIndex(0);
        }
    }

    // Opens a session tab as the program does and waits until it shows its window of type W
    // with the server's answers in.
    template<class W>
    W *openTab(int type)
    {
        if (!OpenSessionTab(type, {}))
            return nullptr;
        if (!waitFor([&] { return qobject_cast<W *>(shownWindow()) && !CM->Waiting(); }))
            return nullptr;
        settle();
        return qobject_cast<W *>(shownWindow());
    }

    std::unique_ptr<ClientModules> modules;
    QStringList problems;
    // Whether check() looks for cut texts too (in the windows known to have room for them).
    bool wholeTexts = false;
};

TEST_F(WindowFitE2e, EveryWindowShowsItsControlsAtItsDefaultSize)
{
    EXPECT_EQ(main().size(), QSize(960, 720));
    ASSERT_TRUE(waitFor([] { return frmMenu && frmMenu->isVisible(); }));
    check(u"home page"_s, &main());

    ASSERT_TRUE(OpenSessionTab(stProductSearch, {}));
    auto *search = qobject_cast<TfrmPrdSrch *>(shownWindow());
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(waitFor([&] { return !search->Preparing; }));
    // With the focus in the keywords the pick list's operator buttons take their letters too.
    search->EntKey->setFocus();
    ASSERT_TRUE(waitFor([&] { return search->NotBtn->isEnabled(); }));
    check(u"product search"_s, &main());
    // Its commands show without scrolling.
    for (const QPushButton *command : { search->SrchBtn, search->NewSrchBtn, search->ClearBtn })
        EXPECT_TRUE(showsWhole(command, &main(), true)) << qPrintable(describe(command));

    // Alt+S presses Start Search, whatever the menu bar holds.
    search->EntKey->setPlainText(u"mug"_s);
    search->EntKey->setFocus();
    QTest::keyClick(search->EntKey, Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(waitFor([&] { return qobject_cast<TfrmPrdLst *>(shownWindow()) != nullptr; }));
    auto *list = qobject_cast<TfrmPrdLst *>(shownWindow());
    ASSERT_TRUE(waitFor([&] { return !list->Busy; }));
    for (int view : { lvList, lvLargeTile, lvMediumTile, lvSmallTile, lvSideBySide }) {
        list->ChangeView(view);
        QCoreApplication::processEvents();
        check(u"match list, view %1"_s.arg(view), &main());
    }
    // As a user would, ask for the suppliers once the list has finished loading its view.
    ASSERT_TRUE(waitFor([&] { return !list->Busy; }));

    list->SuppBtnClick();
    ASSERT_TRUE(waitFor([&] { return qobject_cast<TfrmSuppLst *>(shownWindow()) != nullptr; }));
    auto *suppliers = qobject_cast<TfrmSuppLst *>(shownWindow());
    ASSERT_TRUE(waitFor([&] { return suppliers->Rows[0].Panel->isVisible(); }));
    check(u"supplier match list"_s, &main());

    suppliers->RowClick(0);
    ASSERT_TRUE(waitFor([&] { return qobject_cast<TfrmSuppInf *>(shownWindow()) != nullptr; }));
    checkTabs(u"supplier window"_s, qobject_cast<TfrmSuppInf *>(shownWindow())->PageControl1);
    const SupplierRecord supplier(Sessions[CurSession].SupplierText);
    ASSERT_GT(supplier.number(), 0);

    ASSERT_TRUE(OpenSessionTab(stProductSearch, {}));
    search = qobject_cast<TfrmPrdSrch *>(shownWindow());
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(waitFor([&] { return !search->Preparing; }));
    search->EntKey->setPlainText(u"mug"_s);
    search->SrchBtn->click();
    ASSERT_TRUE(waitFor([&] { return qobject_cast<TfrmPrdLst *>(shownWindow()) != nullptr; }));
    list = qobject_cast<TfrmPrdLst *>(shownWindow());
    ASSERT_TRUE(waitFor([&] { return !list->Busy; }));
    list->Panel1Click(0);
    ASSERT_TRUE(waitFor([&] { return qobject_cast<TfrmPrdDtl *>(shownWindow()) != nullptr; }));
    auto *detail = qobject_cast<TfrmPrdDtl *>(shownWindow());
    checkTabs(u"product detail"_s, detail->PageControl1);
    detail->PageControl1->setCurrentIndex(0);
    // The price grid with its net and profit rows, at the size the window opens with.
    if (!detail->netsShown())
        detail->NetsBtnClick();
    ASSERT_TRUE(detail->netsShown());
    QCoreApplication::processEvents();
    check(u"product detail with nets"_s, &main());
    for (const QString &f : overlappingPriceRows(detail))
        problems << u"product detail: "_s + f;

    detail->Pictures->QPicZoom->click();
    ASSERT_TRUE(waitFor([] { return frmBigQPic && frmBigQPic->isVisible(); }));
    check(u"product picture"_s, frmBigQPic);

    auto *publications = openTab<TfrmPubs>(stPublications);
    ASSERT_NE(publications, nullptr);
    ASSERT_TRUE(waitFor([&] { return publications->PublicationsListed; }));
    check(u"publications"_s, &main());

    {
        HelpWindow help(nullptr);
        help.show();
        check(u"help"_s, &help);
    }

    QString groups;
    QString item, itemName, keywords;
    int cancelled = 0;
    bool flag = false;
    QByteArray pageBuffer;
    TfrmSort sortDialog(frmMain);
    SessionPictureRequest page;
    SetSessionPictureRequest(page, 'C', supplier.number(), 0, "", "", "3", "", "", '?');
    const std::pair<QString, std::function<QWidget *()>> dialogs[] = {
        { u"options"_s, [] { return new TfrmSetup(frmMain); } },
        { u"about"_s, [] { return new TfrmAbout(frmMain); } },
        { u"account information"_s, [] { return new TfrmAcctInfo(frmMain); } },
        { u"contact us"_s, [] { return new TfrmContactUs(frmMain); } },
        { u"personal IDs"_s, [] { return new TfrmPersID(frmMain); } },
        { u"report options"_s, [] { return new TfrmPrintOps(frmMain, false, true, 'P'); } },
        { u"detail report options"_s, [] { return new TfrmPrintDtlOps(frmMain, 'P'); } },
        { u"copy options"_s, [&] { return new TfrmProdClipOpts(frmMain, cancelled); } },
        { u"supplier report options"_s, [] { return new TfrmSuppRptOptions(frmMain); } },
        { u"sort"_s, [] { return new TfrmSort(frmMain); } },
        { u"preference groups"_s, [&] { return new TfrmGroupSel(frmMain, &groups); } },
        { u"item search"_s,
          [&] { return new TfrmItemSrch(&item, &itemName, &keywords, frmMain); } },
        { u"login"_s, [] { return new TfrmLogin(frmMain, true, u"demo"_s, true); } },
        { u"password"_s,
          [&] { return new TfrmPass(frmMain, flag, [](const QString &) { return false; }); } },
        { u"connect"_s, [&] { return new TfrmConnect(frmMain, flag); } },
        { u"welcome"_s, [] { return new TfrmWelcome(frmMain); } },
        { u"login alert"_s,
          [] { return new TfrmLoginAlert(frmMain, u"Your account expires soon."_s, {}); } },
        { u"message"_s,
          [&] {
              return new TfrmInfoMsgHide(frmMain, flag, true, flag, u"Close this tab?"_s,
                                         u"Close Tab?"_s);
          } },
        { u"sort and go"_s, [&] { return new TfrmSortGo(frmMain, &sortDialog); } },
        { u"supplier rating"_s, [&] { return new TfrmSuppRate(frmMain, supplier); } },
        { u"rating history"_s, [&] { return new TfrmRateHist(frmMain, supplier.number()); } },
        { u"representative"_s, [] { return new TfrmRepInfo(frmMain, 1); } },
        { u"supplier correction"_s,
          [&] {
              return new TfrmSuppCorr(frmMain, u"Crescent Awards"_s, supplier.number(),
                                      u"Update"_s);
          } },
        { u"supplier note"_s,
          [&] { return new TfrmSuppSendNote(frmMain, supplier.number(), u"Note"_s, false); } },
        { u"catalog index"_s,
          [&] {
              return new TfrmCatIndex(frmMain, pageBuffer, u"Crescent Awards"_s,
                                      supplier.number());
          } },
        { u"picture quality"_s, [&] { return new TfrmPicRes(frmMain, page); } },
        { u"searching"_s, [] { return new TfrmSrch(frmMain); } },
        { u"wait"_s, [] { return new TfrmWait(frmMain, [] {}); } },
        { u"printing"_s, [] { return new TfrmPrinting(frmMain, frmMain); } },
        { u"splash"_s, [] { return new TfrmSplash; } },
    };
    for (const auto &[name, make] : dialogs) {
        std::unique_ptr<QWidget> dialog(make());
        checkDialog(name, dialog.get());
    }

    EXPECT_TRUE(problems.isEmpty()) << qPrintable(problems.join(u'\n'));
}

// The address book, the orders and their tracking, and the Project Center with the editors
// its items open.
TEST_F(WindowFitE2e, TheRecordsAndProjectCenterWindowsShowTheirControls)
{
    QTemporaryDir sessionDir;
    SessionTempDir = sessionDir.path();
    TCM &cm = *CM;

    auto *book = openTab<TfrmClientList>(stClientAddressBook);
    ASSERT_NE(book, nullptr);
    checkPages(u"address book"_s, book, &main());
    auto *tracking = openTab<TfrmOrderTrack>(stOrderTracking);
    ASSERT_NE(tracking, nullptr);
    ASSERT_TRUE(waitFor([&] { return tracking->list()->topLevelItemCount() > 0; }));
    wholeTexts = true;
    checkPages(u"order tracking"_s, tracking, &main());
    wholeTexts = false;
    auto *center = openTab<TfrmProjectCenter>(stProjectCenter);
    ASSERT_NE(center, nullptr);
    ASSERT_TRUE(waitFor([&] { return center->FolderList->topLevelItemCount() > 0; }));
    checkPages(u"Project Center"_s, center, &main());

    // The order form as the supplier window opens it.
    constexpr qint32 acme = 50001;
    ASSERT_TRUE(neighbourServices().openRequests);
    neighbourServices().openRequests(acme);
    ASSERT_TRUE(waitFor([] { return OpenOrderForm() && OpenOrderForm()->isVisible(); }));
    std::unique_ptr<TfrmRequest> orderForm(OpenOrderForm());
    checkPages(u"order form"_s, orderForm.get(), orderForm.get());
    orderForm.reset();

    qint32 spring = 0;
    for (const ProjectFolderEntry &f : calls::projectFolders(cm).value)
        if (f.name == "Spring Promotion")
            spring = f.id;
    ASSERT_GT(spring, 0);
    qint32 logo = 0;
    for (const ProjectItemRow &row : calls::projectItems(cm, { spring, {} }).value.items)
        if (row.name == "Spring Logo")
            logo = row.key;
    ASSERT_GT(logo, 0);
    const int client = FindClientIdByFileAs(cm, "Fischer, Lena");
    ASSERT_GT(client, 0);

    bool cancelled = true;
    bool saved = false;
    RequestLineValues line { 2, 50, u"AC-1001"_s, u"Classic Mugs"_s, {}, {}, u"5.00"_s };
    std::unique_ptr<ClientFileAsIndex> filed;
    const std::pair<QString, std::function<QWidget *()>> dialogs[] = {
        { u"client"_s, [&] { return new TfrmClientEdit(cm, client, &cancelled, frmMain); } },
        { u"new client"_s, [&] { return new TfrmClientEdit(cm, 0, &cancelled, frmMain); } },
        { u"address book import"_s,
          [&] {
              filed = std::make_unique<ClientFileAsIndex>(cm);
              return new TfrmAddrBookImport(AddressBookSaver(cm, *filed), &cancelled, frmMain);
          } },
        { u"order line"_s,
          [&] { return new TfrmRequestItem(frmMain, line, &saved, u"5.00"_s); } },
        { u"request history"_s, [] { return new TfrmRequestHist(frmMain); } },
        { u"folder properties"_s, [&] { return new TfrmProjectCtrProps(frmMain, true, spring); } },
        { u"item properties"_s, [&] { return new TfrmProjectCtrProps(frmMain, false, logo); } },
        { u"note"_s,
          [&] {
              auto *note = new TfrmProjectCtrNote(frmMain, 0, spring, u"Call Harbor Bank"_s);
              note->LoadNote();
              return note;
          } },
        { u"art file"_s,
          [&] {
              auto *pic = new TfrmProjectCtrPic(frmMain, logo, spring);
              pic->LoadArtFile();
              return pic;
          } },
    };
    for (const auto &[name, make] : dialogs) {
        std::unique_ptr<QWidget> dialog(make());
        checkDialog(name, dialog.get());
    }

    // An order's detail with its status history in, the time stamps read whole.
    {
        TfrmOrderTrackDtl detail(9001, false, frmMain);
        detail.show();
        ASSERT_TRUE(waitFor([&] { return detail.statusList()->topLevelItemCount() > 0; }));
        settle();
        wholeTexts = true;
        checkDialog(u"order detail"_s, &detail);
        wholeTexts = false;
    }

    EXPECT_TRUE(problems.isEmpty()) << qPrintable(problems.join(u'\n'));
}

// The supplier search, the offers, the catalog pages, the presentation publisher with its
// dialogs, and the messenger.
TEST_F(WindowFitE2e, TheOffersPublisherAndMessagingWindowsShowTheirControls)
{
    QTemporaryDir sessionDir;
    SessionTempDir = sessionDir.path();

    auto *supplierSearch = openTab<TfrmSuppSrch>(stSupplierSearch);
    ASSERT_NE(supplierSearch, nullptr);
    checkPages(u"supplier search"_s, supplierSearch, &main());
    auto *specials = openTab<TfrmSpecial>(stSpecials);
    ASSERT_NE(specials, nullptr);
    checkPages(u"specials"_s, specials, &main());
    auto *shows = openTab<TfrmTradeshow>(stTradeshows);
    ASSERT_NE(shows, nullptr);
    ASSERT_TRUE(waitFor([&] { return shows->ShowList->topLevelItemCount() > 0; }));
    checkPages(u"trade shows"_s, shows, &main());

    // A catalog page, as the supplier window opens one.
    ASSERT_TRUE(OpenSessionTab(stCatalogPage, {}));
    const int slot = CurSession;
    // With a catalog's date as long as any, as the supplier window hands it over.
    SetSessionPictureRequest(Sessions[slot].Picture, 'C', 50001, 0, "2026", "11/19/2026", "3", "",
                             "", 'S');
    ASSERT_TRUE(OpenCatalogPicture(slot, nullptr, u"ACME"_s, true));
    ASSERT_TRUE(waitFor([&] { return qobject_cast<TfrmPic *>(shownWindow()) != nullptr; }));
    EXPECT_EQ(qobject_cast<TfrmPic *>(shownWindow())->CatExpiresLbl->text().toStdString(),
              "11/19/2026");
    wholeTexts = true;
    checkPages(u"catalog page"_s, shownWindow(), &main());

    // The publisher on a new presentation with an item, on each of its pages.
    TfrmPres *publisher = OpenPublisher();
    ASSERT_NE(publisher, nullptr);
    ASSERT_TRUE(waitFor([&] { return publisher->isVisible() && publisher->documentOpen(); }));
    publisher->AddItemClick();
    for (QTreeWidgetItemIterator it(publisher->nav()); *it; ++it) {
        publisher->nav()->setCurrentItem(*it);
        QCoreApplication::processEvents();
        checkPages(u"publisher - "_s + (*it)->text(0), publisher->pages()->currentWidget(),
                   publisher);
    }

    wholeTexts = false;

    TempSettings settings;
    bool applied = false, applyToNew = false, applyToAll = false;
    QString chosenItems;
    PriceAdjustSettings adjust;
    QByteArray quantities;
    QByteArray schedule;
    const QList<im::CallCandidate> candidates {
        { "50001", "Acme Promotional Products", "S" }, { "demo9", "Demo Nine", "U" }
    };
    const std::pair<QString, std::function<QWidget *()>> dialogs[] = {
        { u"publisher options"_s,
          [&] { return new TfrmPresOptions(settings.store(), prompts, publisher); } },
        { u"price adjustment"_s,
          [&] {
              return new TfrmPresPriceAdjust(publisher, applied, applyToNew, chosenItems,
                                             u"Classic Mug"_s, adjust, true, true);
          } },
        { u"quantity adjustment"_s,
          [&] {
              return new TfrmPresQtyAdjust(publisher, applied, applyToNew, applyToAll,
                                           quantities, true, true);
          } },
        { u"studio wait"_s, [] { return new TfrmKMDWait; } },
        { u"spelling"_s,
          [&] {
              return new PresSpellDialog({ u"Harbr"_s, {}, { u"Harbor"_s, u"Harbour"_s } },
                                         publisher);
          } },
        // A description of one word as long as a text can be.
        { u"spelling, a long word"_s,
          [&] {
              return new PresSpellDialog({ QString(65535, u'W'), {}, {} }, publisher);
          } },
        { u"spelling options"_s,
          [&] { return new PresSpellingOptionsDialog(spelling::SpellingOptions {}, publisher); } },
        { u"call group schedule"_s, [&] { return new TfrmIMGroupSchedule(schedule, frmMain); } },
        { u"call group choice"_s,
          [&] { return new TfrmIMCallGroupSelect(candidates, frmMain); } },
    };
    for (const auto &[name, make] : dialogs) {
        std::unique_ptr<QWidget> dialog(make());
        checkDialog(name, dialog.get());
    }
    prompts.replies.enqueue(Prompts::Reply::No); // not saved
    ASSERT_TRUE(AskToClosePublisher());
    ClosePublisher();

    // The messenger as TAVOim opens it, a conference window and the preferences.
    StartIMCall(QString(), true);
    TfrmIMMgr *manager = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<TfrmIMMgr *>(w); m && m->isVisible() && !CM->Waiting())
                manager = m;
        return manager != nullptr;
    }));
    check(u"messenger"_s, manager);
    ASSERT_EQ(manager->OpenChatWindow("demo9", "demo9", "demo9"), 1);
    TfrmIMChat *chat = manager->session().chats[0];
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(waitFor([&] { return chat->isVisible() && !CM->Waiting(); }));
    check(u"conference"_s, chat);
    {
        TfrmIMPrefs prefs(manager->session(), manager);
        wholeTexts = true;
        checkDialog(u"messenger preferences"_s, &prefs);
        wholeTexts = false;
    }

    EXPECT_TRUE(problems.isEmpty()) << qPrintable(problems.join(u'\n'));
}

// On the address book, Alt and a letter open the menu or press the tab's button that holds
// it, whichever can act, and never type the letter into "Look for".
TEST_F(WindowFitE2e, AltLettersOnTheAddressBookOpenTheMenusOrPressItsButtons)
{
    QTemporaryDir sessionDir;
    SessionTempDir = sessionDir.path();
    auto *book = openTab<TfrmClientList>(stClientAddressBook);
    ASSERT_NE(book, nullptr);
    // A closed menu can leave itself the active window on the test platform.
    const auto pressInLookFor = [&](Qt::Key key) {
        main().activateWindow();
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &main(); }));
        book->LookFor->setFocus();
        QTest::keyClick(book->LookFor, key, Qt::AltModifier);
    };
    const auto openedMenu = [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        const QString title = menu ? RemoveAmpersands(menu->title()) : QString();
        if (menu)
            menu->close();
        return title;
    };

    for (const auto &[key, menu] :
         { std::pair { Qt::Key_F, u"File"_s }, std::pair { Qt::Key_C, u"Communications"_s },
           std::pair { Qt::Key_S, u"Services"_s } }) {
        SCOPED_TRACE(menu.toStdString());
        ASSERT_NO_FATAL_FAILURE(pressInLookFor(key));
        EXPECT_EQ(openedMenu(), menu);
        EXPECT_EQ(book->LookFor->text(), QString());
    }

    // With a filter on, "Cancel &Filter" takes F and the File menu another letter.
    book->LookFor->setText(u"Fischer"_s);
    book->GoBtn->click();
    ASSERT_TRUE(waitFor([&] { return book->LookForCancel->isEnabled() && !CM->Waiting(); }));
    ASSERT_NO_FATAL_FAILURE(pressInLookFor(Qt::Key_F));
    EXPECT_TRUE(waitFor([&] { return !book->LookForCancel->isEnabled(); }));
    EXPECT_EQ(openedMenu(), QString());
    EXPECT_EQ(book->LookFor->text(), QString());
    EXPECT_TRUE(problems.isEmpty()) << qPrintable(problems.join(u'\n'));
}

} // namespace
