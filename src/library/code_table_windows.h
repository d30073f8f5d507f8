#pragma once

#include "library/code_grid_form.h"

// The three grid code-table windows of the library.
namespace library {

class frmAuthor : public CodeGridForm {
    Q_OBJECT
public:
    explicit frmAuthor(QWidget* parent = nullptr);
    QLineEdit* txtfname = nullptr;
    QLineEdit* txtLname = nullptr;
};

class frmPublisher : public CodeGridForm {
    Q_OBJECT
public:
    explicit frmPublisher(QWidget* parent = nullptr);
    QLineEdit* txtPubName = nullptr;
};

class frmBookCategory : public CodeGridForm {
    Q_OBJECT
public:
    explicit frmBookCategory(QWidget* parent = nullptr);
    QLineEdit* txtCategory = nullptr;
};

} // namespace library
