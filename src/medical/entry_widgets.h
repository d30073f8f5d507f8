#pragma once

class QLineEdit;
class QPushButton;
class QWidget;

// Widgets the medical record and sick report windows make alike.
namespace medical {

// A box that shows a student's stored detail and takes no typing.
QLineEdit* readOnlyBox(QWidget* parent, const char* name);

// The narrow "..." button beside a list that opens the list's code table.
QPushButton* dotsButton(QWidget* parent, const char* name);

} // namespace medical
