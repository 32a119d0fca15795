// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/frmbigqpic.h"

#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/catalog/productpictures.h"
#include "client/net/tcm.h"
#include "client/print/dmprint.h"
#include "client/base/busycursor.h"
#include "client/net/productcalls.h"
#include "client/services/picturefiles.h"
#include "client/services/designstudiohandoff.h"
#include "platform/report/reportcanvas.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// Shows one product's picture in its own window, with tools to copy, save, email, print, rotate,
// zoom or pass it on. LoadPicture stores the product's details, settles which variant to ask for
// and calls FetchPicture, which shows either the picture in Pic or a text in Msg. The picture
// tools do nothing while Pic is hidden. m_zoom holds the current percentage, and UpdateZoomDisplay
// copies it to the slider, the edit box and the two zoom buttons. This pointer is cleared by the
// destructor of the window it points to.
TfrmBigQPic *frmBigQPic = nullptr;

namespace {

const QString kNotAvailable = QStringLiteral("A high definition picture is not available.");

// A short caption on the button and the whole description in its hint, so that the tool row
// fits the window's width.
QToolButton *toolButton(QWidget *parent, const char *caption, const char *hint)
{
    auto *button = new QToolButton(parent);
    button->setToolTip(QString::fromLatin1(hint));
    button->setText(QString::fromLatin1(caption));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

// Tells empty text from bad text because ZoomEditClick ignores the first and warns about the
// second. "150%" loses its sign and is read as 150, then held to the window's range; a lone "%" is
// Invalid, not Empty.
ZoomEntry ReadBigPictureZoom(const QString &text)
{
    if (text.isEmpty())
        return { ZoomEntry::Empty, 0 };
    QString digits = text;
    if (digits.endsWith(u'%'))
        digits.chop(1);
    // Nine digits at most, so the largest entry, 999999999, still fits an int and toInt cannot
    // overflow before the clamp.
    if (digits.isEmpty() || digits.size() > 9)
        return { ZoomEntry::Invalid, 0 };
    // Signs, spaces and decimal points are refused too, so "12.5" is Invalid.
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return { ZoomEntry::Invalid, 0 };
    }
    const int percent = std::clamp(digits.toInt(), TfrmBigQPic::MinZoom, TfrmBigQPic::MaxZoom);
    return { ZoomEntry::Percent, double(percent) };
}

TfrmBigQPic::TfrmBigQPic(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Product Picture"));
    // Closing the window deletes it, so a pointer to it must not be used after that; the
    // destructor resets frmBigQPic for this reason.
    setAttribute(Qt::WA_DeleteOnClose);

    Msg = new QLabel(QStringLiteral("Loading..."), this);
    Msg->setAlignment(Qt::AlignCenter);
    Msg->setTextFormat(Qt::PlainText);
    Msg->setWordWrap(true);
    Pic = new PictureView(this);
    Pic->setAutoFillBackground(true);
    QPalette white = Pic->palette();
    white.setColor(QPalette::Window, Qt::white);
    Pic->setPalette(white);
    Pic->setTool(PictureView::Tool::Hand);
    Pic->hide();

    ClipBtn = toolButton(this, "Copy", "Copy picture to clipboard");
    ExportBtn = toolButton(this, "Save", "Save picture as a file");
    EmailBtn = toolButton(this, "Email", "Email picture");
    PrintBtn = toolButton(this, "Print", "Print picture");
    RotateBtn = toolButton(this, "Rotate", "Rotate picture");
    KMDBtn = toolButton(this, "Open in KMD", "Open picture in the TAVO Mocklane");
    NoLogoCheck = new QRadioButton(QStringLiteral("No"), this);
    SampleCheck = new QRadioButton(QStringLiteral("Yes"), this);
    ZoomOutBtn = toolButton(this, "-", "Zoom out");
    ZoomInBtn = toolButton(this, "+", "Zoom in");
    ZoomEdit = new QComboBox(this);
    ZoomEdit->setEditable(true);
    // A typed percentage is applied but does not join the list of fixed steps.
    ZoomEdit->setInsertPolicy(QComboBox::NoInsert);
    ZoomEdit->addItems({ QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"),
                         QStringLiteral("75%"), QStringLiteral("50%"), QStringLiteral("25%") });
    ZoomEdit->setEditText(QStringLiteral("100%"));
    ZoomBar = new QSlider(Qt::Horizontal, this);
    ZoomBar->setRange(MinZoom, MaxZoom);
    ZoomBar->setSingleStep(5);
    ZoomBar->setPageStep(5);
    ZoomBar->setValue(100);
    ZoomBar->setMinimumWidth(120);

    auto *bar = new QHBoxLayout;
    for (QToolButton *b : { ClipBtn, ExportBtn, EmailBtn, PrintBtn, RotateBtn, KMDBtn })
        bar->addWidget(b);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("Sample Decoration:  "), this));
    bar->addWidget(NoLogoCheck);
    bar->addWidget(SampleCheck);
    bar->addStretch();
    bar->addWidget(ZoomOutBtn);
    bar->addWidget(ZoomBar);
    bar->addWidget(ZoomInBtn);
    bar->addWidget(ZoomEdit);
    auto *all = new QVBoxLayout(this);
    all->addLayout(bar);
    // Msg and Pic have the same stretch and are shown in turn, so whichever is visible takes all
    // the space under the tool row.
    all->addWidget(Msg, 1);
    all->addWidget(Pic, 1);

    // Uses clicked, which setChecked does not emit, so LoadPicture can set the buttons without
    // starting another load.
    connect(NoLogoCheck, &QRadioButton::clicked, this, &TfrmBigQPic::NoLogoCheckClick);
    connect(SampleCheck, &QRadioButton::clicked, this, &TfrmBigQPic::NoLogoCheckClick);
    connect(ZoomInBtn, &QToolButton::clicked, this, &TfrmBigQPic::ZoomInBtnClick);
    connect(ZoomOutBtn, &QToolButton::clicked, this, &TfrmBigQPic::ZoomOutBtnClick);
    connect(ZoomBar, &QSlider::valueChanged, this, &TfrmBigQPic::ZoomBarChange);
    connect(ZoomEdit->lineEdit(), &QLineEdit::returnPressed, this, &TfrmBigQPic::ZoomEditClick);
    connect(ZoomEdit, &QComboBox::activated, this, [this] { ZoomEditClick(); });
    connect(ClipBtn, &QToolButton::clicked, this, &TfrmBigQPic::ClipBtnClick);
    connect(ExportBtn, &QToolButton::clicked, this, &TfrmBigQPic::ExportBtnClick);
    connect(EmailBtn, &QToolButton::clicked, this, &TfrmBigQPic::EmailBtnClick);
    connect(PrintBtn, &QToolButton::clicked, this, &TfrmBigQPic::PrintBtnClick);
    connect(RotateBtn, &QToolButton::clicked, this, &TfrmBigQPic::RotateBtnClick);
    connect(KMDBtn, &QToolButton::clicked, this, &TfrmBigQPic::KMDBtnClick);
    // The view's own zoom changes (the wheel, fitting) are held to the window's range.
    connect(Pic, &PictureView::zoomChanged, this, [this](double percent) {
        if (percent > MaxZoom || percent < MinZoom) {
            Pic->setZoom(std::clamp(percent, double(MinZoom), double(MaxZoom)));
            // The value outside the range is not stored in m_zoom, nor shown in the zoom controls.
            return;
        }
        m_zoom = percent;
        UpdateZoomDisplay();
    });
    resize(800, 700);
    UpdateZoomDisplay();
}

