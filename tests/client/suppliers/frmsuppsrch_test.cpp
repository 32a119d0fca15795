// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/frmsuppsrch.h"

#include "client/services/persidutils.h"
#include "client/session/sessions.h"
#include "common/protocol/commands.h"
#include "common/protocol/suppliersearchcodec.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Rows = QList<SupplierSearchRow>;

// A stand-in index of a hundred names, answering as the server does: a new search the rows at
// or after the anchor, a move those after it, or before it nearest-first.
struct FakeIndex
{
    Rows rows;

    FakeIndex()
    {
        for (int i = 0; i < 100; ++i)
            rows.append({ 2000 + i,
                          QByteArray("Line ") + QByteArray::number(100 + i) + " - Co #"
                              + QByteArray::number(2000 + i) });
    }
    Rows answer(const QByteArray &anchor, int direction, int count) const
    {
        Rows out;
        if (direction >= 0) {
            for (const SupplierSearchRow &r : rows)
                if ((direction == 0 ? r.display.toUpper() >= anchor : r.display.toUpper() > anchor)
                    && out.size() < count)
                    out.append(r);
        } else {
            for (auto it = rows.rbegin(); it != rows.rend() && out.size() < count; ++it)
                if (it->display.toUpper() < anchor)
                    out.append(*it);
        }
        return out;
    }
};

class SuppSrchTest : public LoggedInPeerTest
{
protected:
    // The request the window sends for a move, and the index's answer to it.
    void expectSearch(const QByteArray &anchor, int direction, int count,
                      std::optional<SupplierSearchFilter> filter = SupplierSearchFilter {})
    {
        peer.expectRequest(Command::SupplierSearch,
                           EncodeSupplierSearchRequest(
                               { 0, anchor.toUpper(), direction, count, filter }))
            .sendReply(EncodeSupplierSearchReply(index.answer(anchor.toUpper(), direction, count)));
    }
    static Rows shown(const TfrmSuppSrch &form)
    {
        Rows rows;
        for (int i = 0; i < form.List->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = form.List->topLevelItem(i);
            rows.append({ item->data(0, Qt::UserRole).toInt(), item->text(0).toLatin1() });
        }
        return rows;
    }

    FakeIndex index;
    qint64 now = 0;
};

// The window keeps 20 rows and pages them through the server by the first or last caption.
TEST_F(SuppSrchTest, PagingByAnchorNeverSkipsOrRepeats)
{
    const Rows &all = index.rows;
    expectSearch("", 0, 20);
    // Large down, then large up.
    expectSearch(all[19].display, 1, 19);
    expectSearch(all[19].display, -1, 19);
    // Down twenty-five times from a fresh window.
    expectSearch("", 0, 20);
    for (int i = 0; i < 25; ++i)
        expectSearch(all[19 + i].display, 1, 1);
    // Up at the top.
    expectSearch("", 0, 20);
    expectSearch(all[0].display, -1, 1);
    connectToPeer();

    TfrmSuppSrch form(CurSession);
    ASSERT_TRUE(form.RunSearch(0, {}));
    const Rows fresh = shown(form);
    EXPECT_EQ(fresh, all.mid(0, 20));
    EXPECT_TRUE(form.List->selectedItems().isEmpty()) << "nothing typed: nothing selected";
    EXPECT_FALSE(form.ViewBtn->isEnabled());

    ASSERT_TRUE(form.ScrollList(19));
    EXPECT_EQ(shown(form), all.mid(19, 20));
    ASSERT_TRUE(form.ScrollList(-19));
    EXPECT_EQ(shown(form), fresh);

    ASSERT_TRUE(form.RunSearch(0, {}));
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(form.ScrollList(1));
    EXPECT_EQ(shown(form), all.mid(25, 20));

    ASSERT_TRUE(form.RunSearch(0, {}));
    ASSERT_TRUE(form.ScrollList(-1));
    EXPECT_EQ(shown(form), fresh);
    expectPeerDone();
}

// Each search rewrites the rows in place: rows that come back unchanged change nothing in
// the list (nothing to repaint), a shorter answer leaves only its rows, a longer one adds rows, and the
// first row is the current one whenever text was typed.
TEST_F(SuppSrchTest, SearchesRewriteTheRowsInPlace)
{
    const Rows &all = index.rows;
    expectSearch("Line 150", 0, 20);
    expectSearch("Line 150", 0, 20);
    expectSearch("Line 195", 0, 20);
    expectSearch("", 0, 20);
    connectToPeer();

    TfrmSuppSrch form(CurSession);
    ASSERT_TRUE(form.RunSearch(0, u"Line 150"_s));
    EXPECT_EQ(shown(form), all.mid(50, 20));

    const QAbstractItemModel *model = form.List->model();
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(form.RunSearch(0, u"Line 150"_s));
    EXPECT_EQ(shown(form), all.mid(50, 20));
    EXPECT_EQ(reset.size() + removed.size() + inserted.size() + changed.size(), 0)
        << "the same rows again change nothing in the list";

    ASSERT_TRUE(form.RunSearch(0, u"Line 195"_s));
    EXPECT_EQ(shown(form), all.mid(95, 5));
    EXPECT_EQ(form.List->currentItem(), form.List->topLevelItem(0));
    EXPECT_EQ(form.List->selectedItems(), QList { form.List->topLevelItem(0) });
    EXPECT_TRUE(form.ViewBtn->isEnabled());

    ASSERT_TRUE(form.RunSearch(0, {}));
    EXPECT_EQ(shown(form), all.mid(0, 20));
    EXPECT_TRUE(form.List->selectedItems().isEmpty());
    EXPECT_FALSE(form.ViewBtn->isEnabled());
    expectPeerDone();
}

