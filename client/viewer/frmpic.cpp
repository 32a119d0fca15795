// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/viewer/frmpic.h"

#include "client/base/folders.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/print/dmprint.h"
#include "client/services/picturefiles.h"
#include "client/services/shellhelpers.h"
#include "client/session/maincommandbinder.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "client/base/busycursor.h"
#include "client/viewer/catalogviewerhooks.h"
#include "client/services/designstudiohandoff.h"
#include "client/viewer/frmcatindex.h"
#include "client/viewer/frmpicres.h"
#include "client/services/projectcenterfiles.h"
#include "client/widgets/picturereader.h"
#include "client/widgets/pictureview.h"
#include "common/win1252codec.h"
#include "platform/report/reportcanvas.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

// Shows one downloaded catalog page, special sheet or advertisement, and lets the user zoom,
// select, print, copy or pass it on. What to show is described by the session's picture block,
// shared through block(). A page change writes the wanted page into the block, runs the quality
// dialog and then reads the file the block names from the session's temporary folder. After a
// successful load the block is copied to m_shown, and a failed page change puts that copy back.
// The picture view is hidden while nothing valid is loaded, and several commands test this before
// they use its picture.
QString text(const QByteArray &bytes)
{
    return Win1252Codec::toUnicode(bytes);
}

// The button has no parent yet; it gets one when the layout it is added to is installed on a
// widget.
QPushButton *linkButton(const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    return button;
}

// The values serve as button group ids, as positions in the button list of buildControls and as
// indexes into the table in selectTool. All three must keep the same order: PolygonTool is 3, so
// it needs the fourth entry in both lists.
enum ToolId { HandTool, RectangleTool, EllipseTool, PolygonTool, WandTool };

} // namespace

// The controls must exist before UpdateZoomDisplay, which reads the zoom from Pic and writes it to
// the label, the box and the slider.
TfrmPic::TfrmPic(int slot, QWidget *parent)
    : QWidget(parent)
    , m_slot(slot)
{
    setWindowTitle(QStringLiteral("Catalog Page"));
    buildControls();
    UpdateZoomDisplay();
}

TfrmPic::~TfrmPic() = default;

// Returns the session's own block and not a copy, so a write through it changes what the rest of
// the session sees. The slot is used as an index as it stands and must be valid.
SessionPictureRequest &TfrmPic::block() const
{
    return Sessions[m_slot].Picture;
}

