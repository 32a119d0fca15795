// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

class ElidedLabel;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QWidget;

// Copies of a template control that a form lays out at design time, for rows and cells built
// at run time (match list cells, keyword advertisement boxes, the publications menu). The copy
// is a new control of the template's Qt class, child of owner, named name, with the template's
// stored properties (geometry, font and palette when set on the template, alignment, frame,
// pixmap, check state...) and its visibility; its tag is the "tag" property. Panels, group
// boxes and check boxes start with an empty caption; labels and images keep the template's
// text or picture. Child controls of the template are not copied.

inline constexpr char kWidgetTagProperty[] = "tag";

QFrame *ClonePanel(const QFrame *templ, const QString &name, QWidget *owner, int tag);
QGroupBox *CloneGroupBox(const QGroupBox *templ, const QString &name, QWidget *owner, int tag);
QLabel *CloneImage(const QLabel *templ, const QString &name, QWidget *owner, int tag);
// Pictures with an alpha channel; a QLabel shows them as it shows any other.
QLabel *CloneImage32(const QLabel *templ, const QString &name, QWidget *owner, int tag);
QLabel *CloneLabel(const QLabel *templ, const QString &name, QWidget *owner, int tag);
// A label's copy that ends a text too long for it in "..." and shows it whole in its hint.
ElidedLabel *CloneElidedLabel(const QLabel *templ, const QString &name, QWidget *owner, int tag);
QCheckBox *CloneCheckBox(const QCheckBox *templ, const QString &name, QWidget *owner, int tag);
