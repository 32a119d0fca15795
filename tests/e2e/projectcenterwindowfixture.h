// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "clientserverfixture.h"

#include "client/base/folders.h"
#include "client/net/projectcentercalls.h"
#include "client/projectcenter/frmprojectcenter.h"
#include "client/projectcenter/projectcentereditors.h"
#include "client/projectcenter/projectcenterviews.h"
#include "tests/client/support/faketabstrip.h"
#include "tests/client/support/shownboxes.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTimer>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <ostream>

// The Project Center window against the stand-in's sample folders of "demo": helpers that
// find folders and items on the server and nodes and rows in a window, and a fixture with a
// session folder, a tab strip and the editors put back after each test.
//
//   const auto w = browse();
//   selectFolder(*w, "Spring Promotion");
//   selectRows(*w, { "Classic Mugs" });
//   EXPECT_EQ(rowTexts(*w), (QStringList { "Classic Mugs", ... }));

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << list.join(u'|').toStdString();
}
QT_END_NAMESPACE

// The demo account's folders by name (the first one listed), and its items by folder and name.
inline qint32 folderNamed(TCM &tcm, const QByteArray &name)
{
    for (const ProjectFolderEntry &f : calls::projectFolders(tcm).value)
        if (f.name == name)
            return f.id;
    return 0;
}

inline qint32 itemNamed(TCM &tcm, qint32 folder, const QByteArray &name)
{
    for (const ProjectItemRow &row : calls::projectItems(tcm, { folder, {} }).value.items)
        if (row.name == name)
            return row.key;
    return 0;
}

// Deleted and the recycle bin emptied: gone for good behind the window's back.
inline void removeFolderForGood(TCM &tcm, qint32 folder)
{
    ASSERT_TRUE(calls::deleteProjectFolder(tcm, folder).answered());
    ASSERT_TRUE(calls::emptyRecycleBin(tcm, folderNamed(tcm, ":Recycle Bin")).answered());
}

inline void removeItemForGood(TCM &tcm, qint32 key)
{
    ASSERT_TRUE(calls::deleteProjectItem(tcm, key).answered());
    ASSERT_TRUE(calls::emptyRecycleBin(tcm, folderNamed(tcm, ":Recycle Bin")).answered());
}

// The dialogs as the other windows reach them, driven once they have loaded.
inline void driveDialog(std::function<void(TfrmProjectCenter &)> act)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto *w = qobject_cast<TfrmProjectCenter *>(QApplication::activeModalWidget());
        if (!w || w->FolderList->topLevelItemCount() == 0 || (CM && CM->Waiting()))
            return;
        poll->stop();
        poll->deleteLater();
        act(*w);
    });
    poll->start(20);
}

inline QTreeWidgetItem *nodeNamed(const TfrmProjectCenter &w, const QString &text)
{
    for (QTreeWidgetItemIterator it(w.FolderList); *it; ++it)
        if ((*it)->text(0) == text)
            return *it;
    return nullptr;
}

inline void selectFolder(TfrmProjectCenter &w, const QString &text)
{
    QTreeWidgetItem *node = nodeNamed(w, text);
    ASSERT_NE(node, nullptr) << text.toStdString();
    w.FolderList->setCurrentItem(node);
}

inline QStringList childTexts(const QTreeWidgetItem *node)
{
    QStringList texts;
    for (int i = 0; node && i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts;
}

inline QStringList rowTexts(const TfrmProjectCenter &w, int column = 0)
{
    QStringList texts;
    for (int i = 0; i < w.FileList->topLevelItemCount(); ++i)
        texts << w.FileList->topLevelItem(i)->text(column);
    return texts;
}

inline QTreeWidgetItem *rowNamed(const TfrmProjectCenter &w, const QString &name)
{
    for (int i = 0; i < w.FileList->topLevelItemCount(); ++i)
        if (w.FileList->topLevelItem(i)->text(0) == name)
            return w.FileList->topLevelItem(i);
    return nullptr;
}

inline void selectRows(TfrmProjectCenter &w, const QStringList &names)
{
    w.FileList->clearSelection();
    for (const QString &name : names) {
        QTreeWidgetItem *row = rowNamed(w, name);
        ASSERT_NE(row, nullptr) << name.toStdString();
        row->setSelected(true);
        w.FileList->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    }
}

inline QStringList headTexts(const TfrmProjectCenter &w)
{
    QStringList heads;
    for (int i = 0; i < w.FileList->columnCount(); ++i)
        heads << w.FileList->headerItem()->text(i);
    return heads;
}

class ProjectCenterWindowE2e : public LoggedInFixture
{
public:
    // The refusal table's steps reach them.
    using ClientServerFixture::prompts;
    using ClientServerFixture::tcm;

    void SetUp() override
    {
        LoggedInFixture::SetUp();
        ASSERT_TRUE(session.isValid());
        SessionTempDir = session.path();
        savedEditors = projectCenterEditors();
        SetSessionTabStrip(&tabs);
    }
    void TearDown() override
    {
        SetSessionTabStrip(nullptr);
        projectCenterEditors() = savedEditors;
        LoggedInFixture::TearDown();
    }

    std::unique_ptr<TfrmProjectCenter> browse()
    {
        auto w = std::make_unique<TfrmProjectCenter>();
        w->FormShow();
        return w;
    }
    // How often the server was asked for a command.
    int requests(int code)
    {
        const QRegularExpression count(QStringLiteral(" %1=(\\d+)").arg(code));
        const QRegularExpressionMatch m = count.match(QString::fromLatin1(control("stats")));
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    // The boxes shown, as "kind|caption|text".
    QStringList boxTexts() const
    {
        QStringList shown;
        for (const FakePrompts::Shown &box : prompts.shown)
            shown << box.kind + u'|' + box.caption + u'|' + box.text;
        return shown;
    }

    QTemporaryDir session;
    FakeTabStrip tabs;
    ProjectCenterEditors savedEditors;
};