// Builds the controls first and connects them last. Pic is made late, so nothing before it may
// call a method that uses the picture view.
void TfrmPic::buildControls()
{
    auto tool = [this](const QString &caption, const QString &hint) {
        auto *button = new QToolButton(this);
        button->setText(caption);
        button->setToolTip(hint);
        button->setAutoRaise(true);
        return button;
    };
    CopyBtn = tool(QStringLiteral("Copy"), QStringLiteral("Copy page or selection to clipboard"));
    ExportBtn = tool(QStringLiteral("Save"), QStringLiteral("Save page or selection as a file"));
    EmailBtn = tool(QStringLiteral("E-mail"), QStringLiteral("Email page or selection"));
    PrintBtn = tool(QStringLiteral("Print"), QStringLiteral("Print page or selection"));
    RotateBtn = tool(QStringLiteral("Rotate"), QStringLiteral("Rotate picture"));
    SaveToPC = tool(QStringLiteral("To PC"),
                    QStringLiteral("Save page or selection to the Project Center"));
    ZoomOutBtn = tool(QStringLiteral("-"), QStringLiteral("Zoom out"));
    ZoomInBtn = tool(QStringLiteral("+"), QStringLiteral("Zoom in"));
    PrevBtn = tool(QStringLiteral("<"), QStringLiteral("Previous page"));
    NextBtn = tool(QStringLiteral(">"), QStringLiteral("Next page"));
    HandBtn = tool(QStringLiteral("Hand"), QStringLiteral("Zoom and pan with mouse"));
    SelectRegionBtn
        = tool(QStringLiteral("Rect"), QStringLiteral("Select rectangular region"));
    SelectCircularRegionBtn
        = tool(QStringLiteral("Ellipse"), QStringLiteral("Select circular region"));
    SelectPolygonRegionBtn
        = tool(QStringLiteral("Polygon"), QStringLiteral("Select polygon (irregular) region"));
    SelectWandRegionBtn
        = tool(QStringLiteral("Wand"), QStringLiteral("Select region using magic wand"));
    ZoomPageBtn = tool(QStringLiteral("Page"), QStringLiteral("Zoom to fit page"));
    ZoomPageWidthBtn = tool(QStringLiteral("Width"), QStringLiteral("Zoom to page width"));
    SendToKMD = tool(QStringLiteral("Studio"),
                     QStringLiteral("Open page or selection in the design studio"));

    m_tools = new QButtonGroup(this);
    m_tools->setExclusive(true);
    const QList<QToolButton *> tools { HandBtn, SelectRegionBtn, SelectCircularRegionBtn,
                                       SelectPolygonRegionBtn, SelectWandRegionBtn };
    for (int id = 0; id < tools.size(); ++id) {
        tools[id]->setCheckable(true);
        m_tools->addButton(tools[id], id);
    }
    // Checked directly and not through selectTool, which would use Pic before it is made.
    HandBtn->setChecked(true);

    ZoomEdit = new QComboBox(this);
    ZoomEdit->setEditable(true);
    // Without this, each zoom typed and confirmed with Enter would be added to the list of
    // presets.
    ZoomEdit->setInsertPolicy(QComboBox::NoInsert);
    ZoomEdit->addItems({ QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"),
                         QStringLiteral("75%"), QStringLiteral("50%"), QStringLiteral("25%"),
                         QStringLiteral("Page Width"), QStringLiteral("Whole Page") });
    ZoomEdit->setCurrentText(QStringLiteral("100%"));
    ZoomBar = new QSlider(Qt::Horizontal, this);
    // A zoom outside this range can be shown by the picture but not by the slider, which stops at
    // its nearest end: 250% leaves it at 200.
    ZoomBar->setRange(10, 200);
    ZoomBar->setSingleStep(5);
    ZoomBar->setPageStep(5);
    ZoomBar->setFixedWidth(120);

    auto *toolbar = new QHBoxLayout;
    toolbar->setSpacing(2);
    for (QWidget *w : std::initializer_list<QWidget *> {
             CopyBtn, ExportBtn, EmailBtn, PrintBtn, RotateBtn, SaveToPC, ZoomOutBtn, ZoomInBtn,
             PrevBtn, NextBtn, HandBtn, SelectRegionBtn, SelectCircularRegionBtn,
             SelectPolygonRegionBtn, SelectWandRegionBtn, ZoomPageBtn, ZoomPageWidthBtn,
             SendToKMD })
        toolbar->addWidget(w);
    toolbar->addStretch();

    // The status panel.
    Mag = new QLabel(this);
    ResMsg = new QLabel(this);
    PageMsg = new QLabel(this);
    YearMsg = new QLabel(QStringLiteral("Year:"), this);
    CatExpiresLbl = new QLabel(QStringLiteral("Cat. Expires:"), this);
    auto *status = new QHBoxLayout;
    auto pair = [&](const QString &caption, QLabel *value) {
        status->addWidget(new QLabel(caption, this));
        status->addWidget(value);
        status->addSpacing(12);
    };
    pair(QStringLiteral("Zoom:"), Mag);
    pair(QStringLiteral("Quality:"), ResMsg);
    pair(QStringLiteral("Page:"), PageMsg);
    pair(QStringLiteral("Year:"), YearMsg);
    pair(QStringLiteral("Cat. Expires:"), CatExpiresLbl);
    status->addStretch();
    // The zoom beside the status, and the page links on a row of their own: on one row with
    // the tools or the status they would cut a date or the slider at the window's first size.
    status->addWidget(ZoomEdit);
    status->addWidget(ZoomBar);

    // The go-to panel.
    GotoPanel = new QWidget(this);
    GotoPg = new QLineEdit(GotoPanel);
    GotoPg->setMaxLength(4);
    GotoPg->setFixedWidth(60);
    GoPgBtn = new QPushButton(QStringLiteral("Go"), GotoPanel);
    GoPgBtn->setEnabled(false);
    GoPgBtn->setAutoDefault(false);
    CoverLink = linkButton(QStringLiteral("» Cover"));
    GenInfLink = linkButton(QStringLiteral("» Gen Info"));
    IndexLink = linkButton(QStringLiteral("» Index"));
    auto *gotoLayout = new QHBoxLayout(GotoPanel);
    gotoLayout->setContentsMargins(0, 0, 0, 0);
    gotoLayout->addWidget(new QLabel(QStringLiteral("Go to page:"), GotoPanel));
    gotoLayout->addWidget(GotoPg);
    gotoLayout->addWidget(GoPgBtn);
    gotoLayout->addWidget(CoverLink);
    gotoLayout->addWidget(GenInfLink);
    gotoLayout->addWidget(IndexLink);
    // Kept outside GotoPanel, so that an advertisement's link can be shown while the panel is
    // hidden.
    WebLink = linkButton(QStringLiteral("» Ad Weblink"));
    WebLink->hide();
    auto *pages = new QHBoxLayout;
    pages->addWidget(GotoPanel);
    pages->addWidget(WebLink);
    pages->addStretch();

    Pic = new PictureView(this);
    QPalette palette = Pic->palette();
    palette.setColor(QPalette::Window, Qt::white);
    Pic->setPalette(palette);
    // The white Window colour is painted behind the picture only when the widget fills its own
    // background.
    Pic->setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(toolbar);
    layout->addLayout(status);
    layout->addLayout(pages);
    layout->addWidget(Pic, 1);

    // Connecting comes after all the set-up, because setRange above moves the slider from 0 to 10
    // and would otherwise call ZoomBarChange, which uses Pic.
    connect(CopyBtn, &QToolButton::clicked, this, &TfrmPic::CopyBtnClick);
    connect(ExportBtn, &QToolButton::clicked, this, &TfrmPic::ExportBtnClick);
    connect(EmailBtn, &QToolButton::clicked, this, &TfrmPic::EmailBtnClick);
    connect(PrintBtn, &QToolButton::clicked, this, &TfrmPic::PrintRptClick);
    connect(RotateBtn, &QToolButton::clicked, this, &TfrmPic::RotateBtnClick);
    connect(SaveToPC, &QToolButton::clicked, this, &TfrmPic::SaveToPCClick);
    connect(ZoomOutBtn, &QToolButton::clicked, this, &TfrmPic::ZoomOutBtnClick);
    connect(ZoomInBtn, &QToolButton::clicked, this, &TfrmPic::ZoomInBtnClick);
    connect(PrevBtn, &QToolButton::clicked, this, &TfrmPic::PrevBtnClick);
    connect(NextBtn, &QToolButton::clicked, this, &TfrmPic::NextBtnClick);
    connect(HandBtn, &QToolButton::clicked, this, &TfrmPic::HandBtnClick);
    connect(SelectRegionBtn, &QToolButton::clicked, this, &TfrmPic::SelectRegionBtnClick);
    connect(SelectCircularRegionBtn, &QToolButton::clicked, this,
            &TfrmPic::SelectCircularRegionBtnClick);
    connect(SelectPolygonRegionBtn, &QToolButton::clicked, this,
            &TfrmPic::SelectPolygonRegionBtnClick);
    connect(SelectWandRegionBtn, &QToolButton::clicked, this,
            &TfrmPic::SelectWandRegionBtnClick);
    connect(ZoomPageBtn, &QToolButton::clicked, this, &TfrmPic::ZoomPageBtnClick);
    connect(ZoomPageWidthBtn, &QToolButton::clicked, this, &TfrmPic::ZoomPageWidthBtnClick);
    connect(SendToKMD, &QToolButton::clicked, this, &TfrmPic::SendToKMDClick);
    // textActivated comes from a choice or Enter by the user, not from setCurrentText, so
    // UpdateZoomDisplay can write to the box without starting this handler.
    connect(ZoomEdit, &QComboBox::textActivated, this, [this] { ZoomEditClick(); });
    // valueChanged also fires when code moves the slider, which is why UpdateZoomDisplay sets
    // m_zoomLock around its setValue.
    connect(ZoomBar, &QSlider::valueChanged, this, &TfrmPic::ZoomBarChange);
    connect(Pic, &PictureView::zoomChanged, this, [this] { UpdateZoomDisplay(); });
    connect(GotoPg, &QLineEdit::textChanged, this,
            [this](const QString &typed) { GoPgBtn->setEnabled(!typed.isEmpty()); });
    // Enter in the field does not go through the Go button, so the button being disabled would not
    // stop an empty page name.
    connect(GotoPg, &QLineEdit::returnPressed, this, [this] {
        if (!GotoPg->text().isEmpty())
            GoPgBtnClick();
    });
    connect(GoPgBtn, &QPushButton::clicked, this, &TfrmPic::GoPgBtnClick);
    connect(CoverLink, &QPushButton::clicked, this, &TfrmPic::CoverLinkClick);
    connect(GenInfLink, &QPushButton::clicked, this, &TfrmPic::GenInfLinkClick);
    connect(IndexLink, &QPushButton::clicked, this, &TfrmPic::IndexLinkClick);
    connect(WebLink, &QPushButton::clicked, this, &TfrmPic::WebLinkClick);

    // Keys reach the viewer before its controls.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, Pic, &PictureView::clearSelection);
    auto *back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    back->setContext(Qt::WidgetWithChildrenShortcut);
    // BackBtnClick removes the viewer even when there is no form to return to, so the key does
    // nothing unless m_backForm is set.
    connect(back, &QShortcut::activated, this, [this] {
        if (m_backForm)
            BackBtnClick();
    });
    // These shortcuts have no handler on purpose: they take the keys before a focused control,
    // such as the zoom slider, can act on them.
    for (const int key : { Qt::Key_PageUp, Qt::Key_PageDown }) {
        auto *ignored = new QShortcut(QKeySequence(key), this);
        ignored->setContext(Qt::WidgetWithChildrenShortcut);
    }
}

