#pragma once

#include "platform/ui/master_form.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QtTest>

// What the code-table member tests of several folders do alike on a
// CodeNavigatorForm: the columns their member tables start with, and a row
// typed in as a user would.
namespace testsupport {

inline void addCodeTableMemberColumns()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("idColumn");
    QTest::addColumn<QString>("nameColumn");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("option");     // the option chosen for the first row, -1 none
    QTest::addColumn<QString>("stored"); // what else the first row holds
}

// Types the row's name, chooses its kind option (none for -1) and, for a
// member with address and phone boxes, fills them.
inline void typeCodeRow(ui::CodeNavigatorForm& form, const QString& name, int option)
{
    QTest::keyClicks(form.navigator().txtFields[1], name);
    if (option >= 0)
        form.navigator().optionButtons.at(option)->setChecked(true);
    if (!form.navigator().textBoxes.isEmpty()) {
        ui::CodeNavigatorForm::setBoxText(form.navigator().textBoxes.at(0), QStringLiteral("Main Road"));
        ui::CodeNavigatorForm::setBoxText(form.navigator().textBoxes.at(1), QStringLiteral("555"));
    }
}

} // namespace testsupport
