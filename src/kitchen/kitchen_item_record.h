#pragma once

#include "platform/db/database_fwd.h"
#include "stores/decimal.h"
#include "stores/stores_record.h"

#include "platform/db/bound_query.h"
#include "platform/money.h"

namespace kitchen {

using platform::Money;
using stores::Decimal;

// The kitchen's own items (ShopItems), apart from the stores' items. The code
// is typed by the user and kept as typed ('12', '0012'); it must be digits,
// because the purchase and consumption sides count stock by its numeric value.
// Service reads "1" for a service and "0" otherwise; it is written as "S" or "G".
// The opening stock starts the kitchen's stock of the item (KitchenStock).
class ShopItems : public stores::StoresRecord {
public:
    explicit ShopItems(db::Database& database);

    QString Code() const { return CodeText(); }
    void setCode(const QString& code) { setCodeText(code); }
    QString Name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString Description() const { return m_description; }
    void setDescription(const QString& text) { m_description = text; }
    Money Rate() const { return m_rate; }
    void setRate(Money rate) { m_rate = rate; }
    Money CostPrice() const { return m_costPrice; }
    void setCostPrice(Money cost) { m_costPrice = cost; }
    Decimal OpeningStock() const { return m_openingStock; }
    void setOpeningStock(Decimal stock) { m_openingStock = stock; }
    int Tax() const { return m_tax; }
    void setTax(int taxId) { m_tax = taxId; }
    int Group() const { return m_group; }
    void setGroup(int group) { m_group = group; }
    int Unit() const { return m_unit; }
    void setUnit(int unit) { m_unit = unit; }
    Money KGST() const { return m_kgst; }
    void setKGST(Money value) { m_kgst = value; }
    Money AST() const { return m_ast; }
    void setAST(Money value) { m_ast = value; }
    Money CST() const { return m_cst; }
    void setCST(Money value) { m_cst = value; }
    Money ST() const { return m_st; }
    void setST(Money value) { m_st = value; }
    QString Service() const { return m_service; }
    void setService(const QString& service) { m_service = service; }

    // Code "0", name, description, rate, tax group, group and unit emptied;
    // cost, opening stock, the four tax figures and the service letter kept.
    void Clear() override;

    // Whether a code is a digit string the kitchen windows can count by.
    static bool isValidCode(const QString& code);
    // Whether an item holds the code already: by its number for a digit code.
    static bool codeInUse(db::Database& database, const QString& code);
    // Items whose codes begin with the text (typed % and _ taken literally): code, name.
    static db::BoundQuery codeSearch(const QString& typed);
    // The lists the item window chooses from: id, shown text.
    static db::BoundQuery groupList(db::Database& database);
    static db::BoundQuery unitList(db::Database& database);
    static db::BoundQuery taxGroupList();

protected:
    void LoadFields() override;
    QVariantList rowValues() const override;
    // Under the item lock of the kitchen's purchases and consumption: a new or
    // lowered opening stock is refused (stores::SaveRefused) when it would
    // leave the kitchen's stock of the item below zero on some day.
    void checkWrite(bool adding) override;

private:
    QString m_name;
    QString m_description;
    Money m_rate;
    Money m_costPrice;
    Decimal m_openingStock;
    int m_tax = 0;
    int m_group = 0;
    int m_unit = 0;
    Money m_kgst, m_ast, m_cst, m_st;
    QString m_service = QStringLiteral("0");
};

} // namespace kitchen