// Shows the page the session's block already describes. The file must have been downloaded before
// the call, since this path goes straight to LoadCatalogPicture without the quality dialog.
// Returns false when the picture could not be read; the user has then been told.
bool TfrmPic::ShowPicture(QWidget *backForm, const QString &nameText, bool showGotoPanel)
{
    m_backForm = backForm;
    m_nameText = nameText;
    const SessionPictureRequest &b = block();
    // Decided here and not on page changes, so SetAdInfo must be called before ShowPicture for an
    // advertisement.
    WebLink->setVisible(b.kind == 'A' && !m_adInfo.webLink.isEmpty());
    const bool supplierPages = b.supplierId > 0;
    CoverLink->setVisible(supplierPages);
    GenInfLink->setVisible(supplierPages);
    IndexLink->setVisible(supplierPages);
    GotoPanel->setVisible(showGotoPanel);
    return LoadCatalogPicture();
}

// Besides the web link, this supplies the two picture names between which LoadRequestedPage
// switches.
void TfrmPic::SetAdInfo(const AdDetails &ad)
{
    m_adInfo = ad;
}

// An empty neighbour name, that is a first character of NUL, means there is no page on that side.
void TfrmPic::updatePageButtons()
{
    const SessionPictureRequest &b = block();
    NextBtn->setEnabled(b.nextPage[0] != '\0');
    PrevBtn->setEnabled(b.previousPage[0] != '\0');
}

