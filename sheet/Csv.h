// Comma-separated values as RFC 4180 writes them.
#pragma once

#include <string>
#include <vector>

namespace velmora {

// One record: the fields joined by commas and ended by CR LF. A field that
// holds a comma, a double quote, a CR or an LF is put in double quotes, each
// quote in it doubled; any other field is written as it is. The bytes of the
// fields are kept (UTF-8 in, UTF-8 out).
std::string Csv_record(const std::vector<std::string>& fields);

} // namespace velmora
