#include "platform/ui/message_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

namespace ui {

namespace {
QString g_title = QStringLiteral("Application");
MessageBoxAnswerer g_answerer;

// A message box that stays inside its screen's work area. The box sizes
// itself to its text as it is shown, and again when its details are shown; a
// text taller than the room left beside the title bar and the buttons is then
// shown in a scrolling area of that room, so that the buttons stay in view
// whatever the text's length.
class FittingMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // The box sizes itself first (a resize, fitted below), then the dialog
    // places itself at that size.
    void showEvent(QShowEvent* event) override
    {
        fitTitle();
        QMessageBox::showEvent(event);
        m_placed = true;
        keepInWorkArea();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QMessageBox::resizeEvent(event);
        if (isVisible())
            keepInWorkArea();
    }

private:
    // What the window system's frame adds around the box: known once the box
    // is framed, else as around the window it is shown over, else the style's
    // title bar and borders.
    QMargins frameMargins() const
    {
        const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
        for (const QWidget* window : std::initializer_list<const QWidget*>{this, over})
            if (const QWindow* handle = window ? window->windowHandle() : nullptr; handle && !handle->frameMargins().isNull())
                return handle->frameMargins();
        const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        return {border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border};
    }

    // The window system draws the title in a bold font beside the frame's
    // icon and its buttons: a box sized to a short text alone cuts its title
    // ("Rows Nami...eted Entries"). The box sizes itself to its layout each
    // time it lays itself out, so the row of buttons is made as wide as the
    // title needs.
    void fitTitle()
    {
        auto* buttons = findChild<QWidget*>(QStringLiteral("qt_msgbox_buttonbox"));
        if (!buttons || !layout())
            return;
        QFont bold = font();
        bold.setBold(true);
        const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // The icon and three buttons, each as wide as the bar is high, and a margin.
        const int needed = QFontMetrics(bold).horizontalAdvance(windowTitle()) + 5 * titleBar;
        const QMargins margins = layout()->contentsMargins();
        const int room = screen() ? screen()->availableGeometry().width() - frameMargins().left() - frameMargins().right()
                                  : needed;
        buttons->setMinimumWidth(qMin(needed, room) - margins.left() - margins.right());
    }

    // Moves the text's label into a scroll area in its place in the box, of
    // the label's size with the scroll bar beside it; the box grows by the bar.
    QScrollArea* scrollingText()
    {
        if (m_scroll)
            return m_scroll;
        // The name Qt gives the label of a message box's text; a box without
        // it is left as Qt sized it.
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!label || !grid)
            return nullptr;
        const QSize shown = label->size();
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("qt_msgbox_scroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll->setWidgetResizable(true);
        delete grid->replaceWidget(label, scroll);
        scroll->setWidget(label);
        const int bar = scroll->verticalScrollBar()->sizeHint().width();
        scroll->setFixedSize(shown.width() + bar, shown.height());
        setFixedWidth(width() + bar);
        m_scroll = scroll;
        return scroll;
    }

    void keepInWorkArea()
    {
        if (m_fitting || !screen())
            return;
        m_fitting = true;
        const QRect area = screen()->availableGeometry();
        const QMargins frame = frameMargins();
        const int excess = height() + frame.top() + frame.bottom() - area.height();
        if (excess > 0) {
            if (QScrollArea* scroll = scrollingText()) {
                const int textHeight = scroll->maximumHeight();
                const int fitted = qMax(textHeight - excess, fontMetrics().height() * 3);
                scroll->setFixedHeight(fitted);
                setFixedHeight(height() - (textHeight - fitted));
                layout()->activate();
            }
        }
        // A box that grew after it was placed is moved back inside the area.
        if (m_placed) {
            const QRect framed = geometry().marginsAdded(frame);
            QPoint shift;
            if (framed.bottom() > area.bottom())
                shift.ry() = area.bottom() - framed.bottom();
            if (framed.top() + shift.y() < area.top())
                shift.ry() = area.top() - framed.top();
            if (framed.right() > area.right())
                shift.rx() = area.right() - framed.right();
            if (framed.left() + shift.x() < area.left())
                shift.rx() = area.left() - framed.left();
            if (!shift.isNull())
                move(pos() + shift);
        }
        m_fitting = false;
    }

    QScrollArea* m_scroll = nullptr;
    bool m_fitting = false;
    bool m_placed = false;
};
}

void setApplicationTitle(const QString& title)
{
    g_title = title;
}

QString applicationTitle()
{
    return g_title;
}

void setMessageBoxAnswerer(MessageBoxAnswerer answerer)
{
    g_answerer = std::move(answerer);
}

MsgAnswer MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title)
{
    return MsgBox(MessageBoxRequest{text, buttons, icon, title, QString()});
}

void inform(const QString& text, const QString& title)
{
    MsgBox(text, MsgButtons::Ok, MsgIcon::Information, title);
}

MsgAnswer MsgBox(MessageBoxRequest request)
{
    if (request.title.isEmpty())
        request.title = g_title;
    if (g_answerer)
        return g_answerer(request);

    const MsgButtons buttons = request.buttons;
    FittingMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.title);
    box.setText(request.text);
    if (!request.details.isEmpty())
        box.setDetailedText(request.details);
    switch (request.icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    }
}

MsgAnswer MsgBoxSummary(const QString& text, const QStringList& rowTexts, MsgButtons buttons, MsgIcon icon,
                        const QString& title)
{
    return MsgBox(MessageBoxRequest{text, buttons, icon, title, rowTexts.join(QLatin1Char('\n'))});
}

void Beep()
{
    QApplication::beep();
}

} // namespace ui
