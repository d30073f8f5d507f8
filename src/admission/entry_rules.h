#pragma once

class QWidget;

namespace admission {

// What a key typed into a field of the admission window does.
enum class Typing {
    Capitals, // letters become capitals, everything else passes
    AsTyped,  // every character the control accepts
    Numeric,  // digits, space, '.', Backspace and Enter; anything else beeps and is dropped
    None,     // nothing can be typed (chosen from a list); Enter still follows its rule
    Nothing,  // every key is dropped, Enter included
    Own,      // the window handles the keys itself
    NoRule,   // the platform's own behaviour
};

// What Enter does in a field.
enum class EnterKey { Next, NewLine, Own, NoRule };

struct EntryRule {
    const char* field; // the control's object name
    Typing typing;
    EnterKey enter;
    int maxLength; // 0: no limit
};

// Attaches the rule of every field the table names to the window's field of
// that name. A name the window lacks is a fault of the program: it throws
// std::logic_error naming the field instead of leaving the field unguarded.
void applyEntryRules(QWidget* window);
// Gives every text box the length of the column it is saved into (a narrower
// limit of the box's own rule is kept).
void bindColumns(QWidget* window);

} // namespace admission
