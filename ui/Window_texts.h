// The main window's own texts: its questions, its notices and the caption of
// its boxes and dialog, as the user reads them. The help quotes them too.
#pragma once

namespace velmora {

extern const char* const attention_caption;       // caption of every confirmation box
extern const char* const clearing_question;       // Del
extern const char* const example_question;        // F4, F5
extern const char* const help_file_name;          // looked for beside the executable
extern const char* const help_file_missing;       // F1 without the help file
extern const char* const save_dialog_title;       // Ctrl+S
extern const char* const report_not_encodable;    // a field holds a sign Windows-1251 lacks
extern const char* const response_module_missing; // F6 without the response window's module

} // namespace velmora
