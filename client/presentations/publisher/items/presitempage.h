// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/publisher/document/publishercontext.h"

#include <QWidget>

#include <memory>

class QLayout;
struct PresentationDocument;
struct PresentationItem;
class PresPricingTab;
class Prompts;
class QImage;

// The page of the shown item: its tabs (Main, Pricing, Additional Charges, Colors and
// Imprint, Additional Information, Supplier Information, Notes) and the item toolbar. Every
// edit writes straight into the item and says changed() (the pricing tab's edits too);
// showing an item writes nothing and says nothing.
class PresItemPage : public QWidget
{
    Q_OBJECT
public:
    explicit PresItemPage(PublisherContext &context, QWidget *parent = nullptr);
    ~PresItemPage() override;

    // The item the page edits (not owned); shown as an item file loads it.
    void setItem(PresentationItem *item);
    PresentationItem *item() const { return m_item; }
    // Shows the item's values (and picture) again after a change made elsewhere.
    void refresh();
    // The open document: its tax rate and currency symbol reach the price grid.
    void setDocument(const PresentationDocument *document);
    PresPricingTab *pricingTab() const { return m_pricing; }

    void showMainTab();
    void focusName();
    // The window's move buttons, enabled as the item's place allows.
    void setMoveButtons(bool upEnabled, bool downEnabled);

    // Loads a picture file as the item's picture; false (told) when it does not load, and
    // the item then keeps the picture it had.
    bool SetItemPictureFromFile(const QString &path);
    // The item's picture as shown; null when it has none.
    QImage picture() const;
    // See PresItemPicture::deferPictures.
    void deferPictures(bool on);
    void showDeferredPicture();
    // Fills the supplier block from the supplier record of the item's TAVO ID; see the
    // publisher's rules for when it asks the server. False when nothing was found, the
    // server could not be reached (the block then stays as it was) or the supplier
    // password was refused (the Supplier Information tab then stays hidden).
    bool RefreshSupplierInfo(bool force);
    // The supplier number the block was last filled for (0 for none).
    int shownSupplierNumber() const { return m_shownSupplierNumber; }
    void setShownSupplierNumber(int number) { m_shownSupplierNumber = number; }

    // The handlers of the page's own commands.
    void ClearChargesClick();
    void LockSupplierFields(bool locked);
    // The Supplier Information tab came into view: its block follows the TAVO ID.
    void ProdPageChange();

Q_SIGNALS:
    void changed();
    // The item's name for its tree node: "(no name)" when empty.
    void nameChanged(const QString &nodeText);
    void includeChanged(bool included);
    // The item toolbar.
    void addItemRequested();
    void pasteRequested();
    void saveToProjectCenterRequested();
    // The "Update catalog pricing" link.
    void updatePricingRequested();
    void deleteRequested();
    void moveUpRequested();
    void moveDownRequested();
    // The picture's design studio button.
    void studioRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Controls;

    void buildToolBar();
    void buildMainTab();
    void buildChargesTab();
    // A caption and a memo bound to the item's field.
    void addMemo(QWidget *tab, QLayout *layout, const QString &label, const QString &name,
                 QByteArray PresentationItem::*field);
    void buildColorsTab();
    void buildAddInfoTab();
    void buildSupplierTab();
    void buildNotesTab();
    void nameEdited();
    void supplierNumberEdited();
    void autoUpdateClicked();
    void showRunQuantities();
    void showSupplierBlock();
    void showSupplierLinks();
    void showThumbnail(const QImage &picture);
    void openProductDetail();
    void openSupplierDetail();
    Prompts &prompts() const;

    PublisherContext &m_context;
    std::unique_ptr<Controls> m_ui;
    PresentationItem *m_item = nullptr;
    const PresentationDocument *m_document = nullptr;
    PresPricingTab *m_pricing = nullptr;
    int m_shownSupplierNumber = 0;
    // Set while the page shows the item: nothing it sets counts as the user's.
    bool m_showing = false;
};