// Reads, unpacks if needed, decodes and shows the file named in the block, then fills in the title
// and the status labels. On failure it returns false with Pic hidden and m_shown unchanged, which
// LoadRequestedPage relies on to go back to the earlier page.
bool TfrmPic::LoadCatalogPicture()
{
    BusyCursor busy;
    SessionPictureRequest &b = block();
    updatePageButtons();
    Pic->hide();

    const QString path = SessionTempDir + u'/' + text(PictureBlockText(b.downloadFileName));
    QFile file(path);
    QByteArray bytes;
    QString error;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // One test covers both a failed open and a failed read, since QFile keeps the error of either.
    // With an error set, the unpacking and decoding below are skipped.
    if (file.error() != QFileDevice::NoError)
        error = file.errorString();
    // Names ending in "tvp", in upper or lower case, have to be unpacked before the picture reader
    // can take the bytes.
    if (error.isEmpty() && path.endsWith(QStringLiteral("tvp"), Qt::CaseInsensitive)
        && !UnpackTvpStream(bytes)) {
        ShowWarningBox(QStringLiteral("TVP Image Error"),
                       QStringLiteral("The file ") + path + QStringLiteral(" could not be opened."));
        return false;
    }
    QImage picture;
    if (error.isEmpty()) {
        PictureReader reader(bytes, PictureReader::Page);
        picture = reader.read();
        error = reader.error();
    }
    // setPicture is called only when reading gave no error, so an unreadable file never replaces
    // the picture held by the view.
    if (!error.isEmpty() || !Pic->setPicture(picture)) {
        ShowWarningBox(QStringLiteral("Image Error"),
                       QStringLiteral("I encountered an error trying to read this picture.  "
                                      "Sorry for the inconvenience. (Error:")
                           + error + u')');
        return false;
    }
    Pic->show();

    // An advertisement 999 pixels wide is marked 'S' and shown as "Low"; from 1000 on it keeps its
    // quality. The change goes into the block before it is copied to m_shown, so both agree.
    if (b.kind == 'A' && picture.width() < 1000)
        b.quality = 'S';
    const QString supplier = QString::number(b.supplierId);
    const QString page = text(PictureBlockText(b.pageName));
    switch (b.kind) {
    case 'A':
        setWindowTitle(QStringLiteral("Advertisement"));
        m_defaultFileName = QStringLiteral("page");
        break;
    case 'S':
        setWindowTitle(m_nameText + QStringLiteral(" (TAVO #") + supplier
                       + QStringLiteral(") - Special Sheet"));
        // Supplier 1234 and page 56 give "1234p56", which ExportBtnClick passes on when saving.
        m_defaultFileName = supplier + u'p' + page;
        break;
    default:
        setWindowTitle(m_nameText + QStringLiteral(" (TAVO #") + supplier
                       + QStringLiteral(") - Catalog Page ") + page);
        m_defaultFileName = supplier + u'p' + page;
        break;
    }
    const QString notAvailable = QStringLiteral("N/A");
    // The text comes from the block; without PlainText, QLabel would guess the format and could
    // render it as markup.
    PageMsg->setTextFormat(Qt::PlainText);
    PageMsg->setText(page);
    // For kinds other than 'C' and 'G' the two labels are reset to "N/A", or they would keep the
    // dates of an earlier page.
    if (b.kind == 'C' || b.kind == 'G') {
        const QString year = text(PictureBlockText(b.yearText));
        const QString expires = text(PictureBlockText(b.expiryText));
        YearMsg->setTextFormat(Qt::PlainText);
        YearMsg->setText(year.isEmpty() ? notAvailable : year);
        CatExpiresLbl->setTextFormat(Qt::PlainText);
        CatExpiresLbl->setText(expires.isEmpty() ? notAvailable : expires);
    } else {
        YearMsg->setText(notAvailable);
        CatExpiresLbl->setText(notAvailable);
    }
    ResMsg->setText(b.quality == 'H' ? QStringLiteral("High") : QStringLiteral("Low"));
    // Copied only at the end, once everything has succeeded, so m_shown always describes a picture
    // that was really shown.
    m_shown = b;
    m_hasShown = true;
    return true;
}

