/*
 * Builds the settings from which the three grid code-table windows of the library are made. Each
 * window function starts from gridSettings, which fills the part common to the family, then adds
 * its record, its list, its further boxes and its duplicate checks. Nothing here opens a window or
 * reads the database: each call returns a fresh value and shares no state. The column names
 * written here must be those of the record set beside them, since the boxes and checks refer to
 * the record's columns by name.
 */
#include "library/code_table_windows.h"

namespace library {

namespace {

// Apart from the length, the parameters are all strings, so two swapped arguments still compile
// and only show as a wrong label or box name. The two failure messages are the same for every
// window and are set here. The record, grid name, headings, fields and duplicate checks are left
// for the caller to fill.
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

} // namespace

CodeGridSettings authorWindow()
{
    CodeGridSettings settings =
        gridSettings(QStringLiteral("frmAuthor"), QStringLiteral("Authors"), QStringLiteral("Author Details"),
                     QStringLiteral("Author ID"), QStringLiteral("txtAuthorID"), QStringLiteral("First Name"),
                     QStringLiteral("txtfname"), 25, QStringLiteral("First name can't be left blank!"));
    settings.record = authorSettings();
    settings.gridName = QStringLiteral("flxAuthor");
    // The list shows fewer columns than the window has boxes: the address, city, country and
    // e-mail are seen only in the boxes. The key's heading comes first.
    settings.headings = {QStringLiteral("Author ID"), QStringLiteral("First Name"), QStringLiteral("Last name")};
    // Each entry gives column, label, box name and greatest length, in that order. The form's
    // fieldBoxes follow the order of this list, so moving an entry also moves its box's index.
    settings.fields = {{QStringLiteral("slastname"), QStringLiteral("Last Name"), QStringLiteral("txtLname"), 25},
                       {QStringLiteral("saddress"), QStringLiteral("Address"), QStringLiteral("txtAddress"), 50},
                       {QStringLiteral("scity"), QStringLiteral("City/State"), QStringLiteral("txtCity"), 25},
                       {QStringLiteral("scountry"), QStringLiteral("Country"), QStringLiteral("txtCountry"), 25},
                       {QStringLiteral("semail"), QStringLiteral("E-mail"), QStringLiteral("txtEmail"), 20}};
    settings.duplicateTitle = QStringLiteral("Authors");
    // The number 0 goes with slastname, the first entry of the fields above, and -1 with
    // sfirstname, which is the name box and not among the fields. Keep the numbers in step if the
    // fields are reordered.
    settings.duplicateChecks = {{QStringLiteral("sfirstname"), -1, QStringLiteral("Author already entered")},
                                {QStringLiteral("slastname"), 0, QStringLiteral("Key Name exists! Enter Another.")}};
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
    settings.duplicateChecks = {{QStringLiteral("spubname"), -1, QStringLiteral("Publisher already entered")}};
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
    // A category has just its key and its name, so the fields stay empty and the window gets no
    // further boxes.
    settings.headings = {QStringLiteral("Category ID"), QStringLiteral("Category Name")};
    settings.duplicateTitle = QStringLiteral("Book Category");
    settings.duplicateChecks = {{QStringLiteral("scategoryname"), -1, QStringLiteral("Category already entered")}};
    return settings;
}

} // namespace library
