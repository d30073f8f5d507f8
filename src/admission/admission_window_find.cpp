/*
 * Finds a student by typed number, by first name in a drop-down grid or from a list window, and
 * shows the record with its photograph. The key filter, the search button, the grid and the list
 * all end in txtAdmnNo_KeyDown, which acts only while intOprn is 3. FindAdmission fills m_student
 * and m_shownAdmnNo, and the tabs are then shown from those two. Choosing a photograph merely
 * remembers its path in m_photoPath, which the next successful find drops.
 */
#include "admission/admission_window.h"

#include "admission/academic_tab.h"
#include "admission/admission_widgets.h"
#include "admission/general_tab.h"
#include "admission/guardian_tab.h"
#include "admission/other_details_tab.h"
#include "admission/parent_tab.h"
#include "platform/db/database.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/click_label.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "shell/lov_window.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "students/student_lookup.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTableWidget>

// Finding a student by number, by first name or from the list, and showing it.
namespace admission {

using namespace widgets;

// ---- Photograph ----

void frmAdmission::picStudent_Click()
{
    // Made on the first choice of a photograph: building a file dialog costs more than the
    // rest of the window, and most visits never choose one.
    if (!cdPicStudent) {
        cdPicStudent = named<QFileDialog>(this, "cdPicStudent");
        cdPicStudent->setFileMode(QFileDialog::ExistingFile);
        cdPicStudent->setAcceptMode(QFileDialog::AcceptOpen);
    }
    cdPicStudent->setWindowTitle(QStringLiteral("Select student Photograph"));
    cdPicStudent->setNameFilter(QStringLiteral("All image files (*.bmp *.jpg *.jpeg *.gif *.png)"));
    // Set on each opening, so the dialog starts in the photograph folder again even if the last
    // choice was made elsewhere.
    cdPicStudent->setDirectory(modMain::programFolder() + QStringLiteral("/PhotoGraph"));
    if (ui::runModal(cdPicStudent) != QDialog::Accepted || cdPicStudent->selectedFiles().isEmpty())
        return;
    const QString file = cdPicStudent->selectedFiles().constFirst();
    QPixmap picture;
    // The picture is read before anything is changed, so an unreadable file leaves the earlier
    // picture and its path in place.
    if (!picture.load(file)) {
        ui::MsgBox(QStringLiteral("Application does not support this file format!!\r\n\r\n Supported file formats:\r\n"
                                  "    1. Bitmap images\r\n    2. JPEG images\r\n    3. GIF images."),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, kTitle);
        return;
    }
    // Scaled to fit the 120 by 150 label without distortion: a 600 by 600 picture is shown as 120
    // by 120. The path kept below leads to the full-size file.
    picStudent->setPixmap(picture.scaled(picStudent->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_photoPath = file;
}

// Empty or unreadable bytes leave the label as it is, so a caller showing another student has to
// clear it first.
void frmAdmission::showPhoto(const QByteArray& bytes)
{
    QPixmap picture;
    if (!bytes.isEmpty() && picture.loadFromData(bytes))
        picStudent->setPixmap(picture.scaled(picStudent->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void frmAdmission::ViewPhotoGraph()
{
    // Uses the number of the record found, not the text in the box, which may have been edited
    // since.
    showPhoto(students::Student::Photo(modMain::gcnMain(), m_shownAdmnNo));
}

// ---- Finding and showing ----

bool frmAdmission::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows a key; returning false lets the widget handle it as usual.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const QString typed = key->text();
    if (watched == txtAdmnNo) {
        if (enter) {
            // Does nothing unless a find is under way, so during a new entry Enter only leads to
            // the check below.
            txtAdmnNo_KeyDown(13, 0);
            try {
                // A typed number for a new student is checked at once. ChkAdmnno is false when the
                // number is taken; automatic numbers need no check here.
                if (intOprn == 1 && !blnAutoAdmnNo && !ChkAdmnno()) {
                    ui::MsgBox(QStringLiteral("Admission No: Exists.Try Another!"), ui::MsgButtons::Ok,
                               ui::MsgIcon::Information, QStringLiteral("Admission"));
                    txtAdmnNo->setFocus();
                }
            } catch (const db::DbError& error) {
                modMain::ShowDbError(error);
            }
            return true;
        }
        if (key->key() == Qt::Key_Down && intOprn == 3) {
            txtAdmnNo_KeyDown(40, 0);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            flxAdmissionNo->hide();
            return true;
        }
        // Keys without a printable character, such as the arrows or Backspace (character 8), go to
        // the box itself, as does everything while it is read-only.
        if (typed.isEmpty() || typed.at(0).unicode() < 32 || txtAdmnNo->isReadOnly())
            return false;
        int code = modMain::UpperKey(typed.at(0).unicode());
        // While finding, letters are let through because the box also takes the beginning of a
        // first name; otherwise the key must pass the number filter.
        if (intOprn != 3)
            code = modMain::SignedNumberKeyFilter(code, txtAdmnNo->text());
        // The character may have been changed on the way, so it is inserted by hand and the
        // original key swallowed. The insertion replaces any selection and emits textChanged,
        // which refills the grid in find mode.
        if (code > 1)
            txtAdmnNo->insert(QString(QChar(code)));
        return true;
    }
    if (watched == flxAdmissionNo) {
        if (enter) {
            flxAdmissionNo_Pick();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            flxAdmissionNo->hide();
            txtAdmnNo->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Takes the key codes that eventFilter passes on: 13 for Enter and 40 for Down. Other methods call
// it with 13 to show the student whose number they have put in the box, and must have intOprn at 3
// or nothing happens.
void frmAdmission::txtAdmnNo_KeyDown(int keyCode, int shift)
{
    Q_UNUSED(shift);
    if (keyCode == 40 && intOprn == 3) {
        ui::runShowingFailure(
            [this] {
                FillAdmissionGrid(txtAdmnNo->text());
                flxAdmissionNo->show();
                // Down moves the focus into the grid so that the arrow keys walk its rows; filling
                // it while typing leaves the focus in the box.
                flxAdmissionNo->setFocus();
            },
            kTitle, ui::MsgIcon::Critical);
        return;
    }
    if (keyCode != 13 || intOprn != 3)
        return;
    try {
        // A miss returns before the tabs are touched and stays in find mode, with the text
        // selected for another try.
        if (!FindAdmission(txtAdmnNo->text().trimmed())) {
            ui::MsgBox(QStringLiteral("Admission not found! Try another."), ui::MsgButtons::Ok,
                       ui::MsgIcon::Exclamation, kTitle);
            txtAdmnNo->selectAll();
            return;
        }
        ShowAdmission();
        m_academic->ShowStudentClass(m_shownAdmnNo);
        m_other->showInterests(m_shownAdmnNo);
        // Cleared first because showPhoto changes nothing for a student without a photograph, and
        // the previous student's picture would remain.
        picStudent->clear();
        m_photoPath.clear();
        ViewPhotoGraph();
        m_academic->showJoinDate(m_shownAdmnNo);
        // Reached only when every part was shown. It turns Edit and Delete back on and locks the
        // number box, while intOprn stays 3.
        SetMode(ButtonState::Browsing);
    } catch (const std::exception& error) {
        failed(error);
    }
}

bool frmAdmission::FindAdmission(const QString& number)
{
    if (m_student.FindStudent(modMain::gcnMain(), number).isError())
        return false;
    // Taken from the record rather than from what was typed, so later look-ups use the number as
    // stored.
    m_shownAdmnNo = m_student.Admnno.toString();
    return true;
}

void frmAdmission::ShowAdmission()
{
    // Qt won't uncheck the chosen button of an exclusive group, so exclusivity is lifted for the
    // moment of clearing.
    chkMaddress->setAutoExclusive(false);
    chkMaddress->setChecked(false);
    chkMaddress->setAutoExclusive(true);
    m_general->show(m_student);
    m_guardian->show(m_student);
    m_academic->show(m_student);
    m_other->show(m_student);
    m_parents->show(m_student);
}

// ---- Picking a student by name or from the list ----

void frmAdmission::FillAdmissionGrid(const QString& beginning)
{
    flxAdmissionNo->setRowCount(0);
    for (const students::lookup::NamedStudent& student : students::lookup::byFirstName(modMain::gcnMain(), beginning)) {
        const QString& number = student.admnNo;
        bool numeric = false;
        const qlonglong value = number.toLongLong(&numeric);
        const int row = flxAdmissionNo->rowCount();
        flxAdmissionNo->insertRow(row);
        // Whole numbers are padded to eight digits, so 123 shows as 00000123; a number such as A12
        // is shown unchanged.
        auto* cell = new QTableWidgetItem(numeric ? QStringLiteral("%1").arg(value, 8, 10, QLatin1Char('0')) : number);
        // The stored number is what a pick writes back.
        cell->setData(Qt::UserRole, number);
        flxAdmissionNo->setItem(row, 0, cell);
        flxAdmissionNo->setItem(row, 1, new QTableWidgetItem(student.name));
    }
    if (flxAdmissionNo->rowCount() == 0) {
        flxAdmissionNo->hide();
        return;
    }
    // The box lies inside a tab while the grid is a child of the window, so the position below the
    // box is converted to window coordinates.
    const QPoint below = txtAdmnNo->mapTo(this, QPoint(0, txtAdmnNo->height()));
    flxAdmissionNo->move(below);
    flxAdmissionNo->setColumnWidth(0, txtAdmnNo->width());
    // The name column takes what is left: in the 360 wide grid, a number box of 100 leaves 256.
    flxAdmissionNo->setColumnWidth(1, flxAdmissionNo->width() - txtAdmnNo->width() - 4);
    flxAdmissionNo->raise();
    flxAdmissionNo->show();
}

void frmAdmission::flxAdmissionNo_Pick()
{
    const int row = flxAdmissionNo->currentRow();
    const QTableWidgetItem* cell = row >= 0 ? flxAdmissionNo->item(row, 0) : nullptr;
    if (!cell)
        return;
    // In find mode this refills the grid through textChanged and deletes the cell, so the cell
    // must not be used after this line. The refill may also show the grid again, which is why it
    // is hidden last.
    txtAdmnNo->setText(cell->data(Qt::UserRole).toString());
    txtAdmnNo_KeyDown(13, 0);
    flxAdmissionNo->hide();
}

void frmAdmission::cmdSearch_Click()
{
    if (!txtAdmnNo->text().isEmpty())
        txtAdmnNo_KeyDown(13, 0);
}

void frmAdmission::cmdList_Click()
{
    ui::BusyPointer busy;
    try {
        txtAdmnNo->setFocus();
        if (students::lookup::activeCount(modMain::gcnMain()) == 0) {
            ui::MsgBox(QStringLiteral("No Data found"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, kTitle);
            return;
        }
        modMain::SetupLov(students::lookup::active(modMain::gcnMain()).sql, QStringLiteral("Select the Student"),
                          QStringLiteral("Admn No."), QStringLiteral("Name"), 1500, 3000, 2, 1);
        // The box's read-only state is put back after the list closes, whatever choosing an entry
        // did to it.
        const bool wasReadOnly = txtAdmnNo->isReadOnly();
        // Names the box that receives the choice, so it must be set before the list opens.
        modMain::goLovTarget = txtAdmnNo;
        shell::ShowLov(this);
        txtAdmnNo->setReadOnly(wasReadOnly);
        if (!txtAdmnNo->text().trimmed().isEmpty())
            cmdSearch_Click();
    } catch (const std::exception& error) {
        failed(error);
    }
}

} // namespace admission
