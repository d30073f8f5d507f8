#pragma once

#include "assessment/setup_bound_form.h"

#include <QObject>
#include <memory>

namespace db {
class Recordset;
}

namespace assessment {

// The data class behind the levels window: it holds the rows of Levels, which
// it hands out as its data member "Primary", and moves through and writes them.
class clsLevels : public QObject {
    Q_OBJECT
public:
    explicit clsLevels(QObject* parent = nullptr);
    ~clsLevels() override;

    // True while the current row is being added or edited.
    bool EditingRecord() const;
    int AbsolutePosition() const;

    void AddNew();
    // Deletes the current row at once and goes on to the next.
    void Delete();
    // The bound boxes fetch the data member again; the rows are not read again.
    void Requery();
    // Writes the pending row; a row just added becomes the current (last) row.
    void Update();
    // Drops the pending row, whatever fails; after dropping a new row the first row is shown.
    void Cancel();
    void MoveFirst();
    void MoveLast();
    // Past the last row it beeps and stays there; a failure is shown here.
    void MoveNext();
    void MovePrevious();

    // "Primary" gives the rows; any other name nothing.
    db::Recordset* GetDataMember(const QString& name) const;

signals:
    void MoveComplete();
    void DataMemberChanged(const QString& name);

private:
    std::unique_ptr<db::Recordset> adoPrimaryRS;
};

// The class levels (reception, primary, secondary, ...). The report cards
// choose their classes by the level's number, so the number is never edited.
class frmLevels : public SetupBoundForm {
    Q_OBJECT
public:
    explicit frmLevels(QWidget* parent = nullptr);

    clsLevels* PrimaryCLS = nullptr;

    // The number a new level gets: the largest plus one, 1 for none.
    int NewCode() { return NextId(); }

    void cmdAdd_Click() override;
    void cmdEdit_Click() override;
    void cmdUpdate_Click() override;
    void cmdCancel_Click() override;
    void cmdDelete_Click() override;
    void cmdRefresh_Click() override;
    void cmdClose_Click() override;
    void cmdNext_Click() override;
    void cmdPrevious_Click() override;

protected:
    db::Recordset* rows() const override;
    void SetButtons(bool browse) override;

private:
    bool CheckLevelName();
    void PrimaryCLS_MoveComplete();
    void showFailure(const std::exception& error);
};

} // namespace assessment
