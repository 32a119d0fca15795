// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/widgetclones.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// A form with its templates, as a window lays them out before it builds its cells.
class DisplayHelpersClones : public ::testing::Test
{
protected:
    QWidget form;
    // Declared after the form, so it is destroyed first and leaves the form's children in time;
    // the form would otherwise delete an object that is not on the heap. The templates, being
    // locals of the tests, go before both.
    QWidget cell { &form };
};

TEST_F(DisplayHelpersClones, LabelCopiesTheTemplate)
{
    QLabel templ(QStringLiteral("Price:"), &form);
    templ.setObjectName(QStringLiteral("PriceLbl"));
    templ.setGeometry(5, 6, 70, 20);
    templ.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    templ.setToolTip(QStringLiteral("Catalog price"));
    // Setting bold on the template gives it a font of its own, which the copy has to take over;
    // the next test covers a template without one.
    QFont bold = templ.font();
    bold.setBold(true);
    templ.setFont(bold);

    // The copy belongs to the cell given as its parent and is deleted with it, so the tests free
    // nothing.
    QLabel *copy = CloneLabel(&templ, QStringLiteral("PriceLbl3"), &cell, 3);

    EXPECT_EQ(copy->parentWidget(), &cell);
    EXPECT_EQ(copy->objectName(), QStringLiteral("PriceLbl3"));
    EXPECT_EQ(copy->property(kWidgetTagProperty).toInt(), 3);
    EXPECT_EQ(copy->text(), QStringLiteral("Price:"));
    // The position is copied as it stands and now counts from the cell's corner instead of the
    // form's.
    EXPECT_EQ(copy->geometry(), QRect(5, 6, 70, 20));
    EXPECT_EQ(copy->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(copy->toolTip(), QStringLiteral("Catalog price"));
    EXPECT_TRUE(copy->font().bold());
    EXPECT_EQ(templ.objectName(), QStringLiteral("PriceLbl"));
    // The form is not shown, so isVisible would be false for any child. isVisibleTo asks whether
    // the copy would appear if the form did.
    EXPECT_TRUE(copy->isVisibleTo(&form));
}

TEST_F(DisplayHelpersClones, InheritedLookStaysInherited)
{
    QLabel templ(QStringLiteral("Name"), &form);
    QLabel *copy = CloneLabel(&templ, QStringLiteral("NameLbl0"), &cell, 0);

    // The template has no font of its own. If the clone were given the font the template merely
    // inherits, it would be fixed there and no longer follow the cell.
    QFont larger = cell.font();
    larger.setPointSize(larger.pointSize() + 6);
    cell.setFont(larger);
    EXPECT_EQ(copy->font().pointSize(), larger.pointSize());
}

TEST_F(DisplayHelpersClones, ImageKeepsItsPictureAndHiddenState)
{
    QPixmap picture(8, 6);
    picture.fill(Qt::blue);
    QLabel templ(&form);
    templ.setPixmap(picture);
    templ.setScaledContents(true);
    // An explicit hide is part of the template's state, and the copy must start hidden too.
    templ.hide();
    QLabel disabledTempl(&form);
    disabledTempl.setEnabled(false);

    QLabel *copy = CloneImage(&templ, QStringLiteral("Pic1"), &cell, 1);
    // The second template is disabled but not hidden, so the two states are seen to be copied
    // separately.
    QLabel *copy32 = CloneImage32(&disabledTempl, QStringLiteral("Pic2"), &cell, 2);

    EXPECT_EQ(copy->pixmap().size(), QSize(8, 6));
    EXPECT_TRUE(copy->hasScaledContents());
    EXPECT_FALSE(copy->isVisibleTo(&form));
    EXPECT_FALSE(copy32->isEnabled());
    EXPECT_TRUE(copy32->isVisibleTo(&form));
}

TEST_F(DisplayHelpersClones, ContainersAndCheckBoxesStartWithoutCaption)
{
    QFrame panel(&form);
    panel.setFrameShape(QFrame::Box);
    panel.setGeometry(0, 0, 120, 90);
    QGroupBox box(QStringLiteral("Keyword ad"), &form);
    box.setFlat(true);
    QCheckBox tag(QStringLiteral("Tag"), &form);
    tag.setChecked(true);

    QFrame *panelCopy = ClonePanel(&panel, QStringLiteral("Panel4"), &form, 4);
    QGroupBox *boxCopy = CloneGroupBox(&box, QStringLiteral("Box0"), &form, 0);
    // The parent is the panel cloned just above, so the panel has to come first.
    QCheckBox *tagCopy = CloneCheckBox(&tag, QStringLiteral("Tag4"), panelCopy, 4);

    EXPECT_EQ(panelCopy->frameShape(), QFrame::Box);
    EXPECT_EQ(panelCopy->size(), QSize(120, 90));
    // Only the caption is left out: the flat look and the checked state come from the template,
    // which keeps its own title.
    EXPECT_TRUE(boxCopy->title().isEmpty());
    EXPECT_TRUE(boxCopy->isFlat());
    EXPECT_TRUE(tagCopy->text().isEmpty());
    EXPECT_TRUE(tagCopy->isChecked());
    EXPECT_EQ(tagCopy->parentWidget(), panelCopy);
    EXPECT_EQ(box.title(), QStringLiteral("Keyword ad"));
}

} // namespace
