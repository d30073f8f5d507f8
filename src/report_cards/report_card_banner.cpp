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

} // namespace report_cards
