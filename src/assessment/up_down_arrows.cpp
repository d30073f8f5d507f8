/*
 * Stacks two small arrow buttons in a column and passes their clicks on as UpClick and DownClick;
 * changing a value is left to whatever connects to those signals.
 */
#include "assessment/up_down_arrows.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace assessment {

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up, down}) {
        button->setFixedSize(16, 11);
        // Clicking an arrow leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        column->addWidget(button);
    }
    connect(up, &QToolButton::clicked, this, &UpDownArrows::UpClick);
    connect(down, &QToolButton::clicked, this, &UpDownArrows::DownClick);
}

} // namespace assessment

#include "moc_up_down_arrows.cpp"
