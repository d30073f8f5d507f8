#include "library/code_table_windows.h"

namespace library {

namespace {

CodeGridSettings gridSettings(const QString& windowName, const QString& caption, const QString& detailsTitle,
                              const QString& idLabel, const QString& idBox, const QString& nameLabel,
                              const QString& nameBox, int nameLength, const QString& blankMessage)
{
    CodeGridSettings settings;
    settings.window.windowName = windowName;
    settings.window.caption = caption;
    settings.window.messageTitle = detailsTitle;
    settings.window.idLabel = idLabel;
    settings.window.idBoxName = idBox;
    settings.window.nameLabel = nameLabel;
    settings.window.nameBoxName = nameBox;
    settings.window.nameMaxLength = nameLength;
    settings.window.blankMessage = blankMessage;
    settings.window.insertFailedMessage = QStringLiteral("Unable to insert record.");
    settings.window.updateFailedMessage = QStringLiteral("Unable to update record.");
    return settings;
}

CodeGridSettings authorWindow()
{
    CodeGridSettings settings =
        gridSettings(QStringLiteral("frmAuthor"), QStringLiteral("Authors"), QStringLiteral("Author Details"),
                     QStringLiteral("Author ID"), QStringLiteral("txtAuthorID"), QStringLiteral("First Name"),
                     QStringLiteral("txtfname"), 25, QStringLiteral("First name can't be left blank!"));
    settings.record = authorSettings();
    settings.gridName = QStringLiteral("flxAuthor");
    settings.headings = {QStringLiteral("Author ID"), QStringLiteral("First Name"), QStringLiteral("Last name")};
    settings.fields = {{QStringLiteral("slastname"), QStringLiteral("Last Name"), QStringLiteral("txtLname"), 25},
                       {QStringLiteral("saddress"), QStringLiteral("Address"), QStringLiteral("txtAddress"), 50},
                       {QStringLiteral("scity"), QStringLiteral("City/State"), QStringLiteral("txtCity"), 25},
                       {QStringLiteral("scountry"), QStringLiteral("Country"), QStringLiteral("txtCountry"), 25},
                       {QStringLiteral("semail"), QStringLiteral("E-mail"), QStringLiteral("txtEmail"), 20}};
    settings.duplicateTitle = QStringLiteral("Authors");
    return settings;
}

CodeGridSettings publisherWindow()
{
    CodeGridSettings settings =
        gridSettings(QStringLiteral("frmPublisher"), QStringLiteral("Publishers"), QStringLiteral("Publisher Details"),
                     QStringLiteral("Publisher ID:"), QStringLiteral("txtPubID"), QStringLiteral("Name:"),
                     QStringLiteral("txtPubName"), 25, QStringLiteral("Publisher name can't be left blank!"));
    settings.record = publisherSettings();
    settings.gridName = QStringLiteral("flxPublisher");
    settings.headings = {QStringLiteral("Publisher ID"), QStringLiteral("Publisher Name"), QStringLiteral("Address")};
    settings.fields = {{QStringLiteral("saddress"), QStringLiteral("Address:"), QStringLiteral("txtAddress"), 50},
                       {QStringLiteral("scity"), QStringLiteral("City/State:"), QStringLiteral("txtCity"), 25},
                       {QStringLiteral("scountry"), QStringLiteral("Country:"), QStringLiteral("txtCountry"), 20},
                       {QStringLiteral("swebsite"), QStringLiteral("Webstite:"), QStringLiteral("txtWebsite"), 20}};
    settings.duplicateTitle = QStringLiteral("Publishers");
    return settings;
}

CodeGridSettings categoryWindow()
{
    CodeGridSettings settings =
        gridSettings(QStringLiteral("frmBookCategory"), QStringLiteral("Book Category"), QStringLiteral("Category Details"),
                     QStringLiteral("Category ID:"), QStringLiteral("txtCatID"), QStringLiteral("Category:"),
                     QStringLiteral("txtCategory"), 0, QStringLiteral("Category name can't be left blank!"));
    settings.record = bookCategorySettings();
    settings.gridName = QStringLiteral("flxCategory");
    settings.headings = {QStringLiteral("Category ID"), QStringLiteral("Category Name")};
    settings.duplicateTitle = QStringLiteral("Book Category");
    return settings;
}

} // namespace

frmAuthor::frmAuthor(QWidget* parent) : CodeGridForm(authorWindow(), parent)
{
    txtfname = nameBox();
    txtLname = fieldBoxes.value(0);
    addDuplicateCheck({QStringLiteral("sfirstname"), nullptr, QStringLiteral("Author already entered")});
    addDuplicateCheck({QStringLiteral("slastname"), txtLname, QStringLiteral("Key Name exists! Enter Another.")});
    Form_Load();
}

frmPublisher::frmPublisher(QWidget* parent) : CodeGridForm(publisherWindow(), parent)
{
    txtPubName = nameBox();
    addDuplicateCheck({QStringLiteral("spubname"), nullptr, QStringLiteral("Publisher already entered")});
    Form_Load();
}

frmBookCategory::frmBookCategory(QWidget* parent) : CodeGridForm(categoryWindow(), parent)
{
    txtCategory = nameBox();
    addDuplicateCheck({QStringLiteral("scategoryname"), nullptr, QStringLiteral("Category already entered")});
    Form_Load();
}

} // namespace library

#include "moc_code_table_windows.cpp"
