#include "platform/ui/form_widgets.h"

#include <QDateEdit>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QWidget>

namespace ui {

void setHeadingFont(QLabel* label, qreal scale)
{
    QFont heading = label->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * scale);
    label->setFont(heading);
}

void paintBanner(QWidget* strip, const QColor& colour)
{
    strip->setAutoFillBackground(true);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::white);
    strip->setPalette(palette);
}

QDateEdit* makeDatePicker(QWidget* parent)
{
    auto* picker = new QDateEdit(parent);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

QLabel* makeHeading(const QString& objectName, const QString& text, QWidget* parent, qreal scale)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    setHeadingFont(label, scale);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* makeCaption(const QString& text, QWidget* box, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(box);
    return label;
}

QPushButton* makeAddBelowButton(QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("v"), parent);
    button->setObjectName(QStringLiteral("cmdAddFlex"));
    button->setToolTip(QStringLiteral("Click here to Add below"));
    button->setAutoDefault(false);
    button->setFixedWidth(32);
    return button;
}

QTableWidgetItem* readOnlyCell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

void setTabChain(std::initializer_list<QWidget*> widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* next : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

} // namespace ui
