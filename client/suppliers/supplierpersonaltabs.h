// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/catalog/supplierrecord.h"
#include "common/protocol/supplierinfocodec.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// "Personal Info" and "Pricing" of My Supplier Info: what the user keeps about a supplier on
// the server. Two pages, shared by the supplier information window and the product detail
// window, which place them in their own sub-tabs and feed them:
//
//   tabs->showRecord(record);          // with the rest of the record, on each supplier shown
//   connect(tabs, &SupplierPersonalTabs::editClicked, ...);   // Edit/Save of either page
//   connect(tabs, &SupplierPersonalTabs::cancelClicked, ...);
//   connect(tabs, &SupplierPersonalTabs::productsPreferenceChanged, ...);
//
// The window owns the edit state (it refuses leaving while editing); the pages switch their
// controls, check the percentages and send the save.
class SupplierPersonalTabs : public QObject
{
    Q_OBJECT
public:
    // The group a control belongs to; each may be edited only with its right on the record.
    enum class EditGroup {
        None = 0,
        Personal = 99, // contact, note, customer number, catalog on hand
        Groups = 98, // preference group, exclusion from searches
        CatalogPricing = 97, // the catalog price rule
        NetPricing = 96, // the net price rule and the pricing notes
    };
    struct Rights
    {
        bool personal = false, groups = false, catalogPricing = false, netPricing = false;
        bool any() const { return personal || groups || catalogPricing || netPricing; }
    };

    // owner is the window the pages belong to (the options dialog opens over it).
    explicit SupplierPersonalTabs(QWidget *owner);
    ~SupplierPersonalTabs() override;

    QWidget *personalPage() const { return m_personalPage; }
    QWidget *pricingPage() const { return m_pricingPage; }
    // The window's preference group picture, set with the combo (nothing set: none is shown).
    void setPrefGroupIcon(QLabel *icon);

    // Shows the record's values and rights; typed values are discarded.
    void showRecord(const SupplierRecord &record);
    const Rights &rights() const { return m_rights; }
    static EditGroup editGroup(const QWidget *control);

    // Makes the controls of every group the user has the right to editable (black) or
    // read-only (grey); the other groups stay as the pages start them.
    void SetPersonalEditMode(bool editing);
    // The buttons of both pages: "&Save" and Cancel enabled while editing, "&Edit" otherwise.
    void setEditButtons(bool editing);
    // False, after the box that says why, when the checked rule of a group the user may edit
    // has a percentage that is no whole number (or was refused when its field was left), or
    // is a "plus" or "less" rule without one ("Missing percentage").
    bool CheckPercentages();
    // The values as shown, ready to be sent (tabs removed, memo lines as CR LF).
    MySupplierInfo mySupplierInfo() const;
    // Sends the values; true when the server saved them. A message of the server is shown
    // whether or not it saved.
    bool SaveMySupplierInfo();

    // Handlers of the pages' links.
    void SendEmailLinkClick();
    void EditGroupNamesLblClick();
    // notPreferred: the "not preferred" link.
    void SetProdPrefLinkClick(bool notPreferred);

    // Personal Info.
    QLineEdit *PersContact, *PersContactPhn, *PersContactEmail, *CustNum, *CatOnHand;
    QPlainTextEdit *PersNote;
    QComboBox *PrefGroup;
    QCheckBox *ExcludeSupp;
    QPushButton *EditPersBtn, *CancelPersBtn;
    QLabel *EditInfoLbl, *SendEmailLink, *EditGroupNamesLbl, *SetProdPrefLink, *Label85;

    // Pricing.
    QGroupBox *CatalogPricesBox, *NetPricesBox;
    QRadioButton *SuppPrcC, *SuppPrcP, *SuppPrcL, *SuppPrcX, *SuppPrcQ;
    QLineEdit *SuppPrcPAmt, *SuppPrcLAmt, *SuppPrcXAmt, *SuppPrcQAmt;
    QRadioButton *SuppNetC, *SuppNetP, *SuppNetL, *SuppNetX, *SuppNetQ;
    QLineEdit *SuppNetPAmt, *SuppNetLAmt, *SuppNetXAmt, *SuppNetQAmt;
    QCheckBox *OtherPricing;
    QLineEdit *SuppPrcNote;
    QPlainTextEdit *SuppPrcDtl;
    QPushButton *EditPersBtn2, *CancelPersBtn2;
    QLabel *EditInfoLbl2;

Q_SIGNALS:
    // Edit or Save of either page.
    void editClicked();
    void cancelClicked();
    // The server was asked to change the preferred mark of all the supplier's products
    // (whatever it answered): a window showing one of them shows it again.
    void productsPreferenceChanged();

private:
    // One price rule: its radio buttons and their amounts, P, L, X, Q after standard.
    struct RuleControls
    {
        QRadioButton *standard;
        QList<QRadioButton *> rules; // P, L, X, Q
        QList<QLineEdit *> amounts;
    };
    void buildPersonalPage();
    void buildPricingPage();
    QGroupBox *buildRuleBox(const QString &title, RuleControls &rule, EditGroup group,
                            const QString &standard, const QString &plus, const QString &less);
    void tag(QWidget *control, EditGroup group);
    QLineEdit *percentEdit(EditGroup group);
    // SuppPrcClick / SuppNetClick: each amount is enabled exactly when its button is checked.
    static void enableAmounts(const RuleControls &rule);
    static void showRule(const RuleControls &rule, const QString &letter, const QString &amount);
    static void ruleOf(const RuleControls &rule, QByteArray *letter, QByteArray *amount);
    bool groupAllowed(EditGroup group) const;
    QLabel *prefGroupIcon() const;

    QWidget *m_owner;
    QPointer<QWidget> m_personalPage, m_pricingPage;
    QPointer<QLabel> m_prefGroupIcon;
    // Stands in when no window picture is set.
    QLabel *m_spareIcon;
    RuleControls m_catalog, m_net;
    QList<QWidget *> m_editable;
    SupplierRecord m_record;
    Rights m_rights;
};
