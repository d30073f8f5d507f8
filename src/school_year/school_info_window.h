#pragma once

#include "platform/ui/bound_data_form.h"

#include <QImage>
#include <functional>

class QTabWidget;
class QTimeEdit;

namespace ui {
class ClickLabel;
}

namespace school_year {

// The school's own record: its name and address, telephones, the school day's
// timings, the emblem, the principal and vice principal and the heads of the
// sections. Report windows print the school's name and heads from it.
class frmSchoolInfo : public ui::BoundDataForm {
    Q_OBJECT
public:
    explicit frmSchoolInfo(QWidget* parent = nullptr);

    static constexpr int kBoxCount = 24;
    // Each box bound to its column: single-line boxes are QLineEdit, the email
    // and the two addresses (8, 11, 15) QPlainTextEdit. Box 20 is the school id.
    QWidget* txtFields[kBoxCount] = {};
    QString fieldText(int index) const;
    void setFieldText(int index, const QString& text);

    QTabWidget* sstSchoolinfo = nullptr;
    // The school day's two timings, left and right.
    QTimeEdit* DTPfields[2] = {};
    // The emblem frame; a click picks a new emblem.
    ui::ClickLabel* picStudent = nullptr;
    // The picture the frame shows, unscaled (null while none is shown).
    QImage shownEmblem() const { return m_emblem; }

    // Asks for the emblem file: given the dialog's title, filter and starting
    // folder, returns the path chosen, or an empty text when cancelled.
    using EmblemPicker = std::function<QString(const QString& title, const QString& filter, const QString& folder)>;
    EmblemPicker chooseEmblemFile;

    void cmdAdd_Click() override;
    void cmdCancel_Click() override;
    void cmdDelete_Click() override;
    void cmdPrevious_Click() override;
    void picStudent_Click();

protected:
    int NextId() override;
    bool checkBeforeWrite() override;
    void beforeWrite() override;
    void afterWrite() override;
    void setEntryMode(bool entry) override;
    void adoPrimaryRS_MoveComplete() override;

private:
    void EnableRecordButtons(bool enable);
    void LockTxt() { setEntryMode(false); }
    void UnlockTxt() { setEntryMode(true); }
    void InsertPhoto();
    void ViewPhotoGraph();
    void showEmblem(const QImage& picture);
    void DTPfields_Change(int index);
    void txtFields_Change(int index);
    QString logoFolder() const;

    QString m_emblemPath;
    QImage m_emblem;
};

} // namespace school_year