// Fetches and shows the page named in the block. An advertisement has at most two pages, "1" and
// "2", so its picture name and neighbours are worked out here from m_adInfo first. Returns false
// when the dialog was not completed or the load failed.
bool TfrmPic::LoadRequestedPage()
{
    SessionPictureRequest &b = block();
    if (b.kind == 'A') {
        const QByteArray &first = m_adInfo.firstPage;
        const QByteArray &second = m_adInfo.secondPage;
        if (b.pageName[0] == '1') {
            SetPictureBlockText(b.adPictureName, first);
            SetPictureBlockText(b.previousPage, QByteArray());
            // With no second picture the next page stays empty, and updatePageButtons then
            // disables Next.
            SetPictureBlockText(b.nextPage, second.isEmpty() ? QByteArray() : QByteArray("2"));
        } else {
            SetPictureBlockText(b.adPictureName, second);
            SetPictureBlockText(b.previousPage, first.isEmpty() ? QByteArray() : QByteArray("1"));
            SetPictureBlockText(b.nextPage, QByteArray());
        }
    }
    bool shown = RunPictureQualityDialog(b);
    if (shown)
        shown = LoadCatalogPicture();
    if (!shown && m_hasShown) {
        // The picture still shown is the one the block must describe, or Prev and Next (and
        // a tab shown again) would step from a page that is not on the screen.
        b = m_shown;
        updatePageButtons();
        // LoadCatalogPicture hides the view before it reads, so after a failed load the earlier
        // picture has to be shown again, provided the view still has one.
        if (Pic->hasPicture())
            Pic->show();
    }
    return shown;
}

// Changes only the page name; supplier, kind and the other fields carry over from the page on
// screen. The result can be ignored because LoadRequestedPage restores the block itself on
// failure.
void TfrmPic::changePage(const QByteArray &page)
{
    SetPictureBlockText(block().pageName, page);
    LoadRequestedPage();
}

void TfrmPic::PrevBtnClick()
{
    changePage(PictureBlockText(block().previousPage));
}

void TfrmPic::NextBtnClick()
{
    changePage(PictureBlockText(block().nextPage));
}

