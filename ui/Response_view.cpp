/*
 * Finds the function that makes the response window and calls it: one set by
 * `Use_response_view_maker` goes first, otherwise the module's export is used.
 */
#include "Response_view.h"

#include <QCoreApplication>
#include <QLibrary>

namespace velmora {
namespace {

Response_view_maker chosen_maker = nullptr;

Response_view_maker Maker_of_module() {
    // Resolved once; a failed load is remembered too, as null.
    static Response_view_maker maker = [] {
        // Destroying a QLibrary does not unload it, so the resolved pointer stays valid.
        QLibrary module(QCoreApplication::applicationDirPath() +
                        QStringLiteral("/velmora-response"));
        return reinterpret_cast<Response_view_maker>(module.resolve(response_view_maker_name));
    }();
    return maker;
}

} // namespace

Response_view* Make_response_view(User_interaction& interaction, Main_window_fields& fields,
                                  QWidget* parent) {
    const Response_view_maker maker = chosen_maker ? chosen_maker : Maker_of_module();
    return maker ? maker(interaction, fields, parent) : nullptr;
}

void Use_response_view_maker(Response_view_maker maker) {
    chosen_maker = maker;
}

} // namespace velmora