// Five keystrokes within the interval: one request, with the text as it stands at the end.
TEST_F(SuppSrchTest, TypingSendsOneRequestPerIntervalWithTheWholeText)
{
    expectSearch("Line 14", 0, 20);
    connectToPeer();
    TfrmSuppSrch form(CurSession, nullptr, [this] { return now; });
    for (const char *typed : { "L", "Li", "Line", "Line 1", "Line 14" }) {
        form.Typer->setText(QString::fromLatin1(typed));
        now += 100;
        form.ChangeTimerTimer(); // an early tick sends nothing
    }
    now = 750;
    form.ChangeTimerTimer();
    form.ChangeTimerTimer(); // nothing pending any more
    expectPeerDone();
    const QList<QByteArray> received = peer.received();
    const qsizetype searches
        = std::count_if(received.begin(), received.end(), [](const QByteArray &r) {
              return r.size() >= 2 && WireFrame::readUInt16(r.constData()) == Command::SupplierSearch;
          });
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(shown(form).value(0), index.rows[40]);
    EXPECT_TRUE(form.ViewBtn->isEnabled()) << "a typed text selects the first row";
}

// A tab pasted into the jump-to box would shift the direction into the count.
TEST_F(SuppSrchTest, TypedTabsLeaveThePayload)
{
    expectSearch("LINE 14", 0, 20);
    connectToPeer();
    TfrmSuppSrch form(CurSession);
    EXPECT_TRUE(form.RunSearch(0, u"line \t14"_s));
    expectPeerDone();
    EXPECT_EQ(shown(form).value(0), index.rows[40]);
}

TEST_F(SuppSrchTest, FilterTextFollowsTheControls)
{
    TfrmSuppSrch form(CurSession);
    EXPECT_EQ(form.BuildFilterText(), u"\t\t\t\t\t\t\t0\t\t\t0\t0\t0\t0\t0\t\t"_s);

    form.PrefGroupsOnly->setChecked(true);
    form.PrefGroupsSelected->setChecked(true);
    EXPECT_EQ(form.BuildFilter()->groups, "99") << "no group chosen";
    form.GroupSelection = u"1,3"_s;
    EXPECT_EQ(form.BuildFilter()->groups, "1,3");
    form.PrefGroupsAll->setChecked(true);
    EXPECT_EQ(form.BuildFilter()->groups, "1,2,3,4,5");

    form.FilterCity->setText(u"  Denver "_s);
    form.FilterZipRadius->setText(u"25"_s);
    form.SpecialsOnly->setChecked(true);
    const SupplierSearchFilter f = *form.BuildFilter();
    EXPECT_EQ(f.city, "Denver");
    EXPECT_EQ(f.radius, "25") << "sent even while the radius box is off";
    EXPECT_TRUE(f.specialsOnly);

    // More than four characters of zip code enable the radius; four disable it again.
    form.FilterZip->setText(u"80202"_s);
    EXPECT_TRUE(form.FilterZipRadius->isEnabled());
    form.FilterZip->setText(u"8020"_s);
    EXPECT_FALSE(form.FilterZipRadius->isEnabled());

    form.FilterGroup->setEnabled(false);
    EXPECT_EQ(form.BuildFilterText(), QString());
    EXPECT_EQ(form.BuildFilter(), std::nullopt);
}

// The requests as the server reads them: five tab-ended fields, the fifth the sixteen
// tab-ended filter fields, so the text ends with two tabs.
TEST_F(SuppSrchTest, DigitKeysDropTypedLetters)
{
    const char noLetters[] = "2\t\t0\t20\t\t\t\t\t\t\t\t0\t\t\t0\t0\t0\t0\t0\t\t\t";
    const char digits[] = "6\t123\t0\t20\t\t\t\t\t\t\t\t0\t\t\t0\t0\t0\t0\t0\t\t\t";
    peer.expectRequest(Command::SupplierSearch, QByteArray(noLetters, sizeof noLetters))
        .sendReply(EncodeSupplierSearchReply({}));
    peer.expectRequest(Command::SupplierSearch, QByteArray(digits, sizeof digits))
        .sendReply(EncodeSupplierSearchReply({}));
    connectToPeer();
    TfrmSuppSrch form(CurSession);
    form.ChangeTimer->blockSignals(true);
    form.Typer->setText(u"acme"_s);
    form.SrchByItems[2]->setChecked(true);
    form.SrchByClick();
    EXPECT_EQ(form.Typer->text(), QString());
    form.Typer->setText(u"123"_s);
    form.SrchByItems[6]->setChecked(true);
    form.SrchByClick();
    EXPECT_EQ(form.Typer->text(), u"123"_s);
    expectPeerDone();
}