TfrmBigQPic::~TfrmBigQPic()
{
    // Clears the pointer only if it still names this window, so closing one window leaves a
    // pointer to another intact.
    if (frmBigQPic == this)
        frmBigQPic = nullptr;
}

// isHidden reports whether Pic itself was hidden, so the answer does not depend on the whole
// window being on screen.
bool TfrmBigQPic::pictureShown() const
{
    return !Pic->isHidden();
}

// Variant 'B' is the picture without sample decoration, 'L' the one with it, and '?' repeats the
// last variant asked for. If 'B' is wanted but not offered, 'L' is fetched while
// m_rememberedVariant stays 'B'. So after a 'B' request, a product offering only 'L' opens as 'L',
// and the next one opened with '?' that offers 'B' goes back to 'B'.
void TfrmBigQPic::LoadPicture(qint32 supplierId, qint32 productId, char variant,
                              const QByteArray &offered, const QString &productName,
                              const QString &productCode, bool notPictured)
{
    BusyCursor busy;
    Msg->setText(QStringLiteral("Loading..."));
    Msg->show();
    Pic->hide();
    m_supplierId = supplierId;
    m_productId = productId;
    m_notPictured = notPictured;
    m_productCode = productCode;
    m_productName = productName;
    m_offered = offered;

    if (variant == '?')
        variant = m_rememberedVariant;
    else
        m_rememberedVariant = variant;
    if (variant == 'B' && !offered.contains('B'))
        variant = 'L';

    // While this is false NoLogoCheckClick returns at once, so a click handled during the fetch
    // cannot start a second load inside the first.
    m_ready = false;
    SampleCheck->setEnabled(offered.contains('L'));
    NoLogoCheck->setEnabled(offered.contains('B'));
    if (variant == 'L')
        SampleCheck->setChecked(true);
    else if (variant == 'B')
        NoLogoCheck->setChecked(true);
    FetchPicture(variant);
    m_ready = true;
}

