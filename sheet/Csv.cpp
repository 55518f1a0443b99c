/*
 * Builds a record by quoting each field where needed and putting a comma before each one but the
 * first, so empty fields still keep their place.
 */
#include "Csv.h"

namespace velmora {
namespace {

std::string Csv_field(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (const char c : field) {
        // Doubles the quote: a"b is written as "a""b".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

std::string Csv_record(const std::vector<std::string>& fields) {
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            record += ',';
        record += Csv_field(fields[i]);
    }
    return record + "\r\n";
}

} // namespace velmora