void TfrmPic::GoPgBtnClick()
{
    const QByteArray page = Win1252Codec::fromUnicode(GotoPg->text());
    // The text is read before this, and clearing the field also disables the Go button through
    // textChanged.
    GotoPg->clear();
    changePage(page);
}

void TfrmPic::CoverLinkClick()
{
    changePage(QByteArrayLiteral("F01"));
}

void TfrmPic::GenInfLinkClick()
{
    changePage(QByteArrayLiteral("G01"));
}

void TfrmPic::IndexLinkClick()
{
    const SessionPictureRequest &b = block();
    const QByteArray current = PictureBlockText(b.pageName);
    const auto &choose = catalogViewerHooks().chooseIndexPage;
    const QByteArray page = choose ? choose(current, m_nameText, b.supplierId)
                                   : ChooseCatalogIndexPage(current, m_nameText, b.supplierId);
    // An empty name means the user chose nothing, and the page on screen stays. Closing the index
    // from its title bar returns the current page, which is then loaded again.
    if (!page.isEmpty())
        changePage(page);
}

// Zoom ----------------------------------------------------------------------------------------

void TfrmPic::UpdateZoomDisplay()
{
    // The three displays round differently. A zoom of 66.6667 reads "66.67%" in the label and
    // "67%" in the box, and puts the slider at 66.
    const double zoom = Pic->zoom();
    Mag->setText(QString::number(zoom, 'g', 4) + u'%');
    ZoomEdit->setCurrentText(QString::number(qRound(zoom)) + u'%');
    // setValue calls ZoomBarChange at once; without the lock it would set the picture to the
    // slider's whole number, turning 66.6667 into 66 or an out-of-range zoom into the slider's
    // limit.
    m_zoomLock = true;
    ZoomBar->setValue(int(zoom));
    m_zoomLock = false;
    ZoomInBtn->setEnabled(zoom < PictureView::MaxZoom);
    ZoomOutBtn->setEnabled(zoom > PictureView::MinZoom);
}

// The step is 10 percentage points and not a factor: 66.67% becomes 76.67%.
void TfrmPic::ZoomInBtnClick()
{
    if (Pic->zoom() <= PictureView::MaxZoom)
        Pic->setZoom(Pic->zoom() + 10);
    UpdateZoomDisplay();
}

void TfrmPic::ZoomOutBtnClick()
{
    if (Pic->zoom() > PictureView::MinZoom)
        Pic->setZoom(Pic->zoom() - 10);
    UpdateZoomDisplay();
}

void TfrmPic::ZoomEditClick()
{
    const QString typed = ZoomEdit->currentText().trimmed();
    if (typed.isEmpty())
        return;
    // The box takes presets and free text alike, so "Page Width" and "Whole Page" are parsed in
    // the same way as a typed number.
    const ZoomEntry entry = ParseZoomEntry(typed);
    switch (entry.kind) {
    case ZoomEntry::Percent:
        Pic->setZoom(entry.percent);
        break;
    case ZoomEntry::PageWidth:
        Pic->fitPageWidth();
        break;
    case ZoomEntry::WholePage:
        Pic->fitWholePage();
        break;
    default:
        ShowWarningBox(QStringLiteral("Invalid measurement"),
                       QStringLiteral("That is not a valid measurement."));
        break;
    }
    // Also runs after an invalid entry, where it replaces the typed text with the zoom really in
    // use.
    UpdateZoomDisplay();
}

void TfrmPic::ZoomPageBtnClick()
{
    Pic->fitWholePage();
    UpdateZoomDisplay();
}

void TfrmPic::ZoomPageWidthBtnClick()
{
    Pic->fitPageWidth();
    UpdateZoomDisplay();
}

void TfrmPic::ZoomBarChange(int position)
{
    if (m_zoomLock)
        return;
    Pic->setZoom(position);
    UpdateZoomDisplay();
}

// Tools ---------------------------------------------------------------------------------------

void TfrmPic::RotateBtnClick()
{
    // isHidden is true only when the view itself was hidden, as after a failed load; a viewer that
    // is merely out of sight behind another one still passes.
    if (Pic->isHidden())
        return;
    // A region marked on the picture would no longer fit it after the turn, so it is dropped
    // first.
    Pic->clearSelection();
    Pic->rotateClockwise();
}

