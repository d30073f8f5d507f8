#pragma once

#include "platform/ui/master_form.h"

namespace code_tables {

// "Hobbies Setup": the hobbies a student's record can tick, table Hobbies
// (id, Name). Closing it makes an open admission window reload its hobby list,
// so that a hobby added here can be ticked at once.
class frmHobbies : public ui::CodeNavigatorForm {
    Q_OBJECT
public:
    explicit frmHobbies(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace code_tables
