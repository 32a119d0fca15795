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
#include "client/dialogs/frmprintops.h"
#include "client/dialogs/frmprodclipopts.h"
#include "client/dialogs/frmsetup.h"
#include "client/home/frmmenu.h"
#include "client/home/frmwelcome.h"
#include "client/mainwindow/frmmain.h"
#include "client/mainwindow/maintabarea.h"
#include "client/mainwindow/maintoolbar.h"
#include "client/search/matchlist/frmbigqpic.h"
#include "client/search/form/frmgroupsel.h"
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

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTabBar>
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

// Letters that Alt shares between controls shown together.
QStringList clashingMnemonics(const QWidget *window)
{
    std::map<char16_t, QStringList> byLetter;
    for (const Mnemonic &m : WindowMnemonics(window, true))
        byLetter[m.letter.unicode()] << u'"' + m.caption + u'"';
    QStringList found;
    for (const auto &[letter, captions] : byLetter) {
        if (captions.size() > 1)
            found << u"Alt+"_s + QChar(letter) + u": "_s + captions.join(u", "_s);
    }
    return found;
}

class WindowFitE2e : public ClientServerFixture
{
protected:
    void SetUp() override
    {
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
        QStringList found;
        if (window->width() > kScreen.width() || window->height() > kScreen.height())
            found << u"the window is %1x%2"_s.arg(window->width()).arg(window->height());
        found << unseenControls(window) << overflowingToolBars(window)
              << clashingMnemonics(window);
        for (const QString &f : std::as_const(found))
            problems << name + u": "_s + f;
    }

    // A window with tabs, looked at on each of them.
    void checkTabs(const QString &name, QTabWidget *tabs)
    {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QTest::qWait(100);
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
                QCoreApplication::processEvents();
                check(name + u" - "_s + RemoveAmpersands(tabs->tabText(i)), dialog);
            }
        }
        dialog->close();
    }

    std::unique_ptr<ClientModules> modules;
    QStringList problems;
};

TEST_F(WindowFitE2e, EveryWindowShowsItsControlsAtItsDefaultSize)
{
    EXPECT_EQ(main().size(), QSize(960, 720));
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

    detail->Pictures->QPicZoom->click();
    ASSERT_TRUE(waitFor([] { return frmBigQPic && frmBigQPic->isVisible(); }));
    check(u"product picture"_s, frmBigQPic);

    for (const auto &[type, name] :
         { std::pair { stSupplierSearch, u"supplier search"_s },
           std::pair { stSpecials, u"specials"_s }, std::pair { stTradeshows, u"trade shows"_s },
           std::pair { stPublications, u"publications"_s } }) {
        ASSERT_TRUE(OpenSessionTab(type, {})) << qPrintable(name);
        QTest::qWait(200);
        check(name, &main());
    }

    QString groups;
    QString item, itemName, keywords;
    int cancelled = 0;
    bool flag = false;
    QByteArray pageBuffer;
    TfrmSort sortDialog(frmMain);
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
    };
    for (const auto &[name, make] : dialogs) {
        std::unique_ptr<QWidget> dialog(make());
        checkDialog(name, dialog.get());
    }

    EXPECT_TRUE(problems.isEmpty()) << qPrintable(problems.join(u'\n'));
}

} // namespace