// Takes a ToolId, which must be 0 to 4 because it indexes the table directly. Any selection made
// with the previous tool is discarded.
void TfrmPic::selectTool(int tool)
{
    static constexpr PictureView::Tool tools[] = {
        PictureView::Tool::Hand, PictureView::Tool::Rectangle, PictureView::Tool::Ellipse,
        PictureView::Tool::Polygon, PictureView::Tool::MagicWand
    };
    Pic->clearSelection();
    Pic->setTool(tools[tool]);
    // A click has already checked the button; this keeps the button group in step when a handler
    // is called from code.
    if (QAbstractButton *button = m_tools->button(tool))
        button->setChecked(true);
}

void TfrmPic::HandBtnClick()
{
    selectTool(HandTool);
}

void TfrmPic::SelectRegionBtnClick()
{
    selectTool(RectangleTool);
}

void TfrmPic::SelectCircularRegionBtnClick()
{
    selectTool(EllipseTool);
}

void TfrmPic::SelectPolygonRegionBtnClick()
{
    selectTool(PolygonTool);
}

void TfrmPic::SelectWandRegionBtnClick()
{
    selectTool(WandTool);
}

// The page or the selection -------------------------------------------------------------------

void TfrmPic::CopyBtnClick()
{
    if (Pic->isHidden())
        return;
    {
        // The inner block ends the busy cursor before the message box opens and waits for the
        // user.
        BusyCursor busy;
        QGuiApplication::clipboard()->setImage(Pic->selectedPicture());
    }
    ShowHideableMessage(QStringLiteral("Picture copied to clipboard"),
                        QStringLiteral("The picture has been copied to the clipboard!  To paste "
                                       "this picture into another Windows program, open the "
                                       "other program and choose Edit | Paste."),
                        Settings.HideClipMsg, false);
}

void TfrmPic::ExportBtnClick()
{
    if (Pic->isHidden())
        return;
    SaveImageViewAs(Pic->selectedPicture(), m_defaultFileName);
}

void TfrmPic::EmailBtnClick()
{
    if (Pic->isHidden())
        return;
    EmailPictureAsJpeg(Pic->selectedPicture(), windowTitle(), QStringLiteral("catpage.jpg"));
}

// Builds the item's text as the window title, a tab, and seven fields joined by '~'. Supplier
// 1234, page 56 in high quality with no year or expiry gives "Name~C~1234~~56~H~" after the tab;
// empty fields keep their place, so the position tells which field is which.
QByteArray TfrmPic::ProjectCenterItemText() const
{
    const SessionPictureRequest &b = block();
    const QByteArray fields[] = {
        Win1252Codec::fromUnicode(m_nameText), QByteArray(1, b.kind),
        QByteArray::number(b.supplierId),       PictureBlockText(b.yearText),
        PictureBlockText(b.pageName),                  QByteArray(1, b.quality),
        PictureBlockText(b.expiryText)
    };
    QByteArray item = Win1252Codec::fromUnicode(windowTitle()) + '\t';
    for (const QByteArray &field : fields) {
        // Comparing addresses finds the first element, which gets no separator in front of it.
        if (&field != fields)
            item += '~';
        item += field;
    }
    return item;
}

void TfrmPic::SaveToPCClick()
{
    QString path;
    // The save is tried only once a temporary name was obtained; either failure ends in the same
    // message.
    if (!MakeProjectCenterTempName(path, QStringLiteral("jpg"))
        || !Pic->selectedPicture().save(path, "JPEG")) {
        ShowWarningBox(QStringLiteral("Picture not saved"),
                       QStringLiteral("The picture could not be saved."));
        return;
    }
    SaveToProjectCenter(ProjectItemType::CatalogPage, 1, ProjectCenterItemText(), path,
                        ProjectFolder::ChooseFolder);
    // The temporary file is removed whatever came of the step before, so SaveToProjectCenter must
    // be done with it when it returns.
    QFile::remove(path);
}

void TfrmPic::SendToKMDClick()
{
    if (Pic->isHidden())
        return;
    // An empty hook is allowed here: SendPictureToDesignStudio then uses
    // LaunchDesignStudioIfBuilt. It also removes the picture file again if the studio does not
    // start.
    SendPictureToDesignStudio(Pic->selectedPicture(), catalogViewerHooks().launchDesignStudio);
}

// Reports -------------------------------------------------------------------------------------

