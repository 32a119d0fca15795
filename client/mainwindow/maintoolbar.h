// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QToolBar>

class MainActions;
class QComboBox;
class QToolButton;

// The main window's toolbar, and the sort and view boxes that only the product list shows and
// binds. The boxes stand apart from the buttons (ListBoxes, which the main window puts at the
// right of its menu bar), so that the buttons never overflow at the window's smallest width:
// an overflow arrow would hide the boxes behind it. Whenever the shared commands go back to
// neutral, so does the toolbar: the boxes hidden, the Copy button on Copy again, the Cut, Copy
// and Paste buttons shown.
class MainToolBar : public QToolBar
{
    Q_OBJECT
public:
    MainToolBar(MainActions &actions, QWidget *parent = nullptr);

    // Holds the two boxes, as high as they are whether they show or not.
    QWidget *ListBoxes;
    // The sort box.
    QWidget *SortPanel;
    QComboBox *ProdSortBy;
    // The view box.
    QWidget *ListViewPanel;
    QComboBox *ProdListView;
    QToolButton *ViewTaggedOnlyBtn;
    QToolButton *ViewAllBtn;

    // The Copy button runs action until the next reset (the product windows copy products).
    void setCopyAction(QAction *action);
    QAction *copyAction() const;
    void setSortPanelVisible(bool visible);
    void setListViewPanelVisible(bool visible);
    bool sortPanelVisible() const;
    bool listViewPanelVisible() const;
    // The separator before the Cut, Copy and Paste buttons and the buttons, shown or hidden
    // together.
    void setEditButtonsVisible(bool visible);
    bool editButtonsVisible() const;

    void ResetToolbar();

private:
    QToolButton *addButton(QAction *action);

    MainActions &m_actions;
    QToolButton *m_copyButton;
    QList<QAction *> m_editEntries;
};