TEST_F(SuppSrchTest, ViewingAMissingSupplierWarnsAndKeepsTheSearch)
{
    index.rows = index.rows.mid(0, 3);
    expectSearch("Line", 0, 20);
    peer.expectRequest(Command::SupplierRecordLookup, EncodeSupplierRecordLookup(2000))
        .sendReply(WireFrame::textPayload({}));
    connectToPeer();
    TfrmSuppSrch form(CurSession);
    ASSERT_TRUE(form.RunSearch(0, u"Line"_s));
    form.ViewBtnClick();
    expectPeerDone();
    EXPECT_EQ(boxes(), QStringList { u"warning|Supplier Not Found"_s });
    EXPECT_EQ(form.Typer->text(), QString::fromLatin1(index.rows[0].display));
    EXPECT_EQ(shown(form).size(), 3);
}

TEST_F(SuppSrchTest, PersonalIdKeyWithoutIdsReturnsToLineNames)
{
    expectSearch("", 0, 20);
    connectToPeer();
    Settings.PersonalIDPath.clear();
    TfrmSuppSrch form(CurSession);
    form.SrchByItems[TfrmSuppSrch::kPersonalIdKey]->setChecked(true);
    form.SrchByClick();
    expectPeerDone();
    EXPECT_EQ(boxes(), QStringList { u"information|No Personal IDs Found!"_s });
    EXPECT_EQ(form.CurrentKey(), 0);
    EXPECT_EQ(shown(form), index.rows.mid(0, 20));
}

// A personal ID whose supplier is gone is listed, viewed, warned about and removed.
TEST_F(SuppSrchTest, PersonalIdOfAMissingSupplierIsRemoved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Settings.PersonalIDPath = dir.filePath(u"persid.dat"_s);
    ASSERT_EQ(WritePersonalIdRecord(u"4711"_s, u"zeta"_s), 38);
    ASSERT_EQ(WritePersonalIdRecord(u"4712"_s, u"alpha"_s), 38);
    peer.expectRequest(Command::SupplierRecordLookup, EncodeSupplierRecordLookup(4711))
        .sendReply(WireFrame::textPayload({}));
    connectToPeer();

    TfrmSuppSrch form(CurSession);
    form.SrchByItems[TfrmSuppSrch::kPersonalIdKey]->setChecked(true);
    form.SrchByClick();
    ASSERT_EQ(shown(form), Rows({ { 0, "ALPHA" }, { 0, "ZETA" } })) << "sorted, no numbers";
    EXPECT_TRUE(form.LgDnBtn->isHidden());
    form.List->setCurrentItem(form.List->topLevelItem(1));
    form.ViewBtnClick();
    expectPeerDone();
    EXPECT_EQ(boxes(), QStringList { u"warning|Personal ID Referenced a Missing Supplier"_s });
    EXPECT_EQ(PersonalIdForSupplier(u"4711"_s), QString());
    EXPECT_EQ(PersonalIdForSupplier(u"4712"_s), u"ALPHA"_s);
}

// Only the server's empty answer means the supplier is gone: a reset or a time-out keeps the
// personal ID and says the request failed.
TEST_F(SuppSrchTest, OnlyAMissingSupplierLosesItsPersonalId)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Settings.PersonalIDPath = dir.filePath(u"persid.dat"_s);
    cm.setReadTimeoutMs(1000);
    struct Case
    {
        const char *name;
        std::function<void()> answer;
        QStringList boxes;
        QString kept;
    };
    const Case cases[] = {
        { "time-out",
          [this] { peer.wait(1500); },
          { u"warning|Communications Error"_s, u"warning|Supplier Request Failed"_s },
          u"ZETA"_s },
        { "reset", [this] { peer.reset(); }, { u"warning|Supplier Request Failed"_s }, u"ZETA"_s },
        { "missing",
          [this] { peer.sendReply(WireFrame::textPayload({})); },
          { u"warning|Personal ID Referenced a Missing Supplier"_s },
          QString() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Settings.PersonalIDPath);
        ASSERT_EQ(WritePersonalIdRecord(u"4711"_s, u"zeta"_s), 38);
        prompts.shown.clear();
        if (&c != cases)
            peer.accept(); // the client connects anew after the failed request
        peer.expectRequest(Command::SupplierRecordLookup, EncodeSupplierRecordLookup(4711));
        c.answer();
        connectToPeer();
        TfrmSuppSrch form(CurSession);
        form.SrchByItems[TfrmSuppSrch::kPersonalIdKey]->setChecked(true);
        form.SrchByClick();
        form.List->setCurrentItem(form.List->topLevelItem(0));
        form.ViewBtnClick();
        EXPECT_EQ(boxes(), c.boxes) << boxes().join(u',').toStdString();
        EXPECT_EQ(PersonalIdForSupplier(u"4711"_s), c.kept);
        expectPeerDone();
    }
}

} // namespace
