#pragma once

#include "stores/location.h"
#include "stores/stores_record_form.h"

class QCheckBox;

namespace stores {

// "Location": the stores locations and rooms, the reference member of the
// stores record windows. Codes show with three digits; the look-up grid lists
// every location by name.
class frmLocation : public StoresRecordForm {
    Q_OBJECT
public:
    explicit frmLocation(QWidget* parent = nullptr);

    QCheckBox* chkServe = nullptr;
    QCheckBox* chkService = nullptr;
    QCheckBox* chkStock = nullptr;

    Location& location() const { return static_cast<Location&>(record()); }

protected:
    std::unique_ptr<StoresRecord> createRecord() override;
    void showFields() override;
    void fillFields() override;
    void blankFields() override;
    void lockFields(bool locked) override;
    db::BoundQuery lookupQuery(const QString& typed) const override;
};

} // namespace stores
