#pragma once

#include "platform/db/database_fwd.h"
#include "stores/stores_record.h"

#include "platform/db/bound_query.h"

namespace stores {

// The stores locations and rooms: whether each serves, does servicing and
// holds stock. Codes are shown with three digits.
class Location : public StoresRecord {
public:
    explicit Location(db::Database& database);

    QString Name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    bool Serve() const { return m_serve; }
    void setServe(bool set) { m_serve = set; }
    bool Service() const { return m_service; }
    void setService(bool set) { m_service = set; }
    bool Stock() const { return m_stock; }
    void setStock(bool set) { m_stock = set; }

    void Clear() override;

    // Every location by name, for the look-up grid: code, name.
    static db::BoundQuery lookupList(db::Database& database);
    // Every location in code order, for lists: code, name.
    static db::BoundQuery codeList();
    // The locations a stock window offers, by name: code and trimmed name;
    // only those that hold stock when `stockOnly`, never the code `except`.
    static QVector<QPair<int, QString>> byName(db::Database& database, bool stockOnly, int except = 0);
    // The trimmed name of a location; its code when no location has a name under it.
    static QString nameOf(db::Database& database, int code);

protected:
    void LoadFields() override;
    QVariantList rowValues() const override;

private:
    QString m_name;
    bool m_serve = false;
    bool m_service = false;
    bool m_stock = false;
};

} // namespace stores
