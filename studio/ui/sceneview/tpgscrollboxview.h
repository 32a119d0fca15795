// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/ui/controls/tpgvirtualscrollbox.h"

#include <functional>

namespace studio {

class TpgContentProvider;
struct TpgRawMouse;

// Shows a content provider (the viewer or the editor) in a virtual scroll box: the box is the
// content's device rectangle, the provider paints the part of it being repainted and gets the
// mouse and keys.
class TpgScrollBoxView : public TpgVirtualScrollBox
{
    Q_OBJECT

public:
    explicit TpgScrollBoxView(QWidget *parent = nullptr);
    ~TpgScrollBoxView() override;

    TpgContentProvider *Provider() const { return m_provider; }
    // Not owned; the previous provider is detached. Null detaches only.
    void SetProvider(TpgContentProvider *provider);
    // 0 fits the width, 1 the height, 2 the whole content, leaving room for the scroll bars.
    void FitContent(int mode);
    void InvalidateBoxRect(const QRect &rect);

    // Device pixels of the box per document unit.
    double HorizontalScale() const { return m_horizontalScale; }
    double VerticalScale() const { return m_verticalScale; }

    // The mouse moved over the view (client coordinates), after the provider had it.
    std::function<void(const QPoint &position)> OnMouseMove;
    // A failure of the provider while it handled the mouse or a key: the event ends there and
    // the program's error display shows the text. Unset, the failure goes on to the caller.
    std::function<void(const QString &text)> OnError;

protected:
    void VirtualWindowChanged() override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    using ButtonHandler = void (TpgContentProvider::*)(const TpgRawMouse &);

    void Guarded(const std::function<void()> &handler);
    // The press, release or double click of the event's button to the provider's handler for
    // that button.
    void ForwardButton(QMouseEvent *event, ButtonHandler left, ButtonHandler middle,
                       ButtonHandler right);

    TpgContentProvider *m_provider = nullptr;
    double m_horizontalScale = 1.0;
    double m_verticalScale = 1.0;
};

} // namespace studio
