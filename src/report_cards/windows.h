#pragma once

namespace report_cards {

// Registers the report-card windows with the window registry.
void registerWindows();

} // namespace report_cards
