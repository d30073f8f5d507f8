#pragma once

#include "library/older_desk_window.h"
#include "students/shown_students.h"

class QDateEdit;

namespace library {

// "Book Issue": up to five books at a time for one student, typed by
// accession number. Opened by no menu item; the book selection window is the
// library's issue desk.
class frmBookIssue : public OlderDeskWindow {
    Q_OBJECT
public:
    explicit frmBookIssue(QWidget* parent = nullptr);

    QLabel* Label1;
    QDateEdit* dtpIssue;
    QDateEdit* dtpToReturn;
    QLineEdit* txtTitle;

public slots:
    void txtAdmnNo_Enter() override;
    void txtAceNo_Enter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ResetEntry() override;
    bool LookupStudent();
    bool IsBookListed(const QString& typed) const;
    void SaveEntry() override;

    QString m_sadmnno;     // the stored number of the student found
    // The student as the desk showed him, by number and first name: the save
    // checks the number still belongs to him.
    students::ShownStudent m_shownPupil;
    QString m_foundAceNo;  // the stored number of the copy last found
};

} // namespace library
