#pragma once

#include "stores/stores_record.h"

namespace stores {

// The item groups, each under one item category; a group's type is its
// category's, read from the category each time a group is loaded.
class Group : public StoresRecord {
public:
    enum Type { NoType = 0, Services = 1, Processed = 2 };

    explicit Group(db::Database& database);

    int CategoryType = NoType;

    QString Name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    int Category() const { return m_category; }
    void setCategory(int category) { m_category = category; }

    void Clear() override;

protected:
    void LoadFields() override;
    QVariantList rowValues() const override;

private:
    int GetCategoryType(int category) const;

    QString m_name;
    int m_category = -1;
};

} // namespace stores
