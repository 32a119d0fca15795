// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/frmitemsrch.h"

#include "client/search/form/itemsearch.h"
#include "client/session/neighbourservices.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Runs the modal form that collects an item number, a name and keywords, and hands them back
// through string pointers owned by the caller. Each showing copies the caller's texts into the
// fields, and a search writes the fields back before it accepts. Closing passes through done,
// which empties the caller's texts unless a search was recorded. SearchSupplierItems wraps the
// dialog in one callback and the session's product search in another, and gives both to
// RunItemSearch. The strings must outlive the dialog, but each of the three pointers may be null.
constexpr int FieldWidth = 260;

QLabel *fieldLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// maxLength also cuts text set by code, so a longer text that FormActivate takes from the caller
// is shortened to it: an item number of 35 characters keeps its first 30.
QLineEdit *field(const QString &name, const QString &hint, int maxLength, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setToolTip(hint);
    edit->setMaxLength(maxLength);
    edit->setFixedWidth(FieldWidth);
    return edit;
}

QPushButton *button(const QString &name, const QString &caption, const QString &hint,
                    QWidget *parent)
{
    auto *btn = new QPushButton(caption, parent);
    btn->setObjectName(name);
    btn->setToolTip(hint);
    return btn;
}

} // namespace

// The controls get their parent here and the layouts only place them. Qt's default tab order
// follows creation order, which is the order of the members in the class, so moving a member there
// changes how Tab walks the form.
TfrmItemSrch::TfrmItemSrch(QString *itemNumber, QString *itemName, QString *keywords,
                           QWidget *owner)
    : QDialog(owner ? owner : QApplication::activeWindow(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , Label1(fieldLabel(QStringLiteral("Label1"),
                        tr("Fill in one or more of the following blanks and click \"Search\" to "
                           "locate an item in this supplier's catalog."),
                        this))
    , ItemNumLabel(fieldLabel(QStringLiteral("ItemNumLabel"), tr("Item # or TPC:"), this))
    , ItemNameLabel(fieldLabel(QStringLiteral("ItemNameLabel"), tr("Item Name:"), this))
    , KeywordsLabel(fieldLabel(QStringLiteral("KeywordsLabel"), tr("Keywords:"), this))
    , ItemNum(field(QStringLiteral("ItemNum"), tr("Specific item number"), 30, this))
    , ItemName(field(QStringLiteral("ItemName"), tr("Item or brand name"), 50, this))
    , Keywords(field(QStringLiteral("Keywords"),
                     tr("Keywords (use AND and OR to separate multiple keywords)"), 100, this))
    , SrchBtn(button(QStringLiteral("SrchBtn"), tr("&Search"), tr("Start search"), this))
    , ClearBtn(
          button(QStringLiteral("ClearBtn"), tr("Cl&ear"), tr("Clear the search fields"), this))
    , CancelBtn(button(QStringLiteral("CancelBtn"), tr("&Close"), tr("Cancel and close"), this))
    , m_itemNumber(itemNumber)
    , m_itemName(itemName)
    , m_keywords(keywords)
{
    setWindowTitle(tr("Item Search"));
    Label1->setWordWrap(true);
    ItemNumLabel->setToolTip(tr("Specific item number or TAVO Product Code"));
    // Both buttons must start disabled by hand: textChanged is sent only for a real change, so
    // opening with three empty texts does not reach ItemNumChange.
    SrchBtn->setEnabled(false);
    ClearBtn->setEnabled(false);

    auto *fields = new QGridLayout;
    fields->addWidget(ItemNumLabel, 0, 0);
    fields->addWidget(ItemNum, 0, 1);
    fields->addWidget(ItemNameLabel, 1, 0);
    fields->addWidget(ItemName, 1, 1);
    fields->addWidget(KeywordsLabel, 2, 0);
    fields->addWidget(Keywords, 2, 1);
    fields->setColumnStretch(0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SrchBtn);
    buttons->addWidget(ClearBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addSpacing(4);
    layout->addLayout(fields);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A word-wrapped label has no natural width of its own. It takes the width of the field grid,
    // which is known only once the fields have been added.
    Label1->setFixedWidth(fields->sizeHint().width());

    for (QLineEdit *edit : { ItemNum, ItemName, Keywords }) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, &TfrmItemSrch::ItemNumChange);
    }
    connect(SrchBtn, &QPushButton::clicked, this, &TfrmItemSrch::SrchBtnClick);
    connect(ClearBtn, &QPushButton::clicked, this, &TfrmItemSrch::ClearBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmItemSrch::reject);
}

void TfrmItemSrch::showEvent(QShowEvent *event)
{
    // A spontaneous show comes from the window system, for example on restoring a minimized
    // window. Refilling then would replace what the user has typed with the caller's texts.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TfrmItemSrch::FormActivate()
{
    // Setting a non-empty text fires textChanged, so the buttons become enabled when the caller
    // passes in earlier texts.
    ItemNum->setText(m_itemNumber ? *m_itemNumber : QString());
    ItemName->setText(m_itemName ? *m_itemName : QString());
    Keywords->setText(m_keywords ? *m_keywords : QString());
    ItemNum->setFocus();
}

void TfrmItemSrch::ItemNumChange()
{
    // One filled field is enough. The raw text counts here, so even a single space enables both
    // buttons.
    const bool any
        = !ItemNum->text().isEmpty() || !ItemName->text().isEmpty() || !Keywords->text().isEmpty();
    SrchBtn->setEnabled(any);
    ClearBtn->setEnabled(any);
}

// Enter in a field searches, even when the fields are empty and the button is disabled: the
// caller then gets three empty texts, as from a cancel.
bool TfrmItemSrch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SrchBtnClick();
            // The key is consumed, so the dialog's own default-button handling does not act on it
            // a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmItemSrch::SrchBtnClick()
{
    if (m_itemNumber)
        *m_itemNumber = ItemSearchText(ItemNum->text());
    if (m_itemName)
        *m_itemName = ItemSearchText(ItemName->text());
    if (m_keywords)
        *m_keywords = ItemSearchText(Keywords->text());
    // Must be set before accept(), which calls done(): with the flag still false, done would empty
    // the texts just written.
    m_searched = true;
    accept();
}

void TfrmItemSrch::ClearBtnClick()
{
    ItemNum->clear();
    ItemName->clear();
    Keywords->clear();
    // Emptying the last field disables ClearBtn through ItemNumChange, so the focus is moved to a
    // control that can hold it.
    ItemNum->setFocus();
}

void TfrmItemSrch::done(int result)
{
    // The flag decides, not result. It is not reset, so one dialog object serves one question;
    // SearchSupplierItems builds a new one each time.
    if (!m_searched) {
        for (QString *text : { m_itemNumber, m_itemName, m_keywords }) {
            if (text)
                text->clear();
        }
    }
    QDialog::done(result);
}

bool SearchSupplierItems(QWidget *owner, int slot, qint32 supplierId)
{
    const auto &service = neighbourServices().runSupplierSearch;
    if (!service)
        return false;
    // The dialog edits a copy of the previous texts. The result of exec() is not needed, because a
    // cancel shows as three empty texts.
    const ItemSearchAsk ask = [owner](const ItemSearchTexts &previous) {
        ItemSearchTexts texts = previous;
        TfrmItemSrch form(&texts.ItemNumber, &texts.ItemName, &texts.Keywords, owner);
        form.exec();
        return texts;
    };
    const ProductSearchRun run
        = [&service, slot](const SearchCriteria &criteria) { return service(slot, criteria); };
    return RunItemSearch(supplierId, ask, run, owner);
}
