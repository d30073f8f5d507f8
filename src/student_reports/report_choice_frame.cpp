/*
 * Builds what the report choice windows share: the column of option buttons and the layout with
 * heading, Print and Cancel around it. A window first fills a column with makeReportOptions, then
 * hands it with its own inputs to layOutReportChoice.
 */
#include "student_reports/report_choice_frame.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

namespace student_reports {

// Each new button is stored through the caller's pointer, so the caller's members are set on
// return. The frame owns the buttons and, as their common parent, makes them exclude each other.
void makeReportOptions(QWidget* frame, QBoxLayout* column, std::initializer_list<ReportOption> options,
                       const std::function<void(int)>& chosen)
{
    int index = 0;
    for (const ReportOption& option : options) {
        *option.button = new QRadioButton(QString::fromLatin1(option.caption), frame);
        // Both are captured by copy, because the connection outlives this call and index keeps
        // counting.
        QObject::connect(*option.button, &QRadioButton::clicked, frame, [chosen, index] { chosen(index); });
        column->addWidget(*option.button);
        ++index;
    }
}

void ReportChoiceControls::layOutReportChoice(QWidget* window, const QString& title, QWidget* frame,
                                              QLayout* options, QLayout* inputs, const std::function<void()>& print)
{
    lblLabel = new QLabel(title, window);
    lblLabel->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    lblLabel->setStyleSheet(QStringLiteral("color: darkblue;"));

    // The frame's layout takes ownership of both layouts passed in, so they must not belong to
    // another one already. The inputs get the spare width.
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->addLayout(options);
    frameLayout->addSpacing(20);
    frameLayout->addLayout(inputs, 1);

    cmdOK = new QPushButton(QStringLiteral("&Print"), window);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), window);
    QObject::connect(cmdOK, &QPushButton::clicked, window, print);
    QObject::connect(cmdCancel, &QPushButton::clicked, window, &QWidget::close);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(window);
    layout->addWidget(lblLabel);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
}

} // namespace student_reports
