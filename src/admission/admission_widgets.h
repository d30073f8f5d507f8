#pragma once

#include "platform/db/bound_query.h"
#include "platform/ui/lookup_combo.h"

#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <initializer_list>

class QBoxLayout;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace admission {
class AdmissionLists;
}

// The building blocks the admission window's tabs share.
namespace admission::widgets {

extern const QString kTitle;

// The admission window's lists and look-ups, on the shared connection.
AdmissionLists lists();

template <typename T>
T* named(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLineEdit* lineEdit(QWidget* parent, const char* name);
QPlainTextEdit* multiLine(QWidget* parent, const char* name);
QComboBox* comboBox(QWidget* parent, const char* name, bool editable = false);
// A list filled from a record class's query on the shared connection.
ui::LookupCombo* lookupCombo(QWidget* parent, const char* name, const db::BoundQuery& query, bool editable = false,
                             int idColumn = 0, int nameColumn = 1);
QPushButton* dotsButton(QWidget* parent, const char* name, const QString& tip);
QDateEdit* datePicker(QWidget* parent, const char* name);
// Label and control side by side in a grid, several pairs to a row.
void place(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field, int span = 1);
QWidget* withButton(QWidget* field, QPushButton* button);
// A named choice with its caption, placed next in the frame's row of choices.
QRadioButton* choiceIn(QBoxLayout* row, QWidget* frame, const char* name, const QString& caption);
// One option of a rating: the control it is kept in, its name and caption.
struct RatingOption {
    QRadioButton*& control;
    const char* name;
    QString caption;
};
// A rating's three options side by side in a frame under its title.
QGroupBox* ratingBox(QWidget* parent, const QString& title, const std::array<RatingOption, 3>& options);
// A rating stored as 1, 2 or 3 and chosen with three options in that order:
// NULL while none is chosen, and no option shown for any other value.
QVariant ratingOf(const std::array<QRadioButton*, 3>& options);
void showRating(const std::array<QRadioButton*, 3>& options, const QVariant& rating);
// A two-column list whose rows carry their code's id in the first cell's item data.
QTableWidget* listGrid(QWidget* parent, const char* name);

// Refills the list and chooses its first entry (none when empty), quietly.
void refillFromFirst(ui::LookupCombo* list);
// Refills the list with no entry chosen and an empty text, quietly.
void refillUnchosen(ui::LookupCombo* list);
// The same for several lists; lists of one source read its rows once.
void refillUnchosen(std::initializer_list<ui::LookupCombo*> lists);
void setComboText(QComboBox* combo, const QString& text);

// A stored value as a box shows it: trimmed, empty for null.
QString shown(const QVariant& value);
// A text box gathered: trimmed, NULL when nothing is left.
QVariant textOf(const QString& text);
QVariant nullText();

// A data-bound list that refills itself each time it drops down.
class DropDownLookup : public ui::LookupCombo {
public:
    using ui::LookupCombo::LookupCombo;
    std::function<void()> beforeDropDown;
    void showPopup() override;
};

} // namespace admission::widgets

namespace admission::widgets {

// Opens a code-table window from one of the admission window's "..." buttons;
// a modal one returns when it is closed.
void openCodeTable(const QString& name, bool modal);

// Shows what a handler threw, under the admission window's title.
void failed(const std::exception& error);

} // namespace admission::widgets
