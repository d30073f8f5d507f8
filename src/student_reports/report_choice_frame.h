#pragma once

#include <functional>
#include <initializer_list>

class QBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QRadioButton;
class QString;
class QWidget;

namespace student_reports {

// One report a report choice window offers: where its option button is kept
// and its caption.
struct ReportOption {
    QRadioButton** button;
    const char* caption;
};

// Makes the option buttons under `frame`, stacked in `column` in the order
// given; a click on one calls chosen(its index).
void makeReportOptions(QWidget* frame, QBoxLayout* column, std::initializer_list<ReportOption> options,
                       const std::function<void(int)>& chosen);

// The heading and the buttons of a window of the student reports that
// chooses a report, under the names its members and tests use.
struct ReportChoiceControls {
    QLabel* lblLabel = nullptr;       // large dark blue letters
    QPushButton* cmdOK = nullptr;     // "&Print"
    QPushButton* cmdCancel = nullptr; // "&Cancel": closes the window

    // Lays out the window: the heading `title` on top, the frame holding the
    // report options beside their inputs, and Print and Cancel at the bottom
    // right. Print runs `print`.
    void layOutReportChoice(QWidget* window, const QString& title, QWidget* frame, QLayout* options, QLayout* inputs,
                            const std::function<void()>& print);
};

} // namespace student_reports