// Each failure goes through the fail lambda, which puts the reason in Msg and hides Pic; that also
// turns off the picture tools through pictureShown. True means that a reply with content arrived,
// not that it could be decoded.
bool TfrmBigQPic::FetchPicture(char variant)
{
    const auto fail = [this](const QString &text) {
        Msg->setText(text);
        Msg->show();
        Pic->hide();
        return false;
    };
    // Checked before the connection, so a product without a picture costs no server call.
    if (m_notPictured)
        return fail(QStringLiteral("Picture not provided in catalog"));
    m_captionText = m_productCode + u' ' + m_productName;
    if (!CM || !CM->EnsureConnected())
        return fail(QStringLiteral("Could not connect to server."));
    const ServerCall<QByteArray> picture
        = calls::productPicture(*CM, { m_supplierId, m_productId, variant, PictureSize });
    if (picture.failed())
        return fail(kNotAvailable);
    const QByteArray &reply = picture.value;
    if (reply.isEmpty()) {
        return fail(m_rememberedVariant == 'B'
                        ? QStringLiteral("A high definition picture without sample decoration "
                                         "is not available.  Please try with sample decoration.")
                        : kNotAvailable);
    }
    Msg->hide();
    // A reply that does not decode leaves the view empty, as the window shows it.
    if (!Pic->loadFromData(reply))
        Pic->clear();
    Pic->show();
    Pic->fitWholePage();
    Pic->setFocus();
    // Fitting the whole page can give a percentage outside the window's range, so the value is
    // clamped before the controls show it.
    m_zoom = std::clamp(Pic->zoom(), double(MinZoom), double(MaxZoom));
    UpdateZoomDisplay();
    setWindowTitle(QStringLiteral("Product Picture - ") + m_captionText);
    return true;
}

void TfrmBigQPic::NoLogoCheckClick()
{
    if (!m_ready)
        return;
    // The stored details are passed back unchanged; only the variant is new, and being explicit it
    // also becomes the remembered one.
    LoadPicture(m_supplierId, m_productId, NoLogoCheck->isChecked() ? 'B' : 'L', m_offered,
                m_productName, m_productCode, m_notPictured);
}

void TfrmBigQPic::UpdateZoomDisplay()
{
    // Without the blocker, setValue would emit valueChanged and ZoomBarChange would call SetZoom
    // with the slider's whole number. At 62.6 the box reads 63%, the slider stands at 62, and
    // m_zoom keeps its fraction.
    const QSignalBlocker blockBar(ZoomBar);
    ZoomEdit->setEditText(QString::number(std::lround(m_zoom)) + u'%');
    ZoomBar->setValue(int(m_zoom));
    ZoomInBtn->setEnabled(m_zoom < MaxZoom);
    ZoomOutBtn->setEnabled(m_zoom > MinZoom);
}

// The slider, the buttons and the edit box all set the zoom through here, so the range is enforced
// in one place. Signals from Pic are blocked during the change, which keeps the zoomChanged
// handler from running; the display is then updated once, directly.
void TfrmBigQPic::SetZoom(double percent)
{
    m_zoom = std::clamp(percent, double(MinZoom), double(MaxZoom));
    {
        const QSignalBlocker blockView(Pic);
        Pic->setZoom(m_zoom);
    }
    UpdateZoomDisplay();
}

void TfrmBigQPic::ZoomInBtnClick()
{
    // A step past the limit is cut by SetZoom: from 4 below MaxZoom, the 10 added lands on MaxZoom
    // exactly.
    if (m_zoom <= MaxZoom)
        SetZoom(m_zoom + 10);
}

