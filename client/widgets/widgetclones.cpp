// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/widgetclones.h"

#include "client/widgets/elidedlabel.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMetaProperty>

#include <cstring>

namespace {

// Properties that the copy takes only when the template set them itself; otherwise the copy
// inherits them from its parent, as the template does.
struct InheritedProperty
{
    const char *name;
    Qt::WidgetAttribute setOnWidget;
};
constexpr InheritedProperty kInheritedProperties[] = {
    { "font", Qt::WA_SetFont },
    { "palette", Qt::WA_SetPalette },
    { "cursor", Qt::WA_SetCursor },
    { "locale", Qt::WA_SetLocale },
    { "layoutDirection", Qt::WA_SetLayoutDirection },
};

// Handled on their own, or meaningless for a child control: the name and caption, the
// visibility and enabled state (which read as inherited values), a label's text and picture
// (each write clears the other), a button's pressed state and shortcut.
constexpr const char *kSkippedProperties[] = {
    "objectName",     "visible",       "enabled",        "text",
    "pixmap",         "title",         "down",           "shortcut",
    "windowTitle",    "windowIcon",    "windowIconText", "windowFilePath",
    "windowModified", "windowOpacity", "windowModality", "modal",
};

bool isSkipped(const char *name)
{
    for (const char *skipped : kSkippedProperties) {
        if (std::strcmp(name, skipped) == 0)
            return true;
    }
    return false;
}

bool isInheritedAndUnset(const QWidget *templ, const char *name)
{
    for (const InheritedProperty &property : kInheritedProperties) {
        if (std::strcmp(name, property.name) == 0)
            return !templ->testAttribute(property.setOnWidget);
    }
    return false;
}

// The copy is a Widget; the template may be of a base class of it.
template<typename Template, typename Widget = Template>
Widget *cloneWidget(const Template *templ, const QString &name, QWidget *owner, int tag)
{
    auto *copy = new Widget(owner);
    const QMetaObject *meta = copy->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isWritable() || !property.isStored() || isSkipped(property.name())
            || isInheritedAndUnset(templ, property.name()))
            continue;
        property.write(copy, property.read(templ));
    }
    copy->setEnabled(!templ->testAttribute(Qt::WA_ForceDisabled));
    copy->setObjectName(name);
    copy->setProperty(kWidgetTagProperty, tag);
    const bool shown
        = templ->parentWidget() ? templ->isVisibleTo(templ->parentWidget()) : !templ->isHidden();
    copy->setVisible(shown);
    return copy;
}

template<typename Label = QLabel>
Label *cloneLabel(const QLabel *templ, const QString &name, QWidget *owner, int tag)
{
    Label *copy = cloneWidget<QLabel, Label>(templ, name, owner, tag);
    if (!templ->pixmap().isNull())
        copy->setPixmap(templ->pixmap());
    else
        copy->setText(templ->text());
    return copy;
}

} // namespace

QFrame *ClonePanel(const QFrame *templ, const QString &name, QWidget *owner, int tag)
{
    return cloneWidget(templ, name, owner, tag);
}

QGroupBox *CloneGroupBox(const QGroupBox *templ, const QString &name, QWidget *owner, int tag)
{
    return cloneWidget(templ, name, owner, tag);
}

QLabel *CloneImage(const QLabel *templ, const QString &name, QWidget *owner, int tag)
{
    return cloneLabel(templ, name, owner, tag);
}

QLabel *CloneImage32(const QLabel *templ, const QString &name, QWidget *owner, int tag)
{
    return cloneLabel(templ, name, owner, tag);
}

QLabel *CloneLabel(const QLabel *templ, const QString &name, QWidget *owner, int tag)
{
    return cloneLabel(templ, name, owner, tag);
}

ElidedLabel *CloneElidedLabel(const QLabel *templ, const QString &name, QWidget *owner, int tag)
{
    return cloneLabel<ElidedLabel>(templ, name, owner, tag);
}

QCheckBox *CloneCheckBox(const QCheckBox *templ, const QString &name, QWidget *owner, int tag)
{
    return cloneWidget(templ, name, owner, tag);
}