void TfrmPic::PrintRptClick()
{
    // Printing, exporting and e-mailing all draw through PageReportPrint. Their check of dmPrint
    // is the one PageReportPrint depends on, since it uses dmPrint without testing it.
    if (dmPrint)
        dmPrint->Print({ .orientation = 0 },
                       [this](report::ReportCanvas &canvas) { PageReportPrint(canvas); });
}

void TfrmPic::ExportRptClick()
{
    if (dmPrint)
        dmPrint->Export({ .formatIndex = Settings.DefaultExportFilter,
                          .title = QStringLiteral("Catalog Page") },
                        [this](report::ReportCanvas &canvas) { PageReportPrint(canvas); });
}

void TfrmPic::SendRptClick(int format)
{
    if (dmPrint)
        dmPrint->Email({ .format = format,
                         .baseName = QStringLiteral("catpage"),
                         .subject = QStringLiteral("Catalog Page") },
                       [this](report::ReportCanvas &canvas) { PageReportPrint(canvas); });
}

// Draws the page or selection centred on one sheet between header and footer. The paper size is
// checked before anything is drawn, and an unsuitable one aborts the report.
void TfrmPic::PageReportPrint(report::ReportCanvas &canvas)
{
    canvas.SetTitle(QStringLiteral("TAVO Zidede Picture"));
    if (!dmPrint->CheckPageSize(canvas, TdmPrint::kPortraitReportArea)) {
        canvas.Abort();
        return;
    }
    dmPrint->SetMargins(canvas);
    const SessionPictureRequest &b = block();
    if (b.kind == 'A')
        dmPrint->PrintHeader(canvas, { .title = QStringLiteral("Advertisement"),
                                       .customHeader = true });
    else
        dmPrint->PrintHeader(canvas,
                             { .title = windowTitle(),
                               .subtitle = b.quality == 'H' ? QString()
                                                            : QStringLiteral("(Low Res)"),
                               .customHeader = true });

    const QImage picture = Pic->selectedPicture();
    // 75 pixels an inch, shrunk to the room the header and footer leave.
    double width = picture.width() / 75.0;
    double height = picture.height() / 75.0;
    // A picture of 1500 by 2250 pixels starts at 20 by 30 inches; on a canvas of 8.5 by 11 the
    // limits are 7.5 and 8.8.
    TdmPrint::FitSize(width, height,
                      { .maxWidth = canvas.PageWidth() - 1, .maxHeight = canvas.PageHeight() - 2.2 });
    // A width of 6 on a canvas of 8.5 gives a left edge of 1.25 and a right edge of 7.25, so both
    // margins are equal.
    const double left = (canvas.PageWidth() - width) / 2;
    const double top = (canvas.PageHeight() - height) / 2;
    dmPrint->PrintImageEnView(canvas, picture,
                              { .x1 = left, .y1 = top, .x2 = left + width, .y2 = top + height });
    dmPrint->PrintFooter(canvas);
}

// Other handlers ------------------------------------------------------------------------------

void TfrmPic::WebLinkClick()
{
    OpenUrl(text(m_adInfo.webLink), true);
}

void TfrmPic::HelpBtnClick()
{
    ShowHelp(HelpContext);
}

// Returns to the form the viewer was opened from, if there is one, and disposes of the viewer. It
// must not be used after this call.
void TfrmPic::BackBtnClick()
{
    if (m_backForm && SessionTabs())
        SessionTabs()->ShowMdiChild(m_backForm);
    // Cleared only if the session still points to this viewer, so that another one registered in
    // the meantime is not lost.
    if (Sessions[m_slot].PicForm == this)
        Sessions[m_slot].PicForm = nullptr;
    hide();
    // This runs inside a signal from the viewer's own shortcut or command, so deletion has to wait
    // until control is back in the event loop.
    deleteLater();
}

void TfrmPic::BindMainActions(MainCommandBinder &binder)
{
    // Tested at the time of binding, so the back form must be known by then for the Back command
    // to work.
    if (BackForm())
        binder.bind(MainCommand::Back, this, [this] { BackBtnClick(); });
    binder.bind(MainCommand::PageHelp, this, [this] { HelpBtnClick(); });
    BindReportCommands(binder, *this);
}

void TfrmPic::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The fit waits for the first show, when the view has been given its size by the layout. Later
    // shows skip it, so the zoom the user has set survives a change of tab.
    if (!m_activated) {
        m_activated = true;
        Pic->fitWholePage();
        UpdateZoomDisplay();
    }
}
