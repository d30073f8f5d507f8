#include "stores/item_category_window.h"

#include "stores/ledger_accounts.h"

#include "platform/ui/typed_number.h"
#include "shell/mod_main.h"
#include "platform/ui/standard_icon.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace stores {

namespace {

StoresWindowSettings categorySettings()
{
    StoresWindowSettings settings;
    settings.windowName = QStringLiteral("frmItemCategory");
    settings.caption = QStringLiteral("Category");
    settings.messageTitle = QStringLiteral("Category Details");
    settings.nameMissingMessage = QStringLiteral("Category Name cannot be left blank!");
    settings.notFoundMessage = QStringLiteral("Category not found. Try another one!");
    settings.deleteQuestion = QStringLiteral("You are about to delete current category details! ");
    return settings;
}

} // namespace

QStringList categoryTypeCaptions()
{
    // The doubled ampersand shows as a single one; alone it would mark a shortcut key.
    return {QStringLiteral("Services && Preprocessed Items"), QStringLiteral("Processed Items")};
}

QString chosenCategoryType(QRadioButton* const (&options)[2])
{
    // Anything but a checked first option gives P, so this is also the result when neither is
    // checked.
    return options[0]->isChecked() ? QStringLiteral("I") : QStringLiteral("P");
}

void showCategoryType(QRadioButton* (&options)[2], const QString& type)
{
    if (type == QLatin1String("I")) {
        options[0]->setChecked(true);
    } else if (type == QLatin1String("P")) {
        options[1]->setChecked(true);
    } else {
        // Neither option: a type this window does not know.
        for (QRadioButton* option : options)
            option->setAutoExclusive(false);
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted from both buttons first and restored once each is cleared.
        for (QRadioButton* option : options) {
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
    }
}

frmItemCategory::frmItemCategory(QWidget* parent) : StoresRecordForm(categorySettings(), parent)
{
    txtAccountCode = new QLineEdit(this);
    txtAccountCode->setObjectName(QStringLiteral("txtAccountCode"));
    txtAccountCode->setReadOnly(true);
    txtAccountCode->setMaximumWidth(90);
    txtAccountCode->setToolTip(QStringLiteral("Ledger account"));
    cmdCreateLedger = new QToolButton(this);
    cmdCreateLedger->setObjectName(QStringLiteral("cmdCreateLedger"));
    cmdCreateLedger->setIcon(ui::standardIcon(style(), QStyle::SP_FileDialogNewFolder));
    cmdCreateLedger->setToolTip(QStringLiteral("Create ledger"));
    codeRow()->insertWidget(1, txtAccountCode);
    codeRow()->insertWidget(2, cmdCreateLedger);
    connect(cmdCreateLedger, &QToolButton::clicked, this, &frmItemCategory::cmdCreateLedger_Click);

    addTypeOptions(categoryTypeCaptions(), Qt::Vertical, [this](int index) { optType_Click(index); });
    // Last, since showFields and blankFields use the account box and the type options created
    // above.
    Form_Load();
}

std::unique_ptr<StoresRecord> frmItemCategory::createRecord()
{
    return std::make_unique<ItemCategory>(modMain::gcnMain());
}

void frmItemCategory::optType_Click(int index)
{
    optType[index]->setChecked(true);
    // Set on the record before a code is asked for below, so newCodeText runs with the newly
    // chosen type in place.
    category().setCategoryType(chosenCategoryType(optType));
    // Only a category being added is offered a new code; an existing one keeps its own when its
    // type changes.
    if (Action() == StoresRecord::Adding) {
        try {
            showOfferedCode(newCodeText());
        } catch (const std::exception& error) {
            showFailure(error);
        }
    }
}

void frmItemCategory::showFields()
{
    txtName->setText(category().Name());
    const QVariant account = category().AccountCode();
    // A null account would convert to 0, so it is shown as a blank box instead.
    txtAccountCode->setText(account.isNull() ? QString() : QString::number(account.toLongLong()));
    showCategoryType(optType, category().CategoryType());
}

void frmItemCategory::fillFields()
{
    category().setName(txtName->text());
    // Takes the type from the options as they stand now, not from the last click.
    category().setCategoryType(chosenCategoryType(optType));
}

void frmItemCategory::blankFields()
{
    // A new category has no account yet.
    txtAccountCode->clear();
    optType[0]->setChecked(true);
}

void frmItemCategory::lockFields(bool locked)
{
    fmeType->setEnabled(!locked);
}

bool frmItemCategory::ValidateFields()
{
    // While browsing there is nothing to save, so validation fails without a message.
    if (Action() == StoresRecord::Browsing)
        return false;
    // The code is tested for presence before its value is read; a typed 0 counts as blank.
    if (!typedCode() || *typedCode() == 0) {
        message(QStringLiteral("Category Code cannot be left blank!"));
        txtCode->setFocus();
        return false;
    }
    return StoresRecordForm::ValidateFields();
}

void frmItemCategory::cmdCreateLedger_Click()
{
    // Only a category that is stored can keep its account.
    const bool saved = Action() != StoresRecord::Adding && record().recordcount() > 0
        && !txtCode->text().trimmed().isEmpty();
    // The fourth value joins the fixed text and the shown code: code 12 gives "Category -12".
    LedgerRequest request{QStringLiteral("Category"), QStringLiteral("CategoryCode"), record().Code(),
                          QStringLiteral("Category -") + txtCode->text(), txtName->text(), QString()};
    const int account = runLedgerButton(request, saved, QStringLiteral("Please save the Category"));
    // Without an account number the box and the record stay as they were.
    if (account == 0)
        return;
    txtAccountCode->setText(QString::number(account));
    // Keeps the record in step with the box, so showFields shows the account again without a new
    // read.
    category().keepAccountCode(account);
}

} // namespace stores

#include "moc_item_category_window.cpp"
