// The one symbol the main window looks up in this module.
#include "Filter_response_window.h"

extern "C" Q_DECL_EXPORT velmora::Response_view*
velmora_make_response_view(velmora::User_interaction& interaction,
                           velmora::Main_window_fields& fields, QWidget* parent) {
    return new velmora::Filter_response_window(interaction, fields, parent);
}
