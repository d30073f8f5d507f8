/*
 * Builds the heading strips of the report-card windows: each function makes a strip under the
 * given parent, lays one text widget in it and hands back both.
 */
#include "report_cards/report_card_banner.h"
#include "platform/ui/form_widgets.h"

#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace report_cards {

QWidget* makeReportCardBanner(QWidget* parent, const QString& text, QLabel*& label)
{
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("picHeader"));
    ui::paintBanner(header);
    // The strip owns the label, so the pointer handed back is valid only while the strip lives.
    label = new QLabel(text, header);
    label->setObjectName(QStringLiteral("lblZone"));
    QFont bannerFont(QStringLiteral("Tahoma"));
    bannerFont.setPointSize(14);
    bannerFont.setBold(true);
    label->setFont(bannerFont);
    label->setAlignment(Qt::AlignCenter);
    (new QHBoxLayout(header))->addWidget(label);
    return header;
}

QWidget* makeWhiteHeader(QWidget* parent, const QString& headingName, const QString& text, QLabel*& heading)
{
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("picHeader"));
    // A plain child widget does not paint its palette's Window colour unless this is on; without
    // it the white set below would not show.
    header->setAutoFillBackground(true);
    QPalette white = header->palette();
    white.setColor(QPalette::Window, Qt::white);
    header->setPalette(white);
    heading = ui::makeHeading(headingName, text, header, 1.4);
    (new QHBoxLayout(header))->addWidget(heading);
    return header;
}

} // namespace report_cards
