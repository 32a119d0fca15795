// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/mainwindow/mainstatusbar.h"

#include "client/widgets/toolimages.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds the status bar's labels and turns raw connection and transfer values into their texts and
// icons. Static functions format the texts, and the show functions write them into the panels. The
// transfer panel serves two sources: transfer text and command hint are stored separately, and a
// non-empty hint covers the transfer text until it is cleared. The online time and the icons
// remember what they last showed, so repeated calls with unchanged values leave the labels alone.
QLabel *makePanel(QWidget *parent, int width)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    // Plain text keeps a text with markup characters from being rendered as rich text, which
    // QLabel would otherwise detect by itself.
    label->setTextFormat(Qt::PlainText);
    label->setFixedWidth(width);
    return label;
}

// A label that asks for its designed width but gives way when the window is narrower.
class ElasticPanel : public QLabel
{
public:
    ElasticPanel(int width, QWidget *parent)
        : QLabel(parent)
        , m_width(width)
    {
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setTextFormat(Qt::PlainText);
        setContentsMargins(4, 0, 4, 0);
        // Preferred lets the layout shrink the label below its size hint, down to
        // minimumSizeHint().
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override { return { m_width, QLabel::sizeHint().height() }; }
    // QLabel's own minimum follows its text, so a long hint could keep the window from getting
    // narrower. The fixed 40 prevents that.
    QSize minimumSizeHint() const override { return { 40, QLabel::minimumSizeHint().height() }; }

private:
    int m_width;
};

} // namespace

MainStatusBar::MainStatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(true);
    // Every panel has to exist before the two show calls at the end of the constructor, which
    // write into them.
    m_panels[TransferPanel] = new ElasticPanel(525, this);
    m_panels[ConnectionPanel] = makePanel(this, 23);
    m_panels[MessengerPanel] = makePanel(this, 20);
    m_panels[UserPanel] = makePanel(this, 100);
    // Designed 728 wide, past the window's right edge: it takes what the others leave.
    m_panels[OnlineTimePanel] = new QLabel(this);
    m_panels[OnlineTimePanel]->setTextFormat(Qt::PlainText);
    m_panels[OnlineTimePanel]->setContentsMargins(4, 0, 4, 0);
    m_panels[OnlineTimePanel]->setMaximumWidth(728);

    // addWidget() places on the left, addPermanentWidget() on the right in the order of the calls.
    // The stretch of 1 gives the online time the spare width.
    addWidget(m_panels[TransferPanel]);
    addPermanentWidget(m_panels[ConnectionPanel]);
    addPermanentWidget(m_panels[MessengerPanel]);
    addPermanentWidget(m_panels[UserPanel]);
    addPermanentWidget(m_panels[OnlineTimePanel], 1);

    m_panels[ConnectionPanel]->setToolTip(u"Connection"_s);
    m_panels[MessengerPanel]->setToolTip(u"TAVOim"_s);
    showConnectionState(false, 0);
    // The stored text is still empty and differs from "Offline", so this first call does write the
    // panel.
    showOnlineTime(false, 0);
}

QString MainStatusBar::transferProgressText(char direction, qint64 done, qint64 total)
{
    // The test on total also keeps the division below from dividing by zero.
    if (done >= total || total <= 0)
        return {};
    // A negative count is taken as 0. The division rounds down and done is below total here, so
    // 999 of 1000 gives 99 and 100% does not appear.
    const qint64 percent = qMax<qint64>(done, 0) * 100 / total;
    return QString::asprintf("%s %lld%% of %lld bytes", direction == 'R' ? "Receiving" : "Sending",
                             static_cast<long long>(percent), static_cast<long long>(total));
}

QString MainStatusBar::onlineTimeText(bool loggedIn, qint64 secondsLoggedIn)
{
    if (!loggedIn)
        return u"Offline"_s;
    // A clock set back while logged in counts as no time at all.
    const qint64 seconds = qMax<qint64>(secondsLoggedIn, 0);
    // Seconds are dropped: 7384 gives 2 hours and 184 / 60 = 3 minutes, "02h:03m". Two digits are
    // the minimum, so 360000 seconds show as "100h:00m".
    return QString::asprintf("Zidede: %2.2lldh:%2.2lldm", static_cast<long long>(seconds / 3600),
                             static_cast<long long>(seconds % 3600 / 60));
}

void MainStatusBar::ShowTransferProgress(char direction, qint64 done, qint64 total)
{
    // Stored even while a hint covers it, so showHint() can bring back the latest progress when
    // the hint ends.
    m_transferText = transferProgressText(direction, done, total);
    QLabel *panel = m_panels[TransferPanel];
    panel->setText(m_hint.isEmpty() ? m_transferText : m_hint);
    panel->repaint();
}

void MainStatusBar::showHint(const QString &hint)
{
    m_hint = hint;
    m_panels[TransferPanel]->setText(m_hint.isEmpty() ? m_transferText : m_hint);
}

void MainStatusBar::setLoginId(const QString &loginId)
{
    m_panels[UserPanel]->setText(loginId);
}

bool MainStatusBar::showOnlineTime(bool loggedIn, qint64 secondsLoggedIn)
{
    const QString text = onlineTimeText(loggedIn, secondsLoggedIn);
    // The text holds whole minutes, so a caller that reports each second causes a write only when
    // the minute changes.
    if (text.compare(m_lastOnlineText, Qt::CaseInsensitive) == 0)
        return false;
    m_lastOnlineText = text;
    m_panels[OnlineTimePanel]->setText(text);
    return true;
}

void MainStatusBar::showConnectionState(bool loggedIn, int imStatus)
{
    setPanelImage(ConnectionPanel, loggedIn ? 18 : 19);
    // The messenger icon needs both the login and a status of 1; while logged out the status is
    // ignored.
    setPanelImage(MessengerPanel, loggedIn && imStatus == 1 ? 40 : 41);
    m_panels[ConnectionPanel]->setToolTip(loggedIn ? u"Connected"_s : u"Not connected"_s);
}

QString MainStatusBar::panelText(Panel panel) const
{
    return m_panels[panel]->text();
}

int MainStatusBar::panelImage(Panel panel) const
{
    return m_images[panel];
}

void MainStatusBar::setPanelImage(Panel panel, int imageIndex)
{
    // The entries start at -1, which matches no index used here, so the first call for a panel
    // sets its image.
    if (m_images[panel] == imageIndex)
        return;
    m_images[panel] = imageIndex;
    m_panels[panel]->setPixmap(ToolImages::icon(imageIndex).pixmap(16, 16));
}
