/*
 * Hooks a key filter to each of the two text boxes of a code-table window. A filter takes a key
 * code and returns the one to use, or 0 for an Enter it has acted on.
 */
#include "academic/short_name_keys.h"

#include "platform/ui/code_table_form.h"
#include "platform/ui/key_filter.h"
#include "shell/shared_procedures.h"

#include <QLineEdit>
#include <QPushButton>

namespace academic {

void attachShortNameKeys(ui::CodeTableForm& window)
{
    ui::attachKeyFilter(window.nameBox(), [](int key) {
        key = modMain::UpperKey(key);
        modMain::EnterToTab(key);
        return key == 13 ? 0 : key;
    });
    QPushButton* save = window.cmdOprn[ui::CodeTableForm::Save];
    ui::attachKeyFilter(window.shortBox(), [save](int key) {
        key = modMain::UpperKey(key);
        if (key == 13) {
            save->setFocus();
            return 0;
        }
        return key;
    });
}

} // namespace academic
