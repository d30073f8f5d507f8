#include "fees/fee_setup_window.h"

#include "academic/class_lists.h"
#include "fees/fee_setup_records.h"
#include "school_year/academic_year.h"
#include "shell/mod_main.h"

namespace fees {

namespace {

KeyedGridSelector yearSelector(const QString& labelName)
{
    return {labelName, QStringLiteral("Year : "), QStringLiteral("dbcYear"), school_year::AcademicYears::ListQuery(), true};
}

KeyedGridSettings feeSetSettings()
{
    KeyedGridSettings s;
    s.windowName = QStringLiteral("frmFeeSet");
    s.caption = s.heading = s.gridCaption = QStringLiteral("Class Fee Setup");
    s.title = QStringLiteral("FEE CLASS SETUP");
    s.selectors = {yearSelector(QStringLiteral("Label2")),
                   {QStringLiteral("Label1"), QStringLiteral("Class :"), QStringLiteral("dbcClass"), academic::classListQuery()}};
    KeyedGridPick fees{FeeClassLinks::feeTypeListQuery(), QStringLiteral("Select the Fee"), QStringLiteral("Name"),
                       QStringLiteral("ID"), 3500, 0, FeeClassLinks::FeeTypeId, QStringLiteral("Fee Type Already Defined")};
    KeyedGridPick currencies{FeeClassLinks::currencyListQuery(), QStringLiteral("Select the Currency"),
                             QStringLiteral("Symbol"), QStringLiteral("Name"), 1500, 2000, -1, QString()};
    s.columns = {{QStringLiteral("nSNo"), 0, false, true, false, std::nullopt},
                 {QStringLiteral("nfkClassID"), 0, false, true, false, std::nullopt},
                 {QStringLiteral("nfkFeeTypeID"), 0, false, true, false, std::nullopt},
                 {QStringLiteral("Fee Description"), 260, false, false, false, fees},
                 {QStringLiteral("Fee Amount"), 130, true, false, true, std::nullopt},
                 {QStringLiteral("Currency"), 110, true, false, false, currencies}};
    s.requiredColumn = FeeClassLinks::FeeDesc;
    s.requiredMessage = QStringLiteral("Fee Type cannot be empty");
    s.earlierKeyMessage = QStringLiteral("Please select the Year before proceeding");
    s.notLoadedMessage = QStringLiteral("Please select Class and Year before proceeding");
    return s;
}

KeyedGridSettings feeInstSettings()
{
    KeyedGridSettings s;
    s.windowName = QStringLiteral("frmFeeInst");
    s.caption = s.heading = QStringLiteral("Fee Installment Plan Setup");
    s.gridCaption = QStringLiteral("Fee Plan Details");
    s.title = QStringLiteral("FEE INSTALLMENTS SETUP");
    s.selectors = {yearSelector(QStringLiteral("Label1"))};
    KeyedGridPick months{FeePlan::monthListQuery(), QStringLiteral("Select the Month"), QStringLiteral("Name"),
                         QStringLiteral("ID"), 3500, 0, -1, QString()};
    s.columns = {{QStringLiteral("nfkYearID"), 0, false, true, false, std::nullopt},
                 {QStringLiteral("Month"), 170, false, false, false, months},
                 {QStringLiteral("Description"), 340, true, false, false, std::nullopt}};
    s.requiredColumn = FeePlan::Description;
    s.requiredMessage = QStringLiteral("Description cannot be empty");
    return s;
}

} // namespace

KeyedGridForm* newFeeSetWindow(QWidget* parent)
{
    return new KeyedGridForm(feeSetSettings(), std::make_unique<FeeClassLinks>(modMain::gcnMain()), parent);
}

KeyedGridForm* newFeeInstWindow(QWidget* parent)
{
    return new KeyedGridForm(feeInstSettings(), std::make_unique<FeePlan>(modMain::gcnMain()), parent);
}

} // namespace fees