void TfrmBigQPic::ZoomOutBtnClick()
{
    if (m_zoom > MinZoom)
        SetZoom(m_zoom - 10);
}

void TfrmBigQPic::ZoomBarChange(int position)
{
    SetZoom(position);
}

void TfrmBigQPic::ZoomEditClick()
{
    const ZoomEntry entry = ReadBigPictureZoom(ZoomEdit->currentText());
    // An empty box changes nothing: the zoom stays, and the box is left empty until the next zoom
    // update.
    if (entry.kind == ZoomEntry::Empty)
        return;
    if (entry.kind == ZoomEntry::Percent) {
        SetZoom(entry.percent);
        return;
    }
    ShowWarningBox(QStringLiteral("Invalid measurement"),
                   QStringLiteral("That is not a valid measurement."));
    // Puts the current percentage back in place of the text that was refused.
    UpdateZoomDisplay();
}

void TfrmBigQPic::ClipBtnClick()
{
    if (!pictureShown())
        return;
    {
        // The inner block ends the busy cursor before the message box opens.
        BusyCursor busy;
        QGuiApplication::clipboard()->setImage(Pic->picture());
    }
    ShowHideableMessage(QStringLiteral("Picture Clipped!"),
                        QStringLiteral("The picture has been copied to the clipboard!  To paste "
                                       "this image into another Windows program, open the other "
                                       "program and choose Edit | Paste."),
                        Settings.HideClipMsg, false);
}

void TfrmBigQPic::ExportBtnClick()
{
    if (pictureShown())
        SaveImageViewAs(Pic->picture(), m_productCode);
}

void TfrmBigQPic::EmailBtnClick()
{
    if (pictureShown())
        EmailPictureAsJpeg(Pic->picture(), m_captionText, m_productCode + QStringLiteral(".jpg"));
}

void TfrmBigQPic::PrintBtnClick()
{
    // The page is drawn by PictureReportPrint when Print calls back with a canvas; without dmPrint
    // the button does nothing.
    if (pictureShown() && dmPrint)
        dmPrint->Print({}, [this](report::ReportCanvas &c) { PictureReportPrint(c); });
}

void TfrmBigQPic::RotateBtnClick()
{
    if (pictureShown())
        Pic->rotateClockwise();
}

void TfrmBigQPic::KMDBtnClick()
{
    if (pictureShown())
        OpenInDesignStudio();
}

// Returns false when no picture is shown, otherwise whatever the hand-off reports. The button's
// handler ignores the result.
bool TfrmBigQPic::OpenInDesignStudio()
{
    if (!pictureShown())
        return false;
    return SendPictureToDesignStudio(Pic->picture(), {});
}

// Draws a single page: header, centred picture, footer. A page that fails the size check is
// aborted before anything is drawn on it.
void TfrmBigQPic::PictureReportPrint(report::ReportCanvas &canvas)
{
    if (!dmPrint)
        return;
    TdmPrint &print = *dmPrint;
    canvas.SetTitle(QStringLiteral("TAVO Zidede High Definition Picture"));
    if (!print.CheckPageSize(canvas, TdmPrint::kPortraitReportArea)) {
        canvas.Abort();
        return;
    }
    print.SetMargins(canvas);
    print.PrintHeader(canvas, { .title = m_productName,
                                .subtitle = QStringLiteral("Item # ") + m_productCode,
                                .customHeader = true });
    const QImage &picture = Pic->picture();
    // 75 pixels an inch, shrunk to fit below the header and above the footer.
    double width = picture.width() / 75.0;
    double height = picture.height() / 75.0;
    // The limits leave 1 unit of the page width and 3 of its height free. FitSize changes width
    // and height in place, so the centring below has to come after it.
    TdmPrint::FitSize(width, height,
                      { .maxWidth = canvas.PageWidth() - 1, .maxHeight = canvas.PageHeight() - 3 });
    // Half of the space left over goes on each side: a 300 by 150 pixel picture measures 4 by 2,
    // so on a page of 8 by 10 it starts at x 2 and y 4.
    const double x = (canvas.PageWidth() - width) / 2;
    const double y = (canvas.PageHeight() - height) / 2;
    // A reply that did not decode leaves Pic shown but empty; such a page prints with its header
    // and footer only.
    if (!picture.isNull())
        print.PrintImageEnView(canvas, picture, { .x1 = x, .y1 = y, .x2 = x + width, .y2 = y + height });
    print.PrintFooter(canvas);
}
